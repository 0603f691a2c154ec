// The older build's trace points: their texts, units and order, and that
// tracing changes nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "OndetteFixture.h"
#include "hosts/ondette/ConfigBytes.h"
#include "ondise/RaceRoom/race_room_factory.h"

using namespace ondette_test;
using namespace std::chrono_literals;

namespace {

// Reads the trace as data. Most tests compare complete lists of texts, so a line added, dropped or
// moved in the product shows up here, and spaces at the end of a text count too.
class OndetteTrace : public OndetteFixture {
protected:
    // Keeps the order of the trace, so an index here matches the same index in TraceTexts.
    std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const TRACE_LINE& line : CDebugTrace::Lines()) files.push_back(line.strFile);
        return files;
    }
    // For tests with a worker thread, where other lines may come in between and a full list would
    // depend on timing.
    bool Traced(const std::string& text) {
        const auto texts = TraceTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The setting and the own user's level are in place before the start message, which makes the
    // module start its worker. A failed assertion leaves this helper but not the calling test.
    void StartWatch() {
        m_roomData.GetConfigInfo()->SetByte(ondette::kCfgLookAlikeWatch, 1);
        User(kOwnId)->byLevel = 5;
        Dialog().SetSplitScreen(false);
        Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
        ASSERT_TRUE(m_module->KickWorkerStarted());
    }
};

// Source paths as the trace writes them, relative and with backslashes, on whichever platform the
// test runs.
const char* const kCtrl = ".\\ChatCtrl.cpp";
const char* const kDialog = ".\\ChatDialog.cpp";

}  // namespace

TEST_F(OndetteTrace, HallClosingTheChannelIsTracedAndDoesNothingElse) {
    Tracing(true);
    m_sink.Clear();
    Host(ondette::OMSG_HALL_CLOSE_CHANNEL, kPeerId, 0, nullptr);
    // The pairs are nested: the control's lines enclose the dialog's, which shows that the message
    // is passed on inside the control's handler and has returned before the end line.
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{
                                "CChatCtrl::OnHallCloseChannel_Begin",
                                "CChatDialog::Command::OP_HALL_CLOSE_CHANNEL_Begin",
                                "CChatDialog::Command::OP_HALL_CLOSE_CHANNEL_End",
                                "CChatCtrl::OnHallCloseChannel_End",
                            }));
    EXPECT_EQ(Files(), (std::vector<std::string>{kCtrl, kDialog, kDialog, kCtrl}));
    for (const TRACE_LINE& line : CDebugTrace::Lines()) {
        EXPECT_EQ(line.nLevel, 1);
        // Checks just that a line number is present. Its exact value would change with every edit
        // of the traced source.
        EXPECT_GT(line.nLine, 0);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(OndetteTrace, InvitingAFriendIsTracedAroundTheRoomRecord) {
    Tracing(true);
    m_sink.Clear();
    Dialog().OnBnClickedButtonInvaFriend();
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{
                                "CChatDialog::OnBnClickedButtonInvaFriend::Begin",
                                "CChatDialog::OnBnClickedButtonInvaFriend::End",
                            }));
    EXPECT_EQ(Files(), (std::vector<std::string>{kDialog, kDialog}));
    // The click must still do its work between the two trace lines, which is to send one room
    // record.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_ROOM_INFO);
}

TEST_F(OndetteTrace, TalkRequestTracesTheWholeSixtyFourBitIdInGbk) {
    Tracing(true);
    // The id is 2^40 + 5, so a version that kept only the low 32 bits would trace 5.
    Host(ondette::OMSG_TALK_REQUEST, 1099511627781LL, kOwnId, nullptr);
    const auto lines = CDebugTrace::Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Compares the stored bytes of the line itself, because the encoding is the point of this
    // test.
    EXPECT_EQ(lines[0].strText, plat::gbk(u8"收到对聊请求，ID：1099511627781"));
    EXPECT_EQ(lines[0].strFile, kCtrl);
}

TEST_F(OndetteTrace, UnloadTracesTheModuleObjectThenTheChatWindow) {
    Tracing(true);
    // Destroys the module inside the test. The trace lines belong to CDebugTrace and not to the
    // module, so they can still be read afterwards.
    m_module.reset();
    // The worker's quit lines appear even though the watch was never started here. They come
    // before the chat window's, so the thread is dealt with before the window it works for is
    // taken apart.
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{
                                "threadUserCompare quit begin ",
                                "CompareEnterUser thread was quit...",
                                "threadUserCompare quit end ",
                                "enter CChatDialog::~CChatDialog",
                                "release ChatContentDlgList",
                                "release moChatContentList",
                                "release mAutoStopSpeakList",
                                "release Image",
                                "enter RaceRoomFactory::ReleaseRaceRoom",
                                "leave RaceRoomFactory::ReleaseRaceRoom",
                                "leave CChatDialog::~CChatDialog",
                            }));
}

