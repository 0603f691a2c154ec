// The chat window in a contest room: the contest room it makes and feeds
// from the host's blocks, and the contest window's clicks, which open the
// show site's contest page or announce the next programme.
#include <gtest/gtest.h>

#include <string>

#include "ChatDialogIncomingFixture.h"
#include "ChatDialogLayoutFixture.h"
#include "ondise/ChatDialog.h"
#include "ondise/RaceRoom/race_room.h"
#include "win32/Shell.h"

using namespace ondise_test;

namespace {

// The contest page's address up to the question mark. Tests append the query and compare the whole
// string, so the order of the pairs counts: pid, qzid, then qzp if there is one, type and hid.
constexpr const char16_t* kPageStart = u"http://www.show.example/interface/client_inf.php?";

// The first two numbers are easy to swap: the page's pid carries the second one. Program(1, 123,
// ...) leads to pid=123, not pid=1.
_STRU_PLAYBILL_INFO Program(int id, INT64 actor, const char16_t* name, const char16_t* actorName) {
    _STRU_PLAYBILL_INFO p;
    p.nProgramID = id;
    p.i64ActorID = actor;
    p.strProgramName = name;
    p.strActorName = actorName;
    return p;
}

// A cipher for the tests: the bytes it is given, in hex.
std::string HexCipher(std::string_view bytes) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        // The cast keeps bytes of 0x80 and above positive. Where char is signed, such a byte would
        // shift to a negative index into kHex. Byte 0xC3 gives kHex[12] and kHex[3], so "C3".
        const auto c = static_cast<unsigned char>(ch);
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

// Drives the window from two sides: Command feeds it blocks as the host would, while the tests
// call the click handlers themselves. Results are read from the blocks sent, the launcher's
// records and the contest window's rows.
class ChatRace : public ChatWindowFixture {
protected:
    // The base set-up comes first because MoveWindow needs the dialog's window. The recording
    // launcher is in place before any test clicks, so pages land in m_launcher.records.
    void SetUp() override {
        ChatWindowFixture::SetUp();
        plat::SetLauncher(&m_launcher);
        ::MoveWindow(Dialog().GetSafeHwnd(), 0, 0, 561, 420, TRUE);
    }
    // The global launcher pointer refers to a member of this fixture, so it is cleared before the
    // fixture is destroyed and no later test can reach a dead object.
    void TearDown() override {
        plat::SetLauncher(nullptr);
        ChatWindowFixture::TearDown();
    }
    // The message is a local and data is passed on as a bare pointer, so both are good only while
    // the call runs.
    void Command(WORD id, void* data = nullptr, INT64 from = kPeerId, INT64 to = kOwnId) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.i64FromUser = from;
        msg.i64ToUser = to;
        msg.pData = data;
        Dialog().Command(&msg);
    }
    // A contest room whose own user has the level's role.
    CRaceRoom& OpenContest(BYTE level) {
        // The mode property is set before the mode command, and the user's level before the role
        // command, so each value is there when its command is handled. Without the mode, the role
        // command alone makes no room, as the last test shows.
        m_roomData.GetRoomInfo()->SetRoomProperty(kRoomPropertyMode, 2);
        Command(MSG_RACE_MODE);
        User(kOwnId)->byLevel = level;
        Command(MSG_CONTEST_ROLE);
        auto* room = dynamic_cast<CRaceRoom*>(Dialog().RaceRoom());
        EXPECT_NE(room, nullptr);
        return *room;
    }
    void SendPrograms(std::vector<_STRU_PLAYBILL_INFO>& programmes) {
        STRU_PLAYBILL_LIST list;
        // The list borrows the vector's storage, so count and pointer must come from the same
        // vector, which has to outlive the command.
        list.nCount = static_cast<int>(programmes.size());
        list.pPlaybill = programmes.data();
        Command(MSG_PLAYBILL, &list);
    }
    std::vector<CString> Announcements() {
        std::vector<CString> texts;
        for (const auto& block : SentWithId(MSG_BROADCAST))
            texts.push_back(std::get<_STRU_USER_OPERATE>(block.payload).strText);
        return texts;
    }
    static bool Shown(HWND hwnd) {
        // Reads the window's own style bit. IsWindowVisible would also demand that every parent is
        // visible, and so would mix in the state of the dialog.
        return (static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & WS_VISIBLE) != 0;
    }

    plat::RecordingLauncher m_launcher;
};

}  // namespace

