// The older build's one export and its one module object: the core's, driven
// by the older build's profile, which the older host reaches through the
// first five of its interface slots.
#include "hosts/ondette/ChannelModule.h"
#include "mfc/WinApp.h"
#include "ondette/OndetteProfile.h"
#include "ondise/ChatCtrl.h"

MODULE_EXPORT ondette::IChannelModule* CreateModule(int, CRoomDataMgr* roomDataMgr) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return &CreateTheModule(roomDataMgr);
}

namespace {
// The profile and tracer come first: the module object's dispatch map is
// built from the profile when it is made, at load, as the host expects.
[[maybe_unused]] CChatCtrl& g_moduleAtLoad = (ondette::InstallOndetteVariant(), TheChatCtrl());
}  // namespace
