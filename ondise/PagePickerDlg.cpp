/*
 * Runs the web pane inside a picker. The first OpenPage makes its window and later calls only
 * navigate it, while pick messages leave under the kind and grid that the derived class returns.
 */
#include "ondise/PagePickerDlg.h"

#include "ondise/ItemStrings.h"

void CPagePickerDlg::OpenPage(std::u16string_view pagePath) {
    if (!m_pane.GetSafeHwnd()) m_pane.Create(ondise::kPickerPaneTemplate, this);
    m_pane.SetPageServer(PageServer());
    // No separator is put between server and path.
    m_pane.Navigate((PageServer() + CString(pagePath)).View(), 0);
}

void CPagePickerDlg::PlacePane(int x, int y, int width, int height, bool show) {
    ::MoveWindow(m_pane.GetSafeHwnd(), x, y, width, height, TRUE);
    ::ShowWindow(m_pane.GetSafeHwnd(), show ? SW_SHOW : SW_HIDE);
}

BOOL CPagePickerDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_DESTROY:
            *result = DefWindowProc(msg, wParam, lParam);
            // Default handling has already run, so the pane's window may be gone; IsWindow checks
            // that before the blank page is opened.
            if (m_pane.GetSafeHwnd() && ::IsWindow(m_pane.GetSafeHwnd())) m_pane.Navigate(u"about:blank", 0);
            return TRUE;
        case ondise::kMsgItemPicked:
            ForwardPick(KindCode(), RecentGridWindow(), wParam, lParam);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return CBaseImageDlg::OnWndMsg(msg, wParam, lParam, result);
    }
}
