// The room list: entries, unread counting from a room's new messages, order.
#include "quelm/ChatRoomList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>

#include "hosts/quelm/FakeCore.h"

namespace {

using Vosk::CChatMessage;
using Vosk::CChatRoomList;
using Vosk::CChatRoomListItem;

// Kind 0 is one that counts as unread, so a test that names only an id and a sender gets a message
// that can be counted.
CChatMessage Msg(std::int64_t id, const std::string& sender, int kind = 0, std::int64_t time = 0) {
    CChatMessage m;
    m.m_nId = id;
    m.m_strSenderId = sender;
    m.m_nKind = kind;
    m.m_nTime = time;
    return m;
}

// The last message's time decides the entry's place in the sorted list; its id is the point where
// unread counting stops.
CChatRoomListItem Entry(const std::string& id, std::int64_t lastId, std::int64_t time,
                        int unread = 0) {
    CChatRoomListItem item;
    item.m_strRoomId = id;
    item.m_lastMessage.m_nId = lastId;
    item.m_lastMessage.m_nTime = time;
    item.m_nUnread = unread;
    return item;
}

class QuelmRoomListUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        room = static_cast<Vosk::FakeChatRoom*>(core.m_factory.CreateRoom(1));
        room->m_strId = "g";
        room->m_strName = "Group";
        room->m_members = {"me", "u2", "u3"};
        room->m_bFlag = true;
        room->m_nStatus = 6;
    }
    Vosk::FakeCore core;
    Vosk::FakeChatRoom* room = nullptr;
    CChatRoomList list;
    // The own user id, whose messages are not counted. It is optional because a missing value
    // means there is no session, and then nothing is updated.
    const std::optional<std::string> me = std::string("me");
};

// One call of UpdateFromRoom with its expected outcome. Messages are listed newest first. Two
// limits apply to them: previousNewest, which a counted message must exceed, and entryLastId, the
// last message the entry already knows.
struct UpdateCase {
    const char* name;
    std::vector<CChatMessage> messages;
    std::int64_t previousNewest;
    bool suppressed;
    std::int64_t entryLastId;  // 0: no entry before
    int counted;
    std::int64_t lastIdAfter;
};

TEST_F(QuelmRoomListUpdate, CountsNewMessagesAsUnread) {
    // With messages 13, 12, 11 and a previous newest of 10, all three count. If the entry already
    // knows 12, only 13 does. Own messages and kind 5 are skipped while kind 10 counts, so 14, 13,
    // 12 give one. Whatever is counted, the entry takes the newest message as its last, even 9
    // when the previous newest is 10.
    const std::vector<UpdateCase> cases = {
        {"three new", {Msg(13, "u2"), Msg(12, "u3"), Msg(11, "u2")}, 10, false, 5, 3, 13},
        {"suppressed", {Msg(13, "u2"), Msg(12, "u3"), Msg(11, "u2")}, 10, true, 5, 0, 13},
        {"stops at the last known",
         {Msg(13, "u2"), Msg(12, "u3"), Msg(11, "u2")},
         10,
         false,
         12,
         1,
         13},
        {"own and other kinds",
         {Msg(14, "me"), Msg(13, "u2", 5), Msg(12, "u3", 10)},
         10,
         false,
         5,
         1,
         14},
        {"not above the previous newest", {Msg(9, "u2"), Msg(8, "u3")}, 10, false, 5, 0, 9},
        {"new entry", {Msg(3, "u2")}, 0, false, 0, 1, 3},
        {"only the known message", {Msg(12, "u2")}, 0, false, 12, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        // Starts with two unread, so a result that replaced the old count instead of adding to it
        // would show: three new messages must give five.
        if (c.entryLastId) list.Put(Entry("g", c.entryLastId, 0, 2));
        room->m_bUnreadSuppressed = c.suppressed;
        EXPECT_EQ(list.UpdateFromRoom(room, c.messages, c.previousNewest, me), c.counted);
        const auto entry = list.GetItem("g");
        EXPECT_EQ(entry.m_strRoomId, "g");
        EXPECT_EQ(entry.m_lastMessage.m_nId, c.lastIdAfter);
        EXPECT_EQ(entry.m_nUnread, c.counted + (c.entryLastId ? 2 : 0));
    }
}

TEST_F(QuelmRoomListUpdate, RefreshesTheEntryFromTheRoom) {
    // The first message creates the entry, and the room's name, type, flag, status and member
    // count are copied into it at the same time.
    list.UpdateFromRoom(room, {Msg(3, "u2", 0, 30)}, 0, me);
    auto entry = list.GetItem("g");
    EXPECT_EQ(entry.m_nType, 1);
    EXPECT_EQ(entry.m_strName, "Group");
    EXPECT_EQ(entry.m_nMemberCount, 3);
    EXPECT_TRUE(entry.m_bFlag);
    EXPECT_EQ(entry.m_nState, 6);
    EXPECT_EQ(entry.m_lastMessage.m_nTime, 30);
    EXPECT_TRUE(entry.m_strPeerId.empty());

    room->m_nType = 0;
    room->m_strPeerId = "u2";
    room->m_strName = "Later";
    EXPECT_EQ(list.UpdateFromRoom(room, {}, 0, me), 0);  // nothing new: the entry stays
    EXPECT_EQ(list.GetItem("g").m_strName, "Group");
    // Message 4 is above both the known 3 and the previous newest 3, so it counts, and it also
    // brings in the name and peer id changed above.
    EXPECT_EQ(list.UpdateFromRoom(room, {Msg(4, "u2")}, 3, me), 1);
    entry = list.GetItem("g");
    EXPECT_EQ(entry.m_strPeerId, "u2");
    EXPECT_EQ(entry.m_strName, "Later");
}

TEST_F(QuelmRoomListUpdate, MessageIdZeroInANewRoomGivesAnEntryKeyedByTheRoom) {
    // Id 0 is not above a previous newest of 0, so nothing is counted, yet the entry is still
    // created. Its key must be the room's id, not an empty string.
    EXPECT_EQ(list.UpdateFromRoom(room, {Msg(0, "u2")}, 0, me), 0);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.GetSortedList()[0].m_strRoomId, "g");
    EXPECT_TRUE(list.Has("g"));
    EXPECT_FALSE(list.Has(""));
}

