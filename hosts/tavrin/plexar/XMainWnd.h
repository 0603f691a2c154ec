// A top-level window of the desktop: it may be moved and brought to the top,
// and a press on it makes it the active window.
#pragma once

#include "hosts/tavrin/plexar/XWindow.h"

class XMainWnd : public XWindow {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::MainWnd); }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;

    virtual bool CanEscape();
    virtual void OnEscape();
    // Draws the window above its siblings.
    virtual void BringToTopLevel();
};
