/*
 * Draws the check box from plain rectangles and toggles it on a left-button release. SetCheck
 * stores the state as 0 or 1 and repaints, but sends nothing; the parent hears only of clicks.
 */
#include "hosts/ondise/controls/KqCheckbox.h"

#include "mfc/Dc.h"

namespace {
constexpr int kBoxSize = 13;
constexpr COLORREF kBoxFrame = 0x806040;
constexpr COLORREF kBoxFace = 0xFFFFFF;
constexpr COLORREF kTickColor = 0x204080;
}  // namespace

void CKqCheckbox::SetCheck(int check) {
    m_nCheck = check ? 1 : 0;
    if (m_hWnd) Invalidate(FALSE);
}

void CKqCheckbox::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_crBackColor);
    // Centres the box: a client height of 21 gives (21 - 13) / 2 = 4. The frame is 13 pixels
    // square, the face 11 and the tick 7, each centred in the one before.
    const int top = (rc.bottom - kBoxSize) / 2;
    dc.FillSolidRect(1, top, kBoxSize, kBoxSize, kBoxFrame);
    dc.FillSolidRect(2, top + 1, kBoxSize - 2, kBoxSize - 2, kBoxFace);
    if (m_nCheck) dc.FillSolidRect(4, top + 3, kBoxSize - 6, kBoxSize - 6, kTickColor);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(kBoxSize + 4, top, GetWindowTextString());
}

BOOL CKqCheckbox::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        Paint();
        *result = 0;
        return TRUE;
    }
    if (msg == WM_LBUTTONUP) {
        // Toggled first, so a parent that calls GetCheck while handling the WM_COMMAND reads the
        // new state.
        SetCheck(!m_nCheck);
        if (HWND parent = ::GetParent(m_hWnd))
            ::SendMessageW(parent, WM_COMMAND, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)),
                           reinterpret_cast<LPARAM>(m_hWnd));
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
