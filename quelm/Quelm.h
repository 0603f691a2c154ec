// The module object: the one way the module reaches the messenger core.
#pragma once

#include "hosts/quelm/CoreServices.h"
#include "quelm/SharedModule.h"

namespace Vosk {

class CQuelm : public CSharedModule<CQuelm> {
public:
    bool Initialize(ICore* core) override;
    // Stops listening to the core, then deletes the chat-room service.
    void Finalize() override;
    // The chat-room service for id 400, made on first use; null otherwise.
    IService* QueryService(const int* id) override;
};

// A host service of the module's core, looked up now; null when there is no
// module object, no core or no such service. The core hands out the service
// of the interface that belongs to the address.
template <class S>
S* LookUpService(ServiceAddress address) {
    CQuelm* module = CQuelm::PeekInstance();
    if (!module) return nullptr;
    return static_cast<S*>(module->GetService(address.category, &address.id));
}

}  // namespace Vosk
