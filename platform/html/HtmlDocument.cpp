/*
 * Keeps an HTML page as a libxml2 tree and lets callers find, read, change and write out its
 * elements. Text crosses the border as UTF-16 and is converted to UTF-8 on the way in and back on
 * the way out. Elements are bare pointers into the tree owned by m_doc, so they die when their
 * node is removed or another page is loaded. New markup is parsed in a document of its own, copied
 * for this one and then linked in. Code that links or removes nodes must also report them through
 * Linked and Unlinked, which keep m_blockLines in step with the tree.
 */
#include "html/HtmlDocument.h"

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstring>

#include "win32/CodePage.h"

namespace plat {

namespace {

// No network, no DTD, no error output; entities are the HTML ones only.
constexpr int kParseOptions =
    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_COMPACT;

// UTF-16 to UTF-8 for the parser, which runs on every inserted line; a lone
// surrogate becomes U+FFFD as a browser would show it.
std::string Utf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string Wide(const xmlChar* s) {
    if (s == nullptr) return {};
    return Utf8ToWide(reinterpret_cast<const char*>(s));
}

// The result points into s and lives no longer than it. With a temporary, as in X(Utf8(name)), it
// holds until the end of the full expression, which covers the libxml2 call it is passed to.
const xmlChar* X(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

bool IsElement(const xmlNode* n) {
    return n != nullptr && n->type == XML_ELEMENT_NODE;
}

// Searches n, its later siblings and all their subtrees in document order, so callers pass a
// children pointer to stay inside one element.
xmlNode* FindFirst(xmlNode* n, const char* tag) {
    for (; n != nullptr; n = n->next) {
        if (IsElement(n) && xmlStrcasecmp(n->name, BAD_CAST tag) == 0) return n;
        if (xmlNode* in = FindFirst(n->children, tag)) return in;
    }
    return nullptr;
}

template <typename F>
void Walk(xmlNode* n, F&& f) {
    // The next sibling is read after f returns, so f must not unlink or free the node it is given.
    // Starting at n also covers the siblings after it.
    for (; n != nullptr; n = n->next) {
        if (IsElement(n)) f(n);
        Walk(n->children, f);
    }
}

// Pre-order walk that stops as soon as f returns true; returns that node.
template <typename F>
xmlNode* FindNode(xmlNode* n, F&& f) {
    for (; n != nullptr; n = n->next) {
        if (IsElement(n) && f(n)) return n;
        if (xmlNode* in = FindNode(n->children, f)) return in;
    }
    return nullptr;
}

// Compares an attribute's value without copying it.
bool HasAttrValue(xmlNode* n, const char* attr, const std::string& value) {
    for (xmlAttr* a = n->properties; a != nullptr; a = a->next) {
        if (xmlStrcasecmp(a->name, BAD_CAST attr) != 0) continue;
        xmlNode* text = a->children;
        // The usual value is a single text node and is compared in place. Other shapes need
        // xmlNodeGetContent, which returns an allocated string that must be freed.
        if (text != nullptr && text->next == nullptr && text->type == XML_TEXT_NODE)
            return text->content != nullptr &&
                   value == reinterpret_cast<const char*>(text->content);
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
        const bool same = v != nullptr && value == reinterpret_cast<const char*>(v);
        xmlFree(v);
        return same;
    }
    return false;
}

// Parses a fragment in a document of its own and returns copies of its nodes
// made for target. The fragment is parsed as UTF-8 whatever the page's code
// page, since it comes from wide text.
std::vector<xmlNode*> ParseFragment(xmlDoc* target, std::u16string_view html) {
    // The wrapper gives the fragment's top-level nodes a known parent, so they can be told from
    // the html and body elements around them.
    const std::string text = "<html><body><div>" + Utf8(html) + "</div></body></html>";
    xmlDoc* frag =
        htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions);
    std::vector<xmlNode*> nodes;
    if (frag == nullptr) return nodes;
    xmlNode* body = FindFirst(xmlDocGetRootElement(frag), "body");
    xmlNode* holder = body ? FindFirst(body->children, "div") : nullptr;
    // A stray end tag in the fragment closes the holder early; what follows
    // it is still part of the fragment, as a browser would keep it.
    for (xmlNode* c = body ? body->children : nullptr; c != nullptr; c = c->next) {
        if (c != holder) {
            // The copy is deep and belongs to no parent yet; the caller must link it into target
            // or free it.
            nodes.push_back(xmlDocCopyNode(c, target, 1));
            continue;
        }
        for (xmlNode* in = c->children; in != nullptr; in = in->next)
            nodes.push_back(xmlDocCopyNode(in, target, 1));
    }
    // The nodes handed back are copies, so nothing in them depends on the parsed fragment
    // document.
    xmlFreeDoc(frag);
    return nodes;
}

std::u16string DumpNode(xmlDoc* doc, xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlOutputBuffer* out = xmlOutputBufferCreateBuffer(buf, nullptr);
    htmlNodeDumpFormatOutput(out, doc, n, "UTF-8", 0);
    // Closing flushes the output into buf but does not free it, so the text is read after the
    // close and before xmlBufferFree. Without an encoder the bytes stay UTF-8, as Wide expects.
    xmlOutputBufferClose(out);
    std::u16string s = Wide(xmlBufferContent(buf));
    xmlBufferFree(buf);
    return s;
}

bool IsBlockLine(const xmlNode* n) {
    return IsElement(n) && (xmlStrcasecmp(n->name, BAD_CAST "div") == 0 ||
                            xmlStrcasecmp(n->name, BAD_CAST "br") == 0);
}

// Block lines in n and its subtree.
std::size_t BlockLinesIn(xmlNode* n) {
    // Counts div and br elements in n and below, not in its siblings: "<div>a<br>b</div>" gives 2.
    // Other node types count as zero themselves but are still descended into, which lets Load pass
    // the document node.
    std::size_t count = IsBlockLine(n) ? 1 : 0;
    for (xmlNode* c = n->children; c != nullptr; c = c->next) count += BlockLinesIn(c);
    return count;
}

std::u16string Lower(std::u16string_view s) {
    // Only A to Z are folded, which is enough for the tag positions and style names compared here.
    std::u16string out(s);
    for (auto& c : out) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return out;
}

std::u16string Trim(std::u16string_view s) {
    const auto b = s.find_first_not_of(u" \t\r\n");
    if (b == std::u16string_view::npos) return {};
    const auto e = s.find_last_not_of(u" \t\r\n");
    return std::u16string(s.substr(b, e - b + 1));
}

// The inline style as ordered (name, value) pairs.
std::vector<std::pair<std::u16string, std::u16string>> ParseStyle(std::u16string_view style) {
    std::vector<std::pair<std::u16string, std::u16string>> props;
    std::size_t start = 0;
    while (start < style.size()) {
        std::size_t end = style.find(u';', start);
        if (end == std::u16string_view::npos) end = style.size();
        const std::u16string_view decl = style.substr(start, end - start);
        // Only the first colon splits name from value, so a value may hold more of them. "Color:
        // red; ;width:5px" yields (color, red) and (width, 5px); a piece without a colon or a name
        // is dropped.
        const std::size_t colon = decl.find(u':');
        if (colon != std::u16string_view::npos) {
            std::u16string name = Lower(Trim(decl.substr(0, colon)));
            if (!name.empty()) props.emplace_back(std::move(name), Trim(decl.substr(colon + 1)));
        }
        start = end + 1;
    }
    return props;
}

}  // namespace

HtmlDocument::HtmlDocument() {
    xmlInitParser();
}

void HtmlDocument::Unlinked(xmlNode* n) {
    // Must run before the node is freed, since it walks the subtree. The count is unsigned, so the
    // subtraction is capped at its present value and stops at zero instead of wrapping.
    m_blockLines -= std::min(m_blockLines, BlockLinesIn(n));
}

void HtmlDocument::Linked(xmlNode* n) {
    // Counts the whole subtree, so it is called once for each top-level node that is added.
    m_blockLines += BlockLinesIn(n);
}

HtmlDocument::~HtmlDocument() {
    if (m_doc != nullptr) xmlFreeDoc(m_doc);
}

bool HtmlDocument::Load(std::u16string_view html) {
    // This frees the old tree, and every element pointer taken from it becomes invalid.
    if (m_doc != nullptr) xmlFreeDoc(m_doc);
    const std::string text = Utf8(html);
    m_doc =
        htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kParseOptions);
    // The count starts afresh from the new tree; later edits only adjust it, which spares a full
    // walk after each change.
    m_blockLines = m_doc ? BlockLinesIn(reinterpret_cast<xmlNode*>(m_doc)) : 0;
    return m_doc != nullptr;
}

