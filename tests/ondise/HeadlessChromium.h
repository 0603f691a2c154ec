// Opens a page file in headless Chromium and returns the document the browser
// built from it (--dump-dom), for the chat page tests of both builds.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

// Starts headless Chromium under the timeout command and collects what it prints through a pipe
// until end of file. Each DumpDom call gets a new profile directory from MakeTempDir, while
// Installed lets a caller ask first whether the browser can be run. When the pipe or the spawn
// fails, the result is an empty string.
extern char** environ;

namespace chromium_test {

constexpr char kChromium[] = "/usr/bin/chromium";
constexpr int kBrowserSeconds = 90;

inline bool Installed() {
    return access(kChromium, X_OK) == 0;
}

// mkdtemp writes the final name over the six X characters, so it needs a writable, NUL-terminated
// buffer instead of the string itself. The result is empty when no directory could be made.
inline std::string MakeTempDir() {
    std::string tmpl = ::testing::TempDir() + "chatpage_XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* dir = mkdtemp(buf.data());
    return dir ? std::string(dir) : std::string();
}

// Runs the browser with an argument vector (no shell) and returns what it
// printed on standard output.
inline std::string DumpDom(const std::string& file) {
    const std::string profile = MakeTempDir();
    std::vector<std::string> args = {"timeout",
                                     std::to_string(kBrowserSeconds),
                                     kChromium,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--user-data-dir=" + profile};
    // Chromium refuses to start as root while its sandbox is on.
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back("--dump-dom");
    args.push_back("file://" + file);
    std::vector<char*> argv;
    // These pointers borrow the strings in args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "timeout", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without closing the parent's own write end, the read loop below would never see end of file.
    close(out[1]);
    std::string dom;
    if (rc == 0) {
        char buf[65536];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
            dom.append(buf, static_cast<std::size_t>(n));
        int status = 0;
        // The wait follows the reading, because a child blocked on a full pipe would not exit.
        waitpid(pid, &status, 0);
    }
    close(out[0]);
    return dom;
}

}  // namespace chromium_test
