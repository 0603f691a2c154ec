// The chat window's keys and its two menus: the input box's menu 5009 and
// the view menu 5056 of the view menu button.
#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/controls/KqMenu.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/ModuleHelpers.h"

namespace {

constexpr UINT kMsgKeyDown2 = WM_USER + 1101;
// GetKeyState reports a held key in the top bit of a SHORT. A key that is merely toggled gives 1,
// which this mask ignores.
constexpr SHORT kKeyHeld = static_cast<SHORT>(0x8000);

// Command numbers must not be 0, since that is what a menu closed without a choice returns.
constexpr UINT kCmdCopy = 32776;
constexpr UINT kCmdPaste = 32777;
constexpr UINT kCmdSelectAll = 32778;
constexpr UINT kCmdSplitScreen = 32789;
constexpr UINT kCmdAutoScroll = 32790;
constexpr UINT kCmdClearPrivate = 32792;
constexpr UINT kCmdClearPublic = 32793;

const char16_t kCopyText[] = u"复制";
const char16_t kPasteText[] = u"粘贴";
const char16_t kSelectAllText[] = u"全选";
const char16_t kSplitScreenText[] = u"分屏";
const char16_t kAutoScrollText[] = u"滚屏";
const char16_t kClearText[] = u"清屏";
const char16_t kClearPublicText[] = u"公聊信息";
const char16_t kClearPrivateText[] = u"私聊信息";
const char16_t kClearBoxText[] = u"包厢信息";

constexpr int kReportViewMenu = 29;

bool IsKeyDown(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN || msg == kMsgKeyDown2;
}

bool AltHeld() {
    return (::GetKeyState(VK_MENU) & kKeyHeld) != 0;
}

// A non-null handle is not enough, because the window behind it may already be destroyed.
bool HasWindow(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && ::IsWindow(wnd.GetSafeHwnd());
}

// The menus report the chosen command.
UINT TrackMenu(CKqMenu& menu, int x, int y, CWnd* owner) {
    ondise::SkinMenuWidth(menu);
    // TPM_RETURNCMD makes the call wait and return the chosen command instead of sending
    // WM_COMMAND. A dismissed menu gives 0, which both command handlers ignore in their default
    // case.
    const BOOL chosen = menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner);
    // The menu is gone after this, so callers must not use it again.
    menu.DestroyMenu();
    return static_cast<UINT>(chosen);
}

}  // namespace

// Returning TRUE ends the message here. The input box's keys come first, then the tab control and
// the shell get their chance, and only then are the leftover F5, Enter and Escape swallowed.
// Messages for the dialog itself skip straight to that last test.
BOOL CChatDialog::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    if (msg->hwnd != m_hWnd) {
        if (msg->hwnd && msg->hwnd == m_InputEdit.GetSafeHwnd()) {
            // The menu runs to its end inside this call, and the click then still continues
            // through the rest of the method.
            if (msg->message == WM_RBUTTONDOWN) {
                ShowInputMenu();
            } else if (IsKeyDown(msg->message)) {
                const WPARAM key = msg->wParam;
                // Alt+S arrives as a virtual key code, which is the capital letter whether or not
                // Shift is held.
                if (key == VK_RETURN || (key == 'S' && AltHeld())) {
                    OnBnClickedButtonSend();
                    return TRUE;
                }
                if (key == VK_ESCAPE) return TRUE;
            }
        } else if (HasWindow(m_TabCtrl) && m_TabCtrl.PreTranslateMessage(msg)) {
            return TRUE;
        } else if (m_pShell && m_pShell->PreTranslateMessage(msg)) {
            return TRUE;
        }
    }
    // Without this, Enter and Escape could reach the usual dialog handling, which turns them into
    // OK and Cancel.
    if (msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_F5 || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
        return TRUE;
    OfferToPickers(msg);
    // The result is ignored, so the contest room can watch a message but not stop it from reaching
    // the base class.
    if (m_pRaceRoom) m_pRaceRoom->PreTranslateMessage(msg);
    return CQZBaseDialog::PreTranslateMessage(msg);
}

void CChatDialog::ShowInputMenu() {
    CKqMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCmdCopy, kCopyText);
    menu.AppendMenu(MF_STRING, kCmdPaste, kPasteText);
    menu.AppendMenu(MF_STRING, kCmdSelectAll, kSelectAllText);
    POINT at{};
    ::GetCursorPos(&at);
    OnInputMenu(TrackMenu(menu, at.x, at.y, this));
    // The menu ran its own message loop, in which the input box may have been destroyed, so the
    // window is tested again.
    if (HasWindow(m_InputEdit)) {
        m_InputEdit.Invalidate();
        m_InputEdit.UpdateWindow();
    }
}

