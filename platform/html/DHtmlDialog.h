// The base of a dialog that shows an HTML page in a browser control. The
// owner (host program or test) raises the browser's events: document
// complete, BeforeNavigate2, the context-menu request and key messages.
// Opening in a new window goes to the process launcher.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlView.h"
#include "win32/WinTypes.h"
#include "win32/Window.h"

// Navigation flags of the browser.
constexpr DWORD navOpenInNewWindow = 0x0001;
constexpr DWORD navHyperlink = 0x0040;
// Browser host flag: no three-dimensional border.
constexpr DWORD DOCHOSTUIFLAG_NO3DBORDER = 0x0004;

namespace plat {

// Pages of the process's own resources, by id. A module's own page goes to
// the dialog that shows it instead (two modules may both carry an id).
PLAT_API void RegisterHtmlResource(UINT id, std::u16string html);
PLAT_API const std::u16string* FindHtmlResource(UINT id);

// What the browser asks when files are dropped on it.
class PLAT_API IDropTarget {
public:
    virtual ~IDropTarget() = default;
    // True when the drop was taken.
    virtual bool Drop(const std::vector<std::u16string>& files) = 0;
};

class PLAT_API CDHtmlDialog : public IWindowProc {
public:
    // page: the resource as the dialog's module carries it, which outlives
    // the dialog; null looks htmlResourceId up among the process's resources.
    CDHtmlDialog(UINT dialogId, UINT htmlResourceId, const std::u16string* page = nullptr);
    virtual ~CDHtmlDialog();
    CDHtmlDialog(const CDHtmlDialog&) = delete;
    CDHtmlDialog& operator=(const CDHtmlDialog&) = delete;

    // Creates the dialog's window as a child of parent (may be null) with
    // its browser control, and loads the page resource. False when the
    // resource is missing.
    bool Create(HWND parent);
    HWND GetSafeHwnd() const { return m_hWnd; }
    HWND GetParentHwnd() const;
    HtmlView* GetBrowser() { return m_browser.get(); }
    const HtmlView* GetBrowser() const { return m_browser.get(); }
    const std::u16string& ResourceUrl() const { return m_resourceUrl; }
    // The page resource the dialog loads; null when there is none.
    const std::u16string* ResourcePage() const;
    UINT DialogId() const { return m_dialogId; }
    DWORD HostFlags() const { return m_dwHostFlags; }

    // Browser events, raised by the owner.
    void FireDocumentComplete(std::u16string_view url) { OnDocumentComplete(url); }
    // A link click: the href as the page holds it; relative addresses get
    // the "about:" prefix an embedded browser puts before them. True when
    // the navigation was cancelled.
    bool ClickLink(std::u16string_view href);
    bool FireBeforeNavigate2(std::u16string_view url, DWORD flags);
    BOOL FireKey(const MSG& msg);
    void FireContextMenu(POINT pt) { ShowContextMenu(pt); }
    // Files dropped on the browser: the dialog's drop target decides; without
    // one the browser navigates to the first file, as an embedded browser
    // does. True when something took the drop.
    bool FireDrop(const std::vector<std::u16string>& files);

    // Navigates the browser; with navOpenInNewWindow the address goes to the
    // shell's "open" through the process launcher instead.
    void Navigate(std::u16string_view url, DWORD flags);

    static std::u16string ResolveHref(std::u16string_view href);

    // The dialog window's messages go to OnWndMsg, then default handling.
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    // What WM_PAINT shows when OnWndMsg leaves it: the page's block texts.
    void PaintPage(HWND hwnd);

protected:
    virtual void OnDocumentComplete(std::u16string_view url);
    // True cancels the navigation.
    virtual bool OnBeforeNavigate2(std::u16string_view url, DWORD flags);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual void ShowContextMenu(POINT pt);
    // The drop target the browser uses; null leaves drops to the browser.
    virtual IDropTarget* GetDropTarget() { return nullptr; }
    // True when the message was handled; result is what the sender gets.
    virtual bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    DWORD m_dwHostFlags = 0;

private:
    UINT m_dialogId;
    UINT m_htmlResourceId;
    const std::u16string* m_pPage;  // the module's own resource, or null
    HWND m_hWnd = nullptr;
    std::unique_ptr<HtmlView> m_browser;
    std::u16string m_resourceUrl;
};

}  // namespace plat