HtmlElement HtmlDocument::Body() const {
    return m_doc ? FindFirst(xmlDocGetRootElement(m_doc), "body") : nullptr;
}

HtmlElement HtmlDocument::GetElementById(std::u16string_view id) const {
    if (m_doc == nullptr) return nullptr;
    const std::string want = Utf8(id);
    // With duplicate ids the first in document order wins. The attribute's name is matched without
    // regard to case, its value exactly.
    return FindNode(xmlDocGetRootElement(m_doc),
                    [&](xmlNode* n) { return HasAttrValue(n, "id", want); });
}

std::vector<HtmlElement> HtmlDocument::GetElementsByName(std::u16string_view name) const {
    std::vector<HtmlElement> out;
    if (m_doc == nullptr) return out;
    const std::string want = Utf8(name);
    Walk(xmlDocGetRootElement(m_doc), [&](xmlNode* n) {
        // An element matching by both name and id is listed once, in document order.
        if (HasAttrValue(n, "name", want) || HasAttrValue(n, "id", want)) out.push_back(n);
    });
    return out;
}

std::size_t HtmlDocument::ChildCount(HtmlElement e) const {
    // Only element children count; text between them does not. RemoveFirstChild lowers this number
    // by one for each successful call.
    return e ? static_cast<std::size_t>(xmlChildElementCount(e)) : 0;
}

