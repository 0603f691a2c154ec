// The operations beside the incoming road: XML notices, arrived items, host
// lines, the probe, hints, the announcement and the text recording.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "ChatDialogIncomingFixture.h"
#include "win32/Clock.h"

using namespace ondise_test;

namespace {

// Calls the dialog's operations directly and compares their three outlets: blocks sent to the
// host, logged chat lines, and the HTML that the panes show. The base fixture must be set up
// first, since it makes the scratch folders and loads the panes that Shows() reads. Many tests
// pair a refused input with an accepted one, so that a missing effect is known to come from the
// rule and not from a dead path.
class WindowNotices : public ChatWindowFixture {
protected:
    void SetUp() override {
        ChatWindowFixture::SetUp();
        // Without split screen the public pane is the view in front, which is where the tests look
        // for text unless they switch it on.
        Dialog().SetSplitScreen(false);
    }
    // Copies the bytes and their terminating zero into a new[] buffer. The dialog takes the buffer
    // over and sets the pointer to null, so a test must not delete it.
    static char* HostText(const std::string& gbk) {
        char* text = new char[gbk.size() + 1];
        std::memcpy(text, gbk.c_str(), gbk.size() + 1);
        return text;
    }
    // Binary mode keeps line ends as written, which the check for the closing "\n\r" relies on. A
    // file that cannot be opened gives an empty string.
    std::string ReadFile(const std::string& relative) {
        std::ifstream in(m_folder / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Sets 2024-03-05 09:15:02, which the recorder turns into the file name 20240305091502.
    static void SetTime() {
        SYSTEMTIME t;
        t.wYear = 2024;
        t.wMonth = 3;
        t.wDay = 5;
        t.wHour = 9;
        t.wMinute = 15;
        t.wSecond = 2;
        plat::SetLocalTime(t);
    }
};

}  // namespace

TEST_F(WindowNotices, EveryMsgContentOfTheXmlNoticeIsATypeFourLine) {
    STRU_XML_NOTICE notice;
    notice.pszXml = HostText(
        plat::gbk(u8"<n><msg><content>公告一</content></msg><msg><content>二</content></msg></n>"));
    Dialog().ShowXmlNotice(&notice);
    // The module released the host's text.
    EXPECT_EQ(notice.pszXml, nullptr);
    ASSERT_EQ(Lines().size(), 2u);
    for (const auto& line : Lines()) {
        EXPECT_EQ(line.nType, 4);
        EXPECT_EQ(line.i64Sender, 0);
        EXPECT_EQ(line.i64Addressee, 0);
    }
    EXPECT_EQ(Lines()[0].strText, u"公告一");
    EXPECT_EQ(Lines()[1].strText, u"二");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"公告一"));

