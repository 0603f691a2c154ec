/*
 * Paints the button from its stored state and turns mouse messages into state changes and clicks.
 * Mouse moves and leaves go through SetHot, which repaints on a change; Down does the same for the
 * pressed look, which no mouse message changes here. A left-button release becomes a WM_COMMAND to
 * the parent.
 */
#include "hosts/ondise/controls/KqButton.h"

#include "mfc/Dc.h"

namespace {
constexpr COLORREF kFrameColor = 0xC0A070;
constexpr COLORREF kHotFrameColor = 0xF0C080;
constexpr COLORREF kDownFaceColor = 0xE0B070;
}  // namespace

void CKqButton::SetImage(const CSkinImage* image) {
    if (image)
        m_image = *image;
    else
        m_image.reset();
}

void CKqButton::SetBkImage(const CSkinImage* image) {
    if (image)
        m_bkImage = *image;
    else
        m_bkImage.reset();
}

void CKqButton::EnabledToolTip(const char16_t* text) {
    m_strToolTip = text ? text : u"";
}

void CKqButton::Down(bool down) {
    if (m_bDown == down) return;
    m_bDown = down;
    if (m_hWnd) Invalidate(FALSE);
}

void CKqButton::SetHot(bool hot) {
    // Moves keep arriving while the mouse is over the button; only the first gets past this test,
    // so tracking starts and the frame repaints once per visit.
    if (m_bHot == hot) return;
    m_bHot = hot;
    if (hot) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        // Windows posts WM_MOUSELEAVE only when asked, and a request serves once, so each new
        // hover asks again. Without it the button would stay hot.
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        ::_TrackMouseEvent(&track);
    }
    Invalidate(FALSE);
}

void CKqButton::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_bDown ? kDownFaceColor : m_crBack);
    // The background picture covers the face; the button's own image lies over it.
    if (m_bkImage) m_bkImage->Draw(dc.GetSafeHdc(), rc);
    if (m_image) m_image->Draw(dc.GetSafeHdc(), rc);
    PaintCaption(dc, rc);
    CPen pen(PS_SOLID, 1, m_bHot ? kHotFrameColor : kFrameColor);
    HGDIOBJ old = dc.SelectObject(&pen);
    dc.MoveTo(rc.left, rc.top);
    dc.LineTo(rc.right - 1, rc.top);
    dc.LineTo(rc.right - 1, rc.bottom - 1);
    dc.LineTo(rc.left, rc.bottom - 1);
    dc.LineTo(rc.left, rc.top);
    // The old pen goes back before the CPen is destroyed, since a pen should not be deleted while
    // selected into a device context.
    dc.SelectObject(old);
}

// The caption, centred in the window's font over the face and image.
void CKqButton::PaintCaption(CDC& dc, RECT rc) {
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty()) return;
    HGDIOBJ oldFont = nullptr;
    // WM_GETFONT gives null when no font was set; the context then keeps its own font and there is
    // nothing to restore.
    if (HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)))
        oldFont = dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    ::DrawTextW(dc.GetSafeHdc(), caption.GetString(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont) dc.SelectObject(oldFont);
}

BOOL CKqButton::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        Paint();
        *result = 0;
        return TRUE;
    }
    if (msg == WM_MOUSEMOVE || msg == WM_MOUSELEAVE) {
        SetHot(msg == WM_MOUSEMOVE);
        *result = 0;
        return TRUE;
    }
    if (msg == WM_SETCURSOR && m_hCursor) {
        ::SetCursor(m_hCursor);
        *result = TRUE;
        return TRUE;
    }
    // With SetEnabledButton(false), or without a parent, the release falls through to CWnd and no
    // click is sent.
    if (msg == WM_LBUTTONUP && m_bEnabledButton && GetParent()) {
        // A click reaches the parent as the button's BN_CLICKED (0).
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)),
                       reinterpret_cast<LPARAM>(m_hWnd));
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