bool HtmlDocument::RemoveFirstChild(HtmlElement e) {
    if (e == nullptr) return false;
    xmlNode* first = xmlFirstElementChild(e);
    if (first == nullptr) return false;
    // Text between elements goes with the element before which it stands.
    while (e->children != first) {
        xmlNode* t = e->children;
        xmlUnlinkNode(t);
        Unlinked(t);
        xmlFreeNode(t);
    }
    xmlUnlinkNode(first);
    Unlinked(first);
    xmlFreeNode(first);
    return true;
}

void HtmlDocument::RemoveAllChildren(HtmlElement e) {
    if (e == nullptr) return;
    while (e->children != nullptr) {
        xmlNode* c = e->children;
        // The order matters: unlink, then count the subtree, then free it. Text and comments go as
        // well as elements.
        xmlUnlinkNode(c);
        Unlinked(c);
        xmlFreeNode(c);
    }
}

bool HtmlDocument::InsertAdjacentHtml(HtmlElement e, std::u16string_view where,
                                      std::u16string_view html) {
    if (e == nullptr || m_doc == nullptr) return false;
    const std::u16string w = Lower(where);
    const bool outside = w == u"beforebegin" || w == u"afterend";
    // The position is checked before parsing, so a bad one changes nothing and leaves no copied
    // nodes without an owner.
    if (!outside && w != u"afterbegin" && w != u"beforeend") return false;
    // Nodes placed beside e need a parent to hang from.
    if (outside && e->parent == nullptr) return false;
    auto nodes = ParseFragment(m_doc, html);
    // Counting comes before linking because libxml2 may merge a text node into a neighbouring one
    // and free the node it was given.
    for (xmlNode* n : nodes) Linked(n);
    if (w == u"beforeend") {
        for (xmlNode* n : nodes) xmlAddChild(e, n);
    } else if (w == u"afterbegin") {
        // The old first child stays the fixed mark, so order is kept: A and B put before X give A
        // X, then A B X. An element without children takes them by appending.
        xmlNode* first = e->children;
        for (xmlNode* n : nodes)
            first ? (void)xmlAddPrevSibling(first, n) : (void)xmlAddChild(e, n);
    } else if (w == u"beforebegin") {
        for (xmlNode* n : nodes) xmlAddPrevSibling(e, n);
    } else {
        xmlNode* after = e;
        // Each node goes after the one before it; always inserting after e would reverse them. The
        // returned pointer is used because a merged text node no longer exists.
        for (xmlNode* n : nodes) after = xmlAddNextSibling(after, n);
    }
    return true;
}

