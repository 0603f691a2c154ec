/*
 * Carries a pick from a popup's grid to the owner window, then hides the popup. Init supplies the
 * owner and the names, and ForwardPick passes the pick on by a synchronous message. With no owner
 * window, a pick just closes the popup.
 */
#include "ondise/BaseImageDlg.h"

#include "ondise/ItemStrings.h"
#include "ondise/PopupTemplates.h"

CBaseImageDlg::CBaseImageDlg()
    : CPanelWnd(ondise::kPickerPanelTemplate, nullptr),
      m_strPageServer(CString(std::u16string(ondise::kDefaultPageServer))) {}

BOOL CBaseImageDlg::Create(UINT templateId, CWnd* parent) {
    // Has to come first, as the base creates the window from a registered template.
    ondise::RegisterPopupTemplates();
    return CPanelWnd::Create(templateId, parent);
}

void CBaseImageDlg::Init(const STRU_IMAGE_DLG_INIT& init) {
    // A null host or owner keeps the earlier one, whereas the two names are taken over on each
    // call.
    if (init.pHost) m_pHost = init.pHost;
    if (init.pOwner) m_pOwner = init.pOwner;
    SetImageFolder(init.strImageFolder);
    SetRecentIni(init.strRecentIni);
}

void CBaseImageDlg::SetImageFolder(const CString& folder) {
    if (!(folder == m_strImageFolder)) m_strImageFolder = folder;
}

void CBaseImageDlg::SetRecentIni(const CString& name) {
    if (!(name == m_strRecentIni)) m_strRecentIni = name;
}

void CBaseImageDlg::HideAfterPick() {
    ShowWindow(SW_HIDE);
    OnPickerHidden();
}

void CBaseImageDlg::ForwardPick(WPARAM kindCode, HWND recentGrid, WPARAM fromGrid, LPARAM pick) {
    const auto* record = reinterpret_cast<const STRU_ITEM_PICK*>(pick);
    if (m_pOwner && m_pOwner->GetSafeHwnd() && record) {
        STRU_ITEM_PICK forwarded = *record;
        if (recentGrid && reinterpret_cast<HWND>(fromGrid) == recentGrid)
            forwarded.source = ondise::kPickRecent;
        // SendMessage returns after the owner has handled the pick, so the local copy lives long
        // enough; the owner must not keep the pointer.
        m_pOwner->SendMessage(ondise::kMsgItemPicked, kindCode,
                              reinterpret_cast<LPARAM>(&forwarded));
    }
    HideAfterPick();
}

BOOL CBaseImageDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_ACTIVATE:
            *result = DefWindowProc(msg, wParam, lParam);
            // A click anywhere else closes the popup.
            if (LOWORD(wParam) == WA_INACTIVE) ShowWindow(SW_HIDE);
            return TRUE;
        // The default for a pick hides without forwarding.
        case ondise::kMsgItemPicked:
            HideAfterPick();
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return CDialog::OnWndMsg(msg, wParam, lParam, result);
    }
}
