// Resource objects of a window script package: a tree of elements with text
// attributes. A window is described by one object: its kind, rectangle,
// text and child objects (the windows it holds).
#pragma once

#include "hosts/tavrin/plexar/XCanvas.h"

// Window kinds a resource object may name (attribute "kind").
enum class XWindowKind : int {
    Window = 0,
    MainWnd = 1,
    Button = 2,
    Edit = 3,
    CheckBox = 4,
    ScrollBar = 5,
    Chat = 6,
    Control = 7,
    ItemContainer = 8,
    Desktop = 9,
    List = 10,
};

class IResElement {
public:
    virtual ~IResElement() = default;
    // Child element, null for a hole or an index out of range.
    virtual IResElement* GetChild(int index) = 0;
    // Attribute value, null when the element lacks it.
    virtual const char* GetAttribute(const char* name) = 0;
    virtual int GetChildCount() = 0;
};

class IResObject {
public:
    virtual ~IResObject() = default;
    virtual XWindowKind GetKind() = 0;
    virtual XRect GetRect() = 0;
    virtual const char* GetText() = 0;
    virtual const char* GetProperty(const char* name) = 0;
    virtual int GetChildCount() = 0;
    // Child object, null for a hole or an index out of range.
    virtual IResObject* GetChildObject(int index) = 0;
};

class IResPackage {
public:
    virtual ~IResPackage() = default;
    virtual IResElement* GetRoot() = 0;
    // The object describing one window, null when the package has none.
    virtual IResObject* GetObject(int windowId) = 0;
    virtual int GetCount() = 0;
    virtual void Close() = 0;
};
