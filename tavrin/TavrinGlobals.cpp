/*
 * Defines the state that the module's parts share and can put it back to its starting values. The
 * reset nulls the pointers without deleting what they point to, so the owners must release those
 * objects themselves. It leaves g_plexarHelper and the constant colour table alone, but also
 * empties the emote table.
 */
#include "tavrin/TavrinGlobals.h"

#include "tavrin/EmoteTable.h"

IGlobal* g_pGlobal = nullptr;
TavrinModule* g_pModule = nullptr;
IResPackage* g_pChatScript = nullptr;
InterfaceHolder g_traceHolder;
CPlexarHelper g_plexarHelper;
ISiftwellFilter* g_pSiftwell = nullptr;
ConsignBrowserWnd* g_ConsignBrowser = nullptr;
std::uint32_t g_DisplayMask = kAllChannelsMask;
int g_SpeakChannel = 0;

// An entry's number is its place here: 0 is black and 14 is white. Inserting one would shift all
// entries after it.
const std::array<WPixel, kColorTableSize> g_colorTable = {
    WPixel(0, 0, 0),       WPixel(128, 128, 128), WPixel(128, 0, 0),     WPixel(128, 128, 0),
    WPixel(0, 128, 0),     WPixel(0, 128, 128),   WPixel(0, 0, 128),     WPixel(128, 0, 128),
    WPixel(128, 128, 64),  WPixel(0, 64, 64),     WPixel(0, 128, 255),   WPixel(0, 64, 128),
    WPixel(64, 0, 255),    WPixel(128, 64, 0),    WPixel(255, 255, 255), WPixel(192, 192, 192),
    WPixel(255, 128, 0),   WPixel(255, 255, 0),   WPixel(0, 255, 0),     WPixel(0, 255, 255),
    WPixel(0, 0, 255),     WPixel(255, 0, 255),   WPixel(255, 255, 128), WPixel(0, 255, 128),
    WPixel(128, 255, 255), WPixel(128, 128, 255), WPixel(255, 0, 128),   WPixel(255, 128, 64)};

// The values must match the initialisers above, so a new global with a changing value needs a line
// here too.
void ResetTavrinGlobals() {
    g_pGlobal = nullptr;
    g_pModule = nullptr;
    g_pChatScript = nullptr;
    g_traceHolder.Detach();
    g_pSiftwell = nullptr;
    g_ConsignBrowser = nullptr;
    g_DisplayMask = kAllChannelsMask;
    g_SpeakChannel = 0;
    EmoteTable::Instance().Clear();
}
