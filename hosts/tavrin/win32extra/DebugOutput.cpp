/*
 * Collects debugger text in one process-wide list; every function takes the same mutex before it
 * touches the lines or the echo flag.
 */
#include "hosts/tavrin/win32extra/DebugOutput.h"

#include <cstdio>
#include <mutex>

namespace {

struct DebugLog {
    std::mutex lock;
    std::vector<std::string> lines;
    bool echo = false;
};

DebugLog& Log() {
    static DebugLog log;
    return log;
}

}  // namespace

void OutputDebugStringA(const char* text) {
    if (!text) return;
    std::lock_guard<std::mutex> guard(Log().lock);
    Log().lines.emplace_back(text);
    if (Log().echo) std::fputs(text, stderr);
}

namespace tavrin_host {

// Returns a copy made under the lock, so the caller can walk it while other threads keep writing.
std::vector<std::string> DebugOutput() {
    std::lock_guard<std::mutex> guard(Log().lock);
    return Log().lines;
}

void ClearDebugOutput() {
    std::lock_guard<std::mutex> guard(Log().lock);
    Log().lines.clear();
}

void EchoDebugOutputToStderr(bool on) {
    std::lock_guard<std::mutex> guard(Log().lock);
    Log().echo = on;
}

}  // namespace tavrin_host
