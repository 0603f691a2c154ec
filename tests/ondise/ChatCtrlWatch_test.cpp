// The look-alike watch: fed from the host's 3521 and 548, drained by the
// worker thread into kick prompts and speech stops in the chat window.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "ChatDialogIncomingFixture.h"
#include "OndiseFixture.h"

using namespace ondise_test;

namespace {

// Once 3521 started the worker it may take queued users at any moment, so
// scans are checked by what they queued, not by what is still waiting.
class LookAlikeWatch : public OndiseFixture {
protected:
    // Level 5 meets both thresholds, since a scan asks for level 4 and a user update for level 5.
    // Tests that need a refusal lower the level or clear byte9 themselves.
    void SetUp() override {
        OndiseFixture::SetUp();
        m_roomData.GetConfigInfo()->byte9 = 1;
        User(kOwnId)->byLevel = 5;
    }
};

}  // namespace

TEST_F(LookAlikeWatch, ScanQueuesUsersBelowLevelFourImitatingTheOwnName) {
    AddUser(30001, u"主播小美的粉丝", 1, 0);
    AddUser(30002, u"真主播小美", 4, 0);  // level 4 never matches
    AddUser(30003, u"路人", 0, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    // Only 30001 counts: 30002 is stopped by the level, 30003 by a name that has nothing in common
    // with the own one.
    EXPECT_EQ(m_module->KickUsersQueued(), 1u);
}

// Each refused scan breaks just one condition: first the switch is off at level 5, then the switch
// is on at level 3.
TEST_F(LookAlikeWatch, ScanNeedsTheWatchOnAndAManager) {
    AddUser(30001, u"主播小美2", 1, 0);
    m_roomData.GetConfigInfo()->byte9 = 0;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickUsersQueued(), 0u);
    m_roomData.GetConfigInfo()->byte9 = 1;
    User(kOwnId)->byLevel = 3;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickUsersQueued(), 0u);
    User(kOwnId)->byLevel = 4;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    // The count runs on over all scans, so a total of 1 also confirms that the two earlier ones
    // added nobody. Level 4 is the lowest that works.
    EXPECT_EQ(m_module->KickUsersQueued(), 1u);
}

TEST_F(LookAlikeWatch, AnOwnNicknameShorterThanTwoCharactersMatchesNobody) {
    AddUser(30001, u"主播小美的粉丝", 1, 0);
    AddUser(30002, u"路人", 0, 0);
    _STRU_USERE_ENTER_INFO changed;
    changed.i64UserID = 30002;
    changed.strNickName = u"路人";
    // The single character 主 does occur in the name of 30001, so it is the length rule that
    // prevents the match. An empty name would otherwise be contained in every nickname.
    for (const char16_t* own : {u"", u"主"}) {
        User(kOwnId)->strNickName = own;
        Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
        // The update path is tried with the same short names, because it has to keep the length
        // rule as well as the scan.
        Host(MSG_USER_UPDATE, 0, 0, &changed);
        EXPECT_EQ(m_module->KickUsersQueued(), 0u) << plat::WideToUtf8(own);
    }
    // Two characters are enough: 主播 opens the name of 30001 and is absent from 路人, so just one
    // user is added.
    User(kOwnId)->strNickName = u"主播";
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_EQ(m_module->KickUsersQueued(), 1u);
}

// No 3521 is sent here, so no worker runs and the waiting queue itself can be counted without a
// race.
TEST_F(LookAlikeWatch, UpdatesNeedLevelFiveAndAVisibleManager) {
    _STRU_USERE_ENTER_INFO changed;
    changed.i64UserID = 30001;
    changed.strNickName = u"主播小美";
    // Level 4 is enough for a scan but not for an update, and 254 is refused although it is above
    // 5. Right 0x2 blocks level 6 while 0x1 does not. The expected size runs 1, 1, 1, 1, 2, so the
    // same user may wait in the queue twice.
    const struct {
        BYTE ownLevel;
        DWORD ownRights;
        bool queued;
    } cases[] = {{5, 0, true}, {4, 0, false}, {254, 0, false}, {6, 0x2, false}, {6, 0x1, true}};
    std::size_t expected = 0;
    for (const auto& c : cases) {
        User(kOwnId)->byLevel = c.ownLevel;
        User(kOwnId)->dwRight = c.ownRights;
        Host(MSG_USER_UPDATE, 0, 0, &changed);
        if (c.queued) ++expected;
        EXPECT_EQ(m_module->KickQueueSize(), expected) << int(c.ownLevel);
    }
    // Level and rights are made acceptable again and the name still matches, so only the id can
    // keep the own user out of the queue.
    User(kOwnId)->byLevel = 6;
    User(kOwnId)->dwRight = 0;
    changed.i64UserID = kOwnId;
    Host(MSG_USER_UPDATE, 0, 0, &changed);
    EXPECT_EQ(m_module->KickQueueSize(), expected);
}

