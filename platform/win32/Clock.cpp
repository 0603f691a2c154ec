/*
 * Keeps a process-wide fake clock that stands still until it is moved. One counter of elapsed
 * milliseconds drives everything: the tick and the local time are that counter plus a base of
 * their own, so setting either one changes only its base. AdvanceClock moves the counter and fires
 * timers on the way, AdvanceToRealTime feeds it the real time that has passed, and ResetClock
 * returns all of it to the start.
 */
#include "win32/Clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "win32/Window.h"

namespace {

// Milliseconds since the last reset (never wraps); the tick is a 32-bit
// window onto it, shifted by the tick set at the last SetTickCount.
std::atomic<std::uint64_t> g_elapsed{0};
std::atomic<DWORD> g_tickBase{0};
// Local civil time, as milliseconds since 1970-01-01 00:00, at elapsed 0.
std::atomic<std::int64_t> g_localBase{0};
std::mutex g_advanceMutex;
bool g_followReal = false;
std::chrono::steady_clock::time_point g_realStart;
std::uint64_t g_realElapsedAtStart = 0;

constexpr std::int64_t kMsPerDay = 86400000;

// Years are counted from 1 March, so the leap day comes last and month lengths follow one formula.
// For 2024-01-01, y becomes 2023, era 5, yoe 23, doy 306 and doe 8706, which gives day 19723
// counted from 1970-01-01.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

std::int64_t ToMs(const SYSTEMTIME& t) {
    return DaysFromCivil(t.wYear, t.wMonth, t.wDay) * kMsPerDay +
           ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000LL + t.wMilliseconds;
}

std::int64_t DefaultLocalBase() { return DaysFromCivil(2024, 1, 1) * kMsPerDay; }

struct LocalBaseInit {
    LocalBaseInit() { g_localBase = DefaultLocalBase(); }
} g_localBaseInit;

}  // namespace

DWORD GetTickCount() {
    return static_cast<DWORD>(g_tickBase.load() + static_cast<DWORD>(g_elapsed.load()));
}

void GetLocalTime(SYSTEMTIME* out) {
    if (!out) return;
    std::int64_t ms = g_localBase.load() + static_cast<std::int64_t>(g_elapsed.load());
    // Rounds towards minus infinity, since plain division would round times before 1970 towards
    // zero: ms = -1 gives day -1 and rest 86399999, not a negative time of day.
    std::int64_t days = ms >= 0 ? ms / kMsPerDay : (ms - kMsPerDay + 1) / kMsPerDay;
    std::int64_t rest = ms - days * kMsPerDay;
    std::int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    out->wYear = static_cast<WORD>(y);
    out->wMonth = static_cast<WORD>(m);
    out->wDay = static_cast<WORD>(d);
    // 1970-01-01 was a Thursday (4).
    out->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);
    out->wHour = static_cast<WORD>(rest / 3600000);
    out->wMinute = static_cast<WORD>(rest / 60000 % 60);
    out->wSecond = static_cast<WORD>(rest / 1000 % 60);
    out->wMilliseconds = static_cast<WORD>(rest % 1000);
}

namespace plat {

void SetTickCount(DWORD tick) {
    // Unsigned wrap cancels out: at elapsed 500, a tick of 100 stores 2^32 - 400, and GetTickCount
    // adds 500 back to reach 100.
    g_tickBase = static_cast<DWORD>(tick - static_cast<DWORD>(g_elapsed.load()));
}

void SetLocalTime(const SYSTEMTIME& now) {
    g_localBase = ToMs(now) - static_cast<std::int64_t>(g_elapsed.load());
}

void AdvanceClock(DWORD ms) {
    // A timer handler that advances the clock again only moves the time on;
    // the outer call keeps firing in due order.
    thread_local bool advancing = false;
    const std::uint64_t target = g_elapsed.load() + ms;
    if (advancing) {
        // Returns before the lock below, which the outer call on this thread already holds and
        // which can't be taken twice.
        g_elapsed = target;
        return;
    }
    advancing = true;
    std::lock_guard lock(g_advanceMutex);
    FireTimersUpTo(target, [](std::uint64_t now) {
        // A handler's nested advance may have moved the clock past this time already, and it must
        // not run backwards.
        if (now > g_elapsed.load()) g_elapsed = now;
    });
    if (g_elapsed.load() < target) g_elapsed = target;
    advancing = false;
}

void AdvanceToRealTime() {
    auto now = std::chrono::steady_clock::now();
    if (!g_followReal) {
        // The first call only notes where both clocks stand; later calls move by the real time
        // passed since.
        g_followReal = true;
        g_realStart = now;
        g_realElapsedAtStart = g_elapsed.load();
        return;
    }
    auto real = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - g_realStart).count());
    std::uint64_t want = g_realElapsedAtStart + real;
    std::uint64_t have = g_elapsed.load();
    if (want > have) AdvanceClock(static_cast<DWORD>(want - have));
}

void ResetClock() {
    g_elapsed = 0;
    g_tickBase = 0;
    g_localBase = DefaultLocalBase();
    g_followReal = false;
    for (const TimerInfo& t : ActiveTimers()) KillTimer(t.hwnd, t.id);
}

std::uint64_t ElapsedMs() { return g_elapsed.load(); }

}  // namespace plat