bool HtmlDocument::SetInnerHtml(HtmlElement e, std::u16string_view html) {
    if (e == nullptr) return false;
    // The old children go first, so an empty fragment simply clears the element, and pointers to
    // its former descendants are no longer valid.
    RemoveAllChildren(e);
    return InsertAdjacentHtml(e, u"beforeEnd", html);
}

bool HtmlDocument::SetOuterHtml(HtmlElement e, std::u16string_view html) {
    if (e == nullptr || e->parent == nullptr) return false;
    // The replacement is inserted while e still marks the place, and only then is e removed. The
    // caller's e is invalid after a true return.
    InsertAdjacentHtml(e, u"beforeBegin", html);
    xmlUnlinkNode(e);
    Unlinked(e);
    xmlFreeNode(e);
    return true;
}

std::u16string HtmlDocument::InnerHtml(HtmlElement e) const {
    std::u16string out;
    if (e == nullptr) return out;
    // Writes the children one after another and leaves out the tag of e itself, which OuterHtml
    // includes.
    for (xmlNode* c = e->children; c != nullptr; c = c->next) out += DumpNode(m_doc, c);
    return out;
}

std::u16string HtmlDocument::OuterHtml(HtmlElement e) const {
    return e ? DumpNode(m_doc, e) : std::u16string{};
}

std::u16string HtmlDocument::OuterText(HtmlElement e) const {
    if (e == nullptr) return {};
    // Joins the text of the whole subtree without tags. libxml2 allocates the string, so it is
    // released with xmlFree after conversion.
    xmlChar* text = xmlNodeGetContent(e);
    std::u16string s = Wide(text);
    xmlFree(text);
    return s;
}

std::u16string HtmlDocument::GetAttribute(HtmlElement e, std::u16string_view name) const {
    if (e == nullptr) return {};
    // The lookup is case-sensitive while the HTML parser stores attribute names in lower case, so
    // name should be lower case. A missing attribute and an empty one both come back as an empty
    // string.
    xmlChar* v = xmlGetProp(e, X(Utf8(name)));
    std::u16string s = Wide(v);
    xmlFree(v);
    return s;
}

void HtmlDocument::SetAttribute(HtmlElement e, std::u16string_view name,
                                std::u16string_view value) {
    if (e == nullptr) return;
    // Replaces the attribute if it is there and adds it otherwise. The temporary strings last
    // until the call returns.
    xmlSetProp(e, X(Utf8(name)), X(Utf8(value)));
}

std::u16string HtmlDocument::TagName(HtmlElement e) const {
    return e ? Wide(e->name) : u"";
}

