// The base window of the widget library. Windows form a tree under a
// desktop; a parent owns the children added to it and destroys them with
// itself. Mouse handlers return 0 when the window consumed the event and -1
// to let it through to the game scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/tavrin/plexar/ResObject.h"
#include "hosts/tavrin/plexar/WPixel.h"
#include "hosts/tavrin/plexar/XCanvas.h"
#include "hosts/tavrin/plexar/XImage.h"

class XDesktop;

struct XPoint {
    int x = 0;
    int y = 0;
};

// What a window's tooltip shows while it is set.
struct XToolTip {
    IBitmap picture = nullptr;
    std::string text;
    WPixel textColor;
    WPixel backColor;
    int flags = 0;
    XPoint at;
};

constexpr int kMouseHandled = 0;
constexpr int kMousePassThrough = -1;

class XWindow {
public:
    XWindow() = default;
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;
    virtual ~XWindow();

    virtual void Release();
    virtual bool IsTransparent();
    virtual void SetVisible(int visible);
    virtual void SetEnabled(int enabled);
    // Takes ownership of child; a child already held is not added twice.
    virtual void AddWindow(XWindow* child);
    // Gives the child back to the caller without destroying it.
    virtual void RemoveWindow(XWindow* child);
    // Direct children only.
    virtual XWindow* FindWindowByID(int id);
    virtual XWindow* FindWindowA(const char* text);
    virtual void SetWindowPos(int x, int y);
    // In desktop coordinates.
    virtual XRect GetWindowRect();
    virtual XRect GetClientRect();
    virtual void MoveWindow(int x, int y, int width, int height);
    virtual int GetWidth();
    virtual int GetHeight();
    virtual void InvalidRect();
    virtual void SetWindowTextA(const char* text);
    virtual const char* GetWindowTextA();
    virtual void ToolTipSetInfo(IBitmap picture, const char* text, WPixel textColor,
                                WPixel backColor, int flags);
    virtual void ToolTipMoveTo(int x, int y);
    virtual void OtherToolTipSetInfo(IBitmap picture, const char* text, WPixel textColor,
                                     WPixel backColor, int flags);
    virtual void OtherToolTipMoveTo(int x, int y);
    virtual void SetID(int id);
    virtual int GetID();
    virtual XWindow* GetParent();
    // Only records the parent; AddWindow on the parent makes the link.
    virtual void SetParent(XWindow* parent);
    virtual int GetWindowType();
    // The deepest visible child under a point in desktop coordinates.
    virtual XWindow* GetChildWindowFromPoint(int x, int y);
    virtual void SetResObject(IResObject* res);
    virtual IResObject* GetResObject();
    virtual void LoadAllImage();
    virtual void ReleaseAllImage();
    virtual int OnMouseDown(int button, int flags, XPoint pt);
    virtual int OnMouseUp(int button, int flags, XPoint pt);
    virtual int OnMouseMove(int flags, XPoint pt);
    virtual int OnMouseWheel(int delta, int flags, XPoint pt);
    virtual int OnKeyDown(int key, int modifiers);
    virtual int OnKeyUp(int key, int modifiers);
    virtual int OnChar(int ch, int modifiers);
    virtual int OnAccelKey(int key, int modifiers);
    virtual void PostExitMessage();
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    virtual void OnMouseEnter();
    virtual void OnMouseExit();
    virtual void OnTextChanged();
    virtual void OnActivate(int active);
    // Erases, draws and then paints the visible children.
    virtual void OnPaint(XCanvas& canvas);
    virtual void OnDraw(XCanvas& canvas);
    virtual void OnEraseBkgnd(XCanvas& canvas);
    virtual int OnMessage(int message, std::uintptr_t word1, std::uintptr_t word2);
    virtual int DefMessage(int message, std::uintptr_t word1, std::uintptr_t word2);
    // Leaves the parent and destroys the window with its children.
    virtual void DestroyWindow();

    // Library helpers, not slots.
    bool IsVisible() const { return m_Visible; }
    bool IsEnabled() const { return m_Enabled; }
    const std::vector<XWindow*>& Children() const { return m_Children; }
    XDesktop* GetDesktop();
    void SetCapture();
    void ReleaseCapture();
    void SetMovable(int movable) { m_Movable = movable != 0; }
    bool IsMovable() const { return m_Movable; }
    const XToolTip& GetToolTip() const { return m_ToolTip; }
    const XToolTip& GetOtherToolTip() const { return m_OtherToolTip; }
    int InvalidCount() const { return m_InvalidCount; }
    // Moves a child to the end of the list, which is drawn last (on top).
    void RaiseChild(XWindow* child);

protected:
    int m_Id = 0;
    int m_X = 0;  // relative to the parent
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Visible = true;
    bool m_Enabled = true;
    bool m_Movable = false;
    std::string m_Text;
    XWindow* m_Parent = nullptr;  // the parent owns this window
    std::vector<XWindow*> m_Children;
    IResObject* m_Res = nullptr;  // kept alive by the script package
    XToolTip m_ToolTip;
    XToolTip m_OtherToolTip;
    int m_InvalidCount = 0;
};

// A plain control; the library's base for views and other controls.
class XControl : public XWindow {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::Control); }
};
