// The control library's XML document, over libxml2. What it reads comes from
// the network: it refuses documents above kMaxXmlBytes, never loads a DTD,
// never expands entities and never goes to the network.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

struct _xmlDoc;
struct _xmlNode;

// A node of the loaded document; valid while its document stays loaded.
using XML_NODE = _xmlNode*;

class HOST_API CXMLControl {
public:
    static constexpr std::size_t kMaxXmlBytes = 64 * 1024;

    CXMLControl();
    ~CXMLControl();
    CXMLControl(const CXMLControl&) = delete;
    CXMLControl& operator=(const CXMLControl&) = delete;

    // Replaces the document; false (and no document) when the text is too
    // long, not well formed, or declares a DTD.
    bool LoadXml(const std::u16string& text);
    bool IsLoaded() const { return m_doc != nullptr; }
    // The nodes an XPath expression selects, in document order; empty when
    // nothing is loaded or the expression is bad.
    std::vector<XML_NODE> FindNode(const std::u16string& xpath) const;
    // The first element child of node with the name, or null.
    XML_NODE SelectChild(XML_NODE node, const std::u16string& name) const;
    // The text content of the node (empty for null).
    std::u16string GetNodeName(XML_NODE node) const;

private:
    void Free();
    _xmlDoc* m_doc = nullptr;
};
