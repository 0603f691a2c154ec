/*
 * Runs a dialog window whose content is an HTML page held by an HtmlView. Create finds the page,
 * makes the window with this object as its message handler, then builds the view and loads the
 * page into it. Browser events enter through the Fire methods and ClickLink, which pass them to
 * virtual hooks that a derived dialog overrides; the defaults here decline or do nothing. Window
 * messages go to OnWndMsg first, and an unhandled WM_PAINT draws the page's block texts as wrapped
 * lines.
 */
#include "html/DHtmlDialog.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "gdi/Gdi.h"
#include "html/WebSites.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace plat {

namespace {

std::mutex g_resourceLock;
// The map is built on first use, so a page can be registered while other static objects are still
// being set up. Callers hold g_resourceLock.
std::map<UINT, std::u16string>& Resources() {
    static std::map<UINT, std::u16string> resources;
    return resources;
}

bool HasScheme(std::u16string_view href) {
    // A scheme starts with a letter and ends at the first colon: "res:x" has one, "#top" stops at
    // once, and "a/b:c" stops at the slash.
    std::size_t i = 0;
    while (i < href.size() &&
           ((href[i] >= u'a' && href[i] <= u'z') || (href[i] >= u'A' && href[i] <= u'Z') ||
            (i > 0 && ((href[i] >= u'0' && href[i] <= u'9') || href[i] == u'+' || href[i] == u'-' ||
                       href[i] == u'.'))))
        ++i;
    return i > 0 && i < href.size() && href[i] == u':';
}

}  // namespace

void RegisterHtmlResource(UINT id, std::u16string html) {
    std::lock_guard lock(g_resourceLock);
    Resources()[id] = std::move(html);
}

const std::u16string* FindHtmlResource(UINT id) {
    std::lock_guard lock(g_resourceLock);
    // The pointer is used after the lock is released. Map entries stay in place when other ids are
    // added, but registering the same id again replaces the text behind it.
    auto it = Resources().find(id);
    return it == Resources().end() ? nullptr : &it->second;
}

CDHtmlDialog::CDHtmlDialog(UINT dialogId, UINT htmlResourceId, const std::u16string* page)
    : m_dialogId(dialogId), m_htmlResourceId(htmlResourceId), m_pPage(page) {}

CDHtmlDialog::~CDHtmlDialog() {
    if (m_hWnd == nullptr || !IsWindow(m_hWnd)) return;
    // The window must not call back into a half-destroyed object.
    SetWindowProcObject(m_hWnd, nullptr);
    DestroyWindow(m_hWnd);
}

bool CDHtmlDialog::Create(HWND parent) {
    // The page is looked up before anything is created, so a missing one leaves no window behind.
    const std::u16string* page = ResourcePage();
    if (page == nullptr) return false;
    WindowCreate wc;
    wc.className = u"#32770";
    wc.style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    // The template's own styles come along; the view is always shown.
    if (const DialogTemplate* tmpl = FindDialogTemplate(m_dialogId))
        wc.style |= tmpl->style & ~(WS_CHILD | WS_POPUP | WS_VISIBLE);
    wc.parent = parent;
    wc.id = m_dialogId;
    wc.proc = this;
    m_hWnd = CreateWindowObject(wc);
    // The window exists before its browser does, which is why Navigate and PaintPage check
    // m_browser.
    m_browser = std::make_unique<HtmlView>();
    m_resourceUrl = u"res://module/" + Utf8ToWide(std::to_string(m_htmlResourceId));
    return m_browser->Navigate(m_resourceUrl, *page);
}

const std::u16string* CDHtmlDialog::ResourcePage() const {
    return m_pPage ? m_pPage : FindHtmlResource(m_htmlResourceId);
}

HWND CDHtmlDialog::GetParentHwnd() const {
    return m_hWnd ? GetParent(m_hWnd) : nullptr;
}

std::u16string CDHtmlDialog::ResolveHref(std::u16string_view href) {
    if (HasScheme(href)) return std::u16string(href);
    // A relative "#top" becomes "about:#top".
    return u"about:" + std::u16string(href);
}

