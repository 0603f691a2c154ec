// The bottom controls placed by the build's layout rule, where it has one.
#include <algorithm>

#include "ondise/ChatDialog.h"
#include "ondise/VariantProfile.h"

namespace {

// Skips a control without a window and raises a negative size to zero: left 50 and right 30 give a
// width of 0, not -20.
void PlaceRect(CWnd* wnd, const CRect& rc) {
    if (!wnd || !wnd->GetSafeHwnd()) return;
    ::MoveWindow(wnd->GetSafeHwnd(), rc.left, rc.top, std::max(rc.Width(), 0),
                 std::max(rc.Height(), 0), TRUE);
}

}  // namespace

// False means that the build has no rule and that nothing was moved.
bool CChatDialog::LayoutBottomByRule() {
    const ondise::IChatLayoutRule* rule = ondise::Profile().pLayout;
    if (!rule) return false;
    CRect client;
    GetClientRect(&client);
    const ondise::BOTTOM_PLACES places = rule->PlaceBottom(client);
    // The cast gives both branches the common type CWnd*, which the conditional operator needs.
    PlaceRect(ondise::Profile().bWhisperToggle ? static_cast<CWnd*>(&m_btnWhisper) : &m_chkWhisper,
              places.whisper);
    PlaceRect(&m_TargetCombo, places.combo);
    for (const auto& [id, rc] : places.tools) {
        CKqButton* button = Button(id);
        PlaceRect(button, rc);
        // Shows the button again in case an earlier pass had it in the hidden list.
        if (button && button->GetSafeHwnd()) button->ShowWindow(SW_SHOW);
    }
    for (UINT id : places.hidden) {
        HWND hwnd = GetDlgItemHwnd(static_cast<int>(id));
        if (hwnd) ::ShowWindow(hwnd, SW_HIDE);
    }
    PlaceRect(&m_InputEdit, places.input);
    PlaceRect(&m_btnSend, places.send);
    PlaceRect(&m_TabCtrl, places.tabStrip);
    return true;
}

namespace ondise {

namespace {
constexpr int kMinLowerHeight = 60;
constexpr int kLargePaneArea = 210;
constexpr int kUpperReserve = 150;
}  // namespace

// Keeps the height between 60 and the area less 150. In an area of 400, a height of 300 becomes
// 250. The upper limit applies only above 210, which is 60 + 150, so it cannot fall below the
// minimum: an area of 211 allows 61. In an area of 200, a height of 180 stays.
int ClampLowerPaneHeight(int height, int areaHeight) {
    if (height < kMinLowerHeight) return kMinLowerHeight;
    if (areaHeight > kLargePaneArea && height > areaHeight - kUpperReserve)
        return areaHeight - kUpperReserve;
    return height;
}

}  // namespace ondise
