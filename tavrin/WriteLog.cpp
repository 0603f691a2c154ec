#include "tavrin/WriteLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/win32extra/DebugOutput.h"
#include "platform/win32/CodePage.h"

void WriteLog(InterfaceHolder& holder, const char* format, ...) {
    if (!format) return;
    char buffer[kLogBufferSize];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    // A cut line keeps its double-byte characters whole.
    std::string text(buffer, plat::GbkCutLength(buffer, kLogBufferSize - 1));
    if (!holder.Get()) {
        OutputDebugStringA((text + "\r\n").c_str());
        return;
    }
    // The holder of the module only ever holds the host's trace sink.
    static_cast<ITraceSink*>(holder.Get())->Write(text.c_str(), kLogColor, kLogSize, 0, 1, 0);
}
