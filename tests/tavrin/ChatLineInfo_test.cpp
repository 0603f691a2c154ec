/*
 * Checks the rules that decide a chat line's channel, its colours and whether the player may send
 * it. The static helpers are tested with plain tables, while the sending tests set the attributes
 * in the fake game state and move a simulated clock. CheckSend judges a line and starts the
 * broadcast wait, but the repeat rule also needs RememberLine after each accepted line. Its result
 * is 0 for leave to send, a refusal code, or the number of seconds still to wait.
 */
#include "tavrin/ChatLineInfo.h"

#include <gtest/gtest.h>

#include "platform/win32/Clock.h"
#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

// A closed bracket at the start decides the channel by the tag inside it, and an unknown or empty
// tag falls back to the system channel. Without a closed bracket the line counts as nearby, unless
// it begins with the system words followed by a colon; the same words without the colon are nearby
// too.
TEST(ChatLineInfo, ChannelOfLine) {
    struct Case {
        std::string line;
        int channel;
    } cases[] = {
        {"(" + G(u8"世界") + ")\r" + G(u8"张三") + "\n" + G(u8"你好"), kChannelWorld},
        {"(" + G(u8"附近") + ")\rA\nhi", kChannelNearby},
        {"(" + G(u8"团队") + ")x", kChannelTeam},
        {"(" + G(u8"氏族") + ")x", kChannelClan},
        {"(" + G(u8"私聊") + ")x", kChannelPrivate},
        {"(" + G(u8"传闻") + ")x", kChannelRumour},
        {"(" + G(u8"玫瑰消息") + ")x", kChannelRose},
        {"(" + G(u8"系统消息") + ")x", kChannelSystem},
        {"(" + G(u8"香蕉") + ")\rA\nhi", kChannelSystem},
        {"()hello", kChannelSystem},
        {"(no closing bracket", kChannelNearby},
        {G(u8"系统消息") + ":" + G(u8"服务器重启"), kChannelSystem},
        {G(u8"系统消息"), kChannelNearby},
        {"plain text", kChannelNearby},
        {"", kChannelNearby},
        // The tag is compared whole: a known tag with more after it is unknown.
        {"(" + G(u8"世界") + " )x", kChannelSystem},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatLineInfo::GetChannelOfLine(c.line), c.channel) << c.line;
    }
}

TEST(ChatLineInfo, CutHeaderLeavesTheTextAfterTheFirstLineFeed) {
    std::string line = "(" + G(u8"世界") + ")\r" + G(u8"张三") + "\n" + G(u8"你好") + "\nmore";
    // The cut ends at the first line feed, so the later one before "more" belongs to the text and
    // stays.
    EXPECT_TRUE(ChatLineInfo::CutHeader(line));
    EXPECT_EQ(line, G(u8"你好") + "\nmore");

    std::string noLf = "(" + G(u8"世界") + ")\rno line feed";
    std::string before = noLf;
    // Without a line feed there is no header to cut: the result is false and the string keeps its
    // content.
    EXPECT_FALSE(ChatLineInfo::CutHeader(noLf));
    EXPECT_EQ(noLf, before);

    std::string onlyLf = "\n";
    EXPECT_TRUE(ChatLineInfo::CutHeader(onlyLf));
    EXPECT_EQ(onlyLf, "");
}

TEST(ChatLineInfo, ChannelColours) {
    EXPECT_EQ(ChatLineInfo::GetChannelColor(0), WPixel(193, 193, 193));
    EXPECT_EQ(ChatLineInfo::GetChannelColor(3), WPixel(136, 201, 157));
    EXPECT_EQ(ChatLineInfo::GetChannelColor(5), WPixel(141, 207, 244));
    // System, rose and anything else share the system text colour.
    for (int channel : {6, 7, -1, 8, 1000}) {
        EXPECT_EQ(ChatLineInfo::GetChannelColor(channel), WPixel(255, 240, 0)) << channel;
    }
}

