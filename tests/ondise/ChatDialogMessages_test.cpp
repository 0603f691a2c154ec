// The chat window's private messages, tool-row buttons, popups' toggle,
// picker guard and routing, timers and IsFileInUse.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChatDialogIncomingFixture.h"
#include "ondise/ChatDialog.h"
#include "win32/Clock.h"
#include "win32/Files.h"
#include "win32/Shell.h"

using namespace ondise_test;

namespace {

// A window that keeps the picks it is sent.
class CPickRecorder : public CWnd {
public:
    // Creates a popup of zero size without a parent or WS_VISIBLE. It exists only to have a live
    // handle that can receive messages.
    BOOL Make() { return CreateEx(0, u"STATIC", u"", WS_POPUP, RECT{}, nullptr, 0); }
    // Pairs the kind code from wParam with the file name, in order of arrival.
    std::vector<std::pair<WPARAM, CString>> picks;

protected:
    // Takes the pick message and returns TRUE with a result of 0, which ends its handling; other
    // messages go on to CWnd.
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg != ondise::kMsgItemPicked) return CWnd::OnWndMsg(msg, wParam, lParam, result);
        // lParam points at the sender's structure, so the name is stored in a CString of its own
        // instead of keeping the pointer.
        picks.emplace_back(wParam, reinterpret_cast<const STRU_ITEM_PICK*>(lParam)->file);
        *result = 0;
        return TRUE;
    }
};

class ChatMessages : public ChatWindowFixture {
protected:
    // The launcher goes in after the base set-up, so what the window opens from then on is
    // recorded in m_launcher.
    void SetUp() override {
        ChatWindowFixture::SetUp();
        plat::SetLauncher(&m_launcher);
    }
    // The launcher pointer is global and refers to a member of this fixture, so it is taken out
    // before the object goes away. The clipboard flag is global too and would otherwise stay set
    // for the next test.
    void TearDown() override {
        plat::SetLauncher(nullptr);
        plat::SetClipboardHeldElsewhere(false);
        ChatWindowFixture::TearDown();
    }
    // Sends what a picker would send. The structure lives on this stack frame, which works because
    // Send returns only after the window has handled the message.
    void PickEmotion(const char16_t* file) {
        STRU_ITEM_PICK pick;
        pick.file = file;
        Send(ondise::kMsgItemPicked, ondise::kKindCodeEmotion, reinterpret_cast<LPARAM>(&pick));
    }
    plat::RecordingLauncher m_launcher;
};

}  // namespace

TEST_F(ChatMessages, RoomAddressGoesToTheClipboardAndOnlyThenIsAnnounced) {
    m_roomData.GetRoomInfo()->SetRoomID(789);
    Send(1469);
    const std::u16string address = plat::GetClipboardText();
    const std::u16string tail = u"room_entry1.jsp?hall_id=789";
    // The sizes are unsigned, so a shorter address would make the subtraction below wrap around.
    ASSERT_GE(address.size(), tail.size());
    EXPECT_EQ(address.substr(address.size() - tail.size()), tail);
    EXPECT_EQ(address, std::u16string(CChatDialog::kDefaultRoomEntryHost) + tail);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, kLineHint);
    EXPECT_EQ(Lines()[0].strText, u"已将房间URL地址成功复制到系统剪切板中。");

    // The log is emptied so that a line found later can only come from the second attempt. The
    // foreign text is stored before the clipboard is marked as held, and must still be there
    // afterwards.
    Dialog().ClearLog();
    plat::SetClipboardText(u"别人的");
    plat::SetClipboardHeldElsewhere(true);
    Send(1469);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(plat::GetClipboardText(), u"别人的");
}

// Blocks are compared by position, so the order of the five Send calls is the order expected in
// the sink. The colour passed with 1227 and 1228 does not travel on: both blocks carry -1 in a and
// b.
TEST_F(ChatMessages, HostMessagesSendTheirBlocksOnlyWhileLinked) {
    m_roomData.GetRoomInfo()->SetHallName(u"音乐大厅");
    int colour = 7;
    Send(1227, 0, reinterpret_cast<LPARAM>(&colour));
    Send(1228, 0, reinterpret_cast<LPARAM>(&colour));
    Send(1468);
    Send(11025);
    Send(4026);
    const auto& sent = Sent();
    // The count is asserted before indexing, as the checks below read up to sent[4].
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].wMsgID, MSG_MODAL_OPEN);
    EXPECT_EQ(sent[1].wMsgID, MSG_MODAL_CLOSE);
    for (int i : {0, 1}) {
        EXPECT_EQ(sent[i].a, -1);
        EXPECT_EQ(sent[i].b, -1);
        EXPECT_EQ(sent[i].i64FromUser, 0);
    }
    EXPECT_EQ(sent[2].wMsgID, MSG_3015);
    EXPECT_EQ(sent[3].wMsgID, MSG_HALL_NAME);
    EXPECT_EQ(std::get<CString>(sent[3].payload), u"音乐大厅");
    EXPECT_EQ(sent[4].wMsgID, MSG_OPEN_URL);
    EXPECT_EQ(std::get<CString>(sent[4].payload), CChatDialog::kDefaultMembershipHost);
    for (const auto& b : sent) EXPECT_TRUE(IsSameChannelTag(b.ChannelTag, kModuleChannelTag));

    m_sink.Clear();
    // Without a module the same five messages send nothing. It is put back at the end, so the
    // window is linked again when the fixture is torn down.
    Dialog().SetModule(nullptr);
    for (UINT msg : {1227u, 1228u, 1468u, 11025u, 4026u}) Send(msg);
    EXPECT_TRUE(Sent().empty());
    Dialog().SetModule(m_module.get());
}

