/*
 * Creates the bar as a window of the Static class but paints it here, filling the client area with
 * the line colour; other messages go to CWnd.
 */
#include "hosts/ondise/controls/SplitterControl.h"

#include "mfc/Dc.h"

BOOL CSplitterControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, u"Static", u"", style, rect, parent, id);
}

BOOL CSplitterControl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        CPaintDC dc(this);
        RECT rc;
        GetClientRect(&rc);
        dc.FillSolidRect(rc, m_crLineColor);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
