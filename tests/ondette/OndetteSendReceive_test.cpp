// The older build's send and receive paths: its notices and rules, the talk
// answer, the receive refusals, the automatic reply, the wide XML notice and
// the code page of the word filter and the chat log.
#include <gtest/gtest.h>

#include <algorithm>

#include "OndetteFixture.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/XmlNotice.h"
#include "tests/ondise/WordFilterFixture.h"
#include "win32/Clock.h"

using namespace ondette_test;

namespace {

// Drives the complete dialog the way a host and a user would, through messages, typed text and
// link clicks, and reads the outcome from two places: the sink for blocks sent to the host, and
// the log for lines shown.
class OndetteSendReceive : public OndetteFixture {
protected:
    void SetUp() override {
        OndetteFixture::SetUp();
        Dialog().SetSplitScreen(false);
    }
    // The ANSI code page belongs to the process, so it is put back even after a test that failed
    // halfway. Otherwise later tests would convert their text under 1252.
    void TearDown() override {
        plat::SetAnsiCodePage(CP_GBK);
        OndetteFixture::TearDown();
    }
    void Type(std::u16string_view text) { Dialog().InputBox().Document().SetText(text); }
    // Sink and log are emptied before the click, so afterwards both hold the results of this one
    // send. The return value tells whether a chat block left, which also makes index 0 of
    // Out(MSG_CHAT) valid after a true result.
    bool Send(std::u16string_view text) {
        m_sink.Clear();
        Dialog().ClearLog();
        Type(text);
        Dialog().OnBnClickedButtonSend();
        return !Out(MSG_CHAT).empty();
    }
    // The blocks sent with the core's id, in the older host's numbering.
    std::vector<SENT_BLOCK> Out(WORD coreId) const {
        // The sink stores ids as the host receives them. Looking for the untranslated core id
        // would search for the wrong number, and a check for emptiness could then pass for that
        // reason.
        return m_sink.BlocksWithId(ondette::OndetteId(coreId));
    }
    // The host makes the peer the current target.
    void TargetPeer() {
        // The record and the message live on this stack frame, so pData is good only while Command
        // runs.
        STRU_CHAT_TARGET target;
        target.i64UserID = kPeerId;
        target.strNickName = u"小明";
        STRU_CHANNEL_MSG add;
        add.wMsgID = MSG_ADD_TARGET;
        add.pData = &target;
        Dialog().Command(&add);
    }
    // A reference to the live settings: assigning CConfigInfo{} through it resets them all, and
    // the dialog works with the new values from the next call.
    CConfigInfo& HostConfig() { return *m_roomData.GetConfigInfo(); }
    // The href of the shown talk question's answer link (1 accept, 0 decline).
    std::u16string AnswerLink(int accept) {
        // The question may be in either pane, so both pages are joined and searched. The link runs
        // from its head to the closing quote of the href. An empty result means the question is
        // not shown, or has been answered and its links are gone.
        const std::u16string html = Html(Dialog().PrivatePane()) + Html(Dialog().PublicPane());
        const std::u16string head = accept ? u"question:1:1:" : u"question:1:0:";
        const std::size_t from = html.find(head);
        if (from == std::u16string::npos) return {};
        return html.substr(from, html.find(u'"', from) - from);
    }
    // Clears the sink and the log after the request, so a test sees only what the answer does. The
    // panes keep the question, which AnswerLink needs.
    void RequestTalk() {
        Host(ondette::OMSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
        m_sink.Clear();
        Dialog().ClearLog();
    }
    // An empty link would mean that the question was never shown. The assertion leaves only this
    // helper, not the calling test, but it records the failure. The click goes through the public
    // pane whichever pane shows the link.
    void Click(const std::u16string& href) {
        ASSERT_FALSE(href.empty());
        Dialog().PublicPane().FireBeforeNavigate2(href, 0);
    }
};

}  // namespace

TEST_F(OndetteSendReceive, RefusalsShowTheOlderTextsWithTheirTypes) {
    // Each row sets up one cause. Four of the refusals are shown as type 10 and the word filter's
    // as type 7. The empty case types three blanks, so a text of blanks counts as empty.
    const struct {
        const char* what;
        DWORD ownRights;
        bool publicOpen;
        const char16_t* text;
        const char16_t* notice;
        int type;
    } cases[] = {
        {"invisible", 0x2, true, u"hi", u"隐身状态不能发言！", 10},
        {"muted", 0x1, true, u"hi", u"你被管理员设置了禁止发言！", 10},
        {"public closed", 0, false, u"hi", u"本房间管理员暂时关闭了公聊功能，请稍后再试！", 10},
        {"empty", 0, true, u"   ", u"你是想发送空消息吗？", 10},
        {"word filter", 0, true, u"买卖广告", u"系统过滤，你发送的信息含有非法字符，请重新输入！",
         7},
    };
    // The list holds 广告 in GBK, and the refused line has it in the middle of a longer text, so the
    // filter matches parts of a line.
    const WordFilterWords words({plat::gbk(u8"广告")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rights and room state are both written in every round, so a row never inherits the
        // restriction of the one before it.
        User(kOwnId)->dwRight = c.ownRights;
        m_roomData.GetRoomInfo()->SetRoomState(kRoomStatePublicChatAllowed, c.publicOpen ? 1 : 0);
        EXPECT_FALSE(Send(c.text));
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].strText, c.notice);
        EXPECT_EQ(Lines()[0].nType, c.type);
        // A refused text stays in the input box unchanged, blanks included, so the user can
        // correct it.
        EXPECT_EQ(Dialog().InputBox().Document().GetText(), c.text);
    }
}