namespace {

using namespace std::chrono_literals;

// In decimal 4294967301, with 1 in the upper half and 5 in the lower. An id cut to 32 bits would
// name user 5 instead.
constexpr INT64 kWideId = 0x100000005LL;  // needs both halves of the posted id

// Runs the real worker against a real chat window. The worker only posts messages, and these take
// effect when the test thread pumps them, so tests wait first and then read the pane or the sent
// blocks.
class LookAlikeWorker : public ChatWindowFixture {
protected:
    void SetUp() override {
        ChatWindowFixture::SetUp();
        m_roomData.GetConfigInfo()->byte9 = 1;
        User(kOwnId)->byLevel = 5;
        Dialog().SetSplitScreen(false);  // prompts go to the public pane
    }
    // Gives the worker time to finish its step, then handles what it posted.
    void Settle() {
        // PumpUntil can wait for something to happen but not for nothing to happen. This short
        // real pause gives unwanted extra work a chance to show up.
        std::this_thread::sleep_for(60ms);
        plat::PumpMessages();
    }
    // Counts the kick links in the public pane's HTML, taking one link per prompt. Searching on
    // from at + 1 steps past the link just found, without which the loop would not end.
    std::size_t Prompts() {
        const std::u16string html = Html(Dialog().PublicPane());
        std::size_t count = 0;
        for (auto at = html.find(u"href=\"KickUser:"); at != std::u16string::npos;
             at = html.find(u"href=\"KickUser:", at + 1))
            ++count;
        return count;
    }
    // Also checks that each microphone block really is a speech stop. The set merges repeated
    // stops for one user, so a test that cares about repeats must count the blocks too.
    std::set<INT64> StoppedUsers() {
        std::set<INT64> users;
        for (const auto& block : SentWithId(MSG_MIC_OPERATE)) {
            EXPECT_EQ(std::get<_STRU_MIC_OPERATE>(block.payload).byOperate, kMicForbidSpeech);
            users.insert(block.i64ToUser);
        }
        return users;
    }
    // Reports a nickname the way the host does, without adding the user to the room list. The user
    // can then be queued, but a prompt also needs them in the list.
    void Update(INT64 id, const char16_t* nick) {
        _STRU_USERE_ENTER_INFO changed;
        changed.i64UserID = id;
        changed.strNickName = nick;
        Host(MSG_USER_UPDATE, 0, 0, &changed);
    }
};

}  // namespace

// Five waiting users are the case where the worker acts on its own; with four, as in the next
// test, it asks instead.
TEST_F(LookAlikeWorker, FiveAtOnceLoseTheirSpeechWithoutAPrompt) {
    for (INT64 id = 30001; id <= 30005; ++id) AddUser(id, u"主播小美", 1, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return StoppedUsers().size() == 5; }));
    Settle();
    EXPECT_EQ(StoppedUsers(), (std::set<INT64>{30001, 30002, 30003, 30004, 30005}));
    // The set above cannot show a user who was stopped twice; the number of blocks can.
    EXPECT_EQ(SentWithId(MSG_MIC_OPERATE).size(), 5u);
    EXPECT_EQ(Prompts(), 0u);
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
}

