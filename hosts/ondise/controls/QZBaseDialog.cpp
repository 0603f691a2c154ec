/*
 * Keeps one shared table of border colours by skin number, each access under its lock, and gives a
 * dialog its own copy at set-up. A skin must therefore be configured before the dialog that names
 * it is initialised.
 */
#include "hosts/ondise/controls/QZBaseDialog.h"

#include <map>
#include <mutex>

namespace {

// The library's default skin: a blue frame fading inwards.
constexpr CQZBaseDialog::BorderColors kDefaultBorders = {0xFFC779, 0xFFE4BE, 0xFFF9F1};

struct SKIN_TABLE {
    std::mutex lock;
    std::map<int, CQZBaseDialog::BorderColors> borders;
};

SKIN_TABLE& Skins() {
    // Built on the first call, so skins can be set even while other statics are still being
    // constructed.
    static SKIN_TABLE table;
    return table;
}

}  // namespace

CQZBaseDialog::CQZBaseDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_crBorders(kDefaultBorders) {}

void CQZBaseDialog::SetSkinBorderColors(int skin, const BorderColors& colors) {
    SKIN_TABLE& table = Skins();
    const std::lock_guard<std::mutex> guard(table.lock);
    table.borders[skin] = colors;
}

CQZBaseDialog::BorderColors CQZBaseDialog::SkinBorderColors(int skin) {
    SKIN_TABLE& table = Skins();
    const std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.borders.find(skin);
    return it == table.borders.end() ? kDefaultBorders : it->second;
}

void CQZBaseDialog::ResetSkins() {
    SKIN_TABLE& table = Skins();
    const std::lock_guard<std::mutex> guard(table.lock);
    table.borders.clear();
}

BOOL CQZBaseDialog::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    // A copy taken now: changing the table later doesn't recolour a dialog already set up.
    if (m_nInitSkin != kNoSkin) m_crBorders = SkinBorderColors(m_nInitSkin);
    return result;
}

void CQZBaseDialog::ResetPaint() {
    // Counted even when there is no window to repaint.
    ++m_nResetPaints;
    if (!m_hWnd) return;
    Invalidate(TRUE);
    // Has WM_PAINT handled now instead of when the message queue runs empty.
    UpdateWindow();
}

LRESULT CQZBaseDialog::OnNcCalcSize(WPARAM, LPARAM) {
    return 0;
}
