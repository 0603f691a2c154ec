// Keeps a pointer to an outside interface with the library module it came
// from. After Attach the holder owns nothing: the host keeps the interface.
#pragma once

class IReleasable {
public:
    virtual void Release() = 0;
    virtual ~IReleasable() = default;
};

// Frees a library module handle (dlclose in the real loader).
using LibraryFreeFn = void (*)(void* module);

class InterfaceHolder {
public:
    InterfaceHolder() = default;
    // An owning holder: Release calls p->Release() and frees the module.
    InterfaceHolder(IReleasable* p, void* module, LibraryFreeFn freeModule)
        : m_Interface(p), m_Module(module), m_FreeModule(freeModule) {}
    InterfaceHolder(const InterfaceHolder&) = delete;
    InterfaceHolder& operator=(const InterfaceHolder&) = delete;
    ~InterfaceHolder() { Release(); }

    // Stores p only while the holder is empty; from now on never releases.
    bool Attach(IReleasable* p) {
        if (!m_Interface) m_Interface = p;
        m_NotOwned = 1;
        return m_Interface != nullptr;
    }
    IReleasable* Get() const { return m_Interface; }
    void Release() {
        if (m_NotOwned) return;
        if (m_Interface) {
            m_Interface->Release();
            m_Interface = nullptr;
        }
        if (m_Module) {
            if (m_FreeModule) m_FreeModule(m_Module);
            m_Module = nullptr;
        }
    }
    bool IsOwning() const { return m_NotOwned == 0; }
    // Forgets what it holds without releasing it, back to an empty holder.
    void Detach() {
        m_Interface = nullptr;
        m_Module = nullptr;
        m_FreeModule = nullptr;
        m_NotOwned = 0;
    }

private:
    IReleasable* m_Interface = nullptr;
    void* m_Module = nullptr;
    LibraryFreeFn m_FreeModule = nullptr;
    int m_NotOwned = 0;
};
