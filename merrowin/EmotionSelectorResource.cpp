/*
 * Holds one process-wide resource handle, logs each switch of it, and registers the selector's
 * dialog template while that handle names this module. The module and program handles are image
 * base addresses asked of the dynamic loader, each worked out on first use and then kept. The
 * scope class wraps a switch and its undoing, so registration belongs inside a live scope. The
 * handle and the log are function-local statics that all callers share.
 */
#include "merrowin/EmotionSelectorResource.h"

#include <dlfcn.h>
#include <link.h>

#include "win32/Window.h"

namespace {

constexpr DWORD kWsSysMenu = 0x00080000;
constexpr DWORD kDsFixedSys = 0x0008;
constexpr DWORD kDsSetFont = 0x0040;
// 186 × 95 dialog units of the 8-point dialog font, in pixels.
constexpr LONG kTemplateWidth = 279;
// Dialog units are quarters of the base width and eighths of the base height. With a 6 by 13 pixel
// base, 186 * 6 / 4 = 279 and 95 * 13 / 8 = 154, the fraction dropped.
constexpr LONG kTemplateHeight = 154;

// Anchors the module's own address: its image's base is its handle.
const int g_moduleAnchor = 0;

HINSTANCE BaseOf(const void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

int FirstObject(dl_phdr_info* info, std::size_t, void* out) {
    // The first object listed is the program; its base is its lowest segment.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        // Loadable segments are listed by ascending address, so the first one found is the lowest.
        // A load offset of 0 with a segment at 0x400000 gives 0x400000.
        if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
        *static_cast<std::uintptr_t*>(out) = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
        return 1;
    }
    // Any nonzero result ends the walk, so libraries after the program are not visited. Without a
    // loadable segment the output stays 0 and ProgramHandle returns null.
    return 1;
}

HINSTANCE& CurrentHandle() {
    static HINSTANCE handle = CEmotionSelectorResources::ProgramHandle();
    return handle;
}

std::vector<HINSTANCE>& Switches() {
    static std::vector<HINSTANCE> history;
    return history;
}

}  // namespace

HINSTANCE CEmotionSelectorResources::ModuleHandle() {
    static const HINSTANCE handle = BaseOf(&g_moduleAnchor);
    return handle;
}

HINSTANCE CEmotionSelectorResources::ProgramHandle() {
    static const HINSTANCE handle = [] {
        std::uintptr_t base = 0;
        dl_iterate_phdr(FirstObject, &base);
        return reinterpret_cast<HINSTANCE>(base);
    }();
    return handle;
}

HINSTANCE CEmotionSelectorResources::Current() {
    return CurrentHandle();
}

void CEmotionSelectorResources::Set(HINSTANCE handle) {
    CurrentHandle() = handle;
    Switches().push_back(handle);
}

const std::vector<HINSTANCE>& CEmotionSelectorResources::History() {
    return Switches();
}

void CEmotionSelectorResources::ClearHistory() {
    Switches().clear();
}

bool CEmotionSelectorResources::RegisterSelectorDialog() {
    if (Current() != ModuleHandle()) return false;
    plat::DialogTemplate dialog;
    dialog.id = kSelectorDialog;
    dialog.rect = RECT{0, 0, kTemplateWidth, kTemplateHeight};
    dialog.style =
        WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | kWsSysMenu | kDsSetFont | kDsFixedSys;
    plat::RegisterDialogTemplate(dialog);
    return true;
}

CEmotionSelectorResourceScope::CEmotionSelectorResourceScope()
    : m_previous(CEmotionSelectorResources::Current()) {
    CEmotionSelectorResources::Set(CEmotionSelectorResources::ModuleHandle());
}

CEmotionSelectorResourceScope::~CEmotionSelectorResourceScope() {
    // Restoring goes through Set too, so one scope leaves two history entries: the module's
    // handle, then the previous one. Nested scopes must end in reverse order, as each restores
    // only what it saw at its start.
    CEmotionSelectorResources::Set(m_previous);
}
