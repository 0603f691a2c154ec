// The speaking path: Enter, the refusals, the whisper and the records sent.
#include <gmock/gmock.h>

#include <cstring>

#include "hosts/tavrin/siftwell/Siftwell.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ChatSendTest : public ChatWndTest {
protected:
    // Past every wait: the Enter guard, the whisper second and the broadcast wait.
    void Say(const std::string& text) {
        // 11 seconds outlast the 80 ms guard, the whisper second and the broadcast wait together,
        // so a refusal after Say comes from some other rule.
        plat::AdvanceClock(11000);
        Type(text);
        PressEnter();
    }
};

// Two lines are entered with the given gap between them. At 50 and 79 ms the second Enter is
// ignored and one record leaves; at exactly 80 ms both are sent.
TEST_F(ChatSendTest, EnterGuardOfEightyMilliseconds) {
    struct Case {
        std::uint32_t gap;
        std::size_t sent;
    } cases[] = {{50, 1}, {79, 1}, {80, 2}};
    for (const Case& c : cases) {
        host.net.packets.clear();
        // Carries the first Enter of each case past the guard left by the case before.
        plat::AdvanceClock(1000);
        Type("one");
        PressEnter();
        plat::AdvanceClock(c.gap);
        Type("two");
        PressEnter();
        EXPECT_EQ(Sent().size(), c.sent) << c.gap;
    }
}

TEST_F(ChatSendTest, EmptyLineGivesTheKeyboardBackAndSendsNothing) {
    // The window is made active first, so that the null checks below show it giving the keyboard
    // up.
    desktop->SetActiveWindow(wnd);
    Type("");
    PressEnter();
    EXPECT_EQ(desktop->GetFocusWindow(), nullptr);
    EXPECT_EQ(desktop->GetActiveWindow(), nullptr);
    EXPECT_TRUE(wnd->GetInputEdit()->IsUnfocused());
    EXPECT_TRUE(host.net.packets.empty());
    // Ctrl+Enter on the window while the line shows focused without the
    // desktop's focus: the line still shows unfocused afterwards.
    plat::AdvanceClock(100);
    // Calling the handler directly changes only the edit line's own state and leaves the desktop's
    // focus null, the mismatch this part is about.
    wnd->GetInputEdit()->OnSetFocus();
    ASSERT_FALSE(wnd->GetInputEdit()->IsUnfocused());
    wnd->OnKeyDown(kKeyEnter, kModCtrl);
    EXPECT_TRUE(wnd->GetInputEdit()->IsUnfocused());
}

TEST_F(ChatSendTest, ALineIsSentWithChannelTickAndOwnId) {
    g_SpeakChannel = 2;
    Say("clan line");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channel, 2u);
    EXPECT_EQ(sent[0].sender, kOwnId);
    // An exact match is possible because the tick moves only when a test advances it.
    EXPECT_EQ(sent[0].sendTick, GetTickCount());
    EXPECT_EQ(sent[0].text, "clan line");
    EXPECT_EQ(Input(), "");
    EXPECT_THAT(wnd->GetSayList()->Items(), ElementsAre("clan line"));
    // The level query runs before the guard.
    EXPECT_EQ(UiEvents(kUiLevelQuery).size(), 1u);
}

