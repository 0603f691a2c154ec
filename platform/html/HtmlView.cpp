/*
 * Keeps one page and runs calls against it without a script engine: loading scans the page's
 * script texts for functions of one fixed shape, and a later script call is parsed, matched by
 * name to a learned function and carried out as an insertion into the document. Navigate has to
 * succeed before scripts can run. The scroll range follows the document's block line count, and
 * copying takes the text that selecting all stored earlier.
 */
#include "html/HtmlView.h"

#include <algorithm>
#include <regex>

#include "html/ScriptCall.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"

namespace plat {

namespace {

std::u16string Lower(std::u16string_view s) {
    std::u16string out(s);
    for (auto& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}

}  // namespace

// Address, scroll position, selection and functions are reset before parsing, so a failed load
// still drops them. The script error log and run count carry over from page to page.
bool HtmlView::Navigate(std::u16string_view url, std::u16string_view html) {
    m_url = std::u16string(url);
    m_scrollTop = 0;
    m_selection.clear();
    m_functions.clear();
    if (!m_document.Load(html)) return false;
    LearnFunctions();
    return true;
}

void HtmlView::LearnFunctions() {
    // function name(arg) { <target>.insertAdjacentHTML("where", arg); }
    // where <target> is document.getElementById("id"), document.all.id or id.
    static const std::regex kFunction(
        R"(function\s+([A-Za-z_$][\w$]*)\s*\(\s*([A-Za-z_$][\w$]*)\s*\)\s*\{\s*)"
        R"((?:document\.getElementById\(\s*["']([\w-]+)["']\s*\)|(?:document\.all\.)?([A-Za-z_][\w]*)))"
        R"(\.insertAdjacentHTML\(\s*["'](\w+)["']\s*,\s*\2\s*\)\s*;?\s*\})");
    for (const auto& script : m_document.ScriptTexts()) {
        const std::string text = WideToUtf8(script);
        for (std::sregex_iterator it(text.begin(), text.end(), kFunction), end; it != end; ++it) {
            const auto& m = *it;
            PageFunction f;
            f.name = Utf8ToWide(m[1].str());
            // Group 3 holds an id passed to getElementById, group 4 one written bare or after
            // document.all; exactly one of the two takes part in a match.
            f.targetId = Utf8ToWide(m[3].matched ? m[3].str() : m[4].str());
            f.where = Utf8ToWide(m[5].str());
            m_functions.push_back(std::move(f));
        }
    }
}

bool HtmlView::DefinesFunction(std::u16string_view name) const {
    return std::any_of(m_functions.begin(), m_functions.end(),
                       [&](const PageFunction& f) { return f.name == name; });
}

bool HtmlView::ExecScript(std::u16string_view script, std::u16string_view language) {
    auto fail = [&](std::u16string why) {
        m_scriptErrors.push_back(why + u": " + std::u16string(script.substr(0, 200)));
        return false;
    };
    const std::u16string lang = Lower(language);
    if (lang != u"javascript" && lang != u"jscript") return fail(u"unknown language");
    if (!m_document.IsLoaded()) return fail(u"no document");
    const auto call = ParseScriptCall(script);
    if (!call) return fail(u"syntax error");
    auto f = std::find_if(m_functions.begin(), m_functions.end(),
                          [&](const PageFunction& pf) { return pf.name == call->function; });
    if (f == m_functions.end()) return fail(u"undefined function");
    if (call->args.size() != 1) return fail(u"wrong arguments");
    HtmlElement target = m_document.GetElementById(f->targetId);
    if (target == nullptr) return fail(u"no element " + f->targetId);
    if (!m_document.InsertAdjacentHtml(target, f->where, call->args[0]))
        return fail(u"insert failed");
    // Counts completed insertions only, as each failure has returned through fail.
    ++m_scriptsRun;
    return true;
}

LONG HtmlView::ScrollHeight() const {
    return 2 * kPageMarginPx + kLineHeightPx * static_cast<LONG>(m_document.BlockLineCount());
}

void HtmlView::ScrollTo(LONG /*x*/, LONG y) {
    // The floor of 0 keeps the clamp's bounds in order when the page is shorter than the window:
    // 10 block lines give 2 * 4 + 18 * 10 = 188, and 188 - 300 would be negative.
    const LONG maxTop = std::max<LONG>(0, ScrollHeight() - m_clientHeight);
    m_scrollTop = std::clamp<LONG>(y, 0, maxTop);
}

bool HtmlView::QueryCommandEnabled(std::u16string_view command) const {
    const std::u16string c = Lower(command);
    if (c == u"selectall") return m_document.IsLoaded();
    if (c == u"copy") return !m_selection.empty();
    return false;
}

bool HtmlView::ExecCommand(std::u16string_view command) {
    if (!QueryCommandEnabled(command)) return false;
    const std::u16string c = Lower(command);
    if (c == u"selectall") {
        m_selection = m_document.OuterText(m_document.Body());
        return true;
    }
    // Only copy gets here: the enabled check has turned away unknown commands and an empty
    // selection.
    SetClipboardText(m_selection);
    return true;
}

}  // namespace plat