    // A notice with a document type and an entity adds no line, yet its text is released all the
    // same: the count stays at 2 and the pointer becomes null.
    STRU_XML_NOTICE bad;
    bad.pszXml =
        HostText("<!DOCTYPE n [<!ENTITY e \"x\">]><n><msg><content>&e;</content></msg></n>");
    Dialog().ShowXmlNotice(&bad);
    EXPECT_EQ(bad.pszXml, nullptr);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(WindowNotices, ArrivedItemReplacesItsPlaceholderOnlyForPlainNames) {
    // The picture is named in the format string, not in the text. As the file has not arrived, the
    // pane shows the default picture in its place.
    Dialog().AddChatLine(0, kPeerId, 0, u"%1对%2说：", u"1:,b,,|0:smile.gif", u" ");
    ASSERT_TRUE(Shows(Dialog().PublicPane(), u"DefaultEmotion"));
    // The first call has a path in the name, the second an unknown kind; each is wrong in one
    // point only, and the placeholder has to survive both.
    Dialog().ShowArrivedItem('e', u"..\\smile.gif");
    Dialog().ShowArrivedItem('x', u"smile.gif");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"DefaultEmotion"));
    Dialog().ShowArrivedItem('e', u"smile.gif");
    EXPECT_FALSE(Shows(Dialog().PublicPane(), u"DefaultEmotion"));
    // %5C is the encoded backslash between folder and file name in the picture's address.
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"EmotionsImage%5Csmile.gif"))
        << plat::WideToUtf8(Html(Dialog().PublicPane()));

    // A wink arrives by its name without extension and gets its play link.
    Dialog().AddChatLine(0, kPeerId, 0, u"heart.swf", u"", u"", kItemKindWink);
    // The bare name must find the line that was added as heart.swf, and the picture shown is
    // heart.jpg.
    Dialog().ShowArrivedItem('g', u"heart");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"playflash:"))
        << plat::WideToUtf8(Html(Dialog().PublicPane()));
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"winks%5Cheart.jpg"));

    // Every view that shows the placeholder gets the picture: the panes and each tab's view.
    CChatContentDlg& tab = OpenPeerTab();
    // A private line from the peer also lands in the peer's tab, so the arrival has to reach that
    // view as well as the panes.
    Dialog().AddChatLine(2, kPeerId, kOwnId, u"rose.gif", u"", u"", kItemKindGift);
    ASSERT_TRUE(Shows(tab, u"DefaultEmotion"));
    Dialog().ShowArrivedItem('f', u"rose.gif");
    EXPECT_FALSE(Shows(tab, u"DefaultEmotion"));
    EXPECT_TRUE(Shows(tab, u"GiftImage%5Crose.gif")) << plat::WideToUtf8(Html(tab));
}

TEST_F(WindowNotices, HostLinePassesTheRulesAndEchoes) {
    STRU_HOST_LINE line;
    line.strText = u"主持人好";
    line.strFormat = u"4:,b,,|";
    Dialog().SendHostLine(&line);
    auto chats = SentWithId(MSG_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].i64FromUser, kOwnId);
    // Addressee 0 means the line is for the whole room.
    EXPECT_EQ(chats[0].i64ToUser, 0);
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(chats[0].payload).strPrefix, u"%1对%2说：");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"主持人好"));
    // The same line again is a repeat.
    m_sink.Clear();
    // Five seconds pass and the line is still refused, with the text for a repeat, so the pause
    // does not make the same words new.
    plat::AdvanceClock(5000);
    Dialog().SendHostLine(&line);
    EXPECT_TRUE(SentWithId(MSG_CHAT).empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, u"你不能多次重复发送同样消息！");
    // The refusal is shown in the own window as a type 7 line; nothing goes to the host.
    EXPECT_EQ(Lines().back().nType, 7);
}

