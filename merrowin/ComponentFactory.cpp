/*
 * Builds the message proxy or the emotion selector and lets the new object judge the request
 * itself, with one template turning every failure into null.
 */
#include "merrowin/ComponentFactory.h"

#include <new>
#include <stdexcept>

#include "merrowin/ChatEmotionSelector.h"
#include "merrowin/MessageProxy.h"
#include "win32/CodePage.h"

namespace {

// The module's internal failure; its text never leaves the factory.
class CComponentFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr char8_t kCreateFailed[] = u8"创建失败";
constexpr char8_t kQueryFailed[] = u8"接口查询失败";

template <typename Object, typename Interface>
Interface* CreateComponent(const GUID* iid, DWORD version) {
    Object* object = nullptr;
    try {
        // A constructor that throws leaves object null, since the assignment never happens, so the
        // handler then has nothing to release.
        object = new (std::nothrow) Object();
        if (object == nullptr) throw CComponentFailure(plat::gbk(kCreateFailed));
        IComponent* found = object->QueryInterface(iid, version);
        if (found == nullptr) throw CComponentFailure(plat::gbk(kQueryFailed));
        // QueryInterface answers with the object's own interface, so the downcast names the same
        // object and the caller takes it over.
        return static_cast<Interface*>(found);
    } catch (...) {
        // Reached with an object when the query was refused or threw.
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