// The first three cases need enough vitality or level for channels 4 and 5: vitality 2 and 9 fall
// short, and level attribute 8, counted from 0, is level 9. The last case is a fourth "same" after
// the three sent before the loop. A refused line must stay in the edit line so that the player can
// change it.
TEST_F(ChatSendTest, RefusalsKeepTheLineAndShowTheirText) {
    struct Case {
        int channel;
        std::int32_t level;
        std::int32_t vitality;
        std::string line;
        std::string refusal;
    } cases[] = {
        {4, 40, 2, "v1", G(u8"活力值不够...不能广播聊天信息...")},
        {5, 40, 9, "v2", G(u8"活力值不够...不能广播聊天信息...")},
        {4, 8, 50, "lv", G(u8"在世界频道和传闻频道发言要10级以上")},
        {0, 40, 50, "same", G(u8"相同的话不能说3次以上")},
    };
    // These must come before the table. The three refused lines tried in between do not reset the
    // repeat count.
    for (int i = 0; i < 3; ++i) Say("same");
    ASSERT_EQ(Sent().size(), 3u);
    for (const Case& c : cases) {
        host.net.packets.clear();
        g_SpeakChannel = c.channel;
        host.state.attributes[kAttrLevel] = c.level;
        host.state.attributes[kAttrVitality] = c.vitality;
        Say(c.line);
        EXPECT_TRUE(Sent().empty()) << c.line;
        EXPECT_EQ(Input(), c.line);
        EXPECT_EQ(LastShown(), c.refusal) << c.line;
    }
}

TEST_F(ChatSendTest, BroadcastWaitTextCountsTheSecondsLeft) {
    g_SpeakChannel = 4;
    Type("first");
    PressEnter();
    // 4500 ms after the first line the wait is still running, and the refusal names 6 whole
    // seconds. One record has left, and "second" stays in the edit line.
    plat::AdvanceClock(4500);
    Type("second");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(LastShown(), G(u8"请不要太快说话,离下次发言还剩下6秒"));
    EXPECT_EQ(Input(), "second");
}

TEST_F(ChatSendTest, WhisperRecordAndLocalEcho) {
    // Gives the view a line beforehand, so that the echo can be seen to start its own line and not
    // extend this one.
    Receive(0, 7001, "before");
    Say("/m " + G(u8"阿强") + " hello there");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // A whisper travels on channel 6 with target, tag and sender in its head, while the sender's
    // own window shows another wording and stores it under channel 3.
    EXPECT_EQ(sent[0].channel, 6u);
    EXPECT_EQ(sent[0].text, G(u8"私聊:阿强 (私聊)") + "\r" + G(u8"小明") + "\n" +
                                G(u8"悄悄对你说:") + "hello there");
    // The echo is a line of its own after the one shown before it.
    EXPECT_THAT(Shown(), ElementsAre("before", G(u8"(私聊)你悄悄对阿强说:") + "hello there"));
    EXPECT_EQ(wnd->History()->AllLines().back().text, G(u8"(私聊)你悄悄对阿强说:") + "hello there");
    EXPECT_EQ(wnd->History()->AllLines().back().channel, 3);
    EXPECT_EQ(Input(), "");
}

TEST_F(ChatSendTest, ASecondWhisperInTheSameSecondIsRefusedAndKeepsTheLine) {
    g_SpeakChannel = 3;
    wnd->GetTargetEdit()->SetWindowTextA("bob");
    Say("one");
    // 200 ms is past the Enter guard but inside the whisper second, so the refusal comes from the
    // whisper rule.
    plat::AdvanceClock(200);
    Type("two");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(LastShown(), G(u8"请不要太快说话,离下次发言还剩下1秒"));
    EXPECT_EQ(Input(), "two");
    EXPECT_THAT(wnd->GetTargetList()->Items(), ElementsAre("bob"));
    // The same for a typed "/m" line.
    Type("/m carl hi");
    // Now 400 ms after the sent whisper and 200 ms after the refused one: the guard is over and
    // the whisper second is not.
    plat::AdvanceClock(200);
    PressEnter();
    EXPECT_EQ(Input(), "/m carl hi");
}

