/*
 * Parses UTF-16 text into a libxml2 tree owned by the object and answers queries on it, converting
 * to UTF-8 on the way in and back on the way out. LoadXml must succeed before FindNode can return
 * anything. The nodes handed out point into the tree, so the next LoadXml, even a failing one,
 * makes them invalid.
 */
#include "hosts/ondise/controls/XMLControl.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include "win32/CodePage.h"

namespace {

std::string ToUtf8(const std::u16string& text) {
    return plat::WideToNarrow(text, CP_UTF8);
}

std::u16string FromUtf8(const xmlChar* text) {
    if (!text) return std::u16string();
    return plat::NarrowToWide(reinterpret_cast<const char*>(text), CP_UTF8);
}

// No DTD loading, no entity expansion, no network; errors stay quiet.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

}  // namespace

CXMLControl::CXMLControl() = default;

CXMLControl::~CXMLControl() {
    Free();
}

void CXMLControl::Free() {
    if (m_doc) xmlFreeDoc(m_doc);
    m_doc = nullptr;
}

bool CXMLControl::LoadXml(const std::u16string& text) {
    Free();
    const std::string utf8 = ToUtf8(text);
    // The limit counts UTF-8 bytes, not characters: 30,000 characters of three bytes each make
    // 90,000 and are refused, as 65,536 is the most. It also keeps the size within int for the
    // parser.
    if (utf8.empty() || utf8.size() > kMaxXmlBytes) return false;
    xmlDocPtr doc =
        xmlReadMemory(utf8.data(), static_cast<int>(utf8.size()), nullptr, "UTF-8", kParseOptions);
    if (!doc) return false;
    // A document type declaration may carry entities: such a document is refused whole.
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        return false;
    }
    m_doc = doc;
    return true;
}

std::vector<XML_NODE> CXMLControl::FindNode(const std::u16string& xpath) const {
    std::vector<XML_NODE> nodes;
    if (!m_doc) return nodes;
    xmlXPathContextPtr ctx = xmlXPathNewContext(m_doc);
    if (!ctx) return nodes;
    const std::string expr = ToUtf8(xpath);
    xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
    // An expression that yields a number, string or boolean gives an empty list.
    if (result && result->type == XPATH_NODESET && result->nodesetval) {
        for (int i = 0; i < result->nodesetval->nodeNr; ++i)
            nodes.push_back(result->nodesetval->nodeTab[i]);
    }
    // This frees the result and its node table but not the nodes, which belong to the document.
    if (result) xmlXPathFreeObject(result);
    xmlXPathFreeContext(ctx);
    return nodes;
}

XML_NODE CXMLControl::SelectChild(XML_NODE node, const std::u16string& name) const {
    if (!node) return nullptr;
    const std::string wanted = ToUtf8(name);
    // Looks at direct children only and skips text and comments between elements; the name must
    // match exactly, including case.
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && wanted == reinterpret_cast<const char*>(child->name))
            return child;
    }
    return nullptr;
}

// Returns the text inside the node, descendants included, not its tag name: an element holding x
// and a child holding y gives xy. libxml2 allocates the content, so it is freed once converted.
std::u16string CXMLControl::GetNodeName(XML_NODE node) const {
    if (!node) return std::u16string();
    xmlChar* content = xmlNodeGetContent(node);
    std::u16string text = FromUtf8(content);
    if (content) xmlFree(content);
    return text;
}