TEST_F(OndetteSendReceive, FlowerHasNoIntervalAndTheGiftRuleCoversEveryType) {
    // Two flower lines within a second: no interval, only the line rules.
    EXPECT_TRUE(Dialog().CheckSendRules(kLineFlower, 0, CString(u"花一"), CString(), kSendText));
    plat::AdvanceClock(1500);
    EXPECT_TRUE(Dialog().CheckSendRules(kLineFlower, 0, CString(u"花二"), CString(), kSendText));
    EXPECT_TRUE(Lines().empty());
    // Gifts closed: a flower-typed gift meets the gift rule, a flower line does not.
    m_roomData.GetRoomInfo()->SetRoomState(kRoomStateGiftsAllowed, 0);
    plat::AdvanceClock(1500);
    // The line type is the same as in the accepted calls; what differs is kSendGift in place of
    // kSendText. The gift rule therefore follows the kind of send and not the line type, as the
    // accepted call at the end confirms.
    EXPECT_FALSE(Dialog().CheckSendRules(kLineFlower, 0, CString(), CString(), kSendGift));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText, u"该房间已经关闭送礼!");
    plat::AdvanceClock(1500);
    EXPECT_TRUE(Dialog().CheckSendRules(kLineFlower, 0, CString(u"花三"), CString(), kSendText));
}

TEST_F(OndetteSendReceive, DepartedTargetIsDroppedByTheTypedRulesOnly) {
    TargetPeer();
    ASSERT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    // The user leaves the list but the dialog is told nothing, so it still holds a target that no
    // longer exists.
    m_roomData.GetUserInfoList()->RemoveUser(kPeerId);

    // The host's line is refused and the target stays.
    Dialog().ClearLog();
    // The host's line must be tried first. Both paths refuse with the same text, but the typed
    // send below resets the target to 0, after which nothing would be left to show that this call
    // keeps it.
    EXPECT_FALSE(Dialog().CheckHostLineRules(0, kPeerId, CString(u"a"), CString(), kSendText));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText, u"您的聊天对象已经离开了！");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);

    EXPECT_FALSE(Send(u"还在吗"));
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText, u"您的聊天对象已经离开了！");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
}