TEST_F(ChatSendTest, AClockSetBackAnHourDoesNotHoldWhispersBack) {
    // Say moves the clock on by 11 seconds before sending, so the first whisper leaves at
    // 03:00:11.
    plat::SetLocalTime(SYSTEMTIME{2024, 10, 0, 27, 3, 0, 0, 0});
    Say("/m bob one");
    ASSERT_EQ(Input(), "");
    // Summer time ends: the calendar goes back from 03:00:11 to 02:00:11.
    plat::SetLocalTime(SYSTEMTIME{2024, 10, 0, 27, 2, 0, 11, 0});
    // The calendar now reads 02:00:13, almost an hour before the first whisper. Waiting for the
    // calendar to pass the old time again would block whispers for that hour, so a time that lies
    // behind must count as over.
    plat::AdvanceClock(2000);
    Type("/m bob two");
    PressEnter();
    EXPECT_EQ(Input(), "");
    EXPECT_EQ(Sent().size(), 2u);
    // The second rule still holds from the new time on.
    plat::AdvanceClock(200);
    Type("/m bob three");
    PressEnter();
    EXPECT_EQ(Input(), "/m bob three");
}

TEST_F(ChatSendTest, PrivateChannelWithATargetWhispersAndListsIt) {
    g_SpeakChannel = 3;
    // A typed "/m" line ends the target at the first blank, but here the blank belongs to the
    // name.
    wnd->GetTargetEdit()->SetWindowTextA("bob smith");
    Say("hi");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The whole target line is the target, blank and all.
    std::string head = G(u8"私聊:") + "bob smith ";
    EXPECT_EQ(sent[0].text.substr(0, head.size()), head);
    EXPECT_THAT(wnd->GetTargetList()->Items(), ElementsAre("bob smith"));
    EXPECT_EQ(Input(), "");
}

// Enter with no target moves the speaker to channel 0 for good, as g_SpeakChannel shows, and sends
// the line there. SendChat does not switch and sends nothing, which is why the second half calls
// it directly.
TEST_F(ChatSendTest, PrivateChannelWithoutATargetSpeaksNearby) {
    g_SpeakChannel = 3;
    Say("to nobody");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].channel, 0u);
    EXPECT_EQ(g_SpeakChannel, 0);
    EXPECT_THAT(FloatText(), HasSubstr(G(u8"因为私聊对象没有输入，所以自动切换到当前频道发言..")));
    // SendChat itself on the private channel with no target refuses.
    g_SpeakChannel = 3;
    host.net.packets.clear();
    wnd->SendChat("direct");
    EXPECT_TRUE(Sent().empty());
    EXPECT_THAT(FloatText(), HasSubstr(G(u8"在私聊频道发言,请选择私聊对象..")));
}

TEST_F(ChatSendTest, EmotesNeedLevelThirtyOrARebirth) {
    // Attribute 11 is level 12, too low for an emote; the rebirth set further down lifts the limit
    // without a change of level.
    host.state.attributes[kAttrLevel] = 11;
    Say("/hug");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastShown(), G(u8"达到30级或者已转生的角色才可以发动作..."));
    EXPECT_EQ(Input(), "/hug");
    host.state.attributes[kAttrRebirth] = 1;
    Say("/hug");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].text, "/hug");
    // Attribute 0 counts levels from 0: 29 is level 30.
    host.state.attributes[kAttrRebirth] = 0;
    host.net.packets.clear();
    // 28 is level 29, one short of the limit.
    host.state.attributes[kAttrLevel] = 28;
    Say("/hug");
    EXPECT_TRUE(Sent().empty());
    host.state.attributes[kAttrLevel] = 29;
    Say("/hug");
    EXPECT_EQ(Sent().size(), 1u);
}

