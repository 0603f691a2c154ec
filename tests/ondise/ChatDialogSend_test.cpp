// The send path through the real chat window: the typed line and its echo,
// refusals that keep the input, the flood on the fake clock, the font reset,
// the flower and the five-minute stop.
#include <gtest/gtest.h>

#include "ChatDialogIncomingFixture.h"
#include "WordFilterFixture.h"
#include "win32/Clock.h"

using namespace ondise_test;

namespace {

// The notice for the line that trips the flood limit. Lines sent during the rest that follows get
// a countdown instead.
const char16_t kTooFast[] = u"OP猛的冲到您面前，给您擦了擦汗，怜惜的说道：累了吧，歇会吧！";

// Works on the real input box: Type fills its document, Send presses the button's handler, and
// Input shows whether the text was taken or kept. Target makes a user the current addressee the
// way the host's command does.
class SendPath : public ChatWindowFixture {
protected:
    void SetUp() override {
        ChatWindowFixture::SetUp();
        Dialog().SetSplitScreen(false);
    }
    void Type(std::u16string_view text) { Dialog().InputBox().Document().SetText(text); }
    std::u16string Input() { return Dialog().InputBox().Document().GetText(); }
    // Types and sends; true when a 540 left.
    bool Send(std::u16string_view text) {
        // Emptied on every call, so the result speaks for this line alone. Blocks from earlier
        // sends are gone afterwards.
        m_sink.Clear();
        Type(text);
        Dialog().OnBnClickedButtonSend();
        return !SentWithId(MSG_CHAT).empty();
    }
    void Target(INT64 id, BYTE whisper) {
        STRU_CHAT_TARGET target;
        target.i64UserID = id;
        target.strNickName = u"小明";
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_ADD_TARGET;
        msg.pData = &target;
        // The box is set before the command, so it already holds when the window takes the target.
        Dialog().WhisperCheck().SetCheck(whisper);
        Dialog().Command(&msg);
    }
};

}  // namespace

TEST_F(SendPath, AcceptedLineGoesToTheHostAndIsEchoed) {
    ASSERT_TRUE(Send(u"大家好"));
    const auto sent = SentWithId(MSG_CHAT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].i64FromUser, kOwnId);
    EXPECT_EQ(sent[0].i64ToUser, 0);
    EXPECT_TRUE(IsSameChannelTag(sent[0].ChannelTag, kModuleChannelTag));
    const auto& info = std::get<STRU_CHAT_INFO>(sent[0].payload);
    EXPECT_EQ(info.byType, 0);
    EXPECT_EQ(info.nRoomID, kRoomId);
    // The placeholders travel unfilled; names are not put into the prefix that is sent.
    EXPECT_EQ(info.strPrefix, u"%1对%2说：");
    EXPECT_EQ(info.strText, u"大家好");
    EXPECT_FALSE(info.strFormat.IsEmpty());
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"大家好"));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().i64Sender, kOwnId);
    EXPECT_EQ(Lines().back().strFormat, info.strFormat);
    // An accepted line empties the input, whereas a refused one stays there to be corrected.
    EXPECT_TRUE(Input().empty());
}

TEST_F(SendPath, SendAndFlowerButtonsAct) {
    Type(u"按钮");
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_COMMAND, IDC_BTN_SEND, 0);
    EXPECT_EQ(SentWithId(MSG_CHAT).size(), 1u);
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_COMMAND, IDC_BTN_FLOWER, 0);
    EXPECT_EQ(SentWithId(MSG_FLOWER).size(), 1u);
}

TEST_F(SendPath, WhisperToATargetIsTypeTwo) {
    // A whisper needs someone to whisper to: to everyone the line is public.
    Dialog().WhisperCheck().SetCheck(1);
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_COMMAND, IDC_CHECK_WHISPER, 0);
    // The whisper flag is on, yet the line still goes out as type 0: it takes the flag and a
    // target together to make type 2.
    ASSERT_EQ(Dialog().GetCurrentTarget().byFlag, 1);
    ASSERT_TRUE(Send(u"大家好"));
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(SentWithId(MSG_CHAT)[0].payload).byType, 0);

    Target(kPeerId, 1);
    ASSERT_TRUE(Send(u"悄悄话"));
    const auto sent = SentWithId(MSG_CHAT);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].i64ToUser, kPeerId);
    EXPECT_EQ(std::get<STRU_CHAT_INFO>(sent[0].payload).byType, 2);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().nType, 2);
    EXPECT_EQ(Lines().back().i64Addressee, kPeerId);
    // The flower goes to the same target.
    m_sink.Clear();
    Dialog().SendFlower();
    const auto flowers = SentWithId(MSG_FLOWER);
    ASSERT_EQ(flowers.size(), 1u);
    EXPECT_EQ(flowers[0].i64ToUser, kPeerId);
}

