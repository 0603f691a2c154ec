// The keyword-filter library the game host ships beside the chat module:
// it replaces each word of its list with asterisks, byte for byte. The host
// program sets the list (SiftwellSetWords); until then it is empty.
#include "hosts/tavrin/siftwell/Siftwell.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Words() {
    static std::vector<std::string> words;
    return words;
}

class WordFilter : public ISiftwellFilter {
public:
    int Filter(const char* text, char* out, int size, int) override {
        if (!text || !out || size <= 0) return 0;
        std::string s = text;
        bool changed = false;
        for (const std::string& w : Words()) {
            if (w.empty()) continue;
            for (std::size_t at = s.find(w); at != std::string::npos;
                 at = s.find(w, at + w.size())) {
                s.replace(at, w.size(), std::string(w.size(), '*'));
                changed = true;
            }
        }
        if (!changed || s.size() + 1 > static_cast<std::size_t>(size)) return 0;
        std::memcpy(out, s.c_str(), s.size() + 1);
        return 1;
    }
};

WordFilter g_filter;
bool g_started = false;

int Start(ISiftwellService*, int) {
    g_started = true;
    return 1;
}
const ISiftwellService::Ops kServiceOps{&Start};
ISiftwellService g_service{&kServiceOps};

ISiftwellService* CreateObject(ISiftwellFactory*, const SiftwellGuid* id, std::uint32_t version) {
    if (!id || !(*id == kSiftwellServiceId) || version != kSiftwellVersion) return nullptr;
    return &g_service;
}
const ISiftwellFactory::Ops kFactoryOps{&CreateObject};
ISiftwellFactory g_factory{&kFactoryOps};

}  // namespace

extern "C" __attribute__((visibility("default"))) ISiftwellFactory* CallSiftwellCreate(
    const SiftwellGuid* id, std::uint32_t version) {
    if (!id || !(*id == kSiftwellFactoryId) || version != kSiftwellVersion) return nullptr;
    return &g_factory;
}

extern "C" __attribute__((visibility("default"))) int GetSiftwellInstance(SiftwellLink* link) {
    if (!link || !g_started) return 0;
    link->instance = &g_filter;
    return 1;
}

// Host side: the words to mask, replacing the earlier list.
extern "C" __attribute__((visibility("default"))) void SiftwellSetWords(const char* const* words,
                                                                        int count) {
    Words().clear();
    for (int i = 0; i < count; ++i) {
        if (words[i]) Words().emplace_back(words[i]);
    }
}
