/*
 * Drives the chat page in the browser control. Lines and scripts are run as script text in the
 * page, while trimming, clearing, element replacement and the background work on the document
 * directly. Input that arrives before the page has loaded waits in one queue, which
 * OnDocumentComplete empties in order of arrival. While the replay is kept, the scripts that were
 * run and the trims and clears are recorded in the same sequence, and ExportPage writes them into
 * a copy of the page.
 */
#include "ChatContentDlg.h"

#include <cstdio>
#include <cstring>

#include "ChatLineFormatter.h"
#include "ondise/VariantProfile.h"
#include "win32/CodePage.h"

namespace {

// kReplayTrim spells this id out in its own script text, so the two must change together.
constexpr char16_t kLineContainerId[] = u"OUR_MSG";
// The argument sits in single quotes, which is why EscapeScriptLiteral escapes the apostrophe and
// leaves the double quote alone.
constexpr char16_t kPushChatHead[] = u"pushchat('";
constexpr char16_t kPushChatTail[] = u"')";
constexpr char16_t kScriptLanguage[] = u"javascript";
// The answered question line: old text, then the answer.
constexpr char16_t kAnsweredHead[] =
    u"<div id = \"a\" class=\"chatroom_LoginInfo\" style=\"font:11pt\">";
constexpr char16_t kAnsweredMiddle[] = u"<font class=\"chatroom_HintInfo\">〖";
constexpr char16_t kAnsweredTail[] = u"〗</font></div>";

// The replay's stand-in for the pane's own trimming, in the page's script.
constexpr char16_t kReplayTrim[] =
    u"function __trim(n){var m=document.getElementById('OUR_MSG');"
    u"while(m.children.length>n){m.removeChild(m.children[0]);}}\n"
    u"function __clear(){var m=document.getElementById('OUR_MSG');"
    u"while(m.firstChild){m.removeChild(m.firstChild);}}\n";

// Script text with every character beyond ASCII as a \u escape, so that
// the written page loses nothing in its code page. The scripts hold such
// characters only inside their string literals.
std::u16string AsciiScript(std::u16string_view script) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string out;
    out.reserve(script.size());
    for (char16_t c : script) {
        if (c < 0x7F) {
            out += c;
            continue;
        }
        out += u"\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
    return out;
}

}  // namespace

CChatContentDlg::CChatContentDlg()
    : plat::CDHtmlDialog(IDD_CHAT_CONTENT, IDR_CHAT_PAGE, &ondise::Profile().ChatPage()) {
    m_dwHostFlags |= DOCHOSTUIFLAG_NO3DBORDER;
}

CChatContentDlg::~CChatContentDlg() = default;