TEST_F(ChatMessages, UserPathMessageStoresThePathAndAnswersOne) {
    // Both parameters are 0, so the stored path cannot come from the message itself. The answer of
    // 1 differs from the 0 other messages here return.
    EXPECT_EQ(Send(WM_USER + 1022, 0, 0), 1);
    EXPECT_EQ(m_roomData.GetConfigInfo()->GetUserPathSetting(), u"C:\\Host\\users\\me");
}

TEST_F(ChatMessages, CharFormatFromTheFontBarGoesToTheInputSelection) {
    ::SetWindowTextW(Dialog().InputBox().GetSafeHwnd(), u"abc");
    Dialog().InputBox().SetSel(0, 3);
    CHARFORMAT2W cf;
    // The mask limits the change to bold, so the other members of the structure need no values.
    // Character 1 lies in the middle of the selected range 0 to 3.
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    Send(1324, 0, reinterpret_cast<LPARAM>(&cf));
    EXPECT_TRUE(Dialog().InputBox().Document().FormatAt(1).effects & CFE_BOLD);
}

// The three picker buttons share one guard, which the first click lowers and timer 102 raises
// after 1000 ms. The ignored click at 999 ms does not restart the wait, since one more millisecond
// is enough. The timer is gone once it has fired.
TEST_F(ChatMessages, PickerButtonActsOnceASecond) {
    Click(IDC_BTN_EMOTION);
    Click(IDC_BTN_EMOTION);
    EXPECT_EQ(ReportCodes(), (std::vector<int>{261}));
    EXPECT_FALSE(Dialog().PickerGuard());
    plat::AdvanceClock(999);
    Click(IDC_BTN_GIFT);
    EXPECT_FALSE(Dialog().PickerGuard());
    plat::AdvanceClock(1);
    EXPECT_TRUE(Dialog().PickerGuard());
    EXPECT_FALSE(plat::HasTimer(Dialog().GetSafeHwnd(), 102));
    Click(IDC_BTN_EMOTION);
    EXPECT_EQ(ReportCodes(), (std::vector<int>{261, 261}));
    Click(IDC_BTN_WINK);  // within the new second
    plat::AdvanceClock(1000);
    // The guard is up again, so this click is not held back by it; the list of codes stays at two
    // because the gift button adds none.
    Click(IDC_BTN_GIFT);  // only the emotion button reports
    EXPECT_EQ(ReportCodes(), (std::vector<int>{261, 261}));
}

// The requester is a window handle from the host: it gets one pick while it
// is a live window and is forgotten either way.
TEST_F(ChatMessages, OutsideRequesterGetsOnePickAndIsForgotten) {
    WriteFile("Emotions/EmotionsImage/1.gif", "GIF");
    CPickRecorder requester;
    ASSERT_TRUE(requester.Make());
    STRU_CHANNEL_MSG block;
    block.wMsgID = MSG_EMOTION_REQUEST;
    // The handle itself is stored in the pointer field, not the address of a variable holding it.
    block.pData = requester.GetSafeHwnd();
    Dialog().Command(&block);
    PickEmotion(u"1.gif");
    ASSERT_EQ(requester.picks.size(), 1u);
    EXPECT_EQ(requester.picks[0].first, ondise::kKindCodeEmotion);
    EXPECT_EQ(requester.picks[0].second, u"1.gif");
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 0);
    EXPECT_EQ(Dialog().EmotionRequester(), nullptr);
    // The requester was cleared by the first pick, so this one takes the normal way into the input
    // box and adds its first object.
    PickEmotion(u"1.gif");
    EXPECT_EQ(requester.picks.size(), 1u);
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 1);

    // The handle is copied before DestroyWindow, after which the object no longer has it. The pick
    // meant for the dead window is dropped and does not fall through to the input, so the object
    // count stays at 1.
    HWND gone = requester.GetSafeHwnd();
    Dialog().SetEmotionRequester(gone);
    requester.DestroyWindow();
    PickEmotion(u"1.gif");
    EXPECT_EQ(Dialog().EmotionRequester(), nullptr);
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 1) << "the pick was the dead window's";
}

