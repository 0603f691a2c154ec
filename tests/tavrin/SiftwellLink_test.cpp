#include "tavrin/SiftwellLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "tavrin/LibraryLoader.h"

namespace {

// Libraries that exist only inside this process, by absolute path, each a
// table of named exports.
class InProcessLibraries : public ILibraryLoader {
public:
    void* Load(const std::string& path) override {
        // Recorded before the lookup, so failed loads are counted too.
        loads.push_back(path);
        auto it = m_Libs.find(path);
        // The handle is the address of the stored export table, which Symbol casts back. Map nodes
        // do not move, so it stays valid when other libraries are added.
        return it == m_Libs.end() ? nullptr : &it->second;
    }
    void* Symbol(void* library, const char* name) override {
        auto* exports = static_cast<std::map<std::string, void*>*>(library);
        auto it = exports->find(name);
        return it == exports->end() ? nullptr : it->second;
    }
    void Add(const std::string& path, std::map<std::string, void*> exports) {
        m_Libs[path] = std::move(exports);
    }
    std::vector<std::string> loads;

private:
    std::map<std::string, std::map<std::string, void*>> m_Libs;
};

// A keyword filter that masks "bad" with "***".
class MaskingFilter : public ISiftwellFilter {
public:
    int Filter(const char* text, char* out, int size, int) override {
        std::string s = text;
        std::size_t at = s.find("bad");
        // Returns 0 with the output untouched when there is nothing to mask or the text and its
        // terminator do not fit. With size 64, 63 characters are the most that pass.
        if (at == std::string::npos || static_cast<int>(s.size()) >= size) return 0;
        s.replace(at, 3, "***");
        std::memcpy(out, s.c_str(), s.size() + 1);
        return 1;
    }
};

MaskingFilter g_masking;
int g_starts = 0;
bool g_nullFactory = false;
bool g_nullService = false;

int Start(ISiftwellService*, int) {
    ++g_starts;
    return 1;
}
const ISiftwellService::Ops kServiceOps{&Start};
ISiftwellService g_service{&kServiceOps};

// Answers only to the expected service id and version, so getting the service also proves that the
// caller passed both correctly.
ISiftwellService* CreateObject(ISiftwellFactory*, const SiftwellGuid* id, std::uint32_t version) {
    if (g_nullService || !(*id == kSiftwellServiceId) || version != kSiftwellVersion)
        return nullptr;
    return &g_service;
}
const ISiftwellFactory::Ops kFactoryOps{&CreateObject};
ISiftwellFactory g_factory{&kFactoryOps};

ISiftwellFactory* Create(const SiftwellGuid* id, std::uint32_t version) {
    if (g_nullFactory || !(*id == kSiftwellFactoryId) || version != kSiftwellVersion)
        return nullptr;
    return &g_factory;
}

int GetInstance(SiftwellLink* link) {
    // The filter comes back through the link structure; the return value only tells success from
    // refusal.
    link->instance = &g_masking;
    return 1;
}

int RefuseInstance(SiftwellLink*) {
    return 0;
}

class SiftwellLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLibraryLoader(&libs);
        g_starts = 0;
        g_nullFactory = g_nullService = false;
    }
    // The loader is installed as a bare pointer, so it is cleared before libs, or the last local
    // loader of the table test, could be used after its lifetime.
    void TearDown() override { SetLibraryLoader(nullptr); }
    std::string Beside() const { return ModuleDirectory() + "/libSiftwell.so"; }
    std::map<std::string, void*> FullExports() const {
        return {{"CallSiftwellCreate", reinterpret_cast<void*>(&Create)},
                {"GetSiftwellInstance", reinterpret_cast<void*>(&GetInstance)}};
    }
    InProcessLibraries libs;
};

TEST_F(SiftwellLinkTest, FilterBesideTheModuleIsLinkedAndReplacesWords) {
    libs.Add(Beside(), FullExports());
    ISiftwellFilter* filter = AcquireSiftwell();
    ASSERT_EQ(filter, &g_masking);
    // The service was started exactly once on the way to the filter.
    EXPECT_EQ(g_starts, 1);
    char out[64];
    ASSERT_NE(filter->Filter("a bad word", out, sizeof out, 0), 0);
    EXPECT_STREQ(out, "a *** word");
    EXPECT_EQ(filter->Filter("fine", out, sizeof out, 0), 0);
}

TEST_F(SiftwellLinkTest, EveryMissingPieceLeavesNoFilter) {
    struct Case {
        const char* name;
        std::string path;
        std::map<std::string, void*> exports;
        bool nullFactory = false;
        bool nullService = false;
    } cases[] = {
        {"library absent", "", {}},
        {"on the search path only", "libSiftwell.so", {}},
        {"create export missing",
         "beside",
         {{"GetSiftwellInstance", reinterpret_cast<void*>(&GetInstance)}}},
        {"instance export missing",
         "beside",
         {{"CallSiftwellCreate", reinterpret_cast<void*>(&Create)}}},
        {"null factory", "beside", {}, true},
        {"null service", "beside", {}, false, true},
        {"instance refused",
         "beside",
         {{"CallSiftwellCreate", reinterpret_cast<void*>(&Create)},
          {"GetSiftwellInstance", reinterpret_cast<void*>(&RefuseInstance)}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        InProcessLibraries fresh;
        SetLibraryLoader(&fresh);
        // An empty export list stands for the full set, so the null factory and null service cases
        // fail through their flags alone.
        std::map<std::string, void*> exports = c.exports.empty() ? FullExports() : c.exports;
        if (c.path == "beside") fresh.Add(Beside(), exports);
        // Reached only by the search path case: the library is registered under its bare name,
        // where a fallback lookup would find it.
        if (!c.path.empty() && c.path != "beside") fresh.Add(c.path, exports);
        g_nullFactory = c.nullFactory;
        g_nullService = c.nullService;
        EXPECT_EQ(AcquireSiftwell(), nullptr);
        // One load, by the path beside the module, shows that a failure leads to no second attempt
        // elsewhere.
        ASSERT_EQ(fresh.loads.size(), 1u);
        EXPECT_EQ(fresh.loads[0], Beside());
    }
}

}  // namespace
