// The messenger host program: loads libquelm.so from beside itself, plays
// <sample folder>/session.txt against it and prints what the host receives;
// the transcript also goes to <out folder>/quelm_session.txt.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "hosts/quelm/SessionPlayer.h"

namespace {

// Reads the program's own link, so the module is found whatever the current folder is: a host at
// /a/bin/host gives /a/bin/../lib/libquelm.so.
std::filesystem::path ModulePath() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path() / ".." / "lib" / "libquelm.so";
}

// Writes to both streams.
class Tee : public std::streambuf {
public:
    Tee(std::streambuf* a, std::streambuf* b) : m_a(a), m_b(b) {}

protected:
    // No put area is set, so each character written arrives here. m_b may be null, and returning
    // c, not EOF, tells the stream that the write succeeded.
    int overflow(int c) override {
        if (c == EOF) return 0;
        m_a->sputc(static_cast<char>(c));
        if (m_b) m_b->sputc(static_cast<char>(c));
        return c;
    }

private:
    std::streambuf* m_a;
    std::streambuf* m_b;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quelm_host <sample folder> <out folder>\n";
        return 2;
    }
    const std::filesystem::path session = std::filesystem::path(argv[1]) / "session.txt";
    std::ifstream in(session);
    if (!in) {
        std::cerr << "cannot read " << session << "\n";
        return 2;
    }
    // A folder that cannot be created is not fatal: file then fails to open, Tee gets a null
    // second buffer and the transcript still reaches standard output.
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    std::ofstream file(std::filesystem::path(argv[2]) / "quelm_session.txt");
    Tee tee(std::cout.rdbuf(), file ? file.rdbuf() : nullptr);
    std::ostream out(&tee);

    const auto path = ModulePath();
    // RTLD_NOW resolves the module's functions at load, so an unresolved one fails here and not in
    // mid-session.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::cerr << "cannot load " << path << ": " << dlerror() << "\n";
        return 1;
    }
    Vosk::ModuleExports exports;
    exports.initialize = reinterpret_cast<Vosk::InitializeFn>(dlsym(module, "Initialize"));
    exports.finalize = reinterpret_cast<Vosk::FinalizeFn>(dlsym(module, "Finalize"));
    exports.queryService = reinterpret_cast<Vosk::QueryServiceFn>(dlsym(module, "QueryService"));
    if (!exports.initialize || !exports.finalize || !exports.queryService) {
        std::cerr << "libquelm.so lacks its exports\n";
        dlclose(module);
        return 1;
    }
    int failures = 0;
    {
        // player lives in its own block so that its destructor, which may call into the module,
        // runs before the dlclose that follows the block.
        Vosk::SessionPlayer player(exports, out);
        if (!player.Start()) {
            std::cerr << "the module did not start\n";
            dlclose(module);
            return 1;
        }
        std::string line;
        int number = 0;
        // number counts blank and comment lines too, so it matches the line in session.txt. A
        // failed line does not end the session; it only turns the exit code into 1.
        while (std::getline(in, line)) {
            if (!player.Play(line, ++number)) ++failures;
        }
        player.Stop();
    }
    out.flush();
    dlclose(module);
    return failures == 0 ? 0 : 1;
}