TEST_F(OndetteSendReceive, AcceptedSendEmptiesTheInput) {
    ASSERT_TRUE(Send(u"大家好"));
    // The opposite of a refusal, which leaves the text in place.
    EXPECT_TRUE(Dialog().InputBox().Document().GetText().empty());
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(Out(MSG_CHAT)[0].payload).strText, u"大家好");
}

TEST_F(OndetteSendReceive, DecliningSendsNothingAndAnswersTheQuestion) {
    RequestTalk();
    const std::u16string decline = AnswerLink(0);
    // Declining is settled locally: no block goes to the host, the links disappear from the page
    // and the pending count returns to 0.
    Click(decline);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(AnswerLink(0).empty());
    EXPECT_EQ(Dialog().PendingTalkRequests(kPeerId), 0);
}

TEST_F(OndetteSendReceive, AcceptanceRefusalsComeInTheOlderOrder) {
    // Each row puts one person in one state. A requester on the mic is no obstacle, so that row
    // expects an answer to be sent. Where the notice names the peer it is also addressed to the
    // peer, and %2 is still unreplaced in the logged text.
    const struct {
        const char* what;
        BYTE ownState;
        int peerState;           // -1: the requester has left
        const char16_t* notice;  // null: accepted
        INT64 receiver;
    } cases[] = {
        {"own talk", kTalkStateInTalk, 0, u"管理员吃惊的看着你说：不是吧！你想同时和几个人对聊啊！",
         0},
        {"peer left", 0, -1, u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？", 0},
        {"own mic", kTalkStateOnMic, 0, u"管理员迷惑的看着你说：你不是拿着麦吗？还想对聊？", 0},
        {"peer in talk", 0, kTalkStateInTalk, u"管理员安慰你说：等等吧，%2正和别人对聊呢！",
         kPeerId},
        {"peer on mic", 0, kTalkStateOnMic, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Added afresh in every round, because the row for a departed requester removes the user.
        AddUser(kPeerId, u"小明", 1, 0);
        RequestTalk();
        // The link is taken while both people are free, and the states change afterwards. The
        // refusals must therefore come from the state at the time of the click and not from when
        // the question was shown.
        const std::u16string accept = AnswerLink(1);
        User(kOwnId)->byTalkState = c.ownState;
        if (c.peerState < 0)
            m_roomData.GetUserInfoList()->RemoveUser(kPeerId);
        else
            User(kPeerId)->byTalkState = static_cast<BYTE>(c.peerState);
        Click(accept);
        // Restored before any check can leave the round early, so the own state does not carry
        // over.
        User(kOwnId)->byTalkState = 0;
        if (!c.notice) {
            ASSERT_EQ(Out(MSG_TALK_ANSWER).size(), 1u);
            EXPECT_EQ(Out(MSG_TALK_ANSWER)[0].i64ToUser, kPeerId);
            continue;
        }
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].nType, kLineWarning);
        EXPECT_EQ(Lines()[0].strText, c.notice);
        EXPECT_EQ(Lines()[0].i64Addressee, c.receiver);
        // AnswerLink returns the first match it finds, so an old question left on the page could
        // be clicked in place of the new one. The accepted row skips this step, which is harmless
        // because it is the last.
        Dialog().PublicPane().ClearScreen();
        Dialog().PrivatePane().ClearScreen();
    }
}

TEST_F(OndetteSendReceive, MissingRequesterIsTracedWithItsId) {
    Tracing(true);
    RequestTalk();
    const std::u16string accept = AnswerLink(1);
    m_roomData.GetUserInfoList()->RemoveUser(kPeerId);
    Click(accept);
    const std::string expected = "没有找到请求对聊用户，ID：" + std::to_string(kPeerId);
    // The whole list is searched because tracing was already on during the request, which writes a
    // line of its own.
    const std::vector<std::string> texts = TraceTexts();
    EXPECT_NE(std::ranges::find(texts, expected), texts.end());
}

