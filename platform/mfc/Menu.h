// Pop-up menus without a screen. A menu keeps its items; TrackPopupMenu does
// not wait for a person but takes the next choice from a script that the host
// program or test sets (0: dismissed), and records every menu it showed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "mfc/String.h"
#include "win32/Window.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CWnd;

class PLAT_API CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT id = 0;
        CString text;
        std::shared_ptr<CMenu> popup;  // a copy of the sub-menu of an MF_POPUP item
    };

    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char16_t* text = nullptr);
    BOOL AppendMenu(UINT flags, const CMenu& popup, const char16_t* text);
    UINT CheckMenuItem(UINT id, UINT check);
    UINT EnableMenuItem(UINT id, UINT enable);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& Items() const { return m_items; }
    // The item with the id, searched through the sub-menus; null when none.
    const Item* FindItem(UINT id) const;
    BOOL DestroyMenu();

    // Shows the menu at (x, y) for owner. With TPM_RETURNCMD the chosen id is
    // returned, otherwise it reaches the owner as WM_COMMAND (and TRUE is
    // returned). A scripted id that the menu has not, or has greyed, counts
    // as a dismissal.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);

private:
    Item* FindItemMutable(UINT id);
    std::vector<Item> m_items;
    bool m_bCreated = false;
};

namespace plat {

// One shown menu, as a person would have seen it.
struct ShownMenu {
    POINT at;
    std::vector<CMenu::Item> items;
    UINT chosen = 0;
};
// The choices of the next menus, in order; a menu shown when the script is
// empty is dismissed.
PLAT_API void ScriptMenuChoices(std::vector<UINT> ids);
// What a message handled inside the next menu's modal loop does: run once,
// while that menu is shown and before its choice returns.
PLAT_API void RunDuringNextMenu(std::function<void()> work);
PLAT_API const std::vector<ShownMenu>& ShownMenus();
PLAT_API void ClearShownMenus();

}  // namespace plat