TEST_F(OndetteTrace, TracingOffWritesNothingAndChangesNoEffect) {
    // Plays the same three host messages with tracing on or off and returns what they caused,
    // lines shown first and blocks sent after them. The order between the two groups is therefore
    // not compared.
    auto play = [&](bool on) {
        Tracing(on);
        // Cleared after the switch, so a line left from before it cannot count as output of this
        // run.
        CDebugTrace::ClearLines();
        Dialog().ClearLog();
        m_sink.Clear();
        Host(ondette::OMSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
        Host(ondette::OMSG_HALL_CLOSE_CHANNEL, 0, 0, nullptr);
        STRU_CHAT_INFO info;
        info.strPrefix = u"\n";
        info.strFormat = u"4";
        info.byType = 11;
        Host(ondette::OMSG_CHAT, kPeerId, 0, &info);
        std::vector<std::u16string> effects;
        for (const CHAT_LINE_CALL& line : Lines()) effects.push_back(line.strText.Str());
        for (const SENT_BLOCK& block : Sent()) effects.push_back(block.Describe());
        return effects;
    };
    const auto on = play(true);
    // Guards the comparison: if tracing had never been on, two equal runs would prove nothing.
    EXPECT_FALSE(CDebugTrace::Lines().empty());
    const auto off = play(false);
    EXPECT_TRUE(CDebugTrace::Lines().empty());
    EXPECT_EQ(on, off);
    // Two empty runs would also be equal, so the number of effects is fixed. Closing the hall
    // channel adds none.
    EXPECT_EQ(on.size(), 2u);  // the question line and the probe's answer
}

TEST_F(OndetteTrace, WorkerWaitingOnAnEmptyQueueEndsAtOnceOnUnload) {
    Tracing(true);
    StartWatch();
    // Waits for the worker's own line, so the unload surely meets it in its wait and not while
    // starting up.
    ASSERT_TRUE(PumpUntil([&] { return Traced("CompareEnterUser Thread is Waiting....."); }));
    // Measured with the real steady clock, because the limit concerns how long the unload actually
    // blocks.
    const auto before = std::chrono::steady_clock::now();
    m_module.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    const auto texts = TraceTexts();
    const auto at = [&](const std::string& t) {
        return std::find(texts.begin(), texts.end(), t) - texts.begin();
    };
    // The lines come from two threads. The unload announces the quit, the worker reports its end,
    // and only then does the unload say that the thread was quit, so it waits for the worker
    // before going on.
    const std::vector<std::string> order = {
        "线程开始：threadUserCompare_SEH", "In threadUserCompare_SEH Thread ",
        "In CompareEnterUser Thread", "CompareEnterUser Thread had started ",
        "threadUserCompare quit begin ", "线程结束：threadUserCompare_SEH",
        "CompareEnterUser thread was quit...", "threadUserCompare quit end "};
    // Compares neighbours only, which allows other trace lines in between.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        EXPECT_LT(at(order[i]), at(order[i + 1])) << order[i];
    // This text would mean that the thread was ended by force instead of leaving by itself.
    EXPECT_FALSE(Traced("CompareEnterUser thread was killed...."));
}

TEST_F(OndetteTrace, WorkerInItsPauseEndsAtOnceAndPromptsByTheWholeId) {
    Tracing(true);
    // Equals 4294967301, or 2^32 + 5. Cut to 32 bits the prompt would name user 5.
    constexpr INT64 kWideId = 0x100000005LL;
    AddUser(kWideId, u"主播小美2", 1, 0);
    StartWatch();
    // The closing quote in the search makes sure the number ends there and is complete. Once the
    // prompt is shown, the worker has passed its checks and goes on to its pause.
    ASSERT_TRUE(PumpUntil([&] { return Shows(Dialog().PublicPane(), u"KickUser:4294967301\""); }));
    EXPECT_TRUE(Traced("主播小美2"));  // the queued user's nickname
    EXPECT_TRUE(Traced("!m_vKickUser.empty() "));
    // One queued user takes the branch for fewer than four, with a prompt. The burst test below
    // takes the other branch.
    EXPECT_TRUE(Traced("m_vKickUser.size() < 4"));
    EXPECT_TRUE(Traced("B 踢出"));
    EXPECT_TRUE(Traced("B 踢出结束"));
    const auto texts = TraceTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "E 踢出"), 2) << "before and after the prompt";
    const auto before = std::chrono::steady_clock::now();
    m_module.reset();  // the worker is in its five-second pause
    // Half a second is far less than the pause, so the unload must be able to wake the worker and
    // cannot just wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_TRUE(Traced("CompareEnterUser thread was quit..."));
}

