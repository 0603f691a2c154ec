// Opening a URL, folder or program goes through one launcher. Tests install a
// recording launcher; the real one hands the target as one argument to
// xdg-open (or the program its argument vector), never through a shell.
#pragma once

#include <string>
#include <vector>

#include "win32/WinTypes.h"

namespace plat {

class ILauncher {
public:
    virtual ~ILauncher() = default;
    // The shell's verb ("open") on a target: a URL, a file or a folder.
    virtual bool Open(const std::u16string& verb, const std::u16string& target) = 0;
    // Starts a program with an argument vector (no shell, no splitting).
    virtual bool Run(const std::u16string& program, const std::vector<std::u16string>& args) = 0;
};

// What a recording launcher saw, one entry per call.
struct LaunchRecord {
    std::u16string verb;  // empty for Run
    std::u16string target;
    std::vector<std::u16string> args;
};

class RecordingLauncher : public ILauncher {
public:
    bool Open(const std::u16string& verb, const std::u16string& target) override {
        records.push_back({verb, target, {}});
        return succeed;
    }
    bool Run(const std::u16string& program, const std::vector<std::u16string>& args) override {
        records.push_back({u"", program, args});
        return succeed;
    }
    std::vector<LaunchRecord> records;
    bool succeed = true;
};

// The launcher of the process (the real one by default). Passing null
// restores the real one. The launcher is not owned.
PLAT_API void SetLauncher(ILauncher* launcher);
PLAT_API ILauncher& Launcher();

// The clipboard of the process: UTF-16 text. Setting it fails, and leaves
// the content as it was, while another program holds the clipboard open.
PLAT_API bool SetClipboardText(std::u16string_view text);
PLAT_API std::u16string GetClipboardText();
// Test support: another program opens (true) or closes the clipboard.
PLAT_API void SetClipboardHeldElsewhere(bool held);

}  // namespace plat

// The shell call as the modules make it; the result is above 32 on success.
PLAT_API INT_PTR ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR params,
                               LPCWSTR dir, int show);
