// The mouse cursor: the system cursors a module loads and the one in force.
// There is no screen; tests read the cursor a window set.
#pragma once

#include "win32/WinTypes.h"

struct HICON__;
using HCURSOR = HICON__*;

// The names of the system cursors, as resource numbers.
inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32512));
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(32649));

// A system cursor (instance null); null for any other name. The cursors
// belong to the system and are never freed.
PLAT_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Puts the cursor in force and returns the one before; null hides it.
PLAT_API HCURSOR SetCursor(HCURSOR cursor);
PLAT_API HCURSOR GetCursor();

namespace plat {
// Test support: the arrow is in force again.
PLAT_API void ResetCursor();
}  // namespace plat
