/*
 * Keeps a window script as a tree of nodes whose kind, position, text and id are all string
 * attributes, parsed back into numbers on each read, so a node built from numbers and one filled
 * through SetAttribute behave alike. A package holds one root node and finds a window by scanning
 * the root's direct children only. Each node owns its children, so returned pointers are borrowed
 * and die with the tree.
 */
#include "hosts/tavrin/game/ResPackage.h"

#include <cstdlib>
#include <cstring>

namespace {

int IntAttr(ResNode& node, const char* name) {
    const char* v = node.GetAttribute(name);
    return v ? std::atoi(v) : 0;
}

}  // namespace

// Stores width and height, not the right and bottom edges; GetRect adds them back to x and y.
ResNode::ResNode(XWindowKind kind, XRect rect, std::string text) {
    SetAttribute("kind", std::to_string(static_cast<int>(kind)));
    SetAttribute("x", std::to_string(rect.left));
    SetAttribute("y", std::to_string(rect.top));
    SetAttribute("w", std::to_string(rect.Width()));
    SetAttribute("h", std::to_string(rect.Height()));
    if (!text.empty()) SetAttribute("text", text);
}

ResNode* ResNode::ChildAt(int index) {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

IResElement* ResNode::GetChild(int index) {
    return ChildAt(index);
}
IResObject* ResNode::GetChildObject(int index) {
    return ChildAt(index);
}

const char* ResNode::GetAttribute(const char* name) {
    if (!name) return nullptr;
    auto it = m_Attributes.find(name);
    return it == m_Attributes.end() ? nullptr : it->second.c_str();
}

// A missing or non-numeric kind reads as 0, and a number outside the enum falls back to Window, so
// the cast yields no value past List.
XWindowKind ResNode::GetKind() {
    int kind = IntAttr(*this, "kind");
    if (kind < 0 || kind > static_cast<int>(XWindowKind::List)) return XWindowKind::Window;
    return static_cast<XWindowKind>(kind);
}

XRect ResNode::GetRect() {
    int x = IntAttr(*this, "x");
    int y = IntAttr(*this, "y");
    return {x, y, x + IntAttr(*this, "w"), y + IntAttr(*this, "h")};
}

void ResNode::SetAttribute(const std::string& name, const std::string& value) {
    m_Attributes[name] = value;
}

ResNode* ResNode::AddChild(std::unique_ptr<ResNode> child) {
    m_Children.push_back(std::move(child));
    return m_Children.back().get();
}

ResNode* ResNode::AddChild(XWindowKind kind, XRect rect, std::string text) {
    return AddChild(std::make_unique<ResNode>(kind, rect, std::move(text)));
}

IResElement* ResPackage::GetRoot() {
    return m_Root.GetChildCount() ? &m_Root : nullptr;
}

IResObject* ResPackage::GetObject(int windowId) {
    for (int i = 0; i < m_Root.GetChildCount(); ++i) {
        // Holes are null children and are skipped. With duplicate ids the first window wins.
        IResElement* child = m_Root.GetChild(i);
        const char* id = child ? child->GetAttribute("id") : nullptr;
        if (id && std::atoi(id) == windowId) return static_cast<ResNode*>(child);
    }
    return nullptr;
}

ResNode* ResPackage::AddWindow(int id, XWindowKind kind, XRect rect, std::string text) {
    ResNode* node = m_Root.AddChild(kind, rect, std::move(text));
    node->SetAttribute("id", std::to_string(id));
    return node;
}
