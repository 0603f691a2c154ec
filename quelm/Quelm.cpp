#include "quelm/Quelm.h"

#include "hosts/quelm/ChatRoomService.h"
#include "platform/win32/WinTypes.h"
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/QuelmExports.h"

namespace Vosk {

bool CQuelm::Initialize(ICore* core) {
    return CSharedModule<CQuelm>::Initialize(core);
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
