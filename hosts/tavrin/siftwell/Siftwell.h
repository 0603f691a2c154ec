// The keyword-filter library as the chat module reaches it: two exports and
// three objects. The factory's and the service's operations take the
// object itself first; the filter instance is called as a member.
#pragma once

#include <cstdint>

struct SiftwellGuid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    bool operator==(const SiftwellGuid&) const = default;
};

// {95641469-8E48-4820-ACDA-D0292BA9CDFF}
constexpr SiftwellGuid kSiftwellFactoryId{
    0x95641469, 0x8E48, 0x4820, {0xAC, 0xDA, 0xD0, 0x29, 0x2B, 0xA9, 0xCD, 0xFF}};
// {C35F21FF-9165-419A-9BC5-31D17DE8D3F0}
constexpr SiftwellGuid kSiftwellServiceId{
    0xC35F21FF, 0x9165, 0x419A, {0x9B, 0xC5, 0x31, 0xD1, 0x7D, 0xE8, 0xD3, 0xF0}};
constexpr std::uint32_t kSiftwellVersion = 0x02010100;

struct ISiftwellService;

struct ISiftwellFactory {
    struct Ops {
        ISiftwellService* (*CreateObject)(ISiftwellFactory* self, const SiftwellGuid* id,
                                          std::uint32_t version);
    };
    const Ops* ops;
};

struct ISiftwellService {
    struct Ops {
        int (*Start)(ISiftwellService* self, int flags);
    };
    const Ops* ops;
};

class ISiftwellFilter {
public:
    // Nonzero when out (size bytes, terminated) holds the text to use instead.
    virtual int Filter(const char* text, char* out, int size, int flags) = 0;
    virtual ~ISiftwellFilter() = default;
};

struct SiftwellLink {
    ISiftwellFilter* instance = nullptr;
    void* module = nullptr;
};

using CallSiftwellCreateFn = ISiftwellFactory* (*)(const SiftwellGuid* id, std::uint32_t version);
using GetSiftwellInstanceFn = int (*)(SiftwellLink* link);

// The library's file, looked for beside the chat module only.
constexpr const char* kSiftwellFileName = "libSiftwell.so";