TEST_F(SendPath, RefusedLineStaysInTheInputWithItsNotice) {
    const struct {
        const char* what;
        DWORD ownRights;
        const char16_t* text;
        const char16_t* notice;
        int type;
    } cases[] = {
        {"invisible", 0x2, u"hi", u"隐身时不能发言！", 10},
        {"muted", 0x1, u"hi", u"你被管理员禁言了！", 10},
        {"empty", 0, u"   ", u"你是想发送空消息吗！", 10},
        {"word filter", 0, u"买卖广告", u"系统过滤，你发送的信息含有非法字符，请重新输入！", 7},
    };
    // A named object, so the word list lasts through the loop. The filter matches inside a line:
    // 买卖广告 is refused because it contains 广告.
    const WordFilterWords words({plat::gbk(u8"广告")});
    for (const auto& c : cases) {
        // Assigned, not added, so a row does not inherit the rights of the one before; the last
        // two rows run with none set.
        User(kOwnId)->dwRight = c.ownRights;
        Dialog().ClearLog();
        EXPECT_FALSE(Send(c.text)) << c.what;
        EXPECT_EQ(Input(), c.text) << c.what;
        ASSERT_EQ(Lines().size(), 1u) << c.what;
        EXPECT_EQ(Lines()[0].strText, c.notice) << c.what;
        EXPECT_EQ(Lines()[0].nType, c.type) << c.what;
        EXPECT_EQ(Lines()[0].i64Sender, 0);
        EXPECT_TRUE(Sent().empty()) << c.what;
    }
}

TEST_F(SendPath, FloodSequenceOnTheClockAcrossTheWrap) {
    // Starts 1024 ms before the 32-bit counter wraps. The lines go out at 0, 400 and 700 ms, and
    // the fourth at 1200 ms, when the counter stands at 176. Elapsed time must therefore come from
    // unsigned differences, not from comparing tick values.
    plat::SetTickCount(0xFFFFFC00u);
    EXPECT_TRUE(Send(u"1"));
    plat::AdvanceClock(400);
    EXPECT_TRUE(Send(u"2"));
    plat::AdvanceClock(300);  // past the wrap
    EXPECT_TRUE(Send(u"3"));
    plat::AdvanceClock(500);
    EXPECT_FALSE(Send(u"4"));
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, kTooFast);
    // The rest counts from the last accepted line at 700 ms. This try comes 20 s after it, hence
    // 40 s left. The next comes at exactly 60 s and passes, so neither refusal has restarted the
    // rest.
    plat::AdvanceClock(20000 - 500);
    EXPECT_FALSE(Send(u"4"));
    EXPECT_EQ(Lines().back().strText, u"OP提示：你最短的休息为60秒！现在还有40秒。");
    plat::AdvanceClock(40000);
    EXPECT_TRUE(Send(u"4"));
}

TEST_F(SendPath, FontHeightOutsideTheRangeIsReset) {
    // Heights from 180 to 260 are kept, both ends included; 170 and 270 fall outside and become
    // 220.
    const std::pair<LONG, LONG> cases[] = {
        {170, 220}, {180, 180}, {200, 200}, {260, 260}, {270, 220}};
    int n = 0;
    for (const auto& [height, after] : cases) {
        // The pause and the changing text, x0, x1 and so on, keep the flood rules from refusing a
        // line in this loop.
        plat::AdvanceClock(2000);
        Type(u"x" + plat::Utf8ToWide(std::to_string(n++)));
        CHARFORMAT2W cf;
        cf.dwMask = CFM_SIZE;
        cf.yHeight = height;
        // Selects the whole text, because the format is applied to the selection. The result is
        // read from the default format, which also governs what is typed next.
        Dialog().InputBox().SetSel(0, -1);
        Dialog().InputBox().SetSelectionCharFormat(cf);
        Dialog().OnBnClickedButtonSend();
        CHARFORMAT2W now;
        Dialog().InputBox().GetDefaultCharFormat(now);
        EXPECT_EQ(now.yHeight, after) << height;
    }
}

