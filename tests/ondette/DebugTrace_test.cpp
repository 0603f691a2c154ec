// The common library's debug trace stand-in: levels, formatting and the
// lines kept from several threads at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "hosts/ondette/common/DebugTrace.h"

namespace {

class DebugTrace : public ::testing::Test {
protected:
    void SetUp() override { CDebugTrace::ClearLines(); }
    // Levels and lines are static and shared by the whole process, so level 1 is switched off
    // again and the lines are dropped for the next test.
    void TearDown() override {
        CDebugTrace::SetTraceLevel(1, false);
        CDebugTrace::ClearLines();
    }
};

}  // namespace

TEST_F(DebugTrace, LevelsAreOffUntilTheHostSwitchesThemOn) {
    EXPECT_FALSE(CDebugTrace::CanTrace(1));
    CDebugTrace::SetTraceLevel(1, true);
    EXPECT_TRUE(CDebugTrace::CanTrace(1));
    // Switching on level 1 does not bring in level 2, and numbers outside the range of levels
    // answer false instead of failing.
    EXPECT_FALSE(CDebugTrace::CanTrace(2));
    EXPECT_FALSE(CDebugTrace::CanTrace(-1));
    EXPECT_FALSE(CDebugTrace::CanTrace(99));
}

TEST_F(DebugTrace, FormatsTheConversionsTheTracePointsUse) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"ID: %I64d", "ID: 1099511627781"},
        {"%s said", "%d %s said"},
        {"100%% %d", "100% 7"},
        {"odd %q end %", "odd %q end %"},
    };
    // Level 1 is off here and the lines are kept all the same: BeginTrace does not ask about the
    // level, so callers check CanTrace themselves.
    CDebugTrace site = CDebugTrace::BeginTrace(1, ".\\ChatCtrl.cpp", 42);
    // The number is larger than 32 bits can hold, so a cut-off argument would show.
    site.TraceFormat(cases[0].format, 1099511627781LL);
    site.TraceFormat(cases[1].format, "%d %s");  // a text is never read as a format
    site.TraceFormat(cases[2].format, 7);
    // An unknown conversion and a lone percent sign at the end are copied as they stand and take
    // no argument.
    site.TraceFormat(cases[3].format);
    const auto lines = CDebugTrace::Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].strText, cases[i].expected) << cases[i].format;
        EXPECT_EQ(lines[i].strFile, ".\\ChatCtrl.cpp");
        EXPECT_EQ(lines[i].nLine, 42);
        EXPECT_EQ(lines[i].nLevel, 1);
    }
}

TEST_F(DebugTrace, KeepsEveryLineWrittenFromSeveralThreads) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    // Each writer passes its own number as the line number and its counter as the text, which lets
    // the lines be sorted out afterwards.
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i)
                CDebugTrace::BeginTrace(1, "f", t).TraceFormat("%d", i);
        });
    for (auto& w : writers) w.join();
    const auto lines = CDebugTrace::Lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kEach));
    // Starts at -1 so that a thread's first value must be 0. Lines of different threads may mix
    // freely, but a lost or swapped line within one thread breaks the step of one.
    std::vector<int> last(kThreads, -1);
    for (const TRACE_LINE& line : lines) {
        const int value = std::stoi(line.strText);
        EXPECT_EQ(value, last[static_cast<std::size_t>(line.nLine)] + 1);  // each thread in order
        last[static_cast<std::size_t>(line.nLine)] = value;
    }
}