// Works in a single pass over the input, so the backslashes it writes are not escaped a second
// time.
std::u16string CChatContentDlg::EscapeScriptLiteral(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size() + text.size() / 8 + 16);
    for (char16_t c : text) {
        // Three-digit octal escapes: a digit that follows can never extend them.
        switch (c) {
            case u'\\':
                out += u"\\134";
                break;
            case u'\r':
                out += u"\\015";
                break;
            case u'\n':
                out += u"\\012";
                break;
            case u'\'':
                out += u"\\047";
                break;
            case 0:
                out += u"\\000";
                break;
            case 0x2028:
                out += u"\\u2028";
                break;
            case 0x2029:
                out += u"\\u2029";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// Null stands both for a missing view and for a page without the element.
plat::HtmlElement CChatContentDlg::LineContainer() const {
    const plat::HtmlView* view = GetBrowser();
    return view ? view->Document().GetElementById(kLineContainerId) : nullptr;
}

std::size_t CChatContentDlg::LineCount() const {
    const plat::HtmlView* view = GetBrowser();
    return view ? view->Document().ChildCount(LineContainer()) : 0;
}

// Appended lines and outside scripts all pass through here, which keeps the replay in the order of
// execution. It does not check m_bLoaded; the callers do that. Without a view nothing is recorded
// either.
void CChatContentDlg::RunScript(std::u16string_view script) {
    plat::HtmlView* view = GetBrowser();
    if (view == nullptr) return;
    view->ExecScript(script, kScriptLanguage);
    if (m_bKeepReplay) m_vReplay.emplace_back(script);
}

void CChatContentDlg::AppendLine(std::u16string_view html) {
    if (!m_bLoaded) {
        // The raw HTML is queued; escaping and the pushchat call are added when the queue is
        // emptied.
        m_vPending.push_back({false, std::u16string(html)});
        return;
    }
    std::u16string script = kPushChatHead;
    script += EscapeScriptLiteral(html);
    script += kPushChatTail;
    RunScript(script);
    // Trim first, so that the scroll height is measured on the lines that remain.
    TrimLines();
    ScrollToBottom();
}

void CChatContentDlg::ExecScript(std::u16string_view script) {
    if (!m_bLoaded) {
        m_vPending.push_back({true, std::u16string(script)});
        return;
    }
    RunScript(script);
}

void CChatContentDlg::TrimLines() {
    plat::HtmlView* view = GetBrowser();
    plat::HtmlElement box = LineContainer();
    if (view == nullptr || box == nullptr) return;
    bool trimmed = false;
    // The oldest lines are at the front: with 203 children the first three go.
    while (view->Document().ChildCount(box) > kMaxLines) {
        view->Document().RemoveFirstChild(box);
        trimmed = true;
    }
    // The 200 in this text mirrors kMaxLines and must change with it. One entry is enough for
    // several removed lines, because __trim loops down to the limit itself.
    if (trimmed && m_bKeepReplay) m_vReplay.push_back(u"__trim(200)");
}

// Only lines already in the page go; input still waiting in m_vPending is untouched and appears
// after loading.
void CChatContentDlg::ClearScreen() {
    plat::HtmlView* view = GetBrowser();
    plat::HtmlElement box = LineContainer();
    if (view == nullptr || box == nullptr) return;
    view->Document().RemoveAllChildren(box);
    if (m_bKeepReplay) m_vReplay.push_back(u"__clear()");
}

void CChatContentDlg::ScrollToBottom() {
    plat::HtmlView* view = GetBrowser();
    if (!m_bAutoScroll || !m_bLoaded || view == nullptr) return;
    view->ScrollTo(0, view->ScrollHeight());
}

std::unique_ptr<char[]> CChatContentDlg::GetChatHtmlA() const {
    const plat::HtmlView* view = GetBrowser();
    plat::HtmlElement box = LineContainer();
    if (view == nullptr || box == nullptr) return nullptr;
    const std::string bytes = plat::WideToNarrow(view->Document().InnerHtml(box), CP_ACP);
    auto out = std::make_unique<char[]>(bytes.size() + 1);
    // The extra byte copies the terminating zero, so the caller gets a complete C string that it
    // owns.
    std::memcpy(out.get(), bytes.c_str(), bytes.size() + 1);
    return out;
}

// The html goes in as markup without escaping, unlike the text in ReplaceElementText.
void CChatContentDlg::ReplaceElementsHtml(std::u16string_view name, std::u16string_view html) {
    plat::HtmlView* view = GetBrowser();
    if (view == nullptr) return;
    for (plat::HtmlElement e : view->Document().GetElementsByName(name))
        view->Document().SetOuterHtml(e, html);
    ScrollToBottom();
}

void CChatContentDlg::ReplaceElementText(std::u16string_view id, std::u16string_view text) {
    plat::HtmlView* view = GetBrowser();
    if (view == nullptr) return;
    plat::HtmlElement e = view->Document().GetElementById(id);
    if (e == nullptr) return;
    // Both texts go back into the page as text, never as markup.
    const std::u16string old = CChatLineFormatter::EscapeHtmlText(view->Document().OuterText(e));
    const std::u16string now = CChatLineFormatter::EscapeHtmlText(text);
    // The old text has to be read before this call, which replaces the content it came from. A
    // second call for the same id takes the earlier answer in as old text and adds the new one
    // after it.
    view->Document().SetInnerHtml(e, kAnsweredHead + old + kAnsweredMiddle + now + kAnsweredTail);
}

void CChatContentDlg::SetBackgroundImage(std::u16string_view name) {
    // An empty name leaves this empty, and ApplyBackground then writes the empty value over the
    // previous picture.
    m_strBackground.clear();
    const std::u16string url = m_settings.strBackgroundBase + std::u16string(name);
    if (!name.empty())
        m_strBackground = ondise::Profile().bBackgroundAttribute ? url : u"url(" + url + u")";
    ApplyBackground();
}

void CChatContentDlg::ApplyBackground() {
    plat::HtmlView* view = GetBrowser();
    // A background chosen before loading is only remembered; OnDocumentComplete calls this again
    // once the page is there.
    if (!m_bLoaded || view == nullptr) return;
    plat::HtmlDocument& doc = view->Document();
    plat::HtmlElement body = doc.Body();
    if (ondise::Profile().bBackgroundAttribute) {
        doc.SetAttribute(body, u"background", m_strBackground);
        doc.SetStyleProperty(body, u"background-attachment", u"Fixed");
        return;
    }
    doc.SetStyleProperty(body, u"background-image", m_strBackground);
    doc.SetStyleProperty(body, u"background-position", u"top right");
    doc.SetStyleProperty(body, u"background-repeat", u"no-repeat");
    doc.SetStyleProperty(body, u"background-attachment", u"Fixed");
}

void CChatContentDlg::OnDocumentComplete(std::u16string_view url) {
    plat::CDHtmlDialog::OnDocumentComplete(url);
    if (url.empty()) return;
    // Must be set before the calls below: ApplyBackground and ScrollToBottom do nothing while it
    // is 0.
    m_bLoaded = 1;
    ApplyBackground();
    // What came before the page was ready is shown now, in its order.
    std::vector<PendingItem> pending;
    // The swap empties the member before any script runs, so a later completion does not show the
    // same items again.
    pending.swap(m_vPending);
    for (const auto& item : pending) {
        if (item.bScript) {
            RunScript(item.strText);
            continue;
        }
        std::u16string script = kPushChatHead;
        script += EscapeScriptLiteral(item.strText);
        script += kPushChatTail;
        RunScript(script);
    }
    // Once for the whole batch: 250 queued lines are all pushed, then the first 50 are removed.
    TrimLines();
    ScrollToBottom();
}

BOOL CChatContentDlg::PreTranslateMessage(MSG* msg) {
    // The base class does not get these keys. In a Windows dialog Enter and Escape stand for OK
    // and Cancel, and in a browser control F5 reloads the page.
    if (msg != nullptr && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_F5))
        return TRUE;
    return plat::CDHtmlDialog::PreTranslateMessage(msg);
}

void CChatContentDlg::ShowContextMenu(POINT pt) {
    plat::HtmlView* view = GetBrowser();
    if (view == nullptr) return;
    const std::vector<STRU_VIEW_MENU_ITEM> items = {
        {kMenuSelectAll, u"全选"}, {kMenuCopy, u"复制"}, {0, u""}, {kMenuClear, u"清屏"}};
    // Without a tracker the choice is 0, which matches no command, so nothing happens.
    const UINT chosen = m_menuTracker ? m_menuTracker(items, pt) : 0;
    if (chosen == kMenuSelectAll && view->QueryCommandEnabled(u"selectall"))
        view->ExecCommand(u"selectall");
    if (chosen == kMenuCopy && view->QueryCommandEnabled(u"copy")) view->ExecCommand(u"copy");
    if (chosen == kMenuClear) ClearScreen();
}

bool CChatContentDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_ERASEBKGND) {
        ScrollToBottom();
        // A nonzero result tells Windows that the background is already erased, so it is not
        // painted under the page.
        result = 1;
        return true;
    }
    return plat::CDHtmlDialog::OnWndMsg(msg, wParam, lParam, result);
}