TEST_F(QuelmRoomListUpdate, NoRoomOrNoSessionCountsNothing) {
    // Without a room or an own user id the call returns before touching the list, so not even an
    // empty entry is left behind.
    EXPECT_EQ(list.UpdateFromRoom(nullptr, {Msg(3, "u2")}, 0, me), 0);
    EXPECT_EQ(list.UpdateFromRoom(room, {Msg(3, "u2")}, 0, std::nullopt), 0);
    EXPECT_EQ(list.Size(), 0u);
}

TEST_F(QuelmRoomListUpdate, PreviousNewestComparesUnsigned) {
    // A negative previous id reads as a huge unsigned one: nothing is above it.
    EXPECT_EQ(list.UpdateFromRoom(room, {Msg(5, "u2")}, -1, me), 0);
}

TEST(QuelmRoomList, StateOneTakesTheUnreadOnce) {
    CChatRoomList list;
    list.Put(Entry("a", 1, 0, 5));
    // Setting state 1 returns the unread count it clears, so a caller can take it off a total. The
    // second call returns 0 and cannot subtract the same messages twice.
    EXPECT_EQ(list.SetState("a", 1), 5);
    EXPECT_EQ(list.GetItem("a").m_nUnread, 0);
    EXPECT_EQ(list.SetState("a", 1), 0);
    list.Put(Entry("b", 1, 0, 4));
    // Any state other than 1 in this test is just stored: the count stays at 4 and nothing is
    // handed back.
    EXPECT_EQ(list.SetState("b", 3), 0);
    EXPECT_EQ(list.GetItem("b").m_nState, 3);
    EXPECT_EQ(list.GetItem("b").m_nUnread, 4);
    // A state for an unknown room is ignored and does not create an entry.
    EXPECT_EQ(list.SetState("zz", 1), 0);
    EXPECT_FALSE(list.Has("zz"));
}

TEST(QuelmRoomList, RemoveGivesTheUnreadAndPutReplaces) {
    CChatRoomList list;
    list.Put(Entry("a", 1, 0, 5));
    list.Put(Entry("a", 2, 0, 7));
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.GetItem("a").m_lastMessage.m_nId, 2);
    // Put replaced the earlier entry whole, so the count given back is 7, not 5 or the sum of 12.
    EXPECT_EQ(list.Remove("a"), 7);
    EXPECT_EQ(list.Remove("a"), 0);
    // Looking up a missing room gives a default item, so Has is needed to tell it from a real
    // entry.
    const auto missing = list.GetItem("a");
    EXPECT_EQ(missing.m_nType, 2);
    EXPECT_TRUE(missing.m_bFlag);
    EXPECT_EQ(missing.m_nUnread, 0);
    EXPECT_EQ(missing.m_lastMessage.m_nId, 0);
}

TEST(QuelmRoomList, SortedNewestFirst) {
    CChatRoomList list;
    list.Put(Entry("a", 1, 10));
    list.Put(Entry("b", 1, 20));
    // A negative time sorts as older than the others; compared unsigned, it would come first.
    list.Put(Entry("c", 1, -5));
    list.Put(Entry("d", 1, 15));
    std::vector<std::string> ids;
    for (const auto& item : list.GetSortedList()) ids.push_back(item.m_strRoomId);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "d", "a", "c"}));
}

