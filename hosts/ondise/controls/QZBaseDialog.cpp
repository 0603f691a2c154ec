#include "hosts/ondise/controls/QZBaseDialog.h"

CQZBaseDialog::CQZBaseDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

void CQZBaseDialog::ResetPaint() {
    ++m_nResetPaints;
    if (!m_hWnd) return;
    Invalidate(TRUE);
    UpdateWindow();
}

LRESULT CQZBaseDialog::OnNcCalcSize(WPARAM, LPARAM) {
    return 0;
}
