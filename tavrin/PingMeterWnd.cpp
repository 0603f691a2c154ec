#include "tavrin/PingMeterWnd.h"

#include "platform/win32/CodePage.h"
#include "tavrin/WindowCreate.h"

void PingMeterWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
}

void PingMeterWnd::SetPing(int ms) {
    static const std::string kPrefix = plat::gbk(u8"服务器Ping值:");
    m_Ping = ms;
    m_HoverText = kPrefix + std::to_string(ms) + "ms";
}
