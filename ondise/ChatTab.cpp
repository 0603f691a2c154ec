/*
 * Turns mouse input on the tab strip into messages for the parent window. OnWndMsg finds the tab
 * with HitTest and offers the click to the button or right-click handler; what they refuse goes on
 * to the base class. Those handlers post their message, while a selection change is sent, together
 * with the selection noted before the click.
 */
#include "ondise/ChatTab.h"

#include "hosts/ondise/controls/KqMenu.h"

namespace {
constexpr UINT kWmInitMenu = 0x0116;
}  // namespace

BOOL CChatTab::PreTranslateMessage(MSG* msg) {
    if (msg && msg->hwnd == m_hWnd) return CFkTabCtrl::PreTranslateMessage(msg);
    return FALSE;
}

int CChatTab::HitTest(int x, bool* button) const {
    // Tested before the division, which rounds towards zero: -5 / 65 is 0 and would hit the first
    // tab.
    if (x < 0) return -1;
    const int index = x / kTabWidth;
    if (index >= GetItemCount()) return -1;
    // For x = 120 the index is 1 and the offset 55; the button starts at 49, so this is on it.
    if (button) *button = x % kTabWidth >= kTabWidth - kButtonWidth;
    return index;
}

void CChatTab::PostToParent(UINT msg, WPARAM wParam, LPARAM lParam) const {
    if (!m_hWnd) return;
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, msg, wParam, lParam);
}

// The first tab's button opens the target menu; the others close their tab.
bool CChatTab::OnItemButtonClicked(int index) {
    if (index < 0) return false;
    if (index == 0)
        PostToParent(kMsgTabButton, 0, 1);
    else
        PostToParent(kMsgTabButton, static_cast<WPARAM>(index), 0);
    return true;
}

bool CChatTab::OnItemRightClicked(int index) {
    if (index < 1) return false;
    PostToParent(kMsgTabRightClick, static_cast<WPARAM>(index), 1);
    return true;
}

void CChatTab::OnStripClicked() {
    PostToParent(kMsgTabStripClick, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Sent, not posted: the parent must see both tabs before anything else moves.
void CChatTab::OnSelChange(int index) {
    if (!m_hWnd) return;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    // Lives on the stack, which is enough because SendMessageW returns only after the parent has
    // handled it.
    TAB_SEL_CHANGE change{m_nSelBeforeClick, index};
    ::SendMessageW(parent, kMsgTabSelChange, reinterpret_cast<WPARAM>(m_hWnd),
                   reinterpret_cast<LPARAM>(&change));
}

BOOL CChatTab::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The cast to short keeps the sign, so a point left of the strip stays negative.
    const int x = static_cast<short>(LOWORD(lParam));
    switch (msg) {
        case WM_LBUTTONDOWN: {
            bool onButton = false;
            const int index = HitTest(x, &onButton);
            if (onButton && OnItemButtonClicked(index)) {
                *result = 0;
                return TRUE;
            }
            // Read before the base class sees the click, so that OnSelChange can report the old
            // tab.
            m_nSelBeforeClick = GetCurSel();
            const BOOL handled = CFkTabCtrl::OnWndMsg(msg, wParam, lParam, result);
            OnStripClicked();
            return handled;
        }
        case WM_LBUTTONDBLCLK: {
            const int index = HitTest(x, nullptr);
            // Index 0 is kept out, since its button handler would open the target menu.
            if (IsDBClickClosed() && index >= 1 && OnItemButtonClicked(index)) {
                *result = 0;
                return TRUE;
            }
            break;
        }
        case WM_RBUTTONDOWN:
            if (OnItemRightClicked(HitTest(x, nullptr))) {
                *result = 0;
                return TRUE;
            }
            break;
        // The hook is off while the default handling runs; the kWmInitMenu case installs it again.
        case WM_CONTEXTMENU:
            // The strip's own context menu is not skinned.
            CKqMenuWndHook::UnInstallHook();
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        case kWmInitMenu:
            *result = DefWindowProc(msg, wParam, lParam);
            CKqMenuWndHook::InstallHook();
            return TRUE;
        default:
            break;
    }
    return CFkTabCtrl::OnWndMsg(msg, wParam, lParam, result);
}
