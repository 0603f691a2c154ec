// The control library's skinned dialog base: no system frame (its
// non-client area is empty) and a repaint of the whole dialog on request.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/Dialog.h"

class HOST_API CQZBaseDialog : public CDialog {
public:
    explicit CQZBaseDialog(UINT templateId = 0, CWnd* parent = nullptr);

    // Repaints the dialog and its controls at once.
    void ResetPaint();
    int ResetPaintCount() const { return m_nResetPaints; }

protected:
    // The client area covers the whole window: 0, nothing left for a frame.
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);

private:
    int m_nResetPaints = 0;
};
