/*
 * Drives the simulated clock by hand and checks the tick count, local time and timers that depend
 * on it. Time moves here through AdvanceClock, which also fires the timers that fall due, so the
 * tests need no waiting. The fixture resets windows and clock on both sides of each test because
 * that state is shared.
 */
#include "win32/Clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "win32/Window.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ResetClock();
    }
    void TearDown() override {
        plat::ResetWindows();
        plat::ResetClock();
    }
};

// The timer callback is a plain function with no context argument, so its records go to a global
// that a test must clear first.
std::vector<std::pair<UINT_PTR, DWORD>> g_fired;
void RecordTimer(HWND, UINT, UINT_PTR id, DWORD tick) { g_fired.push_back({id, tick}); }

TEST_F(ClockTest, TickWrapsAtThirtyTwoBits) {
    // 0xFFFFFF00 + 0x200 passes 32 bits and leaves 0x100, while the elapsed time still counts the
    // full 0x200.
    plat::SetTickCount(0xFFFFFF00u);
    plat::AdvanceClock(0x200);
    EXPECT_EQ(GetTickCount(), 0x100u);
    EXPECT_EQ(plat::ElapsedMs(), 0x200u);
}

TEST_F(ClockTest, LocalTimeMovesWithTheTickAcrossMidnightAndMonths) {
    SYSTEMTIME t{};
    t.wYear = 2024;
    t.wMonth = 2;
    t.wDay = 28;
    t.wHour = 23;
    t.wMinute = 59;
    t.wSecond = 59;
    plat::SetLocalTime(t);
    plat::AdvanceClock(1500);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(now.wYear, 2024);
    EXPECT_EQ(now.wMonth, 2);
    EXPECT_EQ(now.wDay, 29);  // leap year
    EXPECT_EQ(now.wHour, 0);
    EXPECT_EQ(now.wSecond, 0);
    EXPECT_EQ(now.wMilliseconds, 500);
    EXPECT_EQ(now.wDayOfWeek, 4);  // 29 February 2024 was a Thursday
}

TEST_F(ClockTest, TimersFireOnlyWhenTheClockAdvancesAndInDueOrder) {
    g_fired.clear();
    // Starting 16 ms before the wrap makes the due times cross it, so ordering by raw tick value
    // would go wrong.
    plat::SetTickCount(0xFFFFFFF0u);
    UINT_PTR a = SetTimer(nullptr, 0, 100, RecordTimer);
    UINT_PTR b = SetTimer(nullptr, 0, 30, RecordTimer);
    EXPECT_TRUE(g_fired.empty());
    plat::AdvanceClock(100);
    // One advance fires b at 30, 60 and 90 and then a at 100, each with its own due tick rather
    // than the final one.
    std::vector<std::pair<UINT_PTR, DWORD>> want = {
        {b, 0xFFFFFFF0u + 30}, {b, 0xFFFFFFF0u + 60}, {b, 0xFFFFFFF0u + 90}, {a, 0xFFFFFFF0u + 100}};
    EXPECT_EQ(g_fired, want);
    EXPECT_TRUE(KillTimer(nullptr, b));
    EXPECT_FALSE(KillTimer(nullptr, b));
}

struct TimerWindow : plat::IWindowProc {
    // Windows hold a pointer to this procedure, so they are reset before it is gone.
    ~TimerWindow() override { plat::ResetWindows(); }
    std::vector<UINT_PTR> ticks;
    bool killInHandler = false;
    LRESULT WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == WM_TIMER) {
            ticks.push_back(wp);
            if (killInHandler) KillTimer(h, wp);
            return 0;
        }
        return DefWindowProcW(h, msg, wp, lp);
    }
};

TEST_F(ClockTest, WindowTimerIsReplacedBySameIdAndDiesWithItsWindow) {
    TimerWindow proc;
    plat::WindowCreate wc;
    wc.proc = &proc;
    HWND h = plat::CreateWindowObject(wc);
    SetTimer(h, 103, 1000, nullptr);
    plat::AdvanceClock(900);
    SetTimer(h, 103, 1000, nullptr);  // restarting counts from now
    plat::AdvanceClock(900);
    EXPECT_TRUE(proc.ticks.empty());
    plat::AdvanceClock(100);
    EXPECT_EQ(proc.ticks, std::vector<UINT_PTR>{103});
    proc.killInHandler = true;
    // 5000 ms would allow five ticks, but the handler kills the timer in the first, so only one is
    // added.
    plat::AdvanceClock(5000);
    EXPECT_EQ(proc.ticks.size(), 2u);
    SetTimer(h, 7, 10, nullptr);
    DestroyWindow(h);
    EXPECT_FALSE(plat::HasTimer(h, 7));
}

}  // namespace
