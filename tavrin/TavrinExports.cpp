// The two exports the game looks up by name.
#include "tavrin/TavrinExports.h"

#include <new>

#include "hosts/tavrin/game/ITavrin.h"
#include "platform/win32/WinTypes.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/TavrinModule.h"
#include "tavrin/WriteLog.h"

MODULE_EXPORT bool CreateTavrin(int version, ITavrin** out, IGlobal* pGlobal) {
    if (!pGlobal) {
        WriteLog(g_traceHolder, "tavrin pGlobal == NULL");
        return false;
    }
    // Host pointer and trace sink are set before the version test, so that a refusal can be logged
    // through the host; both stay set when the call fails later.
    g_pGlobal = pGlobal;
    g_traceHolder.Attach(pGlobal->m_TraceSink.Get());
    if (version != kTavrinVersion) {
        WriteLog(g_traceHolder, "CreateTavrin() : Version error!");
        return false;
    }
    if (!out) return false;
    // Lack of memory gives null here, not an exception that would leave the exported function.
    auto* module = new (std::nothrow) TavrinModule;
    if (!module) return false;
    if (!module->Init()) {
        delete module;
        return false;
    }
    *out = module;
    // Set after Init has succeeded, so a module that failed is not published here.
    g_pModule = module;
    return *out != nullptr;
}

MODULE_EXPORT ITavrin* GetTavrin() {
    return g_pModule;
}
