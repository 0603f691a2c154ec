#include "merrowin/ComponentFactory.h"

#include <new>
#include <stdexcept>

#include "merrowin/ChatEmotionSelector.h"
#include "merrowin/MessageProxy.h"

namespace {

// The module's internal failure; its text never leaves the factory.
class CComponentFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr char kCreateFailed[] = "create failed";
constexpr char kQueryFailed[] = "interface query failed";

template <typename Object, typename Interface>
Interface* CreateComponent(const GUID* iid, DWORD version) {
    Object* object = nullptr;
    try {
        object = new (std::nothrow) Object();
        if (object == nullptr) throw CComponentFailure(kCreateFailed);
        IComponent* found = object->QueryInterface(iid, version);
        if (found == nullptr) throw CComponentFailure(kQueryFailed);
        return static_cast<Interface*>(found);
    } catch (...) {
        if (object != nullptr) object->Release();
        return nullptr;
    }
}

}  // namespace

IMessageProxy* CreateMessageProxy(const GUID* iid, DWORD version) {
    return CreateComponent<CMessageProxy, IMessageProxy>(iid, version);
}

bool IsEmotionSelectorRequest(const GUID* iid, DWORD version) {
    return AcceptsInterface(iid, version, IID_IEmotionSelector);
}

IEmotionSelector* CreateEmotionSelector(const GUID* iid, DWORD version) {
    return CreateComponent<CChatEmotionSelector, IEmotionSelector>(iid, version);
}
