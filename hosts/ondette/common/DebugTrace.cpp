/*
 * Collects formatted trace lines from any thread in one shared list and keeps a bit mask of the
 * levels that are on. A caller asks CanTrace, opens an object with BeginTrace and writes through
 * TraceFormat. The writing side does not look at the mask, so the caller's check alone decides
 * whether a line is stored.
 */
#include "hosts/ondette/common/DebugTrace.h"

#include <atomic>
#include <mutex>

namespace {

constexpr int kLevels = 32;

// One bit per level: level 3 is the value 8. Being atomic, it is read and changed without the
// lock.
std::atomic<unsigned> g_levelsOn{0};
std::mutex g_linesLock;
std::vector<TRACE_LINE>& StoredLines() {
    static std::vector<TRACE_LINE> lines;
    return lines;
}

bool StartsWith(const char* p, const char* prefix) {
    for (; *prefix; ++p, ++prefix)
        if (*p != *prefix) return false;
    return true;
}

// The conversions the trace points use; the format never reads past its
// arguments' kinds, which are told by the format itself.
std::string FormatLine(const char* format, va_list args) {
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* conversion = p + 1;
        if (*conversion == '%') {
            out += '%';
            p = conversion;
        } else if (*conversion == 's') {
            // va_arg must be given the type the caller passed, so each conversion takes its own
            // kind from the list.
            const char* text = va_arg(args, const char*);
            out += text ? text : "";
            p = conversion;
        } else if (*conversion == 'd') {
            out += std::to_string(va_arg(args, int));
            p = conversion;
        } else if (StartsWith(conversion, "I64d") || StartsWith(conversion, "lld")) {
            out += std::to_string(va_arg(args, long long));
            // Leaves p on the final 'd', three characters on for I64d and two for lld; the loop
            // then steps past it.
            p = conversion + (*conversion == 'I' ? 3 : 2);
        } else {
            // Just the percent sign is written and no argument is taken; the following characters
            // are copied as plain text, so "%x" comes out as "%x".
            out += '%';
        }
    }
    return out;
}

}  // namespace

BOOL CDebugTrace::CanTrace(int level) {
    if (level < 0 || level >= kLevels) return FALSE;
    return (g_levelsOn.load() >> level) & 1u ? TRUE : FALSE;
}

CDebugTrace CDebugTrace::BeginTrace(int level, const char* file, int line) {
    // The file pointer is kept, not copied, until a line is written, so it must stay valid that
    // long.
    return CDebugTrace(level, file ? file : "", line);
}

void CDebugTrace::TraceFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    TraceFormatV(format, args);
    va_end(args);
}

void CDebugTrace::TraceFormatV(const char* format, va_list args) {
    TRACE_LINE line{m_nLevel, m_pszFile, m_nLine, format ? FormatLine(format, args) : std::string()};
    // Taken after formatting, so other threads wait only for the append.
    std::lock_guard<std::mutex> lock(g_linesLock);
    StoredLines().push_back(std::move(line));
}

void CDebugTrace::SetTraceLevel(int level, bool on) {
    if (level < 0 || level >= kLevels) return;
    if (on)
        g_levelsOn.fetch_or(1u << level);
    else
        g_levelsOn.fetch_and(~(1u << level));
}

std::vector<TRACE_LINE> CDebugTrace::Lines() {
    std::lock_guard<std::mutex> lock(g_linesLock);
    // The copy is made while the lock is held, so the caller can walk it while other threads keep
    // writing.
    return StoredLines();
}

void CDebugTrace::ClearLines() {
    std::lock_guard<std::mutex> lock(g_linesLock);
    StoredLines().clear();
}