TEST_F(OndetteTrace, BurstOfFiveIsTracedAsOneForbiddingStep) {
    // All five are in the room before the watch starts, so the worker finds them queued together.
    for (INT64 id = 30001; id <= 30005; ++id) AddUser(id, u"主播小美的粉丝", 1, 0);
    Tracing(true);
    StartWatch();
    // Waits for one mic block per user, after which the step is complete and its trace can be
    // counted.
    ASSERT_TRUE(PumpUntil([&] { return SentWithId(ondette::OMSG_MIC_OPERATE).size() == 5; }));
    const auto texts = TraceTexts();
    // Five is more than 4, so the branch is entered once and forbids all five inside it. Handling
    // them one at a time would trace it more often or not at all.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "m_vKickUser.size() > 4 "), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "A ForbidUserSpeak"), 5);
}

TEST_F(OndetteTrace, TheContestRoomTracesItsViewAndDestroysItBeforeItsModel) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, u"Parent", u"", WS_OVERLAPPED, CRect(0, 0, 600, 500), nullptr, 0));
    // Switched on after the parent window exists, so the list below starts with the factory.
    Tracing(true);
    std::unique_ptr<IRaceRoom> room = RaceRoomFactory::CreateRaceRoom();
    ASSERT_NE(room, nullptr);
    const CRect place(3, 24, 403, 324);
    room->CreateRoomView(parent.GetSafeHwnd(), &place, 0, nullptr);
    room->MoveRoomView(&place);
    room->ClearPrograms();
    // Takes the pointer itself and destroys the room inside the call, which is why the destructor
    // lines stand between the factory's enter and leave.
    RaceRoomFactory::ReleaseRaceRoom(room);
    // The view goes first, as window, title and list, and the model after it, so the view's
    // windows never outlive the data. Spelling and capitals must match the traced texts exactly.
    EXPECT_EQ(TraceTexts(), (std::vector<std::string>{
                                "enter RaceRoomFactory::CreateRaceRoom",
                                "enter CRaceRoom::CreateRoomView",
                                "Leave CRaceRoom::CreateRoomView",
                                "enter CRaceRoom::MoveRoomView",
                                "Leave CRaceRoom::MoveRoomView",
                                "enter CRaceModel::ReleaseData()",
                                "leave CRaceModel::ReleaseData()",
                                "enter RaceRoomFactory::ReleaseRaceRoom",
                                "enter CRaceRoom::~CRaceRoom",
                                "CRaceRoom::~CRaceRoom : destory room view",
                                "enter CRaceRoom::DestoryRoomView()",
                                "enter CRaceWnd::~CRaceWnd",
                                "leave CRaceWnd::~CRaceWnd",
                                "enter CRaceListTitle::~CRaceListTitle",
                                "leave CRaceListTitle::~CRaceListTitle",
                                "enter CRaceListView::~CRaceListView",
                                "leave CRaceListView::~CRaceListView",
                                "Leave CRaceRoom::DestoryRoomView()",
                                "CRaceRoom::~CRaceRoom : delete model",
                                "enter CRaceModel::~CRaceModel",
                                "leave CRaceModel::~CRaceModel",
                                "leave CRaceRoom::~CRaceRoom",
                                "leave RaceRoomFactory::ReleaseRaceRoom",
                            }));
    // The indexes below refer to the list above: 0 is the factory, 1 the room, 5 the model, 11 the
    // window, 13 the title and 15 the list view. A line inserted above shifts them.
    const std::vector<std::string> files = Files();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), ".\\RaceRoom\\race_room_factory.cpp");
    EXPECT_EQ(files[1], ".\\RaceRoom\\race_room.cpp");
    EXPECT_EQ(files[5], ".\\RaceRoom\\race_model.cpp");
    EXPECT_EQ(files[11], ".\\RaceRoom\\race_window.cpp");
    EXPECT_EQ(files[13], ".\\RaceRoom\\race_list_title.cpp");
    EXPECT_EQ(files[15], ".\\RaceRoom\\race_list_view.cpp");
    // The parent goes last, after the room has destroyed its child windows itself.
    parent.DestroyWindow();
}
