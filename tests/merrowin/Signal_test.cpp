/*
 * Checks the signal and slot classes through targets that log their calls. Connections are
 * recorded on both sides: the signal keeps a list in calling order, and the target keeps a set of
 * the signals it is connected to. The tests count both sides after a disconnection or after either
 * object dies. The last two change connections, or destroy an object, from inside a running slot,
 * which Emit has to survive.
 */
#include "merrowin/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A target that logs its calls under its name and can run an action inside
// a call.
class Target : public CSlotHolder {
public:
    Target(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void OnTwo(int a, int b) {
        m_log.push_back(m_name + ":" + std::to_string(a) + "," + std::to_string(b));
        // The action comes last because it may destroy this target, after which no member can be
        // touched.
        if (action) action();
    }
    void OnNone() {
        m_log.push_back(m_name);
        if (action) action();
    }
    std::function<void()> action;

private:
    std::string m_name;
    // Held by reference, so the tests declare the log before their targets and it outlives them.
    std::vector<std::string>& m_log;
};

TEST(Signal, EmitCallsEveryConnectionInTheOrderMadeWithTheArguments) {
    std::vector<std::string> log;
    Target a("a", log), b("b", log);
    CSignal<int, int> clicked;
    clicked.Connect(&b, &Target::OnTwo);
    clicked.Connect(&a, &Target::OnTwo);
    clicked.Connect(&b, &Target::OnTwo);
    clicked.Emit(3, -1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3,-1", "a:3,-1", "b:3,-1"}));
    EXPECT_EQ(clicked.ConnectionCount(), 3u);
    // Two connections to the same signal count once here, since a target counts signals and not
    // connections.
    EXPECT_EQ(b.ConnectedSignalCount(), 1u);
}

TEST(Signal, DisconnectingATargetDropsAllItsConnectionsOnly) {
    std::vector<std::string> log;
    Target a("a", log), b("b", log);
    CSignal<> lost;
    lost.Connect(&a, &Target::OnNone);
    lost.Connect(&b, &Target::OnNone);
    lost.Connect(&a, &Target::OnNone);
    lost.Disconnect(&a);
    lost.Emit();
    EXPECT_EQ(log, std::vector<std::string>{"b"});
    EXPECT_EQ(a.ConnectedSignalCount(), 0u);
    EXPECT_EQ(b.ConnectedSignalCount(), 1u);
}

TEST(Signal, ADyingTargetDisconnectsFromEverySignal) {
    std::vector<std::string> log;
    CSignal<> first;
    CSignal<int, int> second;
    Target kept("kept", log);
    {
        Target gone("gone", log);
        first.Connect(&gone, &Target::OnNone);
        second.Connect(&gone, &Target::OnTwo);
        first.Connect(&kept, &Target::OnNone);
        EXPECT_EQ(gone.ConnectedSignalCount(), 2u);
    }
    first.Emit();
    second.Emit(1, 2);
    EXPECT_EQ(log, std::vector<std::string>{"kept"});
    EXPECT_EQ(first.ConnectionCount(), 1u);
    EXPECT_EQ(second.ConnectionCount(), 0u);
}

TEST(Signal, ADyingSignalLeavesItsTargetsSets) {
    std::vector<std::string> log;
    Target a("a", log);
    CSignal<> kept;
    kept.Connect(&a, &Target::OnNone);
    {
        CSignal<> gone;
        gone.Connect(&a, &Target::OnNone);
        EXPECT_EQ(a.ConnectedSignalCount(), 2u);
    }
    EXPECT_EQ(a.ConnectedSignalCount(), 1u);
    // The target's own disconnection must not reach the dead signal.
    a.DisconnectAll();
    // The target is still alive, so this zero comes from DisconnectAll and not from a destructor.
    EXPECT_EQ(kept.ConnectionCount(), 0u);
}

TEST(Signal, ConnectionsDroppedDuringAnEmitAreSkippedAndNewOnesWaitForTheNext) {
    std::vector<std::string> log;
    Target a("a", log), b("b", log), c("c", log), late("late", log);
    CSignal<> lost;
    // Runs while b is still waiting for its turn: b has to be skipped, and late must not be called
    // in this emission.
    a.action = [&] {
        lost.Disconnect(&b);
        lost.Connect(&late, &Target::OnNone);
    };
    c.action = [&] { lost.Disconnect(&c); };
    lost.Connect(&a, &Target::OnNone);
    lost.Connect(&b, &Target::OnNone);
    lost.Connect(&c, &Target::OnNone);
    lost.Emit();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    log.clear();
    // Without this the second emission would connect late once more, and the count below would be
    // three.
    a.action = nullptr;
    lost.Emit();
    // Both b and c are gone by now, and late has its first call.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
    EXPECT_EQ(lost.ConnectionCount(), 2u);
}

TEST(Signal, ASlotMayDestroyTheSignalOrItsOwnTargetWhileItRuns) {
    std::vector<std::string> log;
    // Held by pointer so that a slot can destroy the signal in the middle of its own Emit.
    auto signal = std::make_unique<CSignal<int, int>>();
    Target first("first", log), after("after", log);
    first.action = [&] { signal.reset(); };
    signal->Connect(&first, &Target::OnTwo);
    signal->Connect(&after, &Target::OnTwo);
    signal->Emit(1, 1);
    // With the signal gone the emission stops, so the second target gets no call.
    EXPECT_EQ(log, std::vector<std::string>{"first:1,1"});
    EXPECT_EQ(first.ConnectedSignalCount(), 0u);
    EXPECT_EQ(after.ConnectedSignalCount(), 0u);

    log.clear();
    CSignal<> lost;
    auto doomed = std::make_unique<Target>("doomed", log);
    doomed->action = [&] { doomed.reset(); };
    lost.Connect(doomed.get(), &Target::OnNone);
    lost.Connect(&after, &Target::OnNone);
    lost.Emit();
    // Here the signal outlives the target, so the emission goes on to the next connection.
    EXPECT_EQ(log, (std::vector<std::string>{"doomed", "after"}));
    EXPECT_EQ(lost.ConnectionCount(), 1u);
}

}  // namespace
