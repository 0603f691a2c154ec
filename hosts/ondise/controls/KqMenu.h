// The control library's skinned pop-up menu: a CMenu with the skin's item
// width, and the hook that skins the menus a window opens while installed.
#pragma once

#include <vector>

#include "hosts/ondise/HostApi.h"
#include "mfc/Menu.h"

class HOST_API CKqMenu : public CMenu {
public:
    // -1: as wide as the widest caption; 0: the skin's own width.
    int m_nItemWidth = 0;

    // As CMenu's, and the skin notes the item width the menu showed with.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

    struct SHOWN {
        POINT at;
        int nItemWidth;
    };
    // The skinned menus shown so far, oldest first.
    static std::vector<SHOWN> Shown();
    static void ClearShown();
};

class HOST_API CKqMenuWndHook {
public:
    static void InstallHook();
    static void UnInstallHook();
    static bool IsInstalled();
};
