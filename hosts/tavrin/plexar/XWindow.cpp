/*
 * Implements the window tree: a parent owns the windows in m_Children and deletes them with
 * itself, and m_Parent is the link back. Child order is also the stacking order, with painting
 * going from first to last and hit testing from last to first. Positions are relative to the
 * parent, and absolute ones are summed on demand. Windows reach shared state such as the mouse
 * capture by climbing to the root, which works only while that root is a desktop.
 */
#include "hosts/tavrin/plexar/XWindow.h"

#include <algorithm>
#include <cstring>

#include "hosts/tavrin/plexar/XDesktop.h"

XWindow::~XWindow() {
    // The list is taken out first and each child's parent link cut, so that a dying child does not
    // call RemoveWindow on this half-destroyed window. A child's destructor therefore cannot reach
    // the desktop through GetDesktop.
    auto children = std::move(m_Children);
    m_Children.clear();
    for (XWindow* child : children) {
        child->m_Parent = nullptr;
        delete child;
    }
    // Static, so it works for a window that has already been detached from its desktop.
    XDesktop::ForgetWindow(this);
    if (m_Parent) m_Parent->RemoveWindow(this);
}

void XWindow::Release() {
    DestroyWindow();
}

bool XWindow::IsTransparent() {
    return false;
}

void XWindow::SetVisible(int visible) {
    m_Visible = visible != 0;
    InvalidRect();
}

void XWindow::SetEnabled(int enabled) {
    m_Enabled = enabled != 0;
}

void XWindow::AddWindow(XWindow* child) {
    if (!child || child == this) return;
    if (std::find(m_Children.begin(), m_Children.end(), child) != m_Children.end()) return;
    // Leaves the old parent first; a child in two lists would be deleted twice.
    if (child->m_Parent && child->m_Parent != this) child->m_Parent->RemoveWindow(child);
    child->m_Parent = this;
    m_Children.push_back(child);
}

// Only detaches: the child is not deleted, and whoever removed it must now look after it.
void XWindow::RemoveWindow(XWindow* child) {
    auto it = std::find(m_Children.begin(), m_Children.end(), child);
    if (it == m_Children.end()) return;
    m_Children.erase(it);
    child->m_Parent = nullptr;
}

// Searches direct children only. With duplicate IDs the earliest in child order wins, and
// RaiseChild can change which one that is.
XWindow* XWindow::FindWindowByID(int id) {
    for (XWindow* child : m_Children) {
        if (child->GetID() == id) return child;
    }
    return nullptr;
}

XWindow* XWindow::FindWindowA(const char* text) {
    if (!text) return nullptr;
    for (XWindow* child : m_Children) {
        if (child->m_Text == text) return child;
    }
    return nullptr;
}

void XWindow::SetWindowPos(int x, int y) {
    m_X = x;
    m_Y = y;
}

XRect XWindow::GetWindowRect() {
    int x = m_X;
    int y = m_Y;
    // Adds the offset of each ancestor: a window at (5, 5) in a parent at (100, 50) under a root
    // at (0, 0) starts at (105, 55).
    for (XWindow* p = m_Parent; p; p = p->m_Parent) {
        x += p->m_X;
        y += p->m_Y;
    }
    return {x, y, x + m_Width, y + m_Height};
}

XRect XWindow::GetClientRect() {
    return {0, 0, m_Width, m_Height};
}

void XWindow::MoveWindow(int x, int y, int width, int height) {
    m_X = x;
    m_Y = y;
    // Negative sizes become 0, so the rectangle never turns inside out.
    m_Width = std::max(0, width);
    m_Height = std::max(0, height);
}

int XWindow::GetWidth() {
    return m_Width;
}
int XWindow::GetHeight() {
    return m_Height;
}
void XWindow::InvalidRect() {
    ++m_InvalidCount;
}

void XWindow::SetWindowTextA(const char* text) {
    m_Text = text ? text : "";
    // Runs even when the new text equals the old one.
    OnTextChanged();
}

const char* XWindow::GetWindowTextA() {
    return m_Text.c_str();
}

void XWindow::ToolTipSetInfo(IBitmap picture, const char* text, WPixel textColor, WPixel backColor,
                             int flags) {
    // Carries the old position over, so the content can change without undoing ToolTipMoveTo.
    m_ToolTip = {picture, text ? text : "", textColor, backColor, flags, m_ToolTip.at};
}

void XWindow::ToolTipMoveTo(int x, int y) {
    m_ToolTip.at = {x, y};
}

void XWindow::OtherToolTipSetInfo(IBitmap picture, const char* text, WPixel textColor,
                                  WPixel backColor, int flags) {
    m_OtherToolTip = {picture, text ? text : "", textColor, backColor, flags, m_OtherToolTip.at};
}

