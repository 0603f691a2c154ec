// Binding of dialog controls to member objects (DoDataExchange).
#pragma once

#include "mfc/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dlg, BOOL save) : m_pDlgWnd(dlg), m_bSaveAndValidate(save) {}
    CWnd* m_pDlgWnd;  // the dialog being exchanged, which outlives the call
    BOOL m_bSaveAndValidate;
};

// Lets the member object take over the control's window, once.
inline void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (!dx || !dx->m_pDlgWnd || control.GetSafeHwnd()) return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}
