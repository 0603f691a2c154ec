/*
 * Sends each trace line to the one installed tracer, which sits behind an atomic pointer because a
 * worker thread may trace as well. Write asks CanTrace first, so with the silent default neither a
 * site nor a GBK format is made.
 */
#include "ondise/Trace.h"

#include <atomic>

#include "win32/CodePage.h"

namespace ondise {

namespace {

// Ondise writes no trace lines at all.
class CSilentTracer final : public ITracer {
public:
    bool CanTrace(int) override { return false; }
    TRACE_SITE BeginTrace(int level, const char* file, int line) override {
        return TRACE_SITE{level, file, line};
    }
    void TraceFormat(const TRACE_SITE&, const char*, ...) override {}
};

CSilentTracer g_silentTracer;
std::atomic<ITracer*> g_pTracer{&g_silentTracer};

// Indexed by the value of ETraceUnit, so the order must stay that of the enum.
constexpr const char* kUnitPaths[] = {
    ".\\ChatCtrl.cpp",
    ".\\ChatDialog.cpp",
    ".\\ChatContentDlg.cpp",
    ".\\RaceRoom\\race_list_title.cpp",
    ".\\RaceRoom\\race_list_view.cpp",
    ".\\RaceRoom\\race_model.cpp",
    ".\\RaceRoom\\race_room.cpp",
    ".\\RaceRoom\\race_room_factory.cpp",
    ".\\RaceRoom\\race_window.cpp",
};

}  // namespace

const char* TraceUnitPath(ETraceUnit unit) {
    return kUnitPaths[static_cast<int>(unit)];
}

ITracer& Tracer() {
    return *g_pTracer.load();
}

void SetTracer(ITracer* tracer) {
    // Null brings the silent tracer back, so Tracer() can dereference the pointer unchecked.
    g_pTracer = tracer ? tracer : &g_silentTracer;
}

namespace trace_detail {

void Write(ETraceUnit unit, const TRACE_TEXT& format, const INT64* id, const char* text) {
    ITracer& tracer = Tracer();
    if (!tracer.CanTrace(kTraceLevel)) return;
    const TRACE_SITE site = tracer.BeginTrace(kTraceLevel, TraceUnitPath(unit), format.line);
    const std::string gbkFormat = plat::gbk(format.text);
    // An id goes before a text; with neither, the format must not ask for an argument.
    if (id)
        tracer.TraceFormat(site, gbkFormat.c_str(), *id);
    else if (text)
        tracer.TraceFormat(site, gbkFormat.c_str(), text);
    else
        tracer.TraceFormat(site, gbkFormat.c_str());
}

}  // namespace trace_detail

}  // namespace ondise