TEST_F(OndetteSendReceive, ReceiveRefusalsInOrderWithTheirCodes) {
    const struct {
        const char* what;
        // Positions in the host's settings that are set to 1 for the row: 3 refuses public lines,
        // 4 private ones, 5 gifts and flowers, 8 winks.
        std::vector<int> hostBytes;
        DWORD senderRights;
        int type;
        BYTE kind;
        WORD code;  // 0: shown
    } cases[] = {
        {"ignored sender, any type", {}, 0x8, 7, 0, 4103},
        {"public refused", {3}, 0, 0, 0, 4109},
        {"private refused", {4}, 0, 2, 0, 4102},
        {"private gift passes the private rule", {4}, 0, 2, 1, 0},
        {"flower while gifts are refused", {5}, 0, 13, 0, 4110},
        {"gift while gifts are refused", {5}, 0, 0, 1, 4110},
        {"wink while winks are refused", {8}, 0, 0, 2, 4111},
        {"type 9 shown without byte 0", {}, 0, 9, 0, 0},
        // Where several rules apply, the first in the order answers.
        {"ignored sender before the public rule", {3}, 0x8, 0, 0, 4103},
        {"public rule before the gift rule", {3, 5}, 0, 0, 1, 4109},
        {"private gift meets the gift rule", {4, 5}, 0, 2, 1, 4110},
        {"private rule before the flower rule", {4, 5}, 0, 2, 0, 4102},
        {"flower rule before the wink rule", {5, 8}, 0, 13, 2, 4110},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from default settings, so the bytes of the row are the only ones switched on.
        HostConfig() = CConfigInfo{};
        for (int hostByte : c.hostBytes) {
            ASSERT_TRUE(HostConfig().SetByte(hostByte, 1));
        }
        User(kPeerId)->dwRight = c.senderRights;
        m_sink.Clear();
        Dialog().PublicPane().ClearScreen();
        Dialog().PrivatePane().ClearScreen();
        // The name argument changes its role with kind: an image file for a gift (1), a movie file
        // for a wink (2), and otherwise the prefix put before the text.
        const CString name = c.kind == 1   ? CString(u"rose.gif")
                             : c.kind == 2 ? CString(u"kiss.swf")
                                           : CString(u"%1对%2说：");
        Dialog().AddChatLine(c.type, kPeerId, kOwnId, name, CString(), CString(u"来自小明"),
                             c.kind);
        const auto refusals = Out(MSG_REFUSE);
        if (c.code == 0) {
            EXPECT_TRUE(refusals.empty());
            continue;
        }
        // Exactly one refusal even where two rules apply. With bytes 3 and 5 set, a public gift
        // breaks both, and the answer is the single code 4109 of the public rule.
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(std::get<_STRU_USER_OPERATE>(refusals[0].payload).nValue, c.code);
        // Both panes are checked, so a refused line cannot slip into the other one.
        EXPECT_FALSE(Shows(Dialog().PublicPane(), u"来自小明"));
        EXPECT_FALSE(Shows(Dialog().PrivatePane(), u"来自小明"));
    }
    User(kPeerId)->dwRight = 0;
}

TEST_F(OndetteSendReceive, HiddenTypesAndTypesAboveFifteen) {
    HostConfig() = CConfigInfo{};
    // Type 9 is hidden through this byte; the refusal table above shows the same type passing when
    // the byte is 0. Types 16, 17 and 20 lie above the limit of fifteen.
    HostConfig().byte0 = 1;
    User(kOwnId)->nUserFlag = 1;
    for (int type : {9, 16, 17, 20}) {
        m_sink.Clear();
        Dialog().AddChatLine(type, kPeerId, kOwnId, CString(u"%1对%2说："), CString(),
                             CString(u"看不见"));
        EXPECT_FALSE(Shows(Dialog().PublicPane(), u"看不见")) << type;
        EXPECT_FALSE(Shows(Dialog().PrivatePane(), u"看不见")) << type;
        // A hidden line must also stay silent towards the host, so no new-line report may go out
        // for it.
        EXPECT_TRUE(Out(MSG_NEW_LINE).empty()) << type;
    }
    // A public line to the own user shows and is reported under byte 0 all the same.
    m_sink.Clear();
    Dialog().AddChatLine(0, kPeerId, kOwnId, CString(u"%1对%2说："), CString(), CString(u"看得见"));
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"看得见"));
    EXPECT_EQ(Out(MSG_NEW_LINE).size(), 1u);
    User(kOwnId)->nUserFlag = 0;
}

