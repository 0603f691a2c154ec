// Veskel's window helpers: registering the class of a framework window and
// raising a pop-up.
#pragma once

#include <string>
#include <string_view>

#include "gdi/Gdi.h"
#include "win32/Window.h"

constexpr UINT CS_DBLCLKS = 0x0008;

enum class SkinCursor { None, Arrow };

struct SkinWndClass {
    std::u16string name;
    UINT style = 0;
    SkinCursor cursor = SkinCursor::None;
    HBRUSH background = nullptr;
    HGDIOBJ icon = nullptr;
};

class CSkinWnd {
public:
    // Registers (or re-registers) a class with the default window
    // procedure: windows made through the framework bring their own.
    static bool RegisterWndClass(std::u16string_view name, UINT style, SkinCursor cursor,
                                 HBRUSH background, HGDIOBJ icon);
    // The registration of name, or null.
    static const SkinWndClass* FindWndClass(std::u16string_view name);
    // Raises the window to the top of its siblings and makes a shown
    // top-level window the active one.
    static BOOL BringWindowToTop(HWND hwnd);
};
