// The one clock of a process: a 32-bit millisecond tick that wraps, and the
// local time that moves with it. Nothing here reads the real clock unless a
// host program asks for it; tests set and advance the clock by hand.
#pragma once

#include "win32/WinTypes.h"

PLAT_API DWORD GetTickCount();
PLAT_API void GetLocalTime(SYSTEMTIME* out);

namespace plat {

// Sets the tick (the next GetTickCount returns exactly this).
PLAT_API void SetTickCount(DWORD tick);
// Sets the local time that corresponds to the current tick.
PLAT_API void SetLocalTime(const SYSTEMTIME& now);
// Moves the clock forward by ms. Every timer that falls due on the way
// fires at its due time, in due order, on the calling thread.
PLAT_API void AdvanceClock(DWORD ms);
// Host programs: follow the real clock from now on (AdvanceToRealTime moves
// the fake clock up to the real one and fires what fell due).
PLAT_API void AdvanceToRealTime();
// Puts the clock back to tick 0 and 2024-01-01 00:00:00 and removes every timer.
PLAT_API void ResetClock();

// Milliseconds the clock has moved since the last reset (does not wrap).
PLAT_API std::uint64_t ElapsedMs();

}  // namespace plat
