/*
 * Starts external programs through a replaceable launcher and keeps a clipboard that lives only in
 * this process. ShellExecuteW picks Run or Open on the current launcher, and the default one turns
 * either into an argument vector for Spawn. The clipboard has its own lock; the launcher pointer
 * has none.
 */
#include "win32/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>

#include "win32/CodePage.h"

extern char** environ;

namespace {

// Blocks until the child has ended and succeeds only on a normal exit with code 0. The vector
// holds bare pointers into argv, which must outlive the spawn, and ends with the null that
// posix_spawnp needs.
bool Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    // The opener hands off and exits at once; reap it so no zombie stays.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RealLauncher : public plat::ILauncher {
public:
    bool Open(const std::u16string&, const std::u16string& target) override {
        return Spawn({"xdg-open", plat::WideToUtf8(target)});
    }
    bool Run(const std::u16string& program, const std::vector<std::u16string>& args) override {
        std::vector<std::string> argv{plat::WideToUtf8(program)};
        for (const auto& a : args) argv.push_back(plat::WideToUtf8(a));
        return Spawn(argv);
    }
};

RealLauncher g_real;
plat::ILauncher* g_launcher = &g_real;
std::mutex g_clipMutex;
std::u16string g_clipboard;
bool g_clipHeldElsewhere = false;

}  // namespace

namespace plat {

void SetLauncher(ILauncher* launcher) { g_launcher = launcher ? launcher : &g_real; }

ILauncher& Launcher() { return *g_launcher; }

bool SetClipboardText(std::u16string_view text) {
    std::lock_guard lock(g_clipMutex);
    if (g_clipHeldElsewhere) return false;
    g_clipboard = text;
    return true;
}

void SetClipboardHeldElsewhere(bool held) {
    std::lock_guard lock(g_clipMutex);
    g_clipHeldElsewhere = held;
}

std::u16string GetClipboardText() {
    std::lock_guard lock(g_clipMutex);
    return g_clipboard;
}

}  // namespace plat

INT_PTR ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR params, LPCWSTR, int) {
    if (!file) return 2;  // file not found
    // Empty parameters count as none, so the file then goes to Open.
    if (params && *params) {
        // A program with its parameters: one argument, never split by a shell.
        return plat::Launcher().Run(file, {params}) ? 42 : 2;
    }
    return plat::Launcher().Open(verb ? verb : u"open", file) ? 42 : 2;
}
