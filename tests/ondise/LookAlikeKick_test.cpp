// The kick rule of the look-alike watch: bursts are silenced, single
// look-alikes prompted, and a long run of single ones silenced from the sixth.
#include "ondise/LookAlikeKick.h"

#include <gtest/gtest.h>

#include <vector>

using ondise::CLookAlikeKick;
using ondise::EKickAction;
using ondise::KICK_ACTION;

namespace {

constexpr EKickAction P = EKickAction::Prompt;
constexpr EKickAction F = EKickAction::Forbid;

// Users 1, 2, ... queued at the given ticks.
std::vector<STRU_KICK_USER> Queue(const std::vector<DWORD>& ticks) {
    std::vector<STRU_KICK_USER> queue;
    for (DWORD tick : ticks) queue.push_back({static_cast<INT64>(queue.size() + 1), tick, 0});
    return queue;
}

// Every step of one pass over the queue, as (user, action) per step.
std::vector<std::vector<KICK_ACTION>> Pass(CLookAlikeKick& rule,
                                           std::vector<STRU_KICK_USER> queue) {
    std::vector<std::vector<KICK_ACTION>> steps;
    rule.StartPass();
    for (auto step = rule.TakeStep(queue); !step.empty(); step = rule.TakeStep(queue))
        steps.push_back(step);
    EXPECT_TRUE(queue.empty());
    return steps;
}

}  // namespace

TEST(LookAlikeKick, BurstsAreSilencedAndSmallGroupsPrompted) {
    const struct {
        const char* what;
        std::vector<DWORD> ticks;
        std::vector<std::vector<KICK_ACTION>> steps;
    } cases[] = {
        {"five within five seconds",
         {100, 1000, 2000, 3000, 4000},
         {{{1, F}, {2, F}, {3, F}, {4, F}, {5, F}}}},
        {"the fifth exactly 5000 ms after the front still counts",
         {100, 200, 300, 400, 5100},
         {{{1, F}, {2, F}, {3, F}, {4, F}, {5, F}}}},
        {"four are prompted one by one",
         {100, 200, 300, 400},
         {{{1, P}}, {{2, P}}, {{3, P}}, {{4, P}}}},
        {"six of which three lie within 5000 ms of the front",
         {100, 200, 5100, 5101, 5200, 5300},
         {{{1, P}, {2, P}, {3, P}}, {{4, P}}, {{5, P}}, {{6, P}}}},
        {"a burst across the tick wrap",
         {0xFFFFF000u, 0xFFFFFF00u, 0, 100, 200},
         {{{1, F}, {2, F}, {3, F}, {4, F}, {5, F}}}},
        {"a first time stamp of 0 is a time like any other", {0, 100}, {{{1, P}}, {{2, P}}}},
    };
    for (const auto& c : cases) {
        CLookAlikeKick rule;
        EXPECT_EQ(Pass(rule, Queue(c.ticks)), c.steps) << c.what;
    }
}

TEST(LookAlikeKick, SingleLookAlikesAreSilencedFromTheSixthInAPass) {
    CLookAlikeKick rule;
    std::vector<EKickAction> got;
    rule.StartPass();
    // One at a time, as they arrive: the queue never reaches a burst.
    for (DWORD tick = 1000; tick <= 8000; tick += 1000) {
        auto queue = Queue({tick});
        got.push_back(rule.TakeStep(queue).at(0).action);
    }
    EXPECT_EQ(got, (std::vector<EKickAction>{P, P, P, P, P, F, F, F}));

    // More than five seconds after the last one: a prompt, and counting restarts.
    auto late = Queue({14000, 14500});
    EXPECT_EQ(rule.TakeStep(late).at(0).action, P);
    EXPECT_EQ(rule.TakeStep(late).at(0).action, P);

    // A new pass starts counting again, whatever the intervals.
    rule.StartPass();
    auto next = Queue({15000});
    EXPECT_EQ(rule.TakeStep(next).at(0).action, P);
}

TEST(LookAlikeKick, AnEntryExactlyFiveSecondsAfterTheLastIsNotLost) {
    CLookAlikeKick rule;
    const auto steps = Pass(rule, Queue({1000, 6000}));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1], (std::vector<KICK_ACTION>{{2, P}}));
}
