// The embedded browser control, headless: one document, the functions its
// scripts define, the script entry, scrolling with fixed metrics and the
// document commands the modules run (select all, copy).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlDocument.h"
#include "win32/WinTypes.h"

namespace plat {

class PLAT_API HtmlView {
public:
    // Fixed layout metrics: every block line (div or br) is one line high.
    static constexpr LONG kLineHeightPx = 18;
    static constexpr LONG kPageMarginPx = 4;
    static constexpr LONG kDefaultClientHeightPx = 300;

    // Loads a page as navigating to url would; learns the functions of its
    // scripts. Document complete is raised separately, by the owner.
    bool Navigate(std::u16string_view url, std::u16string_view html);
    const std::u16string& Url() const { return m_url; }
    HtmlDocument& Document() { return m_document; }
    const HtmlDocument& Document() const { return m_document; }

    // Runs one call of a page function with string arguments. Only
    // "javascript" (or "jscript") is understood; false on a script error,
    // which is also logged.
    bool ExecScript(std::u16string_view script, std::u16string_view language);
    const std::vector<std::u16string>& ScriptErrors() const { return m_scriptErrors; }
    std::size_t ScriptsRun() const { return m_scriptsRun; }
    bool DefinesFunction(std::u16string_view name) const;

    LONG ScrollHeight() const;
    LONG ScrollTop() const { return m_scrollTop; }
    void ScrollTo(LONG x, LONG y);
    void SetClientHeight(LONG px) { m_clientHeight = px; }

    // "selectall" and "copy"; copy puts the selected text on the clipboard.
    bool QueryCommandEnabled(std::u16string_view command) const;
    bool ExecCommand(std::u16string_view command);
    const std::u16string& SelectedText() const { return m_selection; }

private:
    // A page function of the one form the pages use: it inserts its argument
    // into an element at a position (insertAdjacentHTML).
    struct PageFunction {
        std::u16string name;
        std::u16string targetId;
        std::u16string where;
    };
    void LearnFunctions();

    HtmlDocument m_document;
    std::u16string m_url;
    std::vector<PageFunction> m_functions;
    std::vector<std::u16string> m_scriptErrors;
    std::size_t m_scriptsRun = 0;
    LONG m_scrollTop = 0;
    LONG m_clientHeight = kDefaultClientHeightPx;
    std::u16string m_selection;
};

}  // namespace plat
