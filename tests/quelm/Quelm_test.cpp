// Module lifecycle: the three exports against a headless core.
#include <gtest/gtest.h>

#include "tests/quelm/QuelmFixture.h"

namespace quelm_test {
namespace {

// Checks the module's life cycle by calling its three exports directly, against fake cores that
// log each listener added or removed. Initialize puts one listener on the core, and the first
// query for id 400 makes the service, which registers with the session, the profiles and the
// buddies. The module outlives a single test, so each test calls Finalize while its core still
// exists; otherwise the next test would start with old state. Query is there because QueryService
// takes the id by pointer.
Vosk::IService* Query(int id) {
    return QueryService(&id);
}

TEST(QuelmModule, InitializeRegistersOneListenerAndServiceRegistersOnce) {
    FakeCore core;
    ASSERT_TRUE(Initialize(&core));
    EXPECT_EQ(core.Listeners().size(), 1u);
    Vosk::IService* first = Query(400);
    Vosk::IService* second = Query(400);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The first entry comes from Initialize and the other three from the first query. The second
    // query returns the same service and adds nothing.
    EXPECT_EQ(core.m_log,
              (Vosk::CallLog{"core.AddCoreEventListener", "session.AddSessionEvent",
                             "profile.AddRtBuddyEventListener", "buddy.AddBuddyEventListener"}));
    // Emptied so that the comparison below sees only what Finalize does, which is to remove the
    // four in the order they were added.
    core.m_log.clear();
    Finalize();
    EXPECT_TRUE(core.Listeners().empty());
    EXPECT_TRUE(core.m_session.Listeners().empty());
    EXPECT_EQ(
        core.m_log,
        (Vosk::CallLog{"core.RemoveCoreEventListener", "session.RemoveSessionEvent",
                       "profile.RemoveRtBuddyEventListener", "buddy.RemoveBuddyEventListener"}));
}

TEST(QuelmModule, NullCoreFailsAndEveryRequestSendsNothing) {
    EXPECT_FALSE(Initialize(nullptr));
    auto* svc = static_cast<Vosk::IChatRoomService*>(Query(400));
    ASSERT_NE(svc, nullptr);
    EXPECT_EQ(svc->CreateRoom({"a"}, "n"), 0);
    EXPECT_EQ(svc->EnterRoom("r"), 0);
    EXPECT_EQ(svc->RequestRoomList(0, true), 0);
    EXPECT_EQ(svc->SendPlainRequest(), 0);
    EXPECT_EQ(svc->LeaveRoom("r"), 0);
    EXPECT_EQ(svc->GetAnsweredRequestData(), 0);
    Finalize();
}

TEST(QuelmModule, OtherIdsAndNullGiveNoService) {
    FakeCore core;
    ASSERT_TRUE(Initialize(&core));
    EXPECT_EQ(Query(401), nullptr);
    EXPECT_EQ(Query(0), nullptr);
    EXPECT_EQ(QueryService(nullptr), nullptr);
    Finalize();
    // No session entry means that asking for another id, or passing null, made no service.
    EXPECT_TRUE(core.LogOf("session.").empty());
}

TEST(QuelmModule, FreshServiceAfterFinalizeAndInitialize) {
    FakeCore core;
    ASSERT_TRUE(Initialize(&core));
    ASSERT_NE(Query(400), nullptr);
    Finalize();
    ASSERT_TRUE(Initialize(&core));
    ASSERT_NE(Query(400), nullptr);
    // Two services were made: each registered once and the first one left.
    EXPECT_EQ(core.LogOf("session.").size(), 3u);
    EXPECT_EQ(core.m_session.Listeners().size(), 1u);
    Finalize();
    // The log now holds add, remove, add, remove: one removal for each of the two services.
    EXPECT_EQ(core.LogOf("session.RemoveSessionEvent").size(), 2u);
}

TEST(QuelmModule, FinalizeWithoutInitializeCallsNoCore) {
    // Must also leave the module fit for the Initialize that follows.
    Finalize();  // makes and deletes a module object with no core
    FakeCore core;
    ASSERT_TRUE(Initialize(&core));
    EXPECT_EQ(core.Listeners().size(), 1u);
    Finalize();
    EXPECT_TRUE(core.Listeners().empty());
}

TEST(QuelmModule, SecondInitializeNeverLeavesAStaleListener) {
    FakeCore first;
    FakeCore second;
    ASSERT_TRUE(Initialize(&first));
    ASSERT_TRUE(Initialize(&first));  // same core: registered once
    EXPECT_EQ(first.Listeners().size(), 1u);
    // The listener has to leave the first core here, since Finalize later works with the second
    // one only.
    ASSERT_TRUE(Initialize(&second));  // another core: moved there
    EXPECT_TRUE(first.Listeners().empty());
    EXPECT_EQ(second.Listeners().size(), 1u);
    Finalize();
    EXPECT_TRUE(second.Listeners().empty());
    EXPECT_TRUE(first.Listeners().empty());
}

TEST(QuelmModule, TheServiceMovesWithTheModuleToAnotherCore) {
    FakeCore first;
    FakeCore second;
    ASSERT_TRUE(Initialize(&first));
    ASSERT_NE(Query(400), nullptr);
    ASSERT_TRUE(Initialize(&second));
    // Nothing of the first core's services points at the service any more.
    EXPECT_TRUE(first.m_session.Listeners().empty());
    EXPECT_EQ(first.LogOf("profile.RemoveRtBuddyEventListener").size(), 1u);
    EXPECT_EQ(first.LogOf("buddy.RemoveBuddyEventListener").size(), 1u);
    // There was no query since the second Initialize, so that call itself took the existing
    // service along.
    EXPECT_EQ(second.m_session.Listeners().size(), 1u);
    EXPECT_EQ(second.LogOf("profile.AddRtBuddyEventListener").size(), 1u);
    EXPECT_EQ(second.LogOf("buddy.AddBuddyEventListener").size(), 1u);
    Finalize();
    EXPECT_TRUE(second.m_session.Listeners().empty());
    EXPECT_EQ(second.LogOf("profile.RemoveRtBuddyEventListener").size(), 1u);
    EXPECT_EQ(second.LogOf("buddy.RemoveBuddyEventListener").size(), 1u);
    // The first core goes on delivering: the freed service is not reached.
    CDataSet push = Set(14003, 0, {"room"});
    first.m_session.Deliver(push);
    first.m_profiles.FireProfilesChanged({});
    first.m_buddies.FireListChanged();
}

TEST(QuelmModule, ListenerAnswersTrue) {
    FakeCore core;
    ASSERT_TRUE(Initialize(&core));
    ASSERT_EQ(core.Listeners().size(), 1u);
    // Calls the registered listener directly, in the place of the core.
    EXPECT_TRUE(core.Listeners().front()->OnCoreEvent());
    Finalize();
}

}  // namespace
}  // namespace quelm_test