TEST_F(LookAlikeWorker, FourArePromptedEachWithTheirOwnIdAndName) {
    // The four names have little more in common than the two characters 主播, at the start or
    // further in, and that is enough to match.
    AddUser(30001, u"主播小美1", 1, 0);
    AddUser(30002, u"主播 <b>", 0, 0);
    AddUser(30003, u"真主播", 2, 0);
    AddUser(kWideId, u"主播的\"粉丝\"", 3, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    // The wait ends at the fourth prompt; the Settle after it would reveal a fifth or a late
    // speech stop.
    ASSERT_TRUE(PumpUntil([&] { return Prompts() == 4; }));
    Settle();
    EXPECT_EQ(Prompts(), 4u);
    EXPECT_TRUE(SentWithId(MSG_MIC_OPERATE).empty());
    const std::u16string html = Html(Dialog().PublicPane());
    EXPECT_NE(html.find(u"用户30001的昵称为主播小美1，是否踢出？"), std::u16string::npos);
    // The page shows the escaped name as text: a blank and no element.
    EXPECT_NE(html.find(u"用户30002的昵称为主播\u00A0&lt;b&gt;，"), std::u16string::npos);
    EXPECT_NE(html.find(u"href=\"KickUser:30003\""), std::u16string::npos);
    EXPECT_NE(html.find(u"用户4294967301的昵称为主播的\"粉丝\"，"), std::u16string::npos);
    EXPECT_NE(html.find(u"href=\"KickUser:4294967301\""), std::u16string::npos);
}

TEST_F(LookAlikeWorker, PromptGoesToThePrivatePaneOrTheOpenPrivateTab) {
    Dialog().SetSplitScreen(true);
    AddUser(30001, u"主播小美1", 1, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Shows(Dialog().PrivatePane(), u"KickUser:30001"); }));

    CChatContentDlg& tab = OpenPeerTab();
    Dialog().TabStrip().SetCurSel(1);
    const HWND wnd = Dialog().GetSafeHwnd();
    ::PostMessageW(wnd, CChatDialog::kMsgKickPrompt, 30001, 0);
    // The prompt is posted by hand because the worker is in its pause after the first pass and
    // would not send another one soon.
    plat::PumpMessages();
    EXPECT_TRUE(Shows(tab, u"KickUser:30001"));
    // Prompts() reads the public pane only, so 0 means that neither prompt was shown there as
    // well.
    EXPECT_EQ(Prompts(), 0u);
}

TEST_F(LookAlikeWorker, EntriesAfterAPassWaitFiveSecondsOfTheClock) {
    // 0xFFFFF000 lies 4096 ms before the 32-bit wrap, so a pause of 5000 ms ends at tick 904 of
    // the next round. A plain comparison with a computed end time would go wrong here; the elapsed
    // time has to be taken by unsigned subtraction.
    plat::SetTickCount(0xFFFFF000u);  // the pause runs across the wrap
    AddUser(30001, u"主播小美1", 1, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    // The first pass must be over before 30002 is queued, or both users could be handled in the
    // same pass and no pause would be seen.
    ASSERT_TRUE(PumpUntil([&] { return m_module->KickPassesDone() == 1; }));
    plat::PumpMessages();
    ASSERT_EQ(Prompts(), 1u);
    AddUser(30002, u"主播小美2", 1, 0);
    Update(30002, u"主播小美2");
    Settle();
    EXPECT_EQ(Prompts(), 1u);
    EXPECT_EQ(m_module->KickQueueSize(), 1u);
    plat::AdvanceClock(5000);
    Settle();
    // Exactly 5000 ms is still too early; the pause ends only once more than that has passed,
    // hence the single extra millisecond below.
    EXPECT_EQ(m_module->KickQueueSize(), 1u);
    plat::AdvanceClock(1);
    ASSERT_TRUE(PumpUntil([&] { return Prompts() == 2; }));
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
}

TEST_F(LookAlikeWorker, SwitchingTheWatchOffForgetsTheQueueAndLateActions) {
    AddUser(30001, u"主播小美1", 1, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_module->KickPassesDone() == 1; }));
    plat::PumpMessages();
    ASSERT_EQ(Prompts(), 1u);
    Update(30002, u"主播小美2");  // waits for the pause to end
    ASSERT_EQ(m_module->KickQueueSize(), 1u);
    m_roomData.GetConfigInfo()->byte9 = 0;
    Update(30003, u"主播小美3");  // the next host block carries the switch to the worker
    // Both are gone: 30002, who was waiting, and 30003, whose own update brought the news of the
    // switch.
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
    // Well past the pause, so the worker would have handled any entry still left over.
    plat::AdvanceClock(6000);
    Settle();
    EXPECT_EQ(Prompts(), 1u);

    // What the worker posted before it saw the switch is dropped too.
    const HWND wnd = Dialog().GetSafeHwnd();
    ::PostMessageW(wnd, CChatDialog::kMsgKickPrompt, 30001, 0);
    ::PostMessageW(wnd, CChatDialog::kMsgForbidLookAlike, 30001, 0);
    // 30001 is in the room list and the own user is still level 5, so the switch alone is what
    // drops these two messages.
    plat::PumpMessages();
    EXPECT_EQ(Prompts(), 1u);
    EXPECT_TRUE(SentWithId(MSG_MIC_OPERATE).empty());
}

