/*
 * Paints the caption as link text and picks one reaction to a left-button release: telling the
 * parent, opening the address, or leaving it to CWnd. The order of the tests in OnWndMsg decides
 * which.
 */
#include "hosts/ondise/controls/KqUrlLabel.h"

#include "mfc/Dc.h"
#include "win32/Cursor.h"
#include "win32/Shell.h"

namespace {
// COLORREF keeps blue in the high byte, so 0xCC0000 is a blue, not a red.
constexpr COLORREF kLinkTextColor = 0xCC0000;
}  // namespace

void CKqUrlLabel::SetBkColor(COLORREF color) {
    if (m_crBack == color) return;
    m_crBack = color;
    if (m_hWnd) Invalidate(FALSE);
}

void CKqUrlLabel::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_crBack);
    const CString text = GetWindowTextString();
    ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
    ::SetTextColor(dc.GetSafeHdc(), kLinkTextColor);
    UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
    if (m_bEndEllipsis) format |= DT_END_ELLIPSIS;
    ::DrawTextW(dc.GetSafeHdc(), text.View().data(), static_cast<int>(text.View().size()), &rc,
                format);
}

BOOL CKqUrlLabel::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Tested before the address, so a notifying label never opens one, even when it is set.
    if (msg == WM_LBUTTONUP && m_bNotify) {
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)),
                       reinterpret_cast<LPARAM>(m_hWnd));
        *result = 0;
        return TRUE;
    }
    if (msg == WM_PAINT) {
        Paint();
        *result = 0;
        return TRUE;
    }
    if (msg == WM_SETCURSOR && m_bHandCursor) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        *result = TRUE;
        return TRUE;
    }
    // Reached only when the label doesn't notify; with an empty address the click goes on to CWnd.
    if (msg == WM_LBUTTONUP && !m_strUrl.empty()) {
        ::ShellExecuteW(m_hWnd, u"open", m_strUrl.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
