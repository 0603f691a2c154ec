// The browser's document, headless: libxml2's HTML parser builds the tree, so
// that what a page script inserts becomes nodes whose child counts, removal,
// lookup by name or id, and outer and inner HTML and text behave as a
// browser's would. Parsing never loads a DTD, expands external entities or
// touches the network.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

struct _xmlDoc;
struct _xmlNode;

namespace plat {

// An element of one document; valid while the element stays in it.
using HtmlElement = _xmlNode*;

class PLAT_API HtmlDocument {
public:
    HtmlDocument();
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // Parses a whole page; false when nothing could be parsed.
    bool Load(std::u16string_view html);
    bool IsLoaded() const { return m_doc != nullptr; }

    HtmlElement Body() const;
    HtmlElement GetElementById(std::u16string_view id) const;
    // Elements whose name or id is name, in document order, as the browser's
    // getElementsByName returns them.
    std::vector<HtmlElement> GetElementsByName(std::u16string_view name) const;

    // Element children only, as the browser's children collection counts.
    std::size_t ChildCount(HtmlElement e) const;
    bool RemoveFirstChild(HtmlElement e);
    void RemoveAllChildren(HtmlElement e);
    // where: "beforeBegin", "afterBegin", "beforeEnd" or "afterEnd" (any case).
    bool InsertAdjacentHtml(HtmlElement e, std::u16string_view where, std::u16string_view html);
    bool SetInnerHtml(HtmlElement e, std::u16string_view html);
    // Replaces the element; e is gone afterwards.
    bool SetOuterHtml(HtmlElement e, std::u16string_view html);

    std::u16string InnerHtml(HtmlElement e) const;
    std::u16string OuterHtml(HtmlElement e) const;
    // The text of the element and its descendants.
    std::u16string OuterText(HtmlElement e) const;

    std::u16string GetAttribute(HtmlElement e, std::u16string_view name) const;
    void SetAttribute(HtmlElement e, std::u16string_view name, std::u16string_view value);
    std::u16string TagName(HtmlElement e) const;
    // One property of the element's inline style ("background-image" ...).
    void SetStyleProperty(HtmlElement e, std::u16string_view name, std::u16string_view value);
    std::u16string GetStyleProperty(HtmlElement e, std::u16string_view name) const;

    // Elements under e (e excluded) whose tag is one of tags, any case.
    std::size_t CountDescendants(HtmlElement e, std::initializer_list<const char*> tags) const;

    // Number of div and br elements in the document, kept as it changes;
    // the browser view's layout counts lines with it.
    std::size_t BlockLineCount() const { return m_blockLines; }

    // The texts of every <script> element, in document order.
    std::vector<std::u16string> ScriptTexts() const;
    // The texts of the innermost blocks (div, p, li, headings) of the body,
    // in document order: the lines a person reads in the page.
    std::vector<std::u16string> BlockTexts() const;

    // The whole document as bytes of the page's code page (GB2312 pages stay
    // GB2312); characters the code page lacks become character references.
    std::string Serialize(const char* encoding = "GB2312") const;

private:
    void Unlinked(_xmlNode* n);
    void Linked(_xmlNode* n);

    _xmlDoc* m_doc = nullptr;
    std::size_t m_blockLines = 0;
};

}  // namespace plat