TEST_F(LookAlikeWorker, StartsOnceForAManagerAndUnloadEndsItAtOnce) {
    User(kOwnId)->byLevel = 3;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_FALSE(m_module->KickWorkerStarted());
    m_roomData.GetConfigInfo()->byte9 = 0;
    User(kOwnId)->byLevel = 4;
    // Now the level is right but the switch is off; together with the level 3 try above, this
    // shows that both conditions are needed before the thread is started.
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_FALSE(m_module->KickWorkerStarted());
    m_roomData.GetConfigInfo()->byte9 = 1;
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    EXPECT_TRUE(m_module->KickWorkerStarted());
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);  // no second worker
    EXPECT_EQ(g_bUserCompareRun.load(), 1);

    AddUser(30001, u"主播小美1", 1, 0);
    Host(MSG_START_USER_COMPARE, 0, 0, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return Prompts() == 1; }));
    const auto before = std::chrono::steady_clock::now();
    m_module.reset();  // the worker is in its five-second pause
    // Measured in real time. Half a second is far below the pause, so unloading must interrupt the
    // worker and not sit the pause out.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_EQ(g_bUserCompareRun.load(), 0);
}

TEST_F(LookAlikeWorker, PromptsAndStopsNeedTheOwnUserStillAVisibleManager) {
    AddUser(30001, u"主播小美1", 1, 0);
    const HWND wnd = Dialog().GetSafeHwnd();
    // Level 4 is enough to act on a posted message, although an update needs level 5 to queue
    // somebody. The stop count is a running total too, and stays at 1 because only the last case
    // acts.
    const struct {
        BYTE level;
        DWORD rights;
        bool acts;
    } cases[] = {{3, 0, false}, {6, 0x2, false}, {4, 0, true}};  // 0x2: invisible
    std::size_t prompts = 0;
    for (const auto& c : cases) {
        User(kOwnId)->byLevel = c.level;
        User(kOwnId)->dwRight = c.rights;
        ::PostMessageW(wnd, CChatDialog::kMsgKickPrompt, 30001, 0);
        ::PostMessageW(wnd, CChatDialog::kMsgForbidLookAlike, 30001, 0);
        plat::PumpMessages();
        prompts += c.acts;
        EXPECT_EQ(Prompts(), prompts) << int{c.level};
        EXPECT_EQ(StoppedUsers().size(), c.acts ? 1u : 0u) << int{c.level};
    }
}

TEST_F(LookAlikeWorker, PromptsOnlyForUsersTheListStillKnows) {
    // The watch is on and the own user is level 5 from SetUp, so the missing list entry is the
    // only reason left for the silence.
    const HWND wnd = Dialog().GetSafeHwnd();
    ::PostMessageW(wnd, CChatDialog::kMsgKickPrompt, static_cast<WPARAM>(kUnknownId), 0);
    ::PostMessageW(wnd, CChatDialog::kMsgForbidLookAlike, static_cast<WPARAM>(kUnknownId), 0);
    ::PostMessageW(wnd, CChatDialog::kMsgKickPrompt, 0, 0);  // the system sender
    plat::PumpMessages();
    EXPECT_EQ(Prompts(), 0u);
    EXPECT_TRUE(SentWithId(MSG_MIC_OPERATE).empty());
}
