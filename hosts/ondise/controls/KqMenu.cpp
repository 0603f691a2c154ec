/*
 * Adds a locked log of shown menus to CMenu, and counts hook installs atomically, so the hook
 * counts as installed until each InstallHook has had its UnInstallHook.
 */
#include "hosts/ondise/controls/KqMenu.h"

#include <atomic>
#include <mutex>

namespace {
std::atomic<int> g_hooks{0};
std::mutex g_shownLock;
std::vector<CKqMenu::SHOWN> g_shown;
}  // namespace

BOOL CKqMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect) {
    // Noted only when the menu was shown at all.
    const std::size_t before = plat::ShownMenus().size();
    const BOOL result = CMenu::TrackPopupMenu(flags, x, y, owner, rect);
    // The result can't tell this: with TPM_RETURNCMD it is also 0 for a menu closed without a
    // choice.
    if (plat::ShownMenus().size() > before) {
        std::lock_guard lock(g_shownLock);
        g_shown.push_back(SHOWN{POINT{x, y}, m_nItemWidth});
    }
    return result;
}

std::vector<CKqMenu::SHOWN> CKqMenu::Shown() {
    std::lock_guard lock(g_shownLock);
    return g_shown;
}

void CKqMenu::ClearShown() {
    std::lock_guard lock(g_shownLock);
    g_shown.clear();
}

void CKqMenuWndHook::InstallHook() {
    ++g_hooks;
}

void CKqMenuWndHook::UnInstallHook() {
    int now = g_hooks.load();
    // A failed exchange reloads now, so the loop retries until it has taken one off or finds 0;
    // the count never goes negative.
    while (now > 0 && !g_hooks.compare_exchange_weak(now, now - 1)) {
    }
}

bool CKqMenuWndHook::IsInstalled() {
    return g_hooks.load() > 0;
}
