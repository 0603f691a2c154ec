// The module object's bases: the core keeps it as a listener, and every
// lookup of a host service goes through it at the moment of use.
#pragma once

#include "hosts/quelm/CoreServices.h"
#include "quelm/Singleton.h"

namespace Vosk {

class CBaseModule {
public:
    virtual ~CBaseModule() = default;
    virtual bool Initialize(ICore* core) = 0;
    virtual void Finalize() = 0;
    virtual IService* QueryService(const int* id) = 0;
    // The number of services the module can be asked for beyond its own.
    virtual int GetModuleKind() = 0;
};

template <class T>
class CSharedModule : public CBaseModule, public ICoreEventListener, public CSingletonT<T> {
public:
    // Keeps the core and listens to it. A second call with another core moves
    // the listener there; with the same core it registers nothing more.
    bool Initialize(ICore* core) override {
        if (!core) return false;
        if (core == m_pCore) return true;
        if (m_pCore) m_pCore->RemoveCoreEventListener(this);
        m_pCore = core;
        m_pCore->AddCoreEventListener(this);
        return true;
    }

    // The kept core pointer is not cleared; it goes with the module object.
    void Finalize() override {
        if (m_pCore) m_pCore->RemoveCoreEventListener(this);
    }

    IService* QueryService(const int* /*id*/) override { return nullptr; }
    int GetModuleKind() override { return 1; }
    bool OnCoreEvent() override { return true; }

    ICore* GetCore() const { return m_pCore; }

    IService* GetService(int category, const int* id) {
        if (!m_pCore) return nullptr;
        return m_pCore->GetService(category, id);
    }

private:
    // Owned by the host; valid from Initialize until the host's Finalize call.
    ICore* m_pCore = nullptr;
};

}  // namespace Vosk