TEST_F(SendPath, FlowerReportsTheClickBeforeItsBlock) {
    SYSTEMTIME t;
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 5;
    plat::SetLocalTime(t);
    Dialog().SendFlower();
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_CLICK_REPORT);
    const auto& report = std::get<STRU_CLICK_REPORT>(Sent()[0].payload);
    EXPECT_EQ(report.nKind, 40);
    EXPECT_EQ(report.nCode, 27);
    EXPECT_EQ(report.nValue, 1);
    EXPECT_EQ(report.nEnd, -1);
    EXPECT_EQ(Sent()[1].wMsgID, MSG_FLOWER);
    EXPECT_EQ(Sent()[1].i64FromUser, kOwnId);
    const int index = std::get<_STRU_USER_OPERATE>(Sent()[1].payload).nValue;
    // The index is not fixed, so only its bounds are checked: 0 to 40.
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 41);

    m_sink.Clear();
    // Three of the five seconds have passed, hence two left in the notice. The click is still
    // reported, but no flower block follows.
    plat::AdvanceClock(3000);
    Dialog().SendFlower();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_CLICK_REPORT);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, u"献花时间间隔为5秒！现在还有2秒。");
}

TEST_F(SendPath, StopSpeakIsLiftedAfterFiveMinutes) {
    Dialog().AutoStopSpeak(kPeerId);
    auto ops = SentWithId(MSG_MIC_OPERATE);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].i64FromUser, kOwnId);
    EXPECT_EQ(ops[0].i64ToUser, kPeerId);
    EXPECT_EQ(std::get<_STRU_MIC_OPERATE>(ops[0].payload).byOperate, 12);
    // A user stopped 5 s later is checked on the same ten-second beat.
    plat::AdvanceClock(5000);
    Dialog().AutoStopSpeak(kManagerId);
    m_sink.Clear();
    // Brings the peer's stop to 299999 ms, one short of five minutes, so nothing may be lifted
    // yet. The next step reaches 310000 ms, where the peer has waited 310 s and the manager 305 s,
    // and both are released.
    plat::AdvanceClock(294999);
    EXPECT_TRUE(SentWithId(MSG_MIC_OPERATE).empty());
    plat::AdvanceClock(10001);
    ops = SentWithId(MSG_MIC_OPERATE);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].i64ToUser, kPeerId);
    EXPECT_EQ(ops[1].i64ToUser, kManagerId);
    for (const auto& op : ops) EXPECT_EQ(std::get<_STRU_MIC_OPERATE>(op.payload).byOperate, 13);
    // With the list empty the timer is stopped too.
    EXPECT_FALSE(plat::HasTimer(Dialog().GetSafeHwnd(), CChatDialog::kStopSpeakTimer));
}

TEST_F(SendPath, FrequentStopsDoNotStarveTheExpiry) {
    Dialog().AutoStopSpeak(kPeerId);
    // Another user stopped every 5 s would restart a 10 s timer for ever.
    for (int i = 0; i < 62; ++i) {
        // 62 rounds of 5 s make 310 s, past the peer's five minutes. The manager's stop is renewed
        // each time, so only the peer's release is looked for.
        plat::AdvanceClock(5000);
        Dialog().AutoStopSpeak(kManagerId);
    }
    bool lifted = false;
    for (const auto& op : SentWithId(MSG_MIC_OPERATE))
        lifted |=
            op.i64ToUser == kPeerId && std::get<_STRU_MIC_OPERATE>(op.payload).byOperate == 13;
    EXPECT_TRUE(lifted);
}

TEST_F(SendPath, RepeatedStopKeepsOneEntryAndItsNewTime) {
    Dialog().AutoStopSpeak(kPeerId);
    plat::AdvanceClock(100000);
    Dialog().AutoStopSpeak(kPeerId);
    EXPECT_EQ(SentWithId(MSG_MIC_OPERATE).size(), 2u);
    EXPECT_EQ(Dialog().StopSpeakList().Size(), 1u);
    m_sink.Clear();
    // That is 310 s after the first stop but only 210 s after the second, and the second one
    // counts. Another 100 s makes 310 s after it, and the single entry is lifted once.
    plat::AdvanceClock(210000);  // five minutes after the first stop
    EXPECT_TRUE(SentWithId(MSG_MIC_OPERATE).empty());
    plat::AdvanceClock(100000);
    ASSERT_EQ(SentWithId(MSG_MIC_OPERATE).size(), 1u);
    EXPECT_TRUE(Dialog().StopSpeakList().Empty());
}