TEST_F(ChatRace, ClicksOpenTheContestPageWithTheirType) {
    m_roomData.GetRoomInfo()->SetRoomID(789);
    m_roomData.GetRoomInfo()->SetCurrUserPwd(u"pw密");
    Dialog().SetContestCipher(HexCipher);
    // The cipher is fed the password's GBK bytes, not its UTF-16 units: "pw密" is 70 77 C3 DC, so
    // qzp becomes 7077C3DC.
    const std::u16string qzp = plat::Utf8ToWide(HexCipher(plat::gbk(u8"pw密")));
    const auto p = Program(1, 123, u"歌曲", u"Tom");
    Dialog().OnScoreClick(0, p);
    Dialog().OnProgramClick(0, p);
    ASSERT_EQ(m_launcher.records.size(), 2u);
    const std::u16string query = u"pid=123&qzid=" + std::u16string(u"20001") + u"&qzp=" + qzp;
    EXPECT_EQ(m_launcher.records[0].verb, u"open");
    EXPECT_EQ(m_launcher.records[0].target, kPageStart + query + u"&type=1&hid=789");
    EXPECT_EQ(m_launcher.records[1].target, kPageStart + query + u"&type=2&hid=789");
    // Opening the page is a purely local act: neither click sends a block to the host.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatRace, PageHostIsASettingAndTheCipherCannotAddQueryPairs) {
    m_roomData.GetRoomInfo()->SetRoomID(5);
    Dialog().SetContestPageHost(u"https://contest.example");
    // The result is percent-encoded before it joins the query: & becomes %26, = becomes %3D, the
    // space %20, + %2B and / %2F. Left raw, it would put a second type pair ahead of the real one.
    Dialog().SetContestCipher([](std::string_view) { return std::string("a&type=9 +/"); });
    Dialog().OnScoreClick(0, Program(1, -3, u"x", u"y"));
    ASSERT_EQ(m_launcher.records.size(), 1u);
    EXPECT_EQ(m_launcher.records[0].target,
              u"https://contest.example/interface/client_inf.php?pid=-3&qzid=20001"
              u"&qzp=a%26type%3D9%20%2B%2F&type=1&hid=5");
}

TEST_F(ChatRace, WithoutACipherOrItsResultThePageOpensWithoutThePassword) {
    m_roomData.GetRoomInfo()->SetRoomID(789);
    m_roomData.GetRoomInfo()->SetCurrUserPwd(u"secret");
    // The first click has no cipher at all, the second one a cipher with an empty result. Both
    // drop the whole qzp pair, so the password goes out neither in plain form nor as an empty
    // value.
    Dialog().OnScoreClick(0, Program(1, 123, u"歌曲", u"Tom"));
    Dialog().SetContestCipher([](std::string_view) { return std::string(); });
    Dialog().OnProgramClick(0, Program(1, 123, u"歌曲", u"Tom"));
    ASSERT_EQ(m_launcher.records.size(), 2u);
    EXPECT_EQ(m_launcher.records[0].target,
              kPageStart + std::u16string(u"pid=123&qzid=20001&type=1&hid=789"));
    EXPECT_EQ(m_launcher.records[1].target,
              kPageStart + std::u16string(u"pid=123&qzid=20001&type=2&hid=789"));
}

TEST_F(ChatRace, AnnouncementNamesTheProgrammeAndThePerformer) {
    Dialog().OnAnnounceClick(0, Program(1, 123, u"歌曲", u"Tom"));
    Dialog().OnAnnounceClick(1, Program(2, 123, u"100%s", u"%d"));
    const auto texts = Announcements();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"下一个节目歌曲，表演者Tom。");
    EXPECT_EQ(texts[1], u"下一个节目100%s，表演者%d。") << "names are never a format";
    // An announcement goes to the host as a broadcast block and opens no page.
    EXPECT_TRUE(m_launcher.records.empty());
}

