// The module-wide objects: made when the library loads, gone when it unloads.
#pragma once

#include <array>
#include <cstdint>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/WPixel.h"
#include "hosts/tavrin/siftwell/Siftwell.h"

class TavrinModule;
class ConsignBrowserWnd;

constexpr int kChatWindowId = 101;
constexpr int kColorTableSize = 28;

// The host object of the last CreateTavrin call that had one; the host keeps it.
extern IGlobal* g_pGlobal;
// The module of the last successful CreateTavrin; null once it is released.
extern TavrinModule* g_pModule;
// The window script package; the host's loader keeps it, open for the process.
extern IResPackage* g_pChatScript;
// Holds the host's trace sink without owning it.
extern InterfaceHolder g_traceHolder;
extern CPlexarHelper g_plexarHelper;
extern const std::array<WPixel, kColorTableSize> g_colorTable;
// The keyword filter, null when its library is absent; the library stays loaded.
extern ISiftwellFilter* g_pSiftwell;
// The consignment browser, owned by the desktop; null until it is built.
extern ConsignBrowserWnd* g_ConsignBrowser;
// Bit n set: lines of channel n are shown.
extern std::uint32_t g_DisplayMask;
// The channel the user speaks on, 0..5.
extern int g_SpeakChannel;

constexpr std::uint32_t kAllChannelsMask = 0xFFFFFFFFu;

// Back to the state right after the library loaded (a game host that
// restarts its interface, and the unit tests, call it between runs).
void ResetTavrinGlobals();