TEST_F(WindowNotices, HostPrivateLineGoesOnlyToKnownUsers) {
    STRU_HOST_LINE line;
    line.strText = u"悄悄";
    m_roomData.GetConfigInfo()->byte26 = 1;
    Dialog().SendHostPrivateLine(&line, kUnknownId);
    // Neither an unknown user nor id 0 gets a block; 0 is not taken as the whole room here.
    Dialog().SendHostPrivateLine(&line, 0);
    EXPECT_TRUE(Sent().empty());
    Dialog().SendHostPrivateLine(&line, kPeerId);
    const auto chats = SentWithId(MSG_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    const auto& info = std::get<STRU_CHAT_INFO>(chats[0].payload);
    EXPECT_EQ(info.byType, 2);
    // This prefix has only %2, the addressee, and no place for the sender's name.
    EXPECT_EQ(info.strPrefix, u"管理微笑着对%2说：");
    // Unlike SendHostLine, the private form leaves no echo in the window.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(WindowNotices, ProbeGoesToEveryOtherUser) {
    Dialog().ProbeAllUsers();
    const auto probes = SentWithId(MSG_CHAT);
    // One block for each user in the room except the own one, each addressed singly.
    ASSERT_EQ(probes.size(), 3u);
    for (const auto& p : probes) {
        EXPECT_NE(p.i64ToUser, kOwnId);
        const auto& info = std::get<STRU_CHAT_INFO>(p.payload);
        EXPECT_EQ(info.byType, 11);
        EXPECT_EQ(info.strPrefix, u"\n");
        EXPECT_EQ(info.strFormat, u"4:|");
        EXPECT_TRUE(info.strText.IsEmpty());
    }
}

TEST_F(WindowNotices, MessengerHintsZeroToThree) {
    // Counting lines shows that a refused hint adds nothing at all, whatever its text might have
    // been.
    const std::size_t before = Dialog().PublicPane().LineCount();
    Dialog().ShowMessengerHint(4);
    // 260 is 256 + 4, so its low byte is 4 and it is refused like the plain 4 above; 256 has low
    // byte 0 and is accepted.
    Dialog().ShowMessengerHint(260);  // read as one byte: 4
    EXPECT_EQ(Dialog().PublicPane().LineCount(), before);
    Dialog().ShowMessengerHint(3);
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"您的QZ已经登录"));
    Dialog().ShowMessengerHint(256);  // one byte: 0
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"startim:"));
    // The hint goes to the view in front: the private pane in split screen,
    // a private tab's own view while that tab is shown.
    Dialog().SetSplitScreen(true);
    Dialog().ShowMessengerHint(1);
    EXPECT_TRUE(Shows(Dialog().PrivatePane(), u"QZ正在启动"));
    EXPECT_FALSE(Shows(Dialog().PublicPane(), u"QZ正在启动"));
    CChatContentDlg& tab = OpenPeerTab();
    // OpenPeerTab makes tab 0 first if there is none, so the peer's view is tab 1. Once selected
    // it takes the hint even though split screen is still on.
    Dialog().TabStrip().SetCurSel(1);
    Dialog().ShowMessengerHint(2);
    EXPECT_TRUE(Shows(tab, u"downim:"));
    EXPECT_FALSE(Shows(Dialog().PrivatePane(), u"downim:"));
}

TEST_F(WindowNotices, InvisibleUsersCannotAnnounce) {
    // Plain assignment leaves the invisible bit as the only right, and setting 0 further down
    // takes it away again.
    User(kOwnId)->dwRight = 0x2;
    Dialog().SendAnnouncement(u"下一个节目");
    EXPECT_TRUE(Sent().empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, u"隐身时不能报幕。");
    User(kOwnId)->dwRight = 0;
    Dialog().SendAnnouncement(u"下一个节目");
    const auto casts = SentWithId(MSG_BROADCAST);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(std::get<_STRU_USER_OPERATE>(casts[0].payload).strText, u"下一个节目");
}

TEST_F(WindowNotices, RoomBackgroundFollowsTheSetting) {
    STRU_ROOM_BACKGROUND bg;
    bg.strImageName = u"stage.jpg";
    Dialog().SetRoomBackground(&bg);
    // The image is handed over, but with the setting off the pane keeps an empty background.
    EXPECT_TRUE(Dialog().PublicPane().Background().empty());
    m_roomData.GetConfigInfo()->byte6 = 1;
    // The host's settings message redraws it only when its bit 0x400 says so.
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_USER + 1022, 0, 0x3FF);
    // 0x3FF has bits 0 to 9 set and 0x400 is bit 10, so none of the lower bits triggers the
    // redraw, although the setting is already on.
    EXPECT_TRUE(Dialog().PublicPane().Background().empty());
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_USER + 1022, 0, 0x400);
    EXPECT_EQ(Dialog().PublicPane().Background(), u"url(http://img.show.example/roombg/stage.jpg)");
}


