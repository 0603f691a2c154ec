// The control library's popup panel: a dialog created from its own template
// that a derived popup shows and hides; it paints nothing of its own.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/Dialog.h"

class HOST_API CPanelWnd : public CDialog {
public:
    explicit CPanelWnd(UINT templateId = 0, CWnd* parent = nullptr);
};