TEST_F(OndetteSendReceive, HostPrivateLineAndAnnouncementRefusalUseTheOlderTexts) {
    HostConfig() = CConfigInfo{};
    HostConfig().byte26 = 1;
    STRU_HOST_LINE line;
    line.strText = u"悄悄";
    m_sink.Clear();
    Dialog().SendHostPrivateLine(&line, kPeerId);
    ASSERT_EQ(Out(MSG_CHAT).size(), 1u);
    // The prefix travels with its %2 placeholder, so the block carries the wording and not a
    // finished name.
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(Out(MSG_CHAT)[0].payload).strPrefix,
              u"管理员微笑着对%2说：");

    User(kOwnId)->dwRight = 0x2;  // invisible
    m_sink.Clear();
    Dialog().ClearLog();
    // An invisible user's announcement ends in a hint and sends nothing. The hint type sets it
    // apart from the type 10 that a typed line gets in the same state.
    Dialog().SendAnnouncement(u"下一个节目");
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText, u"隐身状态的管理员不能报幕，请先设置状态。");
    EXPECT_EQ(Lines()[0].nType, kLineHint);
    User(kOwnId)->dwRight = 0;
}

// The older host keeps the escaping of room broadcasts in byte 11; its
// byte 10 is the look-alike watch.
TEST_F(OndetteSendReceive, HostByteElevenEscapesTheSystemsRoomBroadcasts) {
    for (int hostByte : {10, 11}) {
        SCOPED_TRACE(hostByte);
        HostConfig() = CConfigInfo{};
        ASSERT_TRUE(HostConfig().SetByte(hostByte, 1));
        Dialog().PublicPane().ClearScreen();
        // Type 6 with no sender and no addressee is the system's broadcast. The same markup is
        // sent under both bytes.
        Dialog().AddChatLine(6, 0, 0, CString(), CString(), CString(u"<u>广播</u>"));
        // The two checks go together: under byte 11 only the escaped form may appear, and under
        // byte 10 only the raw one. A pane showing both or neither would fail.
        EXPECT_EQ(Shows(Dialog().PublicPane(), u"&lt;u&gt;广播"), hostByte == 11);
        EXPECT_EQ(Shows(Dialog().PublicPane(), u"<u>广播</u>"), hostByte == 10);
    }
}

TEST_F(OndetteSendReceive, AutoReplyAnswersAPrivateLineOnce) {
    HostConfig() = CConfigInfo{};
    HostConfig().byte12 = 1;
    HostConfig().string16 = u"您好，我暂时离开一会儿，稍后会和你联系";
    Dialog().AddChatLine(kLinePrivate, kPeerId, kOwnId, CString(u"%1对%2说："), CString(),
                         CString(u"在吗"));
    // The reply goes out by itself as a private line of type 2, with the text taken from string16
    // and a prefix of its own.
    const auto replies = Out(MSG_CHAT);
    ASSERT_EQ(replies.size(), 1u);
    const auto& info = std::get<STRU_CHAT_INFO>(replies[0].payload);
    EXPECT_EQ(info.strPrefix, u"%1自动回复%2说：");
    EXPECT_EQ(info.byType, 2);
    EXPECT_EQ(info.strText, u"您好，我暂时离开一会儿，稍后会和你联系");
    m_sink.Clear();
    // An incoming line that already carries the automatic prefix gets no reply. Without this, two
    // clients with the reply switched on would go on answering each other.
    Dialog().AddChatLine(kLinePrivate, kPeerId, kOwnId, CString(u"%1自动回复%2说："), CString(),
                         CString(u"回复"));
    EXPECT_TRUE(Out(MSG_CHAT).empty());
}