void HtmlDocument::SetStyleProperty(HtmlElement e, std::u16string_view name,
                                    std::u16string_view value) {
    if (e == nullptr) return;
    // The whole style text is split, changed and written back, so the other properties keep their
    // order while spacing and name case are normalised.
    auto props = ParseStyle(GetAttribute(e, u"style"));
    const std::u16string key = Lower(name);
    auto it = std::find_if(props.begin(), props.end(), [&](auto& p) { return p.first == key; });
    // An empty value removes the property; removing one that is not there changes no property.
    if (value.empty()) {
        if (it != props.end()) props.erase(it);
    } else if (it != props.end()) {
        it->second = std::u16string(value);
    } else {
        props.emplace_back(key, std::u16string(value));
    }
    std::u16string style;
    // Each pair is written as "name: value; " and the final space is cut. Clearing width from
    // "color: red; width: 5px" leaves "color: red;". When no pair is left, the attribute stays
    // with an empty value.
    for (const auto& [k, v] : props) style += k + u": " + v + u"; ";
    if (!style.empty()) style.pop_back();
    SetAttribute(e, u"style", style);
}

std::u16string HtmlDocument::GetStyleProperty(HtmlElement e, std::u16string_view name) const {
    const std::u16string key = Lower(name);
    // Names compare in lower case on both sides, and the first match is returned, the same entry
    // SetStyleProperty would change.
    for (const auto& [k, v] : ParseStyle(GetAttribute(e, u"style"))) {
        if (k == key) return v;
    }
    return {};
}

std::size_t HtmlDocument::CountDescendants(HtmlElement e,
                                           std::initializer_list<const char*> tags) const {
    if (e == nullptr) return 0;
    std::size_t n = 0;
    // Starting at the children leaves e itself out of the count.
    Walk(e->children, [&](xmlNode* node) {
        for (const char* tag : tags) {
            if (xmlStrcasecmp(node->name, BAD_CAST tag) == 0) {
                ++n;
                // An element counts once even if its tag is listed twice.
                break;
            }
        }
    });
    return n;
}

std::vector<std::u16string> HtmlDocument::ScriptTexts() const {
    std::vector<std::u16string> out;
    if (m_doc == nullptr) return out;
    Walk(xmlDocGetRootElement(m_doc), [&](xmlNode* n) {
        if (xmlStrcasecmp(n->name, BAD_CAST "script") == 0) out.push_back(OuterText(n));
    });
    return out;
}

namespace {

bool IsBlock(const xmlNode* n) {
    // This set differs from IsBlockLine, which counts div and br: here br is no block, since it
    // holds no text to list.
    static const char* const kBlocks[] = {"div", "p", "li", "h1", "h2", "h3", "h4", "h5", "h6"};
    for (const char* tag : kBlocks)
        if (xmlStrcasecmp(n->name, BAD_CAST tag) == 0) return true;
    return false;
}

bool HasBlockInside(xmlNode* n) {
    // Starts below n, so a block does not count as being inside itself.
    return FindNode(n->children, [](xmlNode* c) { return IsBlock(c); }) != nullptr;
}

}  // namespace

std::vector<std::u16string> HtmlDocument::BlockTexts() const {
    std::vector<std::u16string> out;
    HtmlElement body = Body();
    if (body == nullptr) return out;
    Walk(body->children, [&](xmlNode* n) {
        // Only innermost blocks are listed, so no text appears twice: a div around two p elements
        // gives two entries, not three.
        if (IsBlock(n) && !HasBlockInside(n)) out.push_back(OuterText(n));
    });
    return out;
}

std::string HtmlDocument::Serialize(const char* encoding) const {
    if (m_doc == nullptr) return {};
    xmlBuffer* buf = xmlBufferCreate();
    xmlCharEncodingHandler* handler = xmlFindCharEncodingHandler(encoding);
    xmlOutputBuffer* out = xmlOutputBufferCreateBuffer(buf, handler);
    htmlDocContentDumpFormatOutput(out, m_doc, encoding, 0);
    // Closing pushes the last converted bytes into buf, so the content is read only after it.
    xmlOutputBufferClose(out);
    // The length is passed explicitly because some encodings, such as UTF-16, contain zero bytes
    // that would end a C string early.
    std::string s(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                  static_cast<std::size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return s;
}

}  // namespace plat
