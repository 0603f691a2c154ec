// The component contract shared by every object the factories hand out: an
// interface identifier compared as 16 raw bytes, and a version word read as
// four bytes (byte 3 = bits 24-31 ... byte 0 = bits 0-7).
#pragma once

#include <cstring>

#include "win32/WinTypes.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

inline bool IsEqualGUID(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

// {92d87e91-5a5b-4a45-8cfd-382fe6b32b0b}
inline constexpr GUID IID_IComponent = {
    0x92d87e91, 0x5a5b, 0x4a45, {0x8c, 0xfd, 0x38, 0x2f, 0xe6, 0xb3, 0x2b, 0x0b}};
// {e8bd2387-9c2a-4346-b32c-17b7b3519a2f}
inline constexpr GUID IID_IMessageProxy = {
    0xe8bd2387, 0x9c2a, 0x4346, {0xb3, 0x2c, 0x17, 0xb7, 0xb3, 0x51, 0x9a, 0x2f}};
// {c05a4178-09b8-4ed3-b6ba-ee2c10c00844}
inline constexpr GUID IID_IEmotionSelector = {
    0xc05a4178, 0x09b8, 0x4ed3, {0xb6, 0xba, 0xee, 0x2c, 0x10, 0xc0, 0x08, 0x44}};

// Versions 1.1.0.x and 1.1.1.x are served; byte 0 is a build number that
// does not matter.
constexpr bool IsSupportedVersion(DWORD version) {
    const DWORD byte3 = (version >> 24) & 0xFF;
    const DWORD byte2 = (version >> 16) & 0xFF;
    const DWORD byte1 = (version >> 8) & 0xFF;
    return byte3 == 1 && byte2 == 1 && byte1 <= 1;
}

// A request for own (the component's interface) or for IComponent, in that
// order, under the version rule. A null identifier is no request.
inline bool AcceptsInterface(const GUID* iid, DWORD version, const GUID& own) {
    if (iid == nullptr || !IsSupportedVersion(version)) return false;
    return IsEqualGUID(*iid, own) || IsEqualGUID(*iid, IID_IComponent);
}

class IComponent {
public:
    virtual bool IsValid() = 0;
    // Destroys the object; true in every case.
    virtual bool Release() = 0;
    // This same interface when the request is accepted, else null.
    virtual IComponent* QueryInterface(const GUID* iid, DWORD version) = 0;

protected:
    // Objects are destroyed only through Release.
    ~IComponent() = default;
};
