// An in-memory window script package: a root element whose children are
// window objects (attribute "id"), each with kind, rectangle, text and child
// objects. Tests build packages in code; the host program reads them from
// XML files (ResXml.h).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/tavrin/plexar/ResObject.h"

class ResNode : public IResElement, public IResObject {
public:
    ResNode() = default;
    ResNode(XWindowKind kind, XRect rect, std::string text = {});

    // IResElement
    IResElement* GetChild(int index) override;
    const char* GetAttribute(const char* name) override;
    int GetChildCount() override { return static_cast<int>(m_Children.size()); }
    // IResObject
    XWindowKind GetKind() override;
    XRect GetRect() override;
    const char* GetText() override { return GetAttribute("text"); }
    const char* GetProperty(const char* name) override { return GetAttribute(name); }
    IResObject* GetChildObject(int index) override;

    void SetAttribute(const std::string& name, const std::string& value);
    // Appends a child (null makes a hole) and returns it.
    ResNode* AddChild(std::unique_ptr<ResNode> child);
    ResNode* AddChild(XWindowKind kind, XRect rect, std::string text = {});

private:
    ResNode* ChildAt(int index);
    std::map<std::string, std::string> m_Attributes;
    std::vector<std::unique_ptr<ResNode>> m_Children;
};

class ResPackage : public IResPackage {
public:
    IResElement* GetRoot() override;
    IResObject* GetObject(int windowId) override;
    int GetCount() override { return m_Root.GetChildCount(); }
    void Close() override { ++m_CloseCount; }

    // Adds a window object with that id under the root.
    ResNode* AddWindow(int id, XWindowKind kind, XRect rect, std::string text = {});
    ResNode& Root() { return m_Root; }
    int CloseCount() const { return m_CloseCount; }

private:
    ResNode m_Root;
    int m_CloseCount = 0;
};