// Level 12 may speak on channel 4 but may not use emotes, so only the emote is refused. 100 ms
// later the guard is over, and a wait started by the refused line would still block "world line".
TEST_F(ChatSendTest, ARefusedEmoteDoesNotStartTheBroadcastWait) {
    g_SpeakChannel = 4;
    host.state.attributes[kAttrLevel] = 11;
    Say("/wave");
    EXPECT_TRUE(Sent().empty());
    plat::AdvanceClock(100);
    Type("world line");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatSendTest, KeywordFilterReplacesTheText) {
    // Returning 0 means the text stands as typed and the buffer is not read; returning 1 means the
    // buffer replaces it. The sizes are kept to prove how often the filter ran and with what room.
    struct Masker : ISiftwellFilter {
        int Filter(const char* text, char* out, int size, int) override {
            sizes.push_back(size);
            std::string s = text;
            if (s.find("bad") == std::string::npos) return 0;
            s.replace(s.find("bad"), 3, "***");
            std::snprintf(out, static_cast<std::size_t>(size), "%s", s.c_str());
            return 1;
        }
        std::vector<int> sizes;
    } masker;
    // The global points to a local object, so it must be null again before the test returns.
    g_pSiftwell = &masker;
    Say("a bad word");
    Say("fine");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].text, "a *** word");
    EXPECT_EQ(sent[1].text, "fine");
    EXPECT_THAT(masker.sizes, ElementsAre(256, 256));
    // A line the filter's output cannot hold whole is refused.
    Say(std::string(300, 'x'));
    EXPECT_EQ(Sent().size(), 2u);
    // The count is still 2: the 300-byte line was refused before the filter was called.
    EXPECT_EQ(masker.sizes.size(), 2u);
    EXPECT_EQ(Input(), std::string(300, 'x'));
    EXPECT_EQ(LastShown(), G(u8"输入的内容太长,不能发送"));
    // At the limit itself: 255 bytes and the terminator fit, 256 do not.
    Say(std::string(255, 'y'));
    EXPECT_EQ(Sent().size(), 3u);
    Say(std::string(256, 'y'));
    EXPECT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Input(), std::string(256, 'y'));
    g_pSiftwell = nullptr;
}

TEST_F(ChatSendTest, LongLinesAreCutAtAWholeCharacterWithinTheRecord) {
    // One byte and then double-byte characters: 985 bytes would split one.
    std::string text = "a";
    while (text.size() < 1500) text += G(u8"中");
    // Goes to SendChat directly, so that only the limit of the record is tested and not the rules
    // of the Enter path.
    wnd->SendChat(text.c_str());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // One single byte and 492 double-byte characters make 1 + 2 × 492 = 985, so the text ends on a
    // whole character.
    EXPECT_EQ(sent[0].text.size(), 985u);
    // Packet header, the record's 32 fixed bytes with the text's terminator, and the text: 1024
    // bytes together.
    EXPECT_EQ(host.net.packets[0].size(), 6u + 33u + 985u);
    EXPECT_EQ(sent[0].text, text.substr(0, 985));
}

TEST_F(ChatSendTest, ALongWhisperKeepsItsHeadWhole) {
    std::string text(1200, 'z');
    // The head is 21 bytes and "悄悄对你说:" another 11, so 985 − 32 = 953 of the 1200 letters fit.
    // Only the message is shortened, because a cut head would lose the target or the sender.
    Say("/m bob " + text);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    std::string head = G(u8"私聊:") + "bob " + G(u8"(私聊)") + "\r" + G(u8"小明") + "\n";
    EXPECT_EQ(sent[0].text.substr(0, head.size()), head);
    EXPECT_EQ(sent[0].text.size(), 985u);
    // A head that leaves no room is not sent at all.
    host.net.packets.clear();
    // 1000 + 18 bytes of head are more than 985, so nothing may leave.
    Say("/m " + std::string(1000, 'n') + " hi");
    EXPECT_TRUE(Sent().empty());
    // The head takes 18 bytes besides the target: with a target of 967 bytes
    // it fills the 985 bytes alone and is refused; one byte less is sent,
    // the head whole and the message cut at a whole character.
    Say("/m " + std::string(967, 'n') + " hi");
    EXPECT_TRUE(Sent().empty());
    Say("/m " + std::string(966, 'n') + " hi");
    ASSERT_EQ(Sent().size(), 1u);
    // The head takes 966 + 18 = 984 bytes. The one byte left cannot hold the first double-byte
    // character of "悄悄对你说:", so it stays unused.
    EXPECT_EQ(Sent()[0].text.size(), 984u);
}