bool CDHtmlDialog::ClickLink(std::u16string_view href) {
    return FireBeforeNavigate2(ResolveHref(href), navHyperlink);
}

bool CDHtmlDialog::FireBeforeNavigate2(std::u16string_view url, DWORD flags) {
    return OnBeforeNavigate2(url, flags);
}

BOOL CDHtmlDialog::FireKey(const MSG& msg) {
    // The hook takes a changeable message, so it works on a copy and the caller's stays as it was.
    MSG copy = msg;
    return PreTranslateMessage(&copy);
}

void CDHtmlDialog::Navigate(std::u16string_view url, DWORD flags) {
    if (flags & navOpenInNewWindow) {
        Launcher().Open(u"open", std::u16string(url));
        return;
    }
    if (!m_browser) return;
    // A page that cannot be fetched is shown as an empty body, still under the requested address.
    const std::optional<std::u16string> page = FetchWebPage(url);
    m_browser->Navigate(url, page ? *page : u"<html><body></body></html>");
}

LRESULT CDHtmlDialog::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(msg, wParam, lParam, result)) return result;
    if (msg == WM_PAINT) {
        PaintPage(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

namespace {

constexpr int kPageTextHeight = 12;
constexpr int kPageLineHeight = 16;
constexpr int kPageMargin = 4;

// A block's text cut into lines that fit the width, by the fixed metrics.
void WrapInto(std::u16string_view text, int width, std::vector<std::u16string>& lines) {
    std::u16string line;
    int used = 0;
    for (char16_t c : text) {
        if (c == u'\n' || c == u'\r') c = u' ';
        const int w = TextWidth(kPageTextHeight, std::u16string_view(&c, 1));
        // A line breaks before the character that would overflow it: at width 20 with characters 7
        // wide, two fit (14) and the third (21) starts a new line. A character wider than the
        // whole width still gets a line of its own, so no empty lines are produced.
        if (used + w > width && !line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
        }
        line.push_back(c);
        used += w;
    }
    if (!line.empty()) lines.push_back(std::move(line));
}

}  // namespace

// The page as a person reads it: its block texts on white, wrapped, the
// newest at the bottom when they do not all fit, as the chat pages scroll.
void CDHtmlDialog::PaintPage(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &client, white);
    DeleteObject(white);
    std::vector<std::u16string> lines;
    if (m_browser)
        for (const std::u16string& block : m_browser->Document().BlockTexts())
            WrapInto(block, client.right - 2 * kPageMargin, lines);
    // With a client height of 100, (100 - 4) / 16 gives 6 lines; of 10 wrapped lines, drawing then
    // starts at index 4. The clamp to zero keeps a tiny window from turning into a huge unsigned
    // count.
    const std::size_t fit = static_cast<std::size_t>(
        std::max(0, static_cast<int>(client.bottom) - kPageMargin) / kPageLineHeight);
    const std::size_t first = lines.size() > fit ? lines.size() - fit : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    int y = kPageMargin;
    for (std::size_t i = first; i < lines.size(); ++i, y += kPageLineHeight)
        TextOutW(dc, kPageMargin, y, lines[i].c_str(), static_cast<int>(lines[i].size()));
    EndPaint(hwnd, &ps);
}

bool CDHtmlDialog::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void CDHtmlDialog::OnDocumentComplete(std::u16string_view) {}

bool CDHtmlDialog::OnBeforeNavigate2(std::u16string_view, DWORD) {
    return false;
}

BOOL CDHtmlDialog::PreTranslateMessage(MSG*) {
    return FALSE;
}

void CDHtmlDialog::ShowContextMenu(POINT) {}

bool CDHtmlDialog::FireDrop(const std::vector<std::u16string>& files) {
    if (files.empty()) return false;
    // A drop target's answer is final: when it refuses, the browser does not navigate either.
    if (IDropTarget* target = GetDropTarget()) return target->Drop(files);
    // The hook may cancel the navigation, and the drop still counts as taken.
    if (!FireBeforeNavigate2(files.front(), 0)) Navigate(files.front(), 0);
    return true;
}

}  // namespace plat
