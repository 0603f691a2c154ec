// The older build's one export and its one module object. The older host
// reaches the module through five interface slots; the module object behind
// them is the core's, driven by the older build's profile.
#include "hosts/ondette/ChannelModule.h"
#include "mfc/WinApp.h"
#include "ondette/OndetteProfile.h"
#include "ondise/ChatCtrl.h"
#include "ondise/RoomData.h"

namespace {

// The five slots over the core's module object; the host never deletes it.
class COndetteModule final : public ondette::IChannelModule {
public:
    explicit COndetteModule(CChatCtrl& core) : m_core(core) {}

    // Called after the core made its window.
    void TakeWindow() { m_pWnd = m_core.GetWnd(); }

    void OnMessage(int a, int b, STRU_CHANNEL_MSG* msg) override { m_core.OnMessage(a, b, msg); }
    BOOL PreTranslateMessage(MSG* msg) override { return m_core.PreTranslateMessage(msg); }
    void SetSink(IChannelModuleSink* sink) override { m_core.SetSink(sink); }

private:
    CChatCtrl& m_core;  // the library's static module object
};

}  // namespace

CChatCtrl& TheChatCtrl() {
    static CChatCtrl module;
    return module;
}

namespace {

COndetteModule& TheOndetteModule() {
    static COndetteModule module(TheChatCtrl());
    return module;
}

}  // namespace

MODULE_EXPORT ondette::IChannelModule* CreateModule(int, CRoomDataMgr* roomDataMgr) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    g_pRoomDataMgr = roomDataMgr;
    TheChatCtrl().Create();
    COndetteModule& module = TheOndetteModule();
    module.TakeWindow();
    return &module;
}

namespace {
// The profile and tracer come first: the module object's dispatch map is
// built from the profile when it is made, at load, as the host expects.
[[maybe_unused]] COndetteModule& g_moduleAtLoad =
    (ondette::InstallOndetteVariant(), TheOndetteModule());
}  // namespace
