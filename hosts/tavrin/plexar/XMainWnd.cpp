/*
 * A press activates the window through its desktop, escaping only hides it, and raising it is left
 * to the parent, which holds the child order.
 */
#include "hosts/tavrin/plexar/XMainWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"

int XMainWnd::OnMouseDown(int, int, XPoint) {
    if (XDesktop* desktop = GetDesktop()) desktop->SetActiveWindow(this);
    return kMouseHandled;
}

int XMainWnd::OnMouseMove(int, XPoint) {
    return kMouseHandled;
}

bool XMainWnd::CanEscape() {
    return true;
}

void XMainWnd::OnEscape() {
    SetVisible(0);
}

void XMainWnd::BringToTopLevel() {
    if (m_Parent) m_Parent->RaiseChild(this);
}
