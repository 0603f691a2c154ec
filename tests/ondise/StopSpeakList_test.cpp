// The stop-speak list: one entry per user, lifted after five minutes.
#include "ondise/StopSpeakList.h"

#include <gtest/gtest.h>

TEST(StopSpeakList, EntriesAreLiftedAfterFiveMinutesAcrossTheWrap) {
    CStopSpeakList list;
    const DWORD t0 = 0xFFFF0000u;
    list.Stop(5, t0);
    list.Stop(6, t0 + 100000);
    EXPECT_TRUE(list.TakeExpired(t0 + kStopSpeakMs - 1).empty());
    EXPECT_EQ(list.TakeExpired(t0 + kStopSpeakMs), std::vector<INT64>{5});
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.TakeExpired(t0 + 100000 + kStopSpeakMs), std::vector<INT64>{6});
    EXPECT_TRUE(list.Empty());
}

TEST(StopSpeakList, RepeatStopRefreshesTheOneEntry) {
    CStopSpeakList list;
    list.Stop(5, 1000);
    list.Stop(7, 2000);
    list.Stop(5, 200000);
    EXPECT_EQ(list.Size(), 2u);
    // The first stop's expiry no longer lifts the user stopped again.
    EXPECT_EQ(list.TakeExpired(1000 + kStopSpeakMs + 1000), std::vector<INT64>{7});
    EXPECT_EQ(list.TakeExpired(200000 + kStopSpeakMs), std::vector<INT64>{5});
}
