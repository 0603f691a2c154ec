/*
 * Hosts the picker's web page and filters its navigation. A click on a link passes through
 * FollowLink to OnBeforeNavigate2, which either turns the address into a pick for the parent
 * window, refuses it, or lets the pane load it. The page's two buttons skip that path and end the
 * pane by hiding it.
 */
#include "ondise/IEImageListDisp.h"

#include "mfc/Dialog.h"
#include "mfc/Wnd.h"
#include "ondise/ItemList.h"
#include "ondise/ItemName.h"
#include "ondise/ItemStrings.h"
#include "ondise/PickUrl.h"
#include "ondise/PopupTemplates.h"

namespace {
constexpr char16_t kButtonOk[] = u"ButtonOK";
constexpr char16_t kButtonCancel[] = u"ButtonCancel";
}  // namespace

CIEImageListDisp::CIEImageListDisp()
    : plat::CDHtmlDialog(ondise::kPickerPaneTemplate, ondise::kPickerPaneTemplate),
      m_strPageServer(CString(std::u16string(ondise::kDefaultPageServer))) {}

BOOL CIEImageListDisp::Create(UINT, CWnd* parent) {
    // A live pane is kept as it is. The template id is ignored, because the constructor has
    // already fixed the template.
    if (GetSafeHwnd() && ::IsWindow(GetSafeHwnd())) return FALSE;
    ondise::RegisterPopupTemplates();
    return plat::CDHtmlDialog::Create(parent ? parent->GetSafeHwnd() : nullptr) ? TRUE : FALSE;
}

void CIEImageListDisp::SendPick(const std::u16string& item) {
    HWND picker = GetParentHwnd();
    if (!picker) return;
    // The record can live on the stack, since SendMessageW returns only after the picker has
    // handled it.
    STRU_ITEM_PICK pick;
    pick.file = CString(item);
    pick.source = ondise::kPickPage;
    ::SendMessageW(picker, ondise::kMsgItemPicked, 0, reinterpret_cast<LPARAM>(&pick));
}

// Returning true cancels the navigation.
bool CIEImageListDisp::OnBeforeNavigate2(std::u16string_view url, DWORD flags) {
    if (std::optional<std::u16string> item = ondise::PickItemOfUrl(url)) {
        // Only the server's own pages pick, and only names that are plain
        // file names; the pseudo-URL is never shown either way.
        const plat::HtmlView* browser = GetBrowser();
        // Checks the page now showing, not the address being navigated to.
        if (browser && ondise::IsPageOfServer(browser->Url(), m_strPageServer.View()) &&
            ondise::IsPlainFileName(*item))
            SendPick(*item);
        return true;
    }
    if (flags & navOpenInNewWindow) return true;
    return !ondise::IsPaneAddress(url);
}

bool CIEImageListDisp::FollowLink(std::u16string_view href) {
    const std::u16string url = ResolveHref(href);
    if (FireBeforeNavigate2(url, navHyperlink)) return false;
    Navigate(url, 0);
    return true;
}

void CIEImageListDisp::ClickElement(std::u16string_view id) {
    // The buttons are matched by id before the browser is needed, so they work without a loaded
    // page.
    if (id == kButtonOk) return EndDialog(IDOK);
    if (id == kButtonCancel) return EndDialog(IDCANCEL);
    plat::HtmlView* browser = GetBrowser();
    if (!browser) return;
    plat::HtmlDocument& doc = browser->Document();
    const auto element = doc.GetElementById(id);
    if (!element) return;
    const std::u16string href = doc.GetAttribute(element, u"href");
    if (!href.empty()) FollowLink(href);
}

// Only hides the window; the result remains readable through EndResult.
void CIEImageListDisp::EndDialog(int result) {
    m_nEndResult = result;
    if (GetSafeHwnd()) ::ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CIEImageListDisp::ShowContextMenu(POINT) {}
