// The common library's debug trace: trace points ask whether a level is on,
// open a trace object for their call site and write one formatted line to it.
// This stand-in keeps every line it is given (GBK text, the unit's path and
// line), from any thread, until the host takes them.
#pragma once

#include <cstdarg>
#include <string>
#include <vector>

#include "hosts/ondise/HostApi.h"
#include "win32/WinTypes.h"

struct HOST_API TRACE_LINE {
    int nLevel = 0;
    std::string strFile;  // the unit's source path as the caller named it
    int nLine = 0;
    std::string strText;  // GBK
};

class HOST_API CDebugTrace {
public:
    static BOOL CanTrace(int level);
    static CDebugTrace BeginTrace(int level, const char* file, int line);

    // printf-style: %s takes a narrow text, %d an int, %I64d (or %lld) an
    // INT64 and %% writes '%'; anything else is written as it stands.
    void TraceFormat(const char* format, ...);
    void TraceFormatV(const char* format, va_list args);

    // The host's side: which levels are on, and the lines written so far.
    static void SetTraceLevel(int level, bool on);
    static std::vector<TRACE_LINE> Lines();
    static void ClearLines();

private:
    CDebugTrace(int level, const char* file, int line) : m_nLevel(level), m_pszFile(file), m_nLine(line) {}

    int m_nLevel;
    const char* m_pszFile;
    int m_nLine;
};
