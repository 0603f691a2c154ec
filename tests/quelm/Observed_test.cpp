// The observer list: registration, and changes made while it notifies.
#include "quelm/Observed.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the observer list with a listener whose methods take from none to three arguments, so
// Notify is tried with each of these counts. Probe writes a line per call into a log owned by the
// fixture, and its hook lets a test change the list or notify again in the middle of a walk.
// Comparing the whole log checks who was called and in which order.
struct Listener {
    virtual ~Listener() = default;
    virtual void OnEvent(int value) = 0;
    virtual void OnPair(int a, const std::string& b) = 0;
    virtual void OnNone() = 0;
    virtual void OnThree(int, int, int) = 0;
};

struct Probe : Listener {
    explicit Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnEvent(int value) override {
        log->push_back(name + ":" + std::to_string(value));
        // The hook runs after the line is logged, so lines from a nested notification follow the
        // one that caused it.
        if (hook) hook(value);
    }
    void OnPair(int a, const std::string& b) override {
        log->push_back(name + ":" + std::to_string(a) + b);
    }
    void OnNone() override { log->push_back(name); }
    void OnThree(int a, int b, int c) override {
        log->push_back(name + ":" + std::to_string(a + b + c));
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(int)> hook;
};

class QuelmObservers : public ::testing::Test {
protected:
    Vosk::Observed<Listener> observed;
    std::vector<std::string> log;
};

// Registrations are not merged, so each notification reaches the probe twice. One removal drops
// both, which is why the last Notify adds no line.
TEST_F(QuelmObservers, AddedTwiceCalledTwiceAndOneRemoveTakesBoth) {
    Probe a("a", &log);
    observed.Notify(&Listener::OnNone);  // no observers: nothing
    observed.AddObserver(&a);
    observed.AddObserver(&a);
    observed.Notify(&Listener::OnEvent, 1);
    observed.Notify(&Listener::OnPair, 2, std::string("x"));
    observed.Notify(&Listener::OnThree, 1, 2, 3);
    observed.RemoveObserver(&a);
    observed.Notify(&Listener::OnNone);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:1", "a:2x", "a:2x", "a:6", "a:6"}));
}

TEST_F(QuelmObservers, AddedDuringANotificationWaitsForTheNext) {
    Probe a("a", &log);
    Probe b("b", &log);
    a.hook = [&](int) { observed.AddObserver(&b); };
    observed.AddObserver(&a);
    observed.Notify(&Listener::OnEvent, 1);
    // Without this the second notification would register b once more.
    a.hook = nullptr;
    observed.Notify(&Listener::OnEvent, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

// Removal counts at once: b stands behind a in the running walk and is not reached even for value
// 1.
TEST_F(QuelmObservers, RemovedDuringANotificationIsNotCalledAgain) {
    Probe a("a", &log);
    Probe b("b", &log);
    a.hook = [&](int) { observed.RemoveObserver(&b); };
    observed.AddObserver(&a);
    observed.AddObserver(&b);
    observed.Notify(&Listener::OnEvent, 1);
    observed.Notify(&Listener::OnEvent, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST_F(QuelmObservers, NestedNotificationWithRemovalAndDeletion) {
    // b is deleted by a during a nested notification; the outer walk must not reach it.
    Probe a("a", &log);
    auto b = std::make_unique<Probe>("b", &log);
    Probe c("c", &log);
    a.hook = [&](int value) {
        // Value 2 comes from the nested call below; returning here keeps the hook from nesting
        // without end.
        if (value != 1) return;
        observed.Notify(&Listener::OnEvent, 2);
        // The list holds a plain pointer, so b must leave it before it is freed.
        observed.RemoveObserver(b.get());
        b.reset();
    };
    observed.AddObserver(&a);
    observed.AddObserver(b.get());
    observed.AddObserver(&c);
    observed.Notify(&Listener::OnEvent, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2", "c:2", "c:1"}));
    EXPECT_EQ(observed.ObserverCount(), 2u);
}

TEST_F(QuelmObservers, ObserverMayRemoveItselfWhileCalled) {
    Probe a("a", &log);
    Probe b("b", &log);
    // With a erased from the front, b moves into its place; a walk that simply stepped on would
    // skip b for value 1.
    a.hook = [&](int) { observed.RemoveObserver(&a); };
    observed.AddObserver(&a);
    observed.AddObserver(&b);
    observed.Notify(&Listener::OnEvent, 1);
    observed.Notify(&Listener::OnEvent, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "b:2"}));
}

}  // namespace
