// The library's one export and its one module object.
#include "mfc/WinApp.h"
#include "ondise/ChatCtrl.h"
#include "ondise/RoomData.h"

CChatCtrl& TheChatCtrl() {
    static CChatCtrl module;
    return module;
}

MODULE_EXPORT IChannelModule* CreateModule(int, CRoomDataMgr* roomDataMgr) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    g_pRoomDataMgr = roomDataMgr;
    CChatCtrl& module = TheChatCtrl();
    module.Create();
    return &module;
}

namespace {
// The module object exists from load to unload, as the host expects.
[[maybe_unused]] CChatCtrl& g_moduleAtLoad = TheChatCtrl();
}  // namespace
