// The control library's skinned pop-up menu: a CMenu with the skin's item
// width, and the hook that skins the menus a window opens while installed.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/Menu.h"

class HOST_API CKqMenu : public CMenu {
public:
    // -1: as wide as the widest caption.
    int m_nItemWidth = 0;
};

class HOST_API CKqMenuWndHook {
public:
    static void InstallHook();
    static void UnInstallHook();
    static bool IsInstalled();
};
