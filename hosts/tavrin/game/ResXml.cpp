/*
 * Reads an XML document through libxml and copies it into a tree of nodes, converting every name
 * and value from UTF-8 to GBK. ReadNode recurses through the elements, and the finished package
 * keeps no pointer into the document, which is freed before returning.
 */
#include "hosts/tavrin/game/ResXml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

#include "platform/win32/CodePage.h"

namespace {

std::string Gbk(const xmlChar* utf8) {
    std::string s = reinterpret_cast<const char*>(utf8);
    return plat::gbk(std::u8string_view(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

std::unique_ptr<ResNode> ReadNode(xmlNode* element) {
    // A null child still takes an index in its parent, so the siblings after a hole keep their
    // positions.
    if (std::strcmp(reinterpret_cast<const char*>(element->name), "hole") == 0) return nullptr;
    auto node = std::make_unique<ResNode>();
    for (xmlAttr* a = element->properties; a; a = a->next) {
        xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
        if (!value) continue;
        // Names are GBK too: a table may name an attribute in Chinese.
        node->SetAttribute(Gbk(a->name), Gbk(value));
        // xmlNodeGetContent returns an allocated copy that the caller must free.
        xmlFree(value);
    }
    for (xmlNode* c = element->children; c; c = c->next) {
        // Whitespace and comments between tags are nodes too; skipping them makes child indices
        // count elements alone.
        if (c->type == XML_ELEMENT_NODE) node->AddChild(ReadNode(c));
    }
    return node;
}

}  // namespace

std::unique_ptr<ResPackage> LoadResPackageXml(const std::string& realPath) {
    xmlDoc* doc = xmlReadFile(realPath.c_str(), nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return nullptr;
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || std::strcmp(reinterpret_cast<const char*>(root->name), "package") != 0) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    auto package = std::make_unique<ResPackage>();
    for (xmlNode* c = root->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) package->Root().AddChild(ReadNode(c));
    }
    xmlFreeDoc(doc);
    return package;
}
