// The control library's skinned check box: a click toggles it and tells the
// parent (BN_CLICKED).
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/Wnd.h"

class HOST_API CKqCheckbox : public CWnd {
public:
    void SetCheck(int check);
    int GetCheck() const { return m_nCheck; }

    // The colour behind the box and its caption; owners write it directly.
    COLORREF m_crBackColor = 0xFFFFFF;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Paint();
    int m_nCheck = 0;
};