void XWindow::OtherToolTipMoveTo(int x, int y) {
    m_OtherToolTip.at = {x, y};
}

void XWindow::SetID(int id) {
    m_Id = id;
}
int XWindow::GetID() {
    return m_Id;
}
XWindow* XWindow::GetParent() {
    return m_Parent;
}
void XWindow::SetParent(XWindow* parent) {
    if (parent == m_Parent) return;
    // RemoveWindow clears m_Parent, so the new link must be set after it. The new parent's child
    // list is not touched here; AddWindow is what enters a window there.
    if (m_Parent) m_Parent->RemoveWindow(this);
    m_Parent = parent;
}
int XWindow::GetWindowType() {
    return static_cast<int>(XWindowKind::Window);
}

XWindow* XWindow::GetChildWindowFromPoint(int x, int y) {
    // Starts from the child painted last, the topmost. The deepest visible window under the point
    // wins, but a part that sticks out of its parent is not found, because the parent's rectangle
    // is tested first.
    for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it) {
        XWindow* child = *it;
        if (!child->IsVisible() || !child->GetWindowRect().Contains(x, y)) continue;
        XWindow* deeper = child->GetChildWindowFromPoint(x, y);
        return deeper ? deeper : child;
    }
    return nullptr;
}

void XWindow::SetResObject(IResObject* res) {
    m_Res = res;
}
IResObject* XWindow::GetResObject() {
    return m_Res;
}
void XWindow::LoadAllImage() {}
void XWindow::ReleaseAllImage() {}
// By default a window takes no input: the mouse handlers pass the event through and the key
// handlers return -1, so a subclass overrides just what it handles.
int XWindow::OnMouseDown(int, int, XPoint) {
    return kMousePassThrough;
}
int XWindow::OnMouseUp(int, int, XPoint) {
    return kMousePassThrough;
}
int XWindow::OnMouseMove(int, XPoint) {
    return kMousePassThrough;
}
int XWindow::OnMouseWheel(int, int, XPoint) {
    return kMousePassThrough;
}
int XWindow::OnKeyDown(int, int) {
    return -1;
}
int XWindow::OnKeyUp(int, int) {
    return -1;
}
int XWindow::OnChar(int, int) {
    return -1;
}
int XWindow::OnAccelKey(int, int) {
    return -1;
}
void XWindow::PostExitMessage() {}
void XWindow::OnSetFocus() {}
void XWindow::OnKillFocus() {}
void XWindow::OnMouseEnter() {}
void XWindow::OnMouseExit() {}
void XWindow::OnTextChanged() {}
void XWindow::OnActivate(int) {}

void XWindow::OnPaint(XCanvas& canvas) {
    if (!m_Visible) return;
    OnEraseBkgnd(canvas);
    OnDraw(canvas);
    // Iterates over a copy so that a handler may add or reorder children while painting. No child
    // may be deleted during the loop, as the copy would still hold its pointer.
    auto children = m_Children;
    for (XWindow* child : children) child->OnPaint(canvas);
}

void XWindow::OnDraw(XCanvas&) {}
void XWindow::OnEraseBkgnd(XCanvas&) {}
int XWindow::OnMessage(int message, std::uintptr_t word1, std::uintptr_t word2) {
    return DefMessage(message, word1, word2);
}
int XWindow::DefMessage(int, std::uintptr_t, std::uintptr_t) {
    return 0;
}

void XWindow::DestroyWindow() {
    // The window must have been made with new, and nothing may use it after this call.
    delete this;
}

XDesktop* XWindow::GetDesktop() {
    XWindow* w = this;
    while (w->m_Parent) w = w->m_Parent;
    // The type check must come before the cast, since the root of a detached tree is an ordinary
    // window.
    if (w->GetWindowType() != static_cast<int>(XWindowKind::Desktop)) return nullptr;
    return static_cast<XDesktop*>(w);
}

void XWindow::SetCapture() {
    if (XDesktop* desktop = GetDesktop()) desktop->SetCaptureWindow(this);
}

void XWindow::ReleaseCapture() {
    XDesktop* desktop = GetDesktop();
    // Only the window holding the capture can give it up, so a late release does not take it from
    // another.
    if (desktop && desktop->GetCaptureWindow() == this) desktop->SetCaptureWindow(nullptr);
}

void XWindow::RaiseChild(XWindow* child) {
    auto it = std::find(m_Children.begin(), m_Children.end(), child);
    if (it == m_Children.end()) return;
    m_Children.erase(it);
    // The end of the list is painted last and hit first, so the child is now on top for both.
    m_Children.push_back(child);
}
