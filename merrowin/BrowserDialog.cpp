#include "merrowin/BrowserDialog.h"

CBrowserDialog::CBrowserDialog() = default;

void CBrowserDialog::SetUpLoad() {
    m_upLoad = true;
}

// Layout and drawing belong to the host's own dialog.
void CBrowserDialog::RectifyControl(int, int) {}
void CBrowserDialog::DrawView(CDC*) {}
