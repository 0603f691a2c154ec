// The library's helper: the game desktop and building windows from
// resource objects.
#pragma once

#include "hosts/tavrin/plexar/XDesktop.h"

class CPlexarHelper {
public:
    XDesktop* GetGameDesktop();
    // Gives a window its resource's rectangle, text and visibility, the
    // resource itself and the id.
    void CreateStockProperty(XWindow* window, IResObject* res, int id);
    // Adds to parent a child made from res: window when given (it becomes
    // the parent's), else a stock window of the resource's kind. Null when
    // there is no parent or no resource (a given window is then not taken).
    XWindow* CreateXWindow(XWindow* parent, IResObject* res, int id, XWindow* window);
    // A new stock window of a kind; the caller owns it.
    static XWindow* CreateStockWindow(XWindowKind kind);
};
