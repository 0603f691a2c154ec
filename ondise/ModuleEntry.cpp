// The library's one export and its one module object.
#include "mfc/WinApp.h"
#include "ondise/ChatCtrl.h"

MODULE_EXPORT IChannelModule* CreateModule(int, CRoomDataMgr* roomDataMgr) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return &CreateTheModule(roomDataMgr);
}

namespace {
// The module object exists from load to unload, as the host expects.
[[maybe_unused]] CChatCtrl& g_moduleAtLoad = TheChatCtrl();
}  // namespace