// The kept order against a sort of the entries after every change: entries
// put again with a new time, removed, reopened, added back and cleared, with
// many equal times.
TEST(QuelmRoomList, OrderFollowsEveryChange) {
    // The fixed seed makes a run repeatable with the same standard library, so the step number in
    // a failure message leads back to the change that broke the order.
    std::mt19937 random(5105);
    CChatRoomList list;
    // The plain model the list is compared with: the last message time of each room that should be
    // present.
    std::map<std::string, std::int64_t> times;
    const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int step = 0; step < 3000; ++step) {
        const std::string id = "r" + std::to_string(draw(40));
        // Out of twenty draws, one clears the list, three remove a room, one sets a state and
        // fifteen put an entry, so the list keeps filling up again.
        switch (draw(20)) {
            case 0:
                list.Clear();
                times.clear();
                break;
            case 1:
            case 2:
            case 3:
                list.Remove(id);
                times.erase(id);
                break;
            case 4:
                // The model is left alone on purpose: a state change must neither move an entry
                // nor add a missing one.
                list.SetState(id, draw(3));
                break;
            default: {
                // Gives -4 to 7. With twelve times for up to forty rooms, ties are frequent and
                // negative times are covered too.
                const std::int64_t time = draw(12) - 4;
                list.Put(Entry(id, step, time, draw(3)));
                times[id] = time;
            }
        }
        std::vector<std::pair<std::int64_t, std::string>> expected;
        // Negating the time lets an ascending sort put the newest first while equal times stay in
        // ascending order of room id. As the ids are strings, "r12" comes before "r3" when both
        // have time 7.
        for (const auto& [room, time] : times) expected.emplace_back(-time, room);
        std::sort(expected.begin(), expected.end());
        const auto sorted = list.GetSortedList();
        ASSERT_EQ(sorted.size(), expected.size()) << "step " << step;
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            ASSERT_EQ(sorted[k].m_strRoomId, expected[k].second) << "step " << step;
            ASSERT_EQ(sorted[k].m_lastMessage.m_nTime, -expected[k].first) << "step " << step;
        }
    }
}

// A list long enough to span many chunks: entries arrive, move, are changed
// in place and leave, and the copy, the lookups and the counts follow.
TEST(QuelmRoomList, LongListFollowsEveryChange) {
    std::mt19937 random(17);
    const auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    CChatRoomList list;
    std::map<std::string, std::pair<std::int64_t, int>> entries;  // id: time, unread
    for (int step = 0; step < 30000; ++step) {
        const std::string id = "r" + std::to_string(draw(3000));
        // Removals start only after step 6000, so the list grows long first; from then on about
        // one step in four removes. The drawn id may be absent, which must return 0.
        if (step > 6000 && draw(4) == 0) {
            const auto it = entries.find(id);
            // Compared before the model's entry is erased, because the expected count is read
            // through the iterator.
            EXPECT_EQ(list.Remove(id), it == entries.end() ? 0 : it->second.second)
                << "step " << step;
            if (it != entries.end()) entries.erase(it);
        } else {
            // Few distinct times, so that equal times fill whole chunks.
            const std::int64_t time = draw(4) == 0 ? step : draw(300);
            const int unread = draw(50);
            list.Put(Entry(id, step + 1, time, unread));
            entries[id] = {time, unread};
        }
        // A full comparison sorts the whole model, so it runs once per thousand steps: at 999,
        // 1999 and so on up to 29999, thirty times in all.
        if (step % 1000 != 999) continue;
        std::vector<std::tuple<std::int64_t, std::string, int>> expected;
        for (const auto& [room, entry] : entries)
            expected.emplace_back(-entry.first, room, entry.second);
        std::sort(expected.begin(), expected.end());
        const auto sorted = list.GetSortedList();
        ASSERT_EQ(sorted.size(), expected.size()) << "step " << step;
        ASSERT_EQ(list.Size(), expected.size()) << "step " << step;
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            ASSERT_EQ(sorted[k].m_strRoomId, std::get<1>(expected[k])) << "step " << step;
            ASSERT_EQ(sorted[k].m_lastMessage.m_nTime, -std::get<0>(expected[k]))
                << "step " << step;
            ASSERT_EQ(sorted[k].m_nUnread, std::get<2>(expected[k])) << "step " << step;
        }
        // Random ids hit both present and removed rooms, so the lookup by id is checked apart from
        // the sorted copy. An absent room must read as zero unread.
        for (int probe = 0; probe < 50; ++probe) {
            const std::string room = "r" + std::to_string(draw(3000));
            const auto it = entries.find(room);
            EXPECT_EQ(list.Has(room), it != entries.end());
            EXPECT_EQ(list.GetItem(room).m_nUnread, it == entries.end() ? 0 : it->second.second);
        }
    }
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.GetSortedList().empty());
}

}  // namespace
