// The show-room host program: loads libondise.so from beside itself, plays
// <samples>/session.txt and prints what the host receives and what a person
// would see; the same lines go to <out>/ondise_session.txt.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "hosts/ondise/SessionPlayer.h"
#include "win32/Window.h"

namespace {

std::filesystem::path ExecutableFolder() {
    char buffer[PATH_MAX] = {};
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return {};
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(length)))
        .parent_path();
}

int Usage() {
    std::cerr << "usage: ondise_host <samples folder> <output folder>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::filesystem::path samples = argv[1];
    const std::filesystem::path out = argv[2];

    std::ifstream sessionFile(samples / "session.txt", std::ios::binary);
    if (!sessionFile) {
        std::cerr << "ondise_host: cannot read " << (samples / "session.txt") << "\n";
        return 1;
    }
    std::stringstream session;
    session << sessionFile.rdbuf();

    const std::filesystem::path library = ExecutableFolder() / ".." / "lib" / "libondise.so";
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "ondise_host: " << ::dlerror() << "\n";
        return 1;
    }
    auto create = reinterpret_cast<PFN_CREATE_MODULE>(::dlsym(handle, kCreateModuleExport));
    if (!create) {
        std::cerr << "ondise_host: no CreateModule in " << library << "\n";
        return 1;
    }

    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);
    std::ofstream transcript(out / "ondise_session.txt", std::ios::binary);
    bool ok = false;
    {
        CSessionPlayer player(create, [&](const std::string& line) {
            std::cout << line << "\n";
            if (transcript) transcript << line << "\n";
        });
        ok = player.PlayText(session.str());
    }
    // The module's window goes before the library does.
    plat::ResetWindows();
    // The library stays loaded: its module object lives until the process ends.
    return ok ? 0 : 1;
}
