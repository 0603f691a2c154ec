#include "hosts/ondise/controls/KqUrlLabel.h"

#include "win32/Shell.h"

BOOL CKqUrlLabel::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_LBUTTONUP && m_bNotify) {
        ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)),
                       reinterpret_cast<LPARAM>(m_hWnd));
        *result = 0;
        return TRUE;
    }
    if (msg == WM_LBUTTONUP && !m_strUrl.empty()) {
        ::ShellExecuteW(m_hWnd, u"open", m_strUrl.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