void CChatDialog::OnInputMenu(UINT command) {
    switch (command) {
        case kCmdCopy:
            m_InputEdit.SendMessage(WM_COPY);
            return;
        case kCmdPaste:
            m_InputEdit.PasteAndTrim();
            return;
        case kCmdSelectAll:
            m_InputEdit.SetSel(0, static_cast<LONG>(m_InputEdit.SendMessage(WM_GETTEXTLENGTH)));
            return;
        default:
            return;
    }
}

void CChatDialog::OnBnClickedButtonViewMenu() {
    ReportClick(kReportViewMenu, 1);
    // Tab 0 is the main view; higher numbers are private tabs.
    const bool privateTab = CurrentTab() > 0;
    CKqMenu clear;
    clear.CreatePopupMenu();
    clear.AppendMenu(MF_STRING, kCmdClearPublic, kClearPublicText);
    // Both labels share one command. OnViewMenu looks at the current tab again to decide which
    // view to clear.
    clear.AppendMenu(MF_STRING, kCmdClearPrivate, privateTab ? kClearBoxText : kClearPrivateText);
    CKqMenu menu;
    menu.CreatePopupMenu();
    // A private tab has one view: split screen shows as on and cannot change.
    UINT split = MF_STRING;
    if (IsSplitScreen() || privateTab) split |= MF_CHECKED;
    if (privateTab) split |= MF_GRAYED;
    menu.AppendMenu(split, kCmdSplitScreen, kSplitScreenText);
    menu.AppendMenu(MF_STRING | (IsAutoScroll() ? MF_CHECKED : 0), kCmdAutoScroll, kAutoScrollText);
    menu.AppendMenu(MF_POPUP, clear, kClearText);
    clear.DestroyMenu();
    POINT at{};
    if (!ondise::ChatWindow().bViewMenuAtButton) {
        ::GetCursorPos(&at);
    } else if (HasWindow(m_btnViewMenu)) {
        // Window rectangles are in screen coordinates, as the menu position must be. The menu's
        // left top corner meets the button's left bottom one.
        RECT button{};
        m_btnViewMenu.GetWindowRect(&button);
        at = POINT{button.left, button.bottom};
    }
    OnViewMenu(TrackMenu(menu, at.x, at.y, this));
}

void CChatDialog::OnViewMenu(UINT command) {
    switch (command) {
        case kCmdSplitScreen:
            // Flipped before LayoutPanes, which asks for the split state while it places the
            // panes.
            m_bSplitScreen = m_bSplitScreen ? 0 : 1;
            LayoutPanes(CurrentTab());
            NotifySplitScreen();
            return;
        case kCmdAutoScroll:
            ToggleAutoScroll();
            return;
        case kCmdClearPrivate: {
            const int tab = CurrentTab();
            const auto index = static_cast<std::size_t>(tab);
            if (tab <= 0)
                m_PrivatePane.ClearScreen();
            else if (index < m_TabPages.size() && m_TabPages[index] && m_TabPages[index]->pView)
                m_TabPages[index]->pView->ClearScreen();
            return;
        }
        case kCmdClearPublic:
            m_PublicPane.ClearScreen();
            return;
        default:
            return;
    }
}

// The new state goes to each existing view, hidden ones included, so changing tabs later needs no
// further update.
void CChatDialog::ToggleAutoScroll() {
    m_bAutoScroll = m_bAutoScroll ? 0 : 1;
    const bool on = IsAutoScroll();
    m_PublicPane.SetAutoScroll(on);
    m_PrivatePane.SetAutoScroll(on);
    for (auto& page : m_TabPages)
        if (page && page->pView) page->pView->SetAutoScroll(on);
    // The folder button's corner of the tool row shows the state.
    if (m_hWnd && HasWindow(m_btnPhoto)) {
        // The rectangle is converted because InvalidateRect takes client coordinates; only the
        // button's area is redrawn, not the whole window.
        const RECT area = WindowRectInClient(m_btnPhoto.GetSafeHwnd(), m_hWnd);
        ::InvalidateRect(m_hWnd, &area, TRUE);
    }
}
