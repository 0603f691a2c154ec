// A process-wide object made on first use and deleted on request. The host
// calls the module on one thread, so no lock is taken.
#pragma once

namespace Vosk {

template <class T>
class CSingletonT {
public:
    static T* GetInstance() {
        if (!s_instance) s_instance = new T();
        return s_instance;
    }
    // The object when it exists; never makes one.
    static T* PeekInstance() { return s_instance; }
    static void ReleaseInstance() {
        T* instance = s_instance;
        s_instance = nullptr;  // forgotten first, so a destructor that looks it up sees none
        delete instance;
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace Vosk
