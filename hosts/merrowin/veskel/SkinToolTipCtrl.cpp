/*
 * Shows a single line of text in a pop-up window sized to fit it. ShowHelpTooltip stores the text,
 * then sizes, places and shows the window; OnPaint later draws from the stored text. The tip stays
 * up until HideTooltip is called, directly or through a button press passed to RelayEvent.
 */
#include "hosts/merrowin/veskel/SkinToolTipCtrl.h"

#include <algorithm>

#include "gdi/Gdi.h"
#include "win32/CodePage.h"

namespace {

const char16_t kToolTipClass[] = u"SkinToolTip";
constexpr COLORREF kTipBackground = RGB(255, 255, 225);
constexpr COLORREF kTipText = RGB(0, 0, 0);

}  // namespace

BOOL CSkinToolTipCtrl::Create(CWnd* parent, DWORD style) {
    // WS_VISIBLE is stripped so the tip starts hidden; the empty rectangle is enough because
    // ShowHelpTooltip sets the real size.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kToolTipClass, u"",
                    (style & ~WS_VISIBLE) | WS_POPUP, RECT{}, parent, 0);
}

void CSkinToolTipCtrl::SetTooltipShadow(int dx, int dy, int size, int darkness, int sharpness,
                                        int colour) {
    // Only whether a shadow is wanted is kept: all zeros turn it off, any other value turns it on.
    m_shadow = dx != 0 || dy != 0 || size != 0 || darkness != 0 || sharpness != 0 || colour != 0;
}

void CSkinToolTipCtrl::ShowHelpTooltip(const POINT& screenPoint, const std::string& text,
                                       HGDIOBJ /*icon*/) {
    if (!m_hWnd) return;
    m_text = text;
    m_shownAt = screenPoint;
    const std::u16string wide = plat::GbkToWide(text);
    ::SetWindowTextW(m_hWnd, wide.c_str());
    const int textWidth = plat::TextWidth(kFontHeight, wide);
    int width = textWidth + 2 * kPadding;
    // A limit of zero or less means no limit. A 100-pixel text makes a window 108 wide and 20
    // high; with a limit of 80 the text is cut off at the window's edge, not wrapped.
    if (m_maxTipWidth > 0) width = std::min(width, m_maxTipWidth);
    ::SetWindowPos(m_hWnd, nullptr, screenPoint.x + kCursorOffset, screenPoint.y + kCursorOffset,
                   width, kFontHeight + 2 * kPadding, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    // New text of the same size would not cause a repaint by itself.
    Invalidate(FALSE);
}

void CSkinToolTipCtrl::HideTooltip() {
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
}

void CSkinToolTipCtrl::RelayEvent(const MSG* msg) {
    if (msg == nullptr) return;
    // Counts each message passed in, not just the clicks that hide the tip.
    ++m_relayCount;
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) HideTooltip();
}

BOOL CSkinToolTipCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        OnPaint();
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}

void CSkinToolTipCtrl::OnPaint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    RECT client;
    GetClientRect(&client);
    HBRUSH brush = ::CreateSolidBrush(kTipBackground);
    ::FillRect(dc, &client, brush);
    ::DeleteObject(brush);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kTipText);
    const std::u16string wide = plat::GbkToWide(m_text);
    ::TextOutW(dc, kPadding, kPadding, wide.c_str(), static_cast<int>(wide.size()));
    ::EndPaint(m_hWnd, &ps);
}