TEST_F(ChatMessages, KickPromptNamesTheUserAndLinksTheKick) {
    m_roomData.GetConfigInfo()->byte9 = 1;
    User(kOwnId)->byLevel = 5;  // a manager watches
    AddUser(123, u"Tom", 1, 0);
    AddUser(124, u"<a \"b\">", 1, 0);
    // With the split off the prompts appear in the public pane; once it is on, the same message
    // writes to the private pane.
    Dialog().SetSplitScreen(false);
    for (WPARAM id : {WPARAM{123}, WPARAM{124}, WPARAM{kUnknownId}})
        ::PostMessageW(Dialog().GetSafeHwnd(), CChatDialog::kMsgKickPrompt, id, 0);
    // The prompts were posted, not sent, so nothing appears until the queue is pumped.
    plat::PumpMessages();
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"用户123的昵称为Tom，是否踢出？"));
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"href=\"KickUser:123\""));
    EXPECT_EQ(Dialog().PublicPane().LineCount(), 2u) << "none for an unknown user";
    EXPECT_EQ(Dialog().PrivatePane().LineCount(), 0u);
    plat::HtmlDocument& doc = Dialog().PublicPane().GetBrowser()->Document();
    const std::u16string text = doc.InnerHtml(doc.GetElementById(u"OUR_MSG"));
    // The nickname is escaped so that it cannot become markup: the angle brackets turn into
    // entities and the space into a no-break space.
    EXPECT_NE(text.find(u"用户124的昵称为&lt;a\u00A0\"b\"&gt;"), std::u16string::npos)
        << "shown as text";

    Dialog().SetSplitScreen(true);
    ::PostMessageW(Dialog().GetSafeHwnd(), CChatDialog::kMsgKickPrompt, 123, 0);
    plat::PumpMessages();
    EXPECT_EQ(Dialog().PrivatePane().LineCount(), 1u);
}

TEST_F(ChatMessages, PictureFolderIsTheUserPathAndPicJoinedOnce) {
    std::filesystem::create_directories(m_folder / "users" / "me");
    // The user path comes with and without a closing backslash, and both forms must give the same
    // target with a single separator before "pic".
    for (const char16_t* userPath : {u"C:\\Host\\users\\me", u"C:\\Host\\users\\me\\"}) {
        // Cleared in each pass, so the count of one belongs to this click alone.
        m_launcher.records.clear();
        m_roomData.SetUserPath(userPath);
        Click(IDC_BTN_PHOTO);
        ASSERT_EQ(m_launcher.records.size(), 1u);
        EXPECT_EQ(m_launcher.records[0].verb, u"open");
        EXPECT_EQ(m_launcher.records[0].target, u"C:\\Host\\users\\me\\pic");
        EXPECT_TRUE(m_launcher.records[0].args.empty());
    }
    // Only the parent folder was created above, so "pic" was made by the click. Both clicks also
    // reported without the clock moving, so the picker guard does not apply to this button.
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "users" / "me" / "pic"));
    EXPECT_EQ(ReportCodes(), (std::vector<int>{301, 301}));
}

TEST_F(ChatMessages, RecordingButtonReportsAndToggles) {
    // The recording's folder is prepared before the first click. The same code, 311, is reported
    // for starting and for stopping.
    std::filesystem::create_directories(m_folder / "users" / "me" / "txt");
    Click(IDC_BTN_RECORD);
    EXPECT_TRUE(Dialog().Recorder().IsOpen());
    Click(IDC_BTN_RECORD);
    EXPECT_FALSE(Dialog().Recorder().IsOpen());
    EXPECT_EQ(ReportCodes(), (std::vector<int>{311, 311}));
}

TEST_F(ChatMessages, IsFileInUseWhileAnotherHandleHoldsItAlone) {
    WriteFile("users/me/log.html", "x");
    const std::u16string path = u"C:\\Host\\users\\me\\log.html";
    EXPECT_FALSE(IsFileInUse(u"C:\\Host\\users\\me\\missing.html"));
    // A missing file and a free one both count as not in use. The check must also leave no handle
    // of its own open, or the open with share mode 0 below would fail.
    EXPECT_FALSE(IsFileInUse(path));
    // Share mode 0 refuses other openers, while the second mode lets them read and write. Both
    // count as in use, so it is the open handle that matters and not how much it shares.
    for (DWORD share : {DWORD{0}, FILE_SHARE_READ | FILE_SHARE_WRITE}) {
        HANDLE held =
            ::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(IsFileInUse(path)) << share;
        ::CloseHandle(held);
        EXPECT_FALSE(IsFileInUse(path)) << share;
    }
}
