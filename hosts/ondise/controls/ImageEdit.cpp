/*
 * Handles a few of the box's messages itself and leaves the rest, allowed typing included, to
 * CWnd. ButtonRect is the one source for the button's place: Paint fills it and the click test in
 * OnWndMsg checks against it. The text is read from the window at each paint, and the read-only
 * flag follows EM_SETREADONLY.
 */
#include "hosts/ondise/controls/ImageEdit.h"

#include "mfc/Dc.h"

namespace {
constexpr COLORREF kTextColor = 0x000000;
constexpr COLORREF kButtonFace = 0xE0C8A0;
}  // namespace

void CImageEdit::SetButtonImage(const CSkinImage* image, HWND notify) {
    if (image)
        m_buttonImage = *image;
    else
        m_buttonImage.reset();
    m_hNotify = notify;
}

RECT CImageEdit::ButtonRect() const {
    // Without an image or a window the rectangle is all zero, which Paint skips and no click can
    // hit.
    if (!m_buttonImage || !m_hWnd) return RECT{};
    RECT rc;
    GetClientRect(&rc);
    // A box 100 pixels wide gets its button at 84 to 100; one of 16 or less is all button.
    rc.left = rc.right > kButtonWidth ? rc.right - kButtonWidth : 0;
    return rc;
}

void CImageEdit::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_crBack);
    const RECT button = ButtonRect();
    if (button.right > button.left) dc.FillSolidRect(button, kButtonFace);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    const CString text = GetWindowTextString();
    dc.TextOut(2, 2, text.GetString());
}

BOOL CImageEdit::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case EM_SETREADONLY:
            m_bReadOnly = wParam != 0;
            *result = TRUE;
            return TRUE;
        case WM_PAINT:
            Paint();
            *result = 0;
            return TRUE;
        case WM_CHAR:
            // A read-only box takes no typing.
            if (m_bReadOnly) {
                *result = 0;
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN: {
            const RECT button = ButtonRect();
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The left and top edges count as inside, the right and bottom ones don't. A click
            // elsewhere, or with no notice window, goes on to CWnd.
            if (m_hNotify && p.x >= button.left && p.x < button.right && p.y >= button.top &&
                p.y < button.bottom) {
                ::SendMessageW(m_hNotify, kMsgButtonClicked,
                               static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)), 0);
                *result = 0;
                return TRUE;
            }
            break;
        }
        default:
            break;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
