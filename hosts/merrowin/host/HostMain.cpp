// The casual-game host program: loads libmerrowin.so from beside itself,
// plays samples/merrowin/session.txt and prints what the host receives and
// what the chat view shows. Usage: merrowin_host <sample folder> <out folder>
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "hosts/merrowin/host/SessionPlayer.h"
#include "win32/Clock.h"
#include "win32/Files.h"

namespace {

// The path is worked out from the running program, not the working directory: /x/bin/merrowin_host
// gives /x/lib/libmerrowin.so. An unreadable link gives an empty path.
std::filesystem::path LibraryPath() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path().parent_path() / "lib" / "libmerrowin.so";
}

// Gives null for a missing name. The cast is unchecked, so Fn must match the export's real
// signature; the calls below take it from the SessionExports fields.
template <typename Fn>
Fn Find(void* library, const char* name) {
    return reinterpret_cast<Fn>(dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: merrowin_host <sample folder> <out folder>\n";
        // A usage error exits with 2, every later failure with 1.
        return 2;
    }
    const std::filesystem::path samples = std::filesystem::absolute(argv[1]);
    const std::filesystem::path out = std::filesystem::absolute(argv[2]);
    std::ifstream sessionFile(samples / "session.txt", std::ios::binary);
    if (!sessionFile) {
        std::cerr << "cannot read " << (samples / "session.txt") << "\n";
        return 1;
    }
    std::stringstream session;
    session << sessionFile.rdbuf();

    // The program folder of the casual-game client is the sample folder.
    plat::SetFileRoot(samples.string());
    // The file root and the clock are set before the library is loaded and the session played,
    // since both are shared state.
    plat::ResetClock();

    const auto libraryPath = LibraryPath();
    // RTLD_NOW resolves the library's symbols at once, so a missing one fails here with a message
    // and not in the middle of a session.
    void* library = dlopen(libraryPath.c_str(), RTLD_NOW);
    if (library == nullptr) {
        std::cerr << "cannot load " << libraryPath << ": " << dlerror() << "\n";
        return 1;
    }
    SessionExports exports;
    exports.createProxy = Find<decltype(exports.createProxy)>(library, "CreateMessageProxy");
    exports.createSelector =
        Find<decltype(exports.createSelector)>(library, "CreateEmotionSelector");
    exports.countEmotions = Find<decltype(exports.countEmotions)>(library, "CountChatEmotion");
    if (exports.createProxy == nullptr || exports.createSelector == nullptr ||
        exports.countEmotions == nullptr) {
        std::cerr << "libmerrowin.so lacks its exports\n";
        return 1;
    }

    std::ostringstream transcript;
    bool understood = false;
    {
        // The block destroys the player before the transcript is printed, so anything written
        // during its teardown is still included. The library stays loaded throughout, as the
        // player calls into it.
        std::filesystem::create_directories(out);
        CSessionPlayer player(exports, transcript);
        player.SetPictureFolder(out);
        understood = player.Play(session.str());
    }
    std::cout << transcript.str();
    std::ofstream(out / "merrowin_session.txt", std::ios::binary) << transcript.str();
    // The transcript is printed and saved even if the session was not understood; only the exit
    // code tells.
    return understood ? 0 : 1;
}