TEST_F(WindowNotices, RecordingWritesThePanesAndEveryLineIn936) {
    SetTime();
    // Added before the recording starts, so it can reach the file only through the copy of the
    // panes.
    Dialog().AddChatLine(10, 0, 0, u"", u"", u"之前");
    Dialog().ToggleRecording();
    ASSERT_TRUE(Dialog().Button(IDC_BTN_RECORD)->IsDown());
    ASSERT_TRUE(Dialog().Recorder().IsOpen());
    EXPECT_EQ(Dialog().Recorder().Path(), u"C:\\Host\\users\\me\\txt\\20240305091502.html");
    Dialog().AddChatLine(10, 0, 0, u"", u"", u"录制中");
    Dialog().ToggleRecording();
    EXPECT_FALSE(Dialog().Recorder().IsOpen());
    // Stopping leaves a link to the saved text in the pane.
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"savetxt:"));

    const std::string file = ReadFile("users/me/txt/20240305091502.html");
    // The panes first (the start notice among them), then the recorded line.
    const std::string before = plat::gbk(u8"之前");
    const std::string during = plat::gbk(u8"录制中");
    ASSERT_NE(file.find(before), std::string::npos);
    ASSERT_NE(file.find(during), std::string::npos);
    EXPECT_LT(file.find(before), file.find(during));
    EXPECT_EQ(file.substr(file.size() - 2), "\n\r");
    // The Chinese text is stored in code page 936, whose bytes here do not form valid UTF-8.
    EXPECT_TRUE(plat::IsValidUtf8(file) == false);

    // Again within the same second: a new file, the first one kept.
    Dialog().ToggleRecording();
    EXPECT_EQ(Dialog().Recorder().Path(), u"C:\\Host\\users\\me\\txt\\20240305091502_2.html");
    Dialog().ToggleRecording();
    // Compares the whole content, so even a few bytes appended to the first file by the second
    // recording would show.
    EXPECT_EQ(ReadFile("users/me/txt/20240305091502.html"), file);
    EXPECT_TRUE(kq::ShownMessageBoxes().empty());
}

TEST_F(WindowNotices, RecordingThatCannotStartShowsTheBoxAndStaysDown) {
    SetTime();
    // A plain file takes the name of the txt folder, so the folder cannot be made and the
    // recording file cannot be opened.
    WriteFile("users/me/txt", "a file where the folder should be");
    Dialog().ToggleRecording();
    // The button stays down although nothing is open, so the next toggle takes the stopping branch
    // and brings it up without a second box.
    EXPECT_TRUE(Dialog().Button(IDC_BTN_RECORD)->IsDown());
    EXPECT_FALSE(Dialog().Recorder().IsOpen());
    ASSERT_EQ(kq::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(kq::ShownMessageBoxes()[0].strText, u"文件正在被另一个程序使用！");
    EXPECT_EQ(kq::ShownMessageBoxes()[0].strCaption, u"提示");
    // Stopping a recording that never opened is harmless.
    Dialog().ToggleRecording();
    EXPECT_FALSE(Dialog().Button(IDC_BTN_RECORD)->IsDown());
}

TEST_F(WindowNotices, UserRefreshAndTabSelectionOnlyForKnownUsers) {
    // Empties the log first, so that the counts below cover only the refresh calls.
    Dialog().ClearLog();
    Dialog().RefreshUserInfo(kUnknownId);
    Dialog().RefreshUserInfo(0);
    EXPECT_TRUE(Commands().empty());
    Dialog().RefreshUserInfo(kPeerId);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wMsgID, MSG_CONTEST_USER);
    EXPECT_EQ(Commands()[0].i64FromUser, 0);
    EXPECT_EQ(Commands()[0].i64ToUser, kPeerId);

    // The first call makes tab 0 and the manager's tab 1, the second adds the peer's tab 2.
    OpenPeerTab(kManagerId);
    OpenPeerTab(kPeerId);
    Dialog().SelectTabOfUser(kUnknownId);
    // An unknown user leaves the selection where it was, on tab 0.
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 0);
    Dialog().SelectTabOfUser(kPeerId);
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 2);
}
