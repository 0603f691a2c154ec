#include "hosts/ondise/controls/KqMenu.h"

#include <atomic>

namespace {
std::atomic<int> g_hooks{0};
}  // namespace

void CKqMenuWndHook::InstallHook() {
    ++g_hooks;
}

void CKqMenuWndHook::UnInstallHook() {
    int now = g_hooks.load();
    while (now > 0 && !g_hooks.compare_exchange_weak(now, now - 1)) {
    }
}

bool CKqMenuWndHook::IsInstalled() {
    return g_hooks.load() > 0;
}
