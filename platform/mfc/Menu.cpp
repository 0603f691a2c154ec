/*
 * Shows pop-up menus without waiting for input. TrackPopupMenu takes a scripted id, checks it
 * against the items, records the menu, runs the pending work and then delivers the choice. The
 * script, the record and the pending work are shared by all menus, and ClearShownMenus resets them
 * together. Items can be appended only after CreatePopupMenu.
 */
#include "mfc/Menu.h"

#include <deque>
#include <mutex>

#include "mfc/Wnd.h"

namespace {

std::mutex g_menuLock;
std::deque<UINT> g_script;
std::vector<plat::ShownMenu> g_shown;
std::function<void()> g_duringMenu;

UINT NextScriptedChoice() {
    std::lock_guard<std::mutex> lock(g_menuLock);
    if (g_script.empty()) return 0;
    UINT id = g_script.front();
    g_script.pop_front();
    return id;
}

}  // namespace

namespace plat {

void ScriptMenuChoices(std::vector<UINT> ids) {
    std::lock_guard<std::mutex> lock(g_menuLock);
    // Replaces whatever choices were still waiting.
    g_script.assign(ids.begin(), ids.end());
}

const std::vector<ShownMenu>& ShownMenus() {
    // Refers to the live record, which later menus extend and ClearShownMenus empties.
    return g_shown;
}

void RunDuringNextMenu(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(g_menuLock);
    g_duringMenu = std::move(work);
}

void ClearShownMenus() {
    std::lock_guard<std::mutex> lock(g_menuLock);
    g_shown.clear();
    g_script.clear();
    g_duringMenu = nullptr;
}

}  // namespace plat

BOOL CMenu::CreatePopupMenu() {
    m_items.clear();
    m_bCreated = true;
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char16_t* text) {
    if (!m_bCreated) return FALSE;
    Item item;
    item.flags = flags;
    item.id = static_cast<UINT>(id);
    item.text = text ? text : u"";
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, const CMenu& popup, const char16_t* text) {
    if (!m_bCreated) return FALSE;
    Item item;
    // Set even if the caller left it out, because the search relies on it to skip the id of a
    // sub-menu entry.
    item.flags = flags | MF_POPUP;
    item.text = text ? text : u"";
    // Items appended to popup afterwards do not appear here. Sub-menus inside popup are held by
    // shared pointers, so the copy shares those.
    item.popup = std::make_shared<CMenu>(popup);
    m_items.push_back(std::move(item));
    return TRUE;
}

// Searches depth first in item order, so the first of several equal ids wins.
CMenu::Item* CMenu::FindItemMutable(UINT id) {
    for (Item& item : m_items) {
        if (!(item.flags & (MF_POPUP | MF_SEPARATOR)) && item.id == id) return &item;
        if (item.popup)
            if (Item* inner = item.popup->FindItemMutable(id)) return inner;
    }
    return nullptr;
}

const CMenu::Item* CMenu::FindItem(UINT id) const {
    return const_cast<CMenu*>(this)->FindItemMutable(id);
}

UINT CMenu::CheckMenuItem(UINT id, UINT check) {
    Item* item = FindItemMutable(id);
    if (!item) return static_cast<UINT>(-1);
    UINT before = item->flags & MF_CHECKED;
    // Changes the check bit alone: flags 0x0009 with check 0 become 0x0001, and 0x0008 is
    // returned.
    item->flags = (item->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return before;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable) {
    Item* item = FindItemMutable(id);
    if (!item) return static_cast<UINT>(-1);
    UINT before = item->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced as a pair, so passing MF_GRAYED to a disabled item turns 0x0002 into
    // 0x0001.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return before;
}

BOOL CMenu::DestroyMenu() {
    m_items.clear();
    m_bCreated = false;
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT*) {
    if (!m_bCreated) return FALSE;
    // The choice is used up even if the menu then rejects it.
    UINT chosen = NextScriptedChoice();
    const Item* item = chosen ? FindItem(chosen) : nullptr;
    if (!item || (item->flags & (MF_GRAYED | MF_DISABLED))) chosen = 0;
    std::function<void()> during;
    {
        std::lock_guard<std::mutex> lock(g_menuLock);
        g_shown.push_back(plat::ShownMenu{POINT{x, y}, m_items, chosen});
        // Moved out under the lock and called after it is released, so the work runs once and may
        // itself show or clear menus without a deadlock.
        during.swap(g_duringMenu);
    }
    if (during) during();
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && owner && owner->GetSafeHwnd())
        ::SendMessageW(owner->GetSafeHwnd(), WM_COMMAND, chosen, 0);
    return TRUE;
}
