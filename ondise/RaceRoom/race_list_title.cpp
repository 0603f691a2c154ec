#include "ondise/RaceRoom/race_list_title.h"

BOOL CRaceListTitle::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, u"RaceListTitle", u"", style, rect, parent, id);
}

BOOL CRaceListTitle::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_ERASEBKGND) {
        *result = TRUE;  // the paint covers everything
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
