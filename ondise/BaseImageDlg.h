// The base of the item picker popups: it keeps the host, the owner that
// receives picks, the item folder and the recent-use list name, hides itself
// when it loses activation or after a pick, and forwards picks to the owner.
#pragma once

#include "hosts/ondise/controls/PanelWnd.h"
#include "ondise/ItemList.h"

class CBaseImageDlg : public CPanelWnd {
public:
    CBaseImageDlg();

    // Stores the host and the owner when given, and the two names.
    void Init(const STRU_IMAGE_DLG_INIT& init);
    void SetImageFolder(const CString& folder);
    void SetRecentIni(const CString& name);
    // Scheme and host of the server of the picker pages; only its pages may pick.
    void SetPageServer(const CString& server) { m_strPageServer = server; }
    const CString& PageServer() const { return m_strPageServer; }

    // Creates the popup from its template (registered on first use).
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    IChannelModuleForDlg* Host() const { return m_pHost; }
    CWnd* Owner() const { return m_pOwner; }
    const CString& ImageFolder() const { return m_strImageFolder; }
    const CString& RecentIni() const { return m_strRecentIni; }

    // Each picker says what hiding means for it (a preview to stop, or
    // nothing); the chat window calls it to reset the selection after a pick.
    virtual void OnPickerHidden() = 0;
    // Fills the picker's grids from its lists; the chat window calls it after
    // Init and after each rewrite of the kind's recent-use list.
    virtual void LoadImages() {}

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // A picker's handling of a pick from one of its grids: forwards it to the
    // owner as kindCode (source 2 when it came from recentGrid), then hides.
    // The sender's record is left as it was.
    void ForwardPick(WPARAM kindCode, HWND recentGrid, WPARAM fromGrid, LPARAM pick);
    void HideAfterPick();

private:
    IChannelModuleForDlg* m_pHost = nullptr;  // the host, which outlives the module
    CWnd* m_pOwner = nullptr;                 // the chat window, which outlives its pickers
    CString m_strImageFolder;
    CString m_strRecentIni;
    CString m_strPageServer;
};
