// The older build in the unit tests: the core's module object and chat window
// made under the older build's profile and tracer, with the common library's
// trace capture emptied and switched off for each test.
#pragma once

#include <string>
#include <vector>

#include "hosts/ondette/MsgIds.h"
#include "hosts/ondette/common/DebugTrace.h"
#include "ondette/OndetteProfile.h"
#include "tests/ondise/ChatDialogIncomingFixture.h"
#include "win32/CodePage.h"

namespace ondette_test {

using namespace ondise_test;

// Installs a tracer for one scope.
class ScopedTracer {
public:
    explicit ScopedTracer(ondise::ITracer& tracer) : m_saved(ondise::Tracer()) {
        ondise::SetTracer(&tracer);
    }
    ~ScopedTracer() { ondise::SetTracer(&m_saved); }
    ScopedTracer(const ScopedTracer&) = delete;
    ScopedTracer& operator=(const ScopedTracer&) = delete;

private:
    ondise::ITracer& m_saved;
};

inline void Tracing(bool on) {
    CDebugTrace::SetTraceLevel(1, on);
}

// The texts traced so far, in UTF-8.
inline std::vector<std::string> TraceTexts() {
    std::vector<std::string> texts;
    for (const TRACE_LINE& line : CDebugTrace::Lines())
        texts.push_back(plat::WideToUtf8(plat::GbkToWide(line.strText)));
    return texts;
}

// The profile and tracer are in place before the base makes the module object.
class OndetteFixture : public ChatWindowFixture {
protected:
    void SetUp() override {
        Tracing(false);
        CDebugTrace::ClearLines();
        ChatWindowFixture::SetUp();
        m_sink.SetNumbering(ondette::ShowRoomId);
        m_sink.SetTwoNumberReports(true);
    }
    void TearDown() override {
        ChatWindowFixture::TearDown();
        Tracing(false);
        CDebugTrace::ClearLines();
    }

    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
    ScopedTracer m_tracer{ondette::OndetteTracer()};
};

}  // namespace ondette_test