TEST_F(ChatSendTest, SystemAndPrefixedRecords) {
    wnd->SendSystem("maintenance");
    // An empty second text is allowed: the record holds the prefix alone, and the packet size
    // shows its 5 bytes.
    wnd->SendPrefixed("hide:", "");
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].channel, 6u);
    EXPECT_EQ(sent[0].text, G(u8"系统消息:") + "maintenance");
    EXPECT_EQ(sent[1].text, "hide:");
    EXPECT_EQ(host.net.packets[1].size(), 6u + 33u + 5u);
}

TEST_F(ChatSendTest, AnEmoteWhisperEchoesTheComposedSentence) {
    Say("/m " + G(u8"阿强") + " /hug " + G(u8"阿强"));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The record carries the command itself, not a sentence and not the usual "悄悄对你说:".
    EXPECT_EQ(sent[0].text, G(u8"私聊:阿强 (私聊)") + "\r" + G(u8"小明") + "\n/hug " + G(u8"阿强"));
    // The echo comes from the "withOwn" sentence "$P hug $n", with $P as "我" and $n as the named
    // player.
    EXPECT_EQ(LastShown(),
              "(" + G(u8"私聊") + ")[" + G(u8"小明") + "]" + G(u8"我") + " hug " + G(u8"阿强"));
    EXPECT_TRUE(wnd->History()->AllLines().empty()) << "an emote whisper leaves no history line";
}

}  // namespace

namespace {

TEST_F(ChatSendTest, EnterGuardAcrossTheTickWrap) {
    // The first Enter falls 31 ticks before the counter returns to 0, and 50 ms later the tick is
    // 19. Only an unsigned difference gives the true gap of 50; comparing the ticks themselves
    // would go wrong here.
    plat::SetTickCount(0xFFFFFFFFu - 30);
    Type("before");
    PressEnter();
    plat::AdvanceClock(50);  // wraps
    Type("too soon");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
    plat::AdvanceClock(30);
    // Tick 49 is 80 ms after the Enter that was acted on but only 30 ms after the ignored one, so
    // an ignored Enter must not restart the guard. "too soon" is still in the line and is sent
    // without being typed again.
    PressEnter();
    EXPECT_EQ(Sent().size(), 2u);
}

// If the window began with a last Enter at tick 0, tick 40 would seem only 40 ms later and the
// line would be swallowed. The guard may apply only once an Enter has been acted on.
TEST_F(ChatSendTest, TheFirstEnterIsNeverInsideTheGuard) {
    // A fresh window at tick 40 acts on its first Enter.
    plat::SetTickCount(40);
    Type("early");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatSendTest, ActivationGivesTheFocusedLineItsFocusBack) {
    desktop->SetFocusWindow(wnd->GetTargetEdit());
    // The edit line is told it lost the focus while the desktop still names it as the focus
    // window. Activation must bring the two back into agreement.
    wnd->GetTargetEdit()->OnKillFocus();
    ASSERT_TRUE(wnd->GetTargetEdit()->IsUnfocused());
    wnd->OnActivate(1);
    EXPECT_FALSE(wnd->GetTargetEdit()->IsUnfocused());
}

}  // namespace

namespace {

TEST_F(ChatSendTest, AFilterOutputWithoutItsTerminatorIsRefused) {
    struct Overflowing : ISiftwellFilter {
        // Reports a replacement but leaves no zero byte within the given size. Reading the buffer
        // as a string would run past its end, so the line must be refused and left as typed, with
        // the same text as for a line that is too long.
        int Filter(const char*, char* out, int size, int) override {
            std::memset(out, 'y', static_cast<std::size_t>(size));  // fills it, no terminator
            return 1;
        }
    } filter;
    g_pSiftwell = &filter;
    Say("short line");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(LastShown(), G(u8"输入的内容太长,不能发送"));
    EXPECT_EQ(Input(), "short line");
    g_pSiftwell = nullptr;
}

}  // namespace