TEST_F(OndetteSendReceive, WideXmlNoticeIsShown) {
    STRU_XML_NOTICE_W notice;
    notice.strXml = u"<root><msg><content>系统维护通知</content></msg></root>";
    Dialog().ShowXmlNotice(&notice);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, kLineSystem);
    EXPECT_EQ(Lines()[0].strText, u"系统维护通知");
    // Oversized and DTD-bearing texts show nothing.
    Dialog().ClearLog();
    // The message text would exist only after the entity is expanded. Nothing shown means that the
    // notice is dropped, not shown with a blank or half-read text.
    notice.strXml = u"<!DOCTYPE r [<!ENTITY e \"x\">]><r><msg><content>&e;</content></msg></r>";
    Dialog().ShowXmlNotice(&notice);
    // The content alone has as many characters as the limit has bytes, so with its tags the text
    // is over the limit however it is measured.
    notice.strXml =
        u"<r><msg><content>" + std::u16string(kMaxXmlNoticeBytes, u'a') + u"</content></msg></r>";
    Dialog().ShowXmlNotice(&notice);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(OndetteSendReceive, WordFilterAndLogNeverSeeALossyLine) {
    const WordFilterWords words({plat::gbk(u8"广告")});
    // Code page 1252 has no Chinese characters, so a plain ANSI conversion would turn the word
    // into replacement marks and the filter would miss it.
    for (UINT codePage : {UINT{CP_GBK}, UINT{1252}}) {
        SCOPED_TRACE(codePage);
        plat::SetAnsiCodePage(codePage);
        EXPECT_EQ(GetACP(), codePage);
        EXPECT_FALSE(Dialog().IsLegalText(CString(u"买卖广告")));
        EXPECT_TRUE(Dialog().IsLegalText(CString(u"大家好")));
        // The expected bytes are GBK under both code pages: directly under 936, and as the
        // fallback where 1252 cannot hold the text.
        EXPECT_EQ(LineBytes(u"广告"), plat::gbk(u8"广告"));
    }
    // A line the ANSI code page holds is in that code page.
    plat::SetAnsiCodePage(1252);
    // 1252 has é as the single byte E9, so no fallback is needed and the line keeps the ANSI code
    // page.
    EXPECT_EQ(LineBytes(u"caf\u00e9"), std::string("caf\xe9"));
    // In the show-room build it is always 936.
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    // The code page is still 1252 here; only the profile has changed, and the same text now comes
    // out as GBK.
    EXPECT_EQ(LineBytes(u"caf\u00e9"), plat::WideToGbk(u"caf\u00e9"));
}

TEST_F(OndetteSendReceive, WhisperToggleStartsPressedAndMakesLinesPrivate) {
    EXPECT_TRUE(Dialog().Button(IDC_BTN_WHISPER)->IsDown());
    const HWND toggle = Dialog().Button(IDC_BTN_WHISPER)->GetSafeHwnd();
    // Reads the toggle's own style bit. IsWindowVisible would also depend on every parent window
    // being visible.
    EXPECT_NE(::GetWindowLongPtrW(toggle, GWL_STYLE) & WS_VISIBLE, 0);
    TargetPeer();
    // The check box plays no part: only the toggle decides.
    Dialog().WhisperCheck().SetCheck(0);
    // With the toggle pressed the line goes out as type 2, although the check box was cleared just
    // before.
    ASSERT_TRUE(Send(u"悄悄话"));
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(Out(MSG_CHAT)[0].payload).byType, 2);
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_COMMAND, IDC_BTN_WHISPER, 0);
    // The posted command releases the button, and the next line goes out as type 0 to the same
    // target, so the toggle alone makes the difference.
    EXPECT_FALSE(Dialog().Button(IDC_BTN_WHISPER)->IsDown());
    ASSERT_TRUE(Send(u"公开的话"));
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(Out(MSG_CHAT)[0].payload).byType, 0);
    EXPECT_TRUE(Out(MSG_CLICK_REPORT).empty());
}
