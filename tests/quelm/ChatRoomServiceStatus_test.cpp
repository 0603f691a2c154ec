// Room statuses: the one-to-one rule, error codes, setting and buddy changes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/quelm/QuelmFixture.h"

namespace quelm_test {
namespace {

// Checks which status a room ends up with, given the requested value, the room's type, the peer's
// profile status, the buddy list and the buddies-only setting. SetUp opens a one-to-one room and a
// group room with the same two members, so a test can show that a rule touches the one and not the
// other. Tests change the fake core's maps and flags directly, then drive the service by calling
// it, delivering sets or firing change events. The outcome is read from the fake rooms' fields and
// from the calls the observer recorded.
class QuelmRoomStatus : public QuelmFixture {
protected:
    void SetUp() override {
        QuelmFixture::SetUp();
        peer = OpenRoom("p", 0, {MemberRow("me", "Me"), MemberRow("u2", "Two")});
        group = OpenRoom("g", 1, {MemberRow("me", "Me"), MemberRow("u2", "Two")});
        ASSERT_NE(peer, nullptr);
        ASSERT_NE(group, nullptr);
        // Cleared only after both rooms are open, so nothing left over from opening them counts in
        // a test. Until PeerStatus runs, u2 has no profile.
        core.m_profiles.m_profiles.clear();
        observer.calls.clear();
    }

public:
    // Adds or changes the profile of u2, the peer in room p. The members from here on are public
    // because the WalkCase lambdas reach them through a QuelmRoomStatus reference, which protected
    // access would refuse inside the derived test class.
    void PeerStatus(int status) {
        core.m_profiles.m_profiles["u2"].SetUserId("u2");
        core.m_profiles.m_profiles["u2"].SetStatus(status);
    }
    FakeChatRoom* peer = nullptr;
    FakeChatRoom* group = nullptr;
};

// One row of the table: the state to set up, the status asked for, and the status the room must
// hold afterwards.
struct StatusCase {
    const char* name;
    bool buddiesOnly;
    bool buddy;
    int profileStatus;  // -1: no profile
    bool peerRoom;
    int requested;
    int result;
};

// In a one-to-one room a peer with profile status 1 gives 4, even when 10 was requested. Failing
// that, a request of 0 becomes 7 if the setting is on and the peer is no buddy. Other requests
// stay as they are: 8 remains 8 with the setting on. A group room takes the request unchanged.
TEST_F(QuelmRoomStatus, SetRoomStatusTable) {
    const std::vector<StatusCase> cases = {
        {"plain", false, false, -1, true, 0, 0},
        {"not a buddy, setting on", true, false, -1, true, 0, 7},
        {"buddy, setting on", true, true, -1, true, 0, 0},
        {"not a buddy, setting off", false, false, -1, true, 0, 0},
        {"marked peer wins over 7", true, false, 1, true, 0, 4},
        {"marked peer wins over errors", false, false, 1, true, 10, 4},
        {"unmarked peer", true, true, 3, true, 9, 9},
        {"non-zero request keeps", true, false, -1, true, 8, 8},
        {"group rooms ignore the peer", true, false, 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.m_settings.m_bBuddiesOnly = c.buddiesOnly;
        core.m_buddies.m_buddies.clear();
        if (c.buddy) core.m_buddies.m_buddies.insert("u2");
        core.m_profiles.m_profiles.clear();
        if (c.profileStatus >= 0) PeerStatus(c.profileStatus);
        FakeChatRoom* room = c.peerRoom ? peer : group;
        // No row expects 5, so a call that left the status alone would fail the check.
        room->m_nStatus = 5;
        svc->SetRoomStatus(room, c.requested);
        EXPECT_EQ(room->m_nStatus, c.result);
    }
    svc->SetRoomStatus(nullptr, 3);  // no room: nothing
}

// The room was opened with status 0, so a request that resolves to 0 again must make no call on
// it.
TEST_F(QuelmRoomStatus, UnchangedStatusIsNotSetAgain) {
    peer->m_calls.clear();
    svc->SetRoomStatus(peer, 0);
    EXPECT_TRUE(peer->m_calls.empty());
}

TEST_F(QuelmRoomStatus, MissingServicesLeaveTheRequestAlone) {
    core.m_settings.m_bBuddiesOnly = true;
    PeerStatus(1);
    // With these two services gone, the setting alone may not turn 0 into 7, and the stored
    // profile status 1 may not turn it into 4.
    core.SetAvailable(Vosk::kBuddyService, false);
    core.SetAvailable(Vosk::kProfileService, false);
    svc->SetRoomStatus(peer, 0);
    EXPECT_EQ(peer->m_nStatus, 0);
    core.SetAvailable(Vosk::kSettingService, false);
    svc->SetRoomStatus(peer, 3);
    EXPECT_EQ(peer->m_nStatus, 3);
}

TEST_F(QuelmRoomStatus, ResultCodes) {
    const std::vector<std::pair<int, int>> cases = {{505, 10}, {506, 10}, {508, 9},
                                                    {509, 8},  {999, 5},  {608, 2}};
    for (const auto& [code, status] : cases) {
        SCOPED_TRACE(code);
        // The preset shows what happens to a code without a status of its own: after 999 the room
        // still reads 5.
        group->m_nStatus = 5;
        svc->ApplyResultCode(code, group);
        EXPECT_EQ(group->m_nStatus, status);
    }
    svc->ApplyResultCode(505, nullptr);
}

TEST_F(QuelmRoomStatus, RoomGoneDropsTheEntryButKeepsTheTotal) {
    const std::uint16_t page = svc->RequestRoomList(0, true);
    // Gives room g a list entry with last message 4 and 3 unread, and a total of 3, so the checks
    // below can tell a dropped entry from a kept one.
    Deliver(Set(14008, page, {0, 2, L({ListRow("g", 4, 40, 3)}), 3}));
    observer.calls.clear();
    svc->ApplyResultCode(608, group);
    EXPECT_EQ(group->m_nStatus, 2);
    // The entry is gone, so the lookup yields an item with message id 0 instead of 4, while the
    // total of 3 stays.
    EXPECT_EQ(svc->GetRoomListItem("g").m_lastMessage.m_nId, 0);
    EXPECT_EQ(svc->GetUnreadTotal(), 3);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)"}));
    svc->ApplyResultCode(608, group);  // no entry left: nobody told
    EXPECT_EQ(observer.calls.size(), 1u);
}

TEST_F(QuelmRoomStatus, SettingAnswersRefreshPeerRooms) {
    core.m_settings.m_bBuddiesOnly = true;
    svc->SetRoomStatus(peer, 0);
    ASSERT_EQ(peer->m_nStatus, 7);
    group->m_nStatus = 7;
    // Item 9 is 0 here and would switch the setting off if the non-zero code in item 0 did not
    // stop the answer first.
    Deliver(Set(11012, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));  // error code: ignored
    EXPECT_TRUE(core.m_settings.m_bBuddiesOnly);
    Deliver(Set(11012, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(core.m_settings.m_bBuddiesOnly);
    Deliver(Set(11012, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));  // the answer's setting is item 9
    EXPECT_FALSE(core.m_settings.m_bBuddiesOnly);
    EXPECT_EQ(peer->m_nStatus, 0);
    EXPECT_EQ(group->m_nStatus, 7);  // only one-to-one rooms are refreshed
    // This command carries the setting in item 8, not in item 9 as 11012 does. The 1 switches it
    // on, and the peer room goes from 0 back to 7.
    Deliver(Set(11906, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(core.m_settings.m_bBuddiesOnly);
    EXPECT_EQ(peer->m_nStatus, 7);
}

// One kind of walk: prepare sets up the state before the hook is installed on the peer room, and
// trigger starts the walk with the hook in place.
struct WalkCase {
    const char* name;
    std::function<void(QuelmRoomStatus&)> prepare;
    std::function<void(QuelmRoomStatus&)> trigger;
};

// Each walk over the open rooms calls the host, and the host may close (and
// free) a later room meanwhile; the walk must pass it by.
TEST_F(QuelmRoomStatus, WalksSurviveRoomsClosedByTheHostMeanwhile) {
    const std::vector<WalkCase> cases = {
        {"profile change", [](QuelmRoomStatus&) {},
         [](QuelmRoomStatus& t) {
             std::vector<Vosk::CProfile> changed(1);
             changed[0].SetUserId("u2");
             changed[0].SetName("Two again");
             t.core.m_profiles.FireProfilesChanged(changed);
         }},
        {"buddy change",
         [](QuelmRoomStatus& t) {
             // Status 7 together with a new buddy gives the walk something to release, so it calls
             // SetStatus on the peer room and the hook runs.
             t.peer->m_nStatus = 7;
             t.core.m_buddies.m_buddies.insert("u2");
         },
         [](QuelmRoomStatus& t) { t.core.m_buddies.FireListChanged(); }},
        {"setting push", [](QuelmRoomStatus& t) { t.peer->m_nStatus = 7; },
         [](QuelmRoomStatus& t) {
             t.Deliver(Set(11906, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0}));
         }},
    };
    // Replaces the fixture's choice: Close now frees the room, so a walk that kept a pointer to it
    // would read freed memory.
    core.m_factory.m_bFreeOnClose = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.m_buddies.m_buddies.clear();
        // Opened anew in each round, since the hook closes it in the round before.
        FakeChatRoom* later = OpenRoom("later", 0, {MemberRow("me", "Me"), MemberRow("u2", "Two")});
        ASSERT_NE(later, nullptr);
        later->m_nStatus = 7;
        c.prepare(*this);
        peer->m_onCall = [this](const std::string& call) {
            if (call.rfind("SetName", 0) != 0 && call.rfind("SetStatus", 0) != 0) return;
            // The lookup makes the hook act once: after the first renaming or status call the room
            // is no longer found. It is taken out of the service before Close, so the service
            // holds no pointer to a freed room.
            if (IChatRoom* other = svc->FindRoom("later")) {
                svc->RemoveRoom(other);
                other->Close();
            }
        };
        c.trigger(*this);
        // Left in place, the hook could close the next round's room while that round is still
        // being set up.
        peer->m_onCall = nullptr;
        EXPECT_EQ(svc->FindRoom("later"), nullptr);
        ASSERT_FALSE(core.m_factory.m_closed.empty());
        EXPECT_EQ(core.m_factory.m_closed.back(), "later");
    }
}

// Room p takes the name and status of its peer u2. Room g keeps its own name although u2 is a
// member there too, and u9 belongs to neither room.
TEST_F(QuelmRoomStatus, ProfileChangesRenamePeerRooms) {
    std::vector<Vosk::CProfile> changed(2);
    changed[0].SetUserId("u2");
    changed[0].SetName("Deuce");
    changed[0].SetStatus(1);
    changed[1].SetUserId("u9");
    changed[1].SetName("Other");
    core.m_profiles.FireProfilesChanged(changed);
    EXPECT_EQ(peer->m_strName, "Deuce");
    EXPECT_EQ(peer->m_nStatus, 4);
    EXPECT_EQ(group->m_strName, "room g");
    changed[0].SetStatus(0);
    core.m_profiles.FireProfilesChanged({changed[0]});
    EXPECT_EQ(peer->m_nStatus, 0);
}

TEST_F(QuelmRoomStatus, BuddyChangesReleaseRoomsOfNewBuddies) {
    core.m_settings.m_bBuddiesOnly = true;
    svc->SetRoomStatus(peer, 0);
    ASSERT_EQ(peer->m_nStatus, 7);
    core.m_buddies.FireListChanged();
    EXPECT_EQ(peer->m_nStatus, 7);  // still not a buddy
    core.m_buddies.m_buddies.insert("u2");
    core.m_buddies.FireListChanged();
    EXPECT_EQ(peer->m_nStatus, 0);
    // Leaving 7 goes through the status rule again, so a buddy whose profile status is 1 ends at 4
    // and not at 0.
    peer->m_nStatus = 7;
    PeerStatus(1);
    core.m_buddies.FireListChanged();
    EXPECT_EQ(peer->m_nStatus, 4);
}

}  // namespace
}  // namespace quelm_test
