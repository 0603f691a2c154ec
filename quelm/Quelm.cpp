#include "quelm/Quelm.h"

#include "hosts/quelm/ChatRoomService.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/QuelmExports.h"

namespace Vosk {

bool CQuelm::Initialize(ICore* core) {
    // A service registered with one core's services moves with the module to
    // the next core, so that no old service keeps a pointer to it.
    CChatRoomServiceImpl* service = CChatRoomServiceImpl::PeekInstance();
    const bool moving = service && core && core != GetCore();
    if (moving) service->LeaveHostServices();
    const bool ok = CSharedModule<CQuelm>::Initialize(core);
    if (moving) service->JoinHostServices();
    return ok;
}

void CQuelm::Finalize() {
    CSharedModule<CQuelm>::Finalize();
    if (CChatRoomServiceImpl::PeekInstance()) CChatRoomServiceImpl::ReleaseInstance();
}

IService* CQuelm::QueryService(const int* id) {
    if (!id || *id != kChatRoomServiceId) return nullptr;
    IChatRoomService* service = CChatRoomServiceImpl::GetInstance();
    return service;
}

}  // namespace Vosk

MODULE_EXPORT bool Initialize(Vosk::ICore* core) {
    return Vosk::CQuelm::GetInstance()->Initialize(core);
}

MODULE_EXPORT void Finalize() {
    Vosk::CQuelm::GetInstance()->Finalize();
    Vosk::CQuelm::ReleaseInstance();
}

MODULE_EXPORT Vosk::IService* QueryService(const int* id) {
    return Vosk::CQuelm::GetInstance()->QueryService(id);
}