class CheckSendTest : public TavrinHostTest {
protected:
    void SetUp() override {
        TavrinHostTest::SetUp();
        ResetTavrinGlobals();
        g_pGlobal = &host.global;
        plat::SetTickCount(1000000);
        // Vitality 100 and level 20 lie above the limits of both broadcast channels, so a test
        // meets a refusal only for the rule it sets up itself.
        host.state.attributes[kAttrVitality] = 100;
        host.state.attributes[kAttrLevel] = 20;
    }
    void TearDown() override {
        ResetTavrinGlobals();
        TavrinHostTest::TearDown();
    }
    // Checks a line and, when it may go, remembers it as the speaking path does.
    int Speak(const std::string& line, int channel) {
        int r = info.CheckSend(line, channel);
        // CheckSend does not record the text by itself. A refused line is not remembered, so the
        // history holds what was really spoken.
        if (r == 0) info.RememberLine(line);
        return r;
    }
    ChatLineInfo info;
};

TEST_F(CheckSendTest, SameTextAFourthTimeInARowIsARepeat) {
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    // Three equal lines in a row have been remembered by now, and the fourth is refused.
    EXPECT_EQ(Speak("hello", kChannelNearby), kSendRepeat);
    // A different text resets the count.
    EXPECT_EQ(Speak("other", kChannelNearby), 0);
    // The count starts over after another text, so three more equal lines pass before the next
    // refusal.
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    EXPECT_EQ(Speak("hello", kChannelNearby), 0);
    EXPECT_EQ(Speak("hello", kChannelNearby), kSendRepeat);
}

// World needs vitality 3 and rumour needs 10, and both need more than level 8. Nearby, team and
// private pass even with both attributes at zero.
TEST_F(CheckSendTest, VitalityAndLevelRefusals) {
    struct Case {
        int channel;
        int vitality;
        int level;
        int result;
    } cases[] = {
        {kChannelWorld, 2, 20, kSendVitality},
        {kChannelWorld, 3, 8, kSendLevel},
        {kChannelRumour, 9, 20, kSendVitality},
        {kChannelRumour, 10, 8, kSendLevel},
        {kChannelNearby, 0, 0, 0},
        {kChannelTeam, 0, 0, 0},
        {kChannelPrivate, 0, 0, 0},
        {kChannelWorld, -5, 20, kSendVitality},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps the wait started by an accepted broadcast from deciding
        // a later case.
        ChatLineInfo fresh;
        host.state.attributes[kAttrVitality] = c.vitality;
        host.state.attributes[kAttrLevel] = c.level;
        EXPECT_EQ(fresh.CheckSend("x", c.channel), c.result)
            << c.channel << " " << c.vitality << " " << c.level;
    }
}

// CheckSend copies the level attribute into the object even for a nearby line, which has no level
// limit. SetLevel ignores zero and keeps the last known level.
TEST_F(CheckSendTest, CheckStoresTheLevelAttribute) {
    host.state.attributes[kAttrLevel] = 33;
    info.CheckSend("x", kChannelNearby);
    EXPECT_EQ(info.Level(), 33u);
    info.SetLevel(0);
    EXPECT_EQ(info.Level(), 33u);
    info.SetLevel(41);
    EXPECT_EQ(info.Level(), 41u);
}

TEST_F(CheckSendTest, BroadcastWaitsTenSecondsSharedByWorldAndRumour) {
    // Level 9 and vitality 3 are the lowest values that let a world line through.
    host.state.attributes[kAttrLevel] = 9;
    host.state.attributes[kAttrVitality] = 3;
    EXPECT_EQ(info.CheckSend("a", kChannelWorld), 0);
    std::uint32_t start = GetTickCount();
    EXPECT_EQ(info.LastBroadcastTick(), start);

    plat::AdvanceClock(4500);
    // The result is the remaining time in whole seconds, rounded up: 10000 - 4500 = 5500 ms gives
    // 6.
    EXPECT_EQ(info.CheckSend("b", kChannelWorld), 6);

    // Rumour needs more vitality than world; without this the next check would end in a vitality
    // refusal and say nothing about the wait.
    host.state.attributes[kAttrVitality] = 10;
    plat::SetTickCount(start + 10000);
    // Exactly ten seconds: leave to send, but the wait does not restart.
    EXPECT_EQ(info.CheckSend("c", kChannelRumour), 0);
    EXPECT_EQ(info.LastBroadcastTick(), start);

    // One millisecond past the limit the broadcast does restart the wait, unlike the one at
    // exactly 10000 ms.
    plat::SetTickCount(start + 10001);
    EXPECT_EQ(info.CheckSend("d", kChannelRumour), 0);
    EXPECT_EQ(info.LastBroadcastTick(), start + 10001);
    // No time has passed since the rumour line, so the world line has the full ten seconds to
    // wait.
    EXPECT_EQ(info.CheckSend("e", kChannelWorld), 10);
}