std::string CChatContentDlg::ExportPageBytes() const {
    return plat::WideToGbk(ExportPage());
}

std::u16string CChatContentDlg::ExportPage() const {
    std::u16string page = *ResourcePage();
    std::u16string replay = u"<script type=\"text/javascript\">\n";
    replay += kReplayTrim;
    for (const auto& script : m_vReplay) {
        // A script of the page never holds a raw "</": keep the element closed.
        std::u16string safe = script;
        // Inside a string literal \/ reads as /, so the script keeps its meaning while the HTML
        // parser sees no end tag. The replaced text no longer matches, so searching on from p
        // comes to an end.
        for (std::size_t p = safe.find(u"</"); p != std::u16string::npos; p = safe.find(u"</", p))
            safe.replace(p, 2, u"<\\/");
        for (std::size_t p = safe.find(u"<!"); p != std::u16string::npos; p = safe.find(u"<!", p))
            safe.replace(p, 2, u"<\\!");
        replay += AsciiScript(safe) + u";\n";
    }
    replay += u"</script>\n";
    // The replay goes in at the end of the body, where the line container has already been parsed
    // when the scripts run. A page without that tag gets it appended.
    const std::size_t end = page.rfind(u"</body>");
    page.insert(end == std::u16string::npos ? page.size() : end, replay);
    return page;
}
