// Trace points of the module. The core calls the installed tracer at fixed
// points with its unit, line and text; the show-room build installs none, so
// its tracer is never on, and a trace point never changes what the module does.
#pragma once

#include <string>

#include "win32/WinTypes.h"

namespace ondise {

// The units that trace, each with its source path as the trace names it.
enum class ETraceUnit {
    ChatCtrl,
    ChatDialog,
    ChatContentDlg,
    RaceListTitle,
    RaceListView,
    RaceModel,
    RaceRoom,
    RaceRoomFactory,
    RaceWindow,
};

// The narrow source path of a unit (".\ChatCtrl.cpp").
const char* TraceUnitPath(ETraceUnit unit);

// The one call site of a trace line.
struct TRACE_SITE {
    int nLevel = 0;
    const char* pszFile = "";
    int nLine = 0;
};

// The trace operations of the common library, in the order they are used at
// every trace point. Formats and texts are GBK; "%I64d" takes an INT64 and
// "%s" a narrow text. An implementation may be called from the look-alike
// worker as well as from the user-interface thread.
class ITracer {
public:
    virtual bool CanTrace(int level) = 0;
    virtual TRACE_SITE BeginTrace(int level, const char* file, int line) = 0;
    virtual void TraceFormat(const TRACE_SITE& site, const char* format, ...) = 0;

protected:
    ~ITracer() = default;
};

// The tracer the core calls; the one that is never on until a build installs
// its own. tracer must outlive every trace point (the module's unload too).
ITracer& Tracer();
void SetTracer(ITracer* tracer);

constexpr int kTraceLevel = 1;

// A trace format at its call site: the line of the caller is the trace's line
// (the default argument is evaluated where the trace point is written).
struct TRACE_TEXT {
    TRACE_TEXT(const char8_t* utf8, int callerLine = __builtin_LINE())
        : text(utf8), line(callerLine) {}
    const char8_t* text;
    int line;
};

namespace trace_detail {
void Write(ETraceUnit unit, const TRACE_TEXT& format, const INT64* id, const char* text);
}  // namespace trace_detail

// One trace line: a fixed UTF-8 format (converted to GBK only when tracing
// is on) with at most one argument, a 64-bit id or a GBK text. Outside text
// is always an argument, never the format.
inline void Trace(ETraceUnit unit, TRACE_TEXT format) {
    trace_detail::Write(unit, format, nullptr, nullptr);
}
inline void Trace(ETraceUnit unit, TRACE_TEXT format, INT64 id) {
    trace_detail::Write(unit, format, &id, nullptr);
}
inline void Trace(ETraceUnit unit, TRACE_TEXT format, const std::string& gbkText) {
    trace_detail::Write(unit, format, nullptr, gbkText.c_str());
}

}  // namespace ondise