TEST_F(ChatRace, ProgrammeListFillsTheContestWindowAndMarksPresentPerformers) {
    CRaceRoom& room = OpenContest(2);
    std::vector<_STRU_PLAYBILL_INFO> programmes = {Program(1, kPeerId, u"歌", u"小明"),
                                                   Program(2, kUnknownId, u"舞", u"路人"),
                                                   Program(3, kPeerId, u"诗", u"小明")};
    SendPrograms(programmes);
    EXPECT_EQ(room.GetProgramCount(), 3);
    CRaceListView& list = room.GetView()->ListView();
    // Three programmes make four rows: row 0 is not one of them, so the programme at index i
    // stands in row i + 1.
    ASSERT_EQ(list.GetRowCount(), 4);
    EXPECT_EQ(list.GetRow(1)->nState, 0) << "the window's own refresh: present";
    EXPECT_EQ(list.GetRow(2)->nState, 1) << "not in the room: grey";
    EXPECT_EQ(list.GetRow(3)->nState, 0);
    // The host's own 1014 for a user greys their programmes; its payload is never read.
    Command(MSG_CONTEST_USER, reinterpret_cast<void*>(std::uintptr_t{1234}), 0, kPeerId);
    EXPECT_EQ(list.GetRow(1)->nState, 1);
    EXPECT_EQ(list.GetRow(3)->nState, 1);
    // A repeated block leaves the rows grey; the state is set, not toggled.
    Command(MSG_CONTEST_USER, nullptr, 0, kPeerId);
    EXPECT_EQ(list.GetRow(1)->nState, 1);

    // 1524 shows the contest window and keeps its list.
    ASSERT_FALSE(Shown(room.GetView()->GetSafeHwnd()));
    Command(MSG_SHOW_CONTEST);
    EXPECT_TRUE(Shown(room.GetView()->GetSafeHwnd()));
    EXPECT_EQ(room.GetProgramCount(), 3);
    EXPECT_EQ(list.GetRowCount(), 4);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatRace, ContestRefreshLetsTheNextAnnouncementThrough) {
    CRaceRoom& room = OpenContest(3);  // announcer
    std::vector<_STRU_PLAYBILL_INFO> programmes = {Program(1, kPeerId, u"歌曲", u"Tom")};
    SendPrograms(programmes);
    CRaceModel& model = *room.GetModel();
    model.OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
    // The second click, one second after the first, is held back, so one announcement stands. The
    // clock then stays still, which leaves the refresh blocks as the reason the later clicks pass:
    // 1 + 1 + 1 = 3.
    plat::AdvanceClock(1000);
    model.OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
    EXPECT_EQ(Announcements().size(), 1u);
    for (WORD refresh : {MSG_CONTEST_REFRESH, MSG_CONTEST_1008}) {
        Command(refresh);
        model.OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
    }
    const auto texts = Announcements();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], u"下一个节目歌曲，表演者Tom。");
}

TEST_F(ChatRace, ContestWindowShowsOnlyOnTheContestTab) {
    CRaceRoom& room = OpenContest(2);
    const HWND view = room.GetView()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(view));
    EXPECT_EQ(::GetParent(view), Dialog().GetSafeHwnd());
    EXPECT_FALSE(Shown(view)) << "the public tab is current";
    CFkTabCtrl& tabs = Dialog().RaceTabs();
    tabs.InsertItem(0, STRU_TAB_ITEM{u"公聊", 0});
    tabs.InsertItem(1, STRU_TAB_ITEM{u"赛事信息", 0});
    tabs.SetCurSel(1);
    // The test calls the layout itself after each change of tab, since showing one pane and hiding
    // the other is checked as a result of that pass.
    Dialog().LayoutRaceView(Dialog().GetRaceViewRect());
    EXPECT_TRUE(Shown(view));
    EXPECT_FALSE(Shown(Dialog().PublicPane().GetSafeHwnd()));
    RECT rc;
    ::GetWindowRect(view, &rc);
    CRect expected = Dialog().GetRaceViewRect();
    // The view is three pixels narrower than its area but just as high. Only sizes are compared,
    // because GetWindowRect answers in screen coordinates.
    EXPECT_EQ(rc.right - rc.left, expected.Width() - 3);
    EXPECT_EQ(rc.bottom - rc.top, expected.Height());
    tabs.SetCurSel(0);
    Dialog().LayoutRaceView(Dialog().GetRaceViewRect());
    EXPECT_FALSE(Shown(view));
    EXPECT_TRUE(Shown(Dialog().PublicPane().GetSafeHwnd()));
}

TEST_F(ChatRace, ContestBlocksOutsideAContestRoomDoNothing) {
    // The mode property has not been set here, so the role block makes no room, and each block
    // after it has to cope with a null RaceRoom().
    Command(MSG_CONTEST_ROLE);
    EXPECT_EQ(Dialog().RaceRoom(), nullptr);
    std::vector<_STRU_PLAYBILL_INFO> programmes = {Program(1, kPeerId, u"歌", u"小明")};
    SendPrograms(programmes);
    Command(MSG_CONTEST_USER, nullptr, 0, kPeerId);
    Command(MSG_CONTEST_REFRESH);
    Command(MSG_SHOW_CONTEST);
    EXPECT_EQ(Dialog().RaceRoom(), nullptr);
    EXPECT_TRUE(Sent().empty());
}