TEST_F(CheckSendTest, FirstBroadcastNeverWaitsEvenEarlyInTheTickCount) {
    // These ticks are all below 10000, where measuring from an initial zero would refuse the first
    // broadcast. Tick 0 also shows that zero is a valid broadcast time and cannot stand for "none
    // yet".
    for (std::uint32_t tick : {0u, 1u, 5000u, 9999u}) {
        ChatLineInfo fresh;
        plat::SetTickCount(tick);
        EXPECT_EQ(fresh.CheckSend("a", kChannelWorld), 0) << tick;
        EXPECT_EQ(fresh.LastBroadcastTick(), tick);
        plat::SetTickCount(tick + 1000);
        // One second has passed, so 9000 ms remain and the result is 9, also when the first
        // broadcast was at tick 0.
        EXPECT_EQ(fresh.CheckSend("b", kChannelWorld), 9) << tick;
    }
}

TEST_F(CheckSendTest, BroadcastWaitAcrossTheTickWrap) {
    host.state.attributes[kAttrLevel] = 20;
    plat::SetTickCount(0xFFFFF000u);
    EXPECT_EQ(info.CheckSend("a", kChannelWorld), 0);
    // Unsigned subtraction carries the difference across the wrap: 0x1000 - 0xFFFFF000 is 0x2000,
    // or 8192 ms. That leaves 1808 ms, which rounds up to 2 seconds.
    plat::SetTickCount(0x00001000u);  // 8192 ms later
    EXPECT_EQ(info.CheckSend("b", kChannelWorld), 2);
    // 8192 + 1809 = 10001 ms, just past the wait.
    plat::SetTickCount(0x00001000u + 1809);  // 10001 ms after the first
    EXPECT_EQ(info.CheckSend("c", kChannelWorld), 0);
}

TEST_F(CheckSendTest, HighLevelsWaitTheSameTenSeconds) {
    // The attribute is signed but the level is kept unsigned, so -1 becomes the largest level. It
    // passes the level limit and still gets the ordinary wait.
    for (std::int32_t level : {9, 54, 55, 100, 1000000, -1}) {
        ChatLineInfo fresh;
        host.state.attributes[kAttrLevel] = level;
        plat::SetTickCount(500000);
        ASSERT_EQ(fresh.CheckSend("a", kChannelWorld), 0) << level;
        plat::SetTickCount(500000 + 4500);
        EXPECT_EQ(fresh.CheckSend("b", kChannelWorld), 6) << level;
        plat::SetTickCount(500000 + 10001);
        EXPECT_EQ(fresh.CheckSend("c", kChannelWorld), 0) << level;
    }
    EXPECT_EQ(ChatLineInfo::BroadcastWaitMs(0xFFFFFFFFu), 10000);
}

TEST_F(CheckSendTest, WithoutTheGameStateHubOnlyTheRepeatRuleHolds) {
    // Vitality, level and the broadcast wait all depend on the game state. Without it, world lines
    // pass at the same tick until the repeat rule stops the fourth.
    host.global.m_pGameState = nullptr;
    EXPECT_EQ(Speak("w", kChannelWorld), 0);
    EXPECT_EQ(Speak("w", kChannelWorld), 0);
    EXPECT_EQ(Speak("w", kChannelWorld), 0);
    EXPECT_EQ(Speak("w", kChannelWorld), kSendRepeat);
    g_pGlobal = nullptr;
    // A new object has no remembered lines, so the repeat rule cannot hide the result of the
    // missing global.
    EXPECT_EQ(ChatLineInfo().CheckSend("w", kChannelRumour), 0);
}

}  // namespace
