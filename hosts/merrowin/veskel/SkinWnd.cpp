/*
 * Keeps a table of window classes by name beside the platform's own registration, and raises
 * windows. RegisterWndClass fills the table and FindWndClass reads it. A record goes in only once
 * the platform has accepted the class, so a failed call leaves an earlier record as it was.
 */
#include "hosts/merrowin/veskel/SkinWnd.h"

#include <map>

namespace {

std::map<std::u16string, SkinWndClass, std::less<>>& Classes() {
    static std::map<std::u16string, SkinWndClass, std::less<>> classes;
    return classes;
}

}  // namespace

bool CSkinWnd::RegisterWndClass(std::u16string_view name, UINT style, SkinCursor cursor,
                                HBRUSH background, HGDIOBJ icon) {
    if (name.empty()) return false;
    SkinWndClass entry{std::u16string(name), style, cursor, background, icon};
    WNDCLASSEXW cls;
    cls.style = style;
    cls.lpfnWndProc = DefWindowProcW;
    cls.lpszClassName = entry.name.c_str();
    if (::RegisterClassExW(&cls) == 0) return false;
    // The key is copied from entry.name before the assignment moves entry into the map.
    Classes()[entry.name] = std::move(entry);
    return true;
}

const SkinWndClass* CSkinWnd::FindWndClass(std::u16string_view name) {
    // std::less<> lets the view be looked up without building a string.
    const auto it = Classes().find(name);
    return it == Classes().end() ? nullptr : &it->second;
}

BOOL CSkinWnd::BringWindowToTop(HWND hwnd) {
    if (!::IsWindow(hwnd)) return FALSE;
    ::BringWindowToTop(hwnd);
    const bool topLevel = (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) == 0;
    if (topLevel && ::IsWindowVisible(hwnd)) ::SetForegroundWindow(hwnd);
    return TRUE;
}
