/*
 * Routes mouse and key input to windows and keeps the focus, active, capture and hover pointers
 * behind that choice. Mouse input goes to the capturing window, else to the child under the point;
 * keys try a focused edit, then the registered chords, then the focus window or, for an edit, its
 * parent. Each desktop is listed in LiveDesktops while it exists, so that ForgetWindow can drop a
 * window from all of them. These are bare pointers, so a window must be forgotten when it dies.
 */
#include "hosts/tavrin/plexar/XDesktop.h"

#include <algorithm>

namespace {

std::vector<XDesktop*>& LiveDesktops() {
    static std::vector<XDesktop*> desktops;
    return desktops;
}

XDesktop*& GameDesktop() {
    static XDesktop* desktop = nullptr;
    return desktop;
}

}  // namespace

XDesktop::XDesktop(int width, int height) {
    m_Width = width;
    m_Height = height;
    LiveDesktops().push_back(this);
}

XDesktop::~XDesktop() {
    // Taken off the list first, so a ForgetWindow call during the deletes below passes this
    // desktop by.
    std::erase(LiveDesktops(), this);
    if (GameDesktop() == this) GameDesktop() = nullptr;
    m_Focus = m_Active = m_Capture = m_MouseMove = nullptr;
    m_Accels.clear();
    // The children are moved to a local vector and lose their parent before the delete, so a child
    // detaching itself cannot alter the vector being walked.
    auto children = std::move(m_Children);
    m_Children.clear();
    for (XWindow* child : children) {
        child->SetParent(nullptr);
        delete child;
    }
}

XDesktop* XDesktop::Game() {
    return GameDesktop();
}
void XDesktop::SetGame(XDesktop* desktop) {
    GameDesktop() = desktop;
}

void XDesktop::ForgetWindow(XWindow* window) {
    for (XDesktop* d : LiveDesktops()) {
        if (d->m_Focus == window) d->m_Focus = nullptr;
        if (d->m_Active == window) d->m_Active = nullptr;
        if (d->m_Capture == window) d->m_Capture = nullptr;
        if (d->m_MouseMove == window) d->m_MouseMove = nullptr;
        std::erase_if(d->m_Accels, [&](const AccelKey& a) { return a.target == window; });
    }
}

void XDesktop::SetFocusWindow(XWindow* window) {
    if (window == m_Focus) return;
    XWindow* old = m_Focus;
    // Stored before the handlers run, so they already see the new focus; the old window is told
    // first.
    m_Focus = window;
    if (old) old->OnKillFocus();
    if (window) window->OnSetFocus();
}

void XDesktop::SetActiveWindow(XWindow* window) {
    if (window == m_Active) return;
    XWindow* old = m_Active;
    m_Active = window;
    if (old) old->OnActivate(0);
    if (window) window->OnActivate(1);
}

void XDesktop::RegisterAccelKey(int key, int modifiers, XWindow* target) {
    for (AccelKey& a : m_Accels) {
        if (a.key == key && a.modifiers == modifiers) {
            // A chord has one entry: registering it again replaces the target, and a null target
            // turns it off, since HasAccelKey and KeyDown skip such entries.
            a.target = target;
            return;
        }
    }
    m_Accels.push_back({key, modifiers, target});
}

bool XDesktop::HasAccelKey(int key, int modifiers) const {
    return std::any_of(m_Accels.begin(), m_Accels.end(), [&](const AccelKey& a) {
        return a.key == key && a.modifiers == modifiers && a.target;
    });
}

XWindow* XDesktop::TargetAt(XPoint pt) {
    // Capture wins wherever the pointer is, so a button that was pressed and then left still gets
    // its release.
    if (m_Capture) return m_Capture;
    return GetChildWindowFromPoint(pt.x, pt.y);
}

int XDesktop::MouseDown(int button, XPoint pt) {
    m_CursorPos = pt;
    XWindow* target = TargetAt(pt);
    return target ? target->OnMouseDown(button, 0, pt) : kMousePassThrough;
}

int XDesktop::MouseUp(int button, XPoint pt) {
    m_CursorPos = pt;
    XWindow* target = TargetAt(pt);
    return target ? target->OnMouseUp(button, 0, pt) : kMousePassThrough;
}

int XDesktop::MouseMove(XPoint pt) {
    m_CursorPos = pt;
    XWindow* target = TargetAt(pt);
    if (target != m_MouseMove) {
        XWindow* old = m_MouseMove;
        // Updated before the handlers, exit ahead of enter. A capturing window counts as the
        // target here, so windows the pointer crosses meanwhile get no enter.
        m_MouseMove = target;
        if (old) old->OnMouseExit();
        if (target) {
            target->OnMouseEnter();
            sigMouseEnter.emit(target);
        }
    }
    return target ? target->OnMouseMove(0, pt) : kMousePassThrough;
}

int XDesktop::KeyDown(int key, int modifiers) {
    // An edit with the focus takes the keys it handles before any chord,
    // so that Enter in a text line is the line's own.
    bool editFocused = m_Focus && m_Focus->GetWindowType() == static_cast<int>(XWindowKind::Edit);
    if (editFocused && m_Focus->OnKeyDown(key, modifiers) == 0) return 0;
    for (const AccelKey& a : m_Accels) {
        if (a.key == key && a.modifiers == modifiers && a.target) {
            return a.target->OnAccelKey(key, modifiers);
        }
    }
    // No chord matched and nothing has the focus: -1 reports the key as not taken, where 0 from
    // the edit above means it was.
    if (!m_Focus) return -1;
    // A key the edit left goes on to the window that holds the edit.
    if (editFocused)
        return m_Focus->GetParent() ? m_Focus->GetParent()->OnKeyDown(key, modifiers) : -1;
    return m_Focus->OnKeyDown(key, modifiers);
}
