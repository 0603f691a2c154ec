// The web pane of the pickers: a child dialog whose browser shows a picker
// page of the resource web server. A navigation to a pick pseudo-URL is a
// pick, sent to the picker (the pane's parent); the page never navigates
// there. Other links navigate only inside the pane and only to web
// addresses; the page has no context menu.
#pragma once

#include <string>
#include <string_view>

#include "html/DHtmlDialog.h"
#include "mfc/String.h"

class CWnd;

class CIEImageListDisp : public plat::CDHtmlDialog {
public:
    CIEImageListDisp();

    // Creates the pane as a child of the picker; FALSE when it has a window.
    BOOL Create(UINT templateId, CWnd* parent);
    // Only pages on this server may pick (scheme and host).
    void SetPageServer(const CString& server) { m_strPageServer = server; }
    const CString& PageServer() const { return m_strPageServer; }

    // A person clicks a link of the page: true when the pane navigated.
    bool FollowLink(std::u16string_view href);
    // A person clicks the page element with this id: "ButtonOK" and
    // "ButtonCancel" end the pane, a link element is followed.
    void ClickElement(std::u16string_view id);
    // IDOK or IDCANCEL once ended by the page's buttons, else 0.
    int EndResult() const { return m_nEndResult; }

protected:
    bool OnBeforeNavigate2(std::u16string_view url, DWORD flags) override;
    void ShowContextMenu(POINT pt) override;

private:
    void SendPick(const std::u16string& item);
    void EndDialog(int result);

    CString m_strPageServer;
    int m_nEndResult = 0;
};
