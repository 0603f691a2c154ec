#include "tavrin/LibraryLoader.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace {

class DlLibraryLoader : public ILibraryLoader {
public:
    void* Load(const std::string& absolutePath) override {
        if (absolutePath.empty() || absolutePath[0] != '/') return nullptr;
        return dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    void* Symbol(void* library, const char* name) override {
        return library && name ? dlsym(library, name) : nullptr;
    }
};

DlLibraryLoader g_dlLoader;
ILibraryLoader* g_loader = nullptr;

}  // namespace

ILibraryLoader& CurrentLibraryLoader() {
    return g_loader ? *g_loader : g_dlLoader;
}

void SetLibraryLoader(ILibraryLoader* loader) {
    g_loader = loader;
}

std::string ModuleDirectory() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ModuleDirectory), &info) || !info.dli_fname) return {};
    // dladdr may report the path the process was started with, relative to
    // where it started; only an absolute path is of use here.
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved)) return {};
    std::string path = resolved;
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash);
}
