// Incoming data sets: answers paired with their requests, and pushes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/quelm/QuelmFixture.h"

namespace quelm_test {
namespace {

using Vosk::CReadMark;

// A sync set at a base: room row, sync value, member changes, messages,
// newest time and read marks at their offsets; item 0 is the code and the
// items between the base and 0 are filled by the caller's prefix.
CDataSet SyncSet(int cmd, std::uint16_t reqNo, std::vector<CVariant> prefix, CVariant room,
                 std::int64_t syncValue, CVariantList changes, CVariantList messages,
                 std::int64_t newestTime, CVariantList marks) {
    CDataSet set;
    set.SetCmdId(cmd);
    set.SetReqNo(reqNo);
    for (auto& item : prefix) set.Add(item);
    set.Add(room);
    set.Add(I64(syncValue));
    set.Add(changes);
    set.Add(CVariant());
    set.Add(CVariant());
    set.Add(messages);
    set.Add(I64(newestTime));
    set.Add(marks);
    return set;
}

bool Called(const FakeChatRoom* room, const std::string& call) {
    return std::find(room->m_calls.begin(), room->m_calls.end(), call) != room->m_calls.end();
}

class QuelmReceive : public QuelmFixture {};

TEST_F(QuelmReceive, EnterAnswerBuildsTheRoomFromItsInfo) {
    const std::uint16_t n = svc->EnterRoom("g1");
    Deliver(Set(14002, n,
                {0, InfoRoomRow(1, "Team", 0, 1, 99), I64(5),
                 L({MemberRow("me", "Me"), MemberRow("u2", "Two", "Deuce", "img2", 3),
                    MemberRow("u3", "Three")}),
                 CVariant(),
                 L({MessageRow(30, "u2", 300), MessageRow(20, "u4", 200, 0, "x", "Four"),
                    MessageRow(10, "u3", 100)})}));

    FakeChatRoom* room = core.m_factory.Find("g1");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_nType, 1);
    EXPECT_EQ(room->m_calls,
              (std::vector<std::string>{
                  "SetId(g1)", "SetName(Team)", "SetFlag(1)", "SetRoomValue(99)", "SetSyncValue(5)",
                  "SetNewestMessageId(30)", "SetOldestMessageId(10)", "SetNewestMessageTime(300)",
                  "SetInfoLoaded(1,0)", "AddMessages(0,3,0)"}));
    EXPECT_EQ(room->m_members, (std::set<std::string>{"me", "u2", "u3"}));
    ASSERT_EQ(room->m_messages.size(), 3u);
    EXPECT_EQ(room->m_messages[1].m_strText, "x");
    EXPECT_EQ(room->m_messages[1].m_strSenderId, "u4");
    EXPECT_EQ(room->m_messages[1].m_nCount, 1);
    EXPECT_EQ(room->m_messages[1].m_nKind, 0);
    EXPECT_EQ(room->m_messages[1].m_nTime, 200);
    EXPECT_EQ(svc->GetRooms()->size(), 1u);

    ASSERT_EQ(core.m_profiles.m_stored.size(), 2u);
    const auto& members = core.m_profiles.m_stored[0];
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].GetUserId(), "u2");
    EXPECT_EQ(members[1].GetName(), "Deuce");
    EXPECT_EQ(members[1].GetImage(), "img2");
    EXPECT_EQ(members[1].GetStatus(), 3);
    EXPECT_EQ(members[2].GetName(), "Three");
    ASSERT_EQ(core.m_profiles.m_stored[1].size(), 1u);  // the sender who is no member
    EXPECT_EQ(core.m_profiles.m_stored[1][0].GetName(), "Four");

    EXPECT_EQ(svc->GetUnreadTotal(), 3);
    const auto entry = svc->GetRoomListItem("g1");
    EXPECT_EQ(entry.m_strRoomId, "g1");
    EXPECT_EQ(entry.m_nUnread, 3);
    EXPECT_EQ(entry.m_nMemberCount, 3);
    EXPECT_EQ(entry.m_lastMessage.m_nId, 30);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)", "N7", "N3(0,g1)"}));
}

TEST_F(QuelmReceive, EnterAnswerWithErrorOrOpenRoomMakesNoRoom) {
    OpenRoom("g1", 1);
    observer.calls.clear();
    Deliver(Set(14002, svc->SyncRoom("g1") /* any request naming g1 */, {0, InfoRoomRow(1, "x")}));
    EXPECT_EQ(core.m_factory.CreatedCount(), 1);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N3(0,g1)"}));

    const std::uint16_t n = svc->EnterRoom("g2");
    Deliver(Set(14002, n, {505, InfoRoomRow(1, "x")}));
    EXPECT_EQ(svc->FindRoom("g2"), nullptr);
    EXPECT_EQ(observer.calls.back(), "N3(505,g2)");
}

TEST_F(QuelmReceive, EnterAnswerWithoutARoomRowOpensNothing) {
    const std::vector<CDataSet> answers = {
        Set(14002, 0, {0}), Set(14002, 0, {0, CVariant()}), Set(14002, 0, {0, L({}), 5}),
        Set(14002, 0, {0, L({"1"})})};
    for (CDataSet answer : answers) {
        answer.SetReqNo(svc->EnterRoom("g1"));
        Deliver(answer);
        EXPECT_EQ(core.m_factory.CreatedCount(), 0);
        EXPECT_EQ(svc->FindRoom("g1"), nullptr);
        EXPECT_TRUE(observer.calls.empty());
    }
}

struct CreateCase {
    const char* name;
    int code;
    bool factoryFails;
    bool alreadyOpen;
    bool roomMade;
    std::vector<std::string> notes;
};

TEST_F(QuelmReceive, CreateAnswerTable) {
    const std::vector<CreateCase> cases = {
        {"ok", 0, false, false, true, {"N4(0)", "N7", "N1(0,c)"}},
        {"already a member", 604, false, false, true, {"N4(0)", "N7", "N1(604,c)"}},
        {"room gone", 608, false, false, false, {"N1(608,c)", "N4(0)"}},
        {"factory fails", 0, true, false, false, {}},
        {"already open", 0, false, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svc->Reset();
        core.m_factory.m_bFail = false;
        if (c.alreadyOpen) OpenRoom("c", 1);
        const int roomsBefore = core.m_factory.CreatedCount();
        // A list entry with unread messages, to see whether it is dropped.
        const std::uint16_t page = svc->RequestRoomList(0, true);
        Deliver(Set(14008, page, {0, 1, L({ListRow("c", 1, 10, 2)}), 2}));
        observer.calls.clear();
        core.m_factory.m_bFail = c.factoryFails;
        const std::uint16_t n = svc->CreateRoom({"a", "b"}, "new");
        Deliver(Set(14001, n,
                    {c.code, "c", L({L({"a", "b", "me"})}), InfoRoomRow(1, "new"), I64(1),
                     L({MemberRow("a", "A")}), CVariant(), L({})}));
        EXPECT_EQ(core.m_factory.CreatedCount() - roomsBefore, c.roomMade ? 1 : 0);
        EXPECT_EQ(observer.calls, c.notes);
        if (c.roomMade) {
            EXPECT_TRUE(Called(core.m_factory.Find("c"), "SetInfoLoaded(1,3)"));
        }
        EXPECT_EQ(svc->GetRoomListItem("c").m_lastMessage.m_nId == 0, c.code == 608);
        EXPECT_EQ(svc->GetUnreadTotal(), 2);  // dropping an entry keeps the total
    }
}

TEST_F(QuelmReceive, AnswersWithoutTheirRequestAreIgnored) {
    Deliver(Set(14002, 999, {0, InfoRoomRow(1, "x")}));
    core.m_session.m_bNullRequests = true;
    Deliver(Set(14002, 999, {0, InfoRoomRow(1, "x")}));
    Deliver(Set(14001, 999, {0, "c"}));
    Deliver(Set(14008, 999, {0, 1, L({ListRow("c", 1, 10)}), 0}));
    EXPECT_EQ(core.m_factory.CreatedCount(), 0);
    EXPECT_TRUE(svc->GetRoomList().empty());
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(svc->GetLastDataSet().GetCmdId(), 14008);  // stored before the request was sought
}

TEST_F(QuelmReceive, CreateAnswerWithoutRoomIdMakesNoRoom) {
    const std::uint16_t n = svc->CreateRoom({"a"}, "new");
    Deliver(Set(14001, n, {0, "", L({L({"a"})}), InfoRoomRow(1, "new"), I64(1)}));
    Deliver(Set(14001, n, {0, 42, L({L({"a"})}), InfoRoomRow(1, "new"), I64(1)}));
    EXPECT_EQ(core.m_factory.CreatedCount(), 0);
    EXPECT_TRUE(svc->GetRooms()->empty());
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(QuelmReceive, UnknownCommandIsIgnoredAndAccepted) {
    CDataSet set = Set(12345, 0, {0, "x"});
    EXPECT_TRUE(svc->OnReceive(&set));
    EXPECT_TRUE(svc->OnReceive(nullptr));
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_TRUE(core.m_chatSession.Requests().empty());
}

class QuelmSync : public QuelmFixture {
protected:
    void SetUp() override {
        QuelmFixture::SetUp();
        room = OpenRoom("g1", 1,
                        {MemberRow("me", "Me"), MemberRow("u2", "Two"), MemberRow("u3", "Three")});
        ASSERT_NE(room, nullptr);
        room->m_calls.clear();
        observer.calls.clear();
    }
    FakeChatRoom* room = nullptr;
};

TEST_F(QuelmSync, MemberChangesAddRemoveOrOnlyUpdateProfiles) {
    core.m_profiles.m_profiles["u3"].SetUserId("u3");
    core.m_profiles.m_profiles["u3"].SetImage("old");
    const std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow("Renamed", 0, 0, 7), 9,
                    L({ChangeRow("u5", 1, "Five"), ChangeRow("u6", 1), ChangeRow("u2", 2),
                       ChangeRow("u3", 3, "Trois", "Tri", "", 1)}),
                    L({}), 500, L({})));
    EXPECT_EQ(room->m_members, (std::set<std::string>{"me", "u3", "u5", "u6"}));
    EXPECT_EQ(room->m_calls,
              (std::vector<std::string>{"SetName(Renamed)", "SetFlag(0)", "SetRoomValue(7)",
                                        "SetSyncValue(9)", "SetNewestMessageTime(500)",
                                        "SetStatus(0)", "AddMessages(0,0,0)"}));
    const auto& u3 = core.m_profiles.m_profiles["u3"];
    EXPECT_EQ(u3.GetName(), "Tri");
    EXPECT_EQ(u3.GetImage(), "old");  // an empty image keeps the stored one
    EXPECT_EQ(u3.GetStatus(), 1);
    EXPECT_EQ(core.m_profiles.m_profiles["u5"].GetName(), "Five");
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)", "N7"}));
}

TEST_F(QuelmSync, ZeroSyncValueChangesNothing) {
    const std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow("Renamed"), 0, L({ChangeRow("u5", 1)}),
                    L({MessageRow(90, "u2", 900)}), 500, L({})));
    EXPECT_TRUE(room->m_calls.empty());
    EXPECT_EQ(room->m_members.size(), 3u);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(QuelmSync, NewestIdOnlyRises) {
    room->m_nNewestId = 50;
    std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow(""), 1, L({}), L({MessageRow(40, "u2", 400)}), 1,
                    L({})));
    EXPECT_FALSE(Called(room, "SetNewestMessageId(40)"));
    EXPECT_FALSE(Called(room, "SetName()"));
    n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow(""), 1, L({}), L({MessageRow(60, "u2", 600)}), 1,
                    L({})));
    EXPECT_TRUE(Called(room, "SetNewestMessageId(60)"));
    EXPECT_EQ(svc->GetUnreadTotal(), 1);  // 40 is not above the previous newest 50; 60 is
}

TEST_F(QuelmSync, ReadMarksKeepTheWholeNumberAsText) {
    const std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow(""), 1, L({}), L({}), 1,
                    L({L({I64(9), I64(300), 1}), L({I64(2), "abc", 0}),
                       L({I64(3), CVariant(std::uint64_t{18446744073709551615u}), 2}), L({})})));
    EXPECT_EQ(room->m_marks,
              (std::vector<CReadMark>{
                  {9, "300", 1}, {2, "abc", 0}, {3, "18446744073709551615", 2}, {0, "", 0}}));
}

TEST_F(QuelmSync, MessageTextKeepsEmbeddedNul) {
    const std::string text("ab\0cd", 5);
    const std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {0}, SyncRoomRow(""), 1, L({}),
                    L({MessageRow(5, "u2", 5, 0, text, "", R"({"k":[1,2]})")}), 1, L({})));
    ASSERT_EQ(room->m_messages.size(), 1u);
    EXPECT_EQ(room->m_messages[0].m_strText, text);
    EXPECT_EQ(room->m_messages[0].m_optionalData.Get("k").listVal().size(), 2u);
}

TEST_F(QuelmSync, SyncAnswerErrorSetsStatusInstead) {
    const std::uint16_t n = svc->SyncRoom("g1");
    Deliver(SyncSet(14102, n, {509}, SyncRoomRow("x"), 1, L({}), L({}), 1, L({})));
    EXPECT_EQ(room->m_calls, (std::vector<std::string>{"SetStatus(8)"}));
}

TEST_F(QuelmSync, MembersAnswerReportsTheCount) {
    std::uint16_t n = svc->InviteMembers("g1", {"u7", "u8"});
    Deliver(SyncSet(14003, n, {0, L({L({"u7", "u8"})})}, SyncRoomRow(""), 3,
                    L({ChangeRow("u7", 1), ChangeRow("u8", 1)}), L({}), 1, L({})));
    EXPECT_EQ(room->m_calls.back(), "OnMembersSynced(0,2)");
    EXPECT_EQ(room->m_members.size(), 5u);
    n = svc->InviteMembers("g1", {"u9"});
    Deliver(Set(14003, n, {508}));
    EXPECT_EQ(room->m_calls.back(), "OnMembersSynced(508,0)");
    EXPECT_TRUE(Called(room, "SetStatus(9)"));
}

TEST_F(QuelmSync, OpenAnswerClearsUnreadAndSyncs) {
    const std::uint16_t page = svc->RequestRoomList(0, true);
    Deliver(Set(14008, page, {0, 1, L({ListRow("g1", 3, 30, 4)}), 4}));
    observer.calls.clear();
    const std::uint16_t n = svc->RequestRoomSince("g1");
    Deliver(SyncSet(14004, n, {0}, SyncRoomRow(""), 2, L({}), L({}), 1, L({})));
    EXPECT_EQ(svc->GetUnreadTotal(), 0);
    EXPECT_EQ(svc->GetRoomListItem("g1").m_nUnread, 0);
    EXPECT_EQ(room->m_calls, (std::vector<std::string>{"SetStatus(1)", "OnRoomOpened(0)",
                                                       "SetFlag(1)", "SetRoomValue(0)",
                                                       "SetSyncValue(2)", "SetNewestMessageTime(1)",
                                                       // the sync's own status (0) follows
                                                       "SetStatus(0)", "AddMessages(0,0,0)"}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N7", "N4(0)", "N9(0,g1)", "N4(0)", "N7"}));
}

TEST_F(QuelmSync, UnreadTotalNeverGoesNegative) {
    // The server's total is smaller than the entry's own count.
    const std::uint16_t page = svc->RequestRoomList(0, true);
    Deliver(Set(14008, page, {0, 1, L({ListRow("g1", 3, 30, 5), ListRow("g2", 4, 40, 2)}), 2}));
    Deliver(SyncSet(14004, svc->RequestRoomSince("g1"), {0}, SyncRoomRow(""), 0, L({}), L({}), 0,
                    L({})));
    EXPECT_EQ(svc->GetUnreadTotal(), 0);
    Deliver(Set(14005, svc->LeaveRoom("g2"), {0}));
    EXPECT_EQ(svc->GetUnreadTotal(), 0);
}

TEST_F(QuelmSync, LeaveAnswerRemovesThenClosesTheRoom) {
    core.m_factory.m_bFreeOnClose = true;
    const std::uint16_t n = svc->LeaveRoom("g1");
    Deliver(Set(14005, n, {0}));
    EXPECT_EQ(svc->FindRoom("g1"), nullptr);
    EXPECT_EQ(core.m_factory.m_closed, (std::vector<std::string>{"g1"}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)", "N7", "N8(0,g1)"}));
}

TEST_F(QuelmSync, FlagAnswerSetsTheRequestedFlag) {
    std::uint16_t n = svc->SetRoomFlag("g1", false);
    Deliver(Set(14006, n, {0}));
    EXPECT_EQ(room->m_calls.back(), "SetFlag(0)");
    n = svc->SetRoomFlag("g1", true);
    Deliver(Set(14006, n, {3}));
    EXPECT_EQ(room->m_calls.back(), "SetFlag(0)");
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N5(0,g1,0)", "N5(3,g1,1)"}));
}

TEST_F(QuelmSync, SendAnswerReportsIdAndKey) {
    std::uint16_t n = svc->SendText("g1", "hi", "key-1");
    Deliver(SyncSet(14101, n, {0, I64(77)}, SyncRoomRow(""), 0, L({}), L({}), 0, L({})));
    EXPECT_EQ(room->m_calls.back(), "OnMessageSent(0,77,key-1)");
    n = svc->SendText("g1", "hi", "key-2");
    Deliver(Set(14101, n, {506}));
    EXPECT_EQ(room->m_calls.back(), "OnMessageSent(506,0,key-2)");
    EXPECT_EQ(room->m_nStatus, 10);
    // A success carries the room's sync at base 2, applied after the report.
    n = svc->SendText("g1", "hi", "key-3");
    room->m_calls.clear();
    Deliver(SyncSet(14101, n, {0, I64(78)}, SyncRoomRow("After"), 5, L({}), L({}), 0, L({})));
    const auto sent =
        std::find(room->m_calls.begin(), room->m_calls.end(), "OnMessageSent(0,78,key-3)");
    const auto synced = std::find(room->m_calls.begin(), room->m_calls.end(), "SetSyncValue(5)");
    EXPECT_NE(sent, room->m_calls.end());
    EXPECT_NE(synced, room->m_calls.end());
    EXPECT_LT(sent, synced);
    EXPECT_EQ(room->m_strName, "After");
}

TEST_F(QuelmSync, MessageListGivesOlderMessages) {
    std::uint16_t n = svc->RequestRoomSince("g1");
    Deliver(Set(14107, n, {0, L({MessageRow(8, "u9", 80), MessageRow(7, "u2", 70)})}));
    EXPECT_EQ(room->m_calls,
              (std::vector<std::string>{"SetOldestMessageId(7)", "OnMessageList(0,2)"}));
    EXPECT_TRUE(core.m_profiles.HasProfile("u9"));
    n = svc->RequestRoomSince("g1");
    Deliver(Set(14107, n, {505, L({MessageRow(6, "u2", 60)})}));
    EXPECT_EQ(room->m_calls.back(), "OnMessageList(505,0)");
}

TEST_F(QuelmSync, PlainAnswersNotifyObservers) {
    std::uint16_t n = svc->SendActiveRoomRequest("g1", 1, 2);
    Deliver(Set(14203, n, {12}));
    n = svc->SendPlainRequest();
    Deliver(Set(11014, n, {4, 5, 6}));
    Deliver(Set(11014, 999, {7, 8, 9}));  // no request: nothing
    n = svc->RequestUnreadTotal();
    Deliver(Set(14202, n, {0, 42}));
    EXPECT_EQ(svc->GetUnreadTotal(), 42);
    Deliver(Set(14202, n, {1, 50}));
    EXPECT_EQ(svc->GetUnreadTotal(), 42);
    Deliver(Set(14202, n, {0, -5}));
    EXPECT_EQ(svc->GetUnreadTotal(), 0);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N10(12,g1)", "N11(4,5,6)", "N6", "N6"}));
}

TEST_F(QuelmSync, ReadAnswerClearsTheEntryUnread) {
    const std::uint16_t page = svc->RequestRoomList(0, true);
    Deliver(Set(14008, page, {0, 1, L({ListRow("g1", 3, 30, 4)}), 9}));
    observer.calls.clear();
    const std::uint16_t n = svc->RequestRoomSince("g1");
    Deliver(Set(14103, n, {0}));
    EXPECT_EQ(svc->GetUnreadTotal(), 5);
    EXPECT_EQ(svc->GetRoomListItem("g1").m_nUnread, 0);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)", "N7"}));
}

TEST_F(QuelmReceive, RoomListPageTable) {
    std::uint16_t n = svc->RequestRoomList(0, true);
    Deliver(Set(14008, n, {5, 9, L({ListRow("a", 1, 10)}), 3}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(5)"}));
    EXPECT_TRUE(svc->GetRoomList().empty());

    observer.calls.clear();
    n = svc->RequestRoomList(0, true);
    CVariantList peerRow = ListRow("p", 4, 20, 1, "u9", 0).listVal();
    Deliver(
        Set(14008, n,
            {0, 3,
             L({ListRow("a", 3, 30, 2),
                L({"p", 0, "Nine", 2, "u9", 1, "img9", 0, 5, I64(4), 10, R"({"o":1})", 1, I64(20)}),
                L({"", 1})}),
             7}));
    EXPECT_EQ(svc->GetCursor(), 20);
    EXPECT_TRUE(svc->HasMoreRooms());  // 2 entries, the server has 3
    EXPECT_EQ(svc->GetUnreadTotal(), 7);
    const auto list = svc->GetRoomList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_strRoomId, "a");
    const auto& p = list[1];
    EXPECT_EQ(p.m_nType, 0);
    EXPECT_EQ(p.m_strName, "Nine");
    EXPECT_EQ(p.m_strPeerId, "u9");
    EXPECT_FALSE(p.m_bFlag);
    EXPECT_EQ(p.m_nState, 5);
    EXPECT_EQ(p.m_lastMessage.m_nKind, 10);
    EXPECT_EQ(p.m_lastMessage.m_optionalData.Get("o").int32Val(), 1);
    ASSERT_EQ(core.m_profiles.m_stored.size(), 1u);
    const auto& peer = core.m_profiles.m_stored[0].at(0);
    EXPECT_EQ(peer.GetUserId(), "u9");
    EXPECT_EQ(peer.GetName(), "Nine");
    EXPECT_EQ(peer.GetStatus(), 1);
    EXPECT_EQ(peer.GetImage(), "img9");
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N7", "N4(0)"}));
}

TEST_F(QuelmReceive, RoomListPageClearsOnlyAtCursorZeroAndHasMoreBelowTheServerCount) {
    OpenRoom("g1", 1);  // a list entry of its own, with the cursor still 0
    std::uint16_t n = svc->RequestRoomList(0, false);
    Deliver(Set(14008, n, {0, 2, L({ListRow("a", 1, 30)}), 0}));
    std::vector<std::string> ids;
    for (const auto& entry : svc->GetRoomList()) ids.push_back(entry.m_strRoomId);
    EXPECT_EQ(ids, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(svc->HasMoreRooms());  // 1 entry, the server has 2

    n = svc->RequestRoomList(0, false);  // the cursor is 30 now: the page adds
    Deliver(Set(14008, n, {0, 2, L({ListRow("b", 1, 20)}), 0}));
    ids.clear();
    for (const auto& entry : svc->GetRoomList()) ids.push_back(entry.m_strRoomId);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(svc->HasMoreRooms());  // exactly the server's count
}

// Each position of the create answer's room info holds a value of its own,
// so reading the info at any base but 3 shows.
TEST_F(QuelmReceive, CreateAnswerReadsTheRoomInfoAtBaseThree) {
    const std::uint16_t n = svc->CreateRoom({"a", "b"}, "new");
    Deliver(Set(14001, n,
                {0, "c", L({L({"a", "b"})}), InfoRoomRow(1, "Three", 0, 1, 77), I64(44),
                 L({MemberRow("a", "A"), MemberRow("b", "B")}), I64(66),
                 L({MessageRow(9, "a", 900), MessageRow(8, "b", 800)})}));
    FakeChatRoom* room = core.m_factory.Find("c");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->m_calls,
              (std::vector<std::string>{
                  "SetId(c)", "SetName(Three)", "SetFlag(1)", "SetRoomValue(77)",
                  "SetSyncValue(44)", "SetNewestMessageId(9)", "SetOldestMessageId(8)",
                  "SetNewestMessageTime(900)", "SetInfoLoaded(1,2)", "AddMessages(0,2,0)"}));
    EXPECT_EQ(room->m_members, (std::set<std::string>{"a", "b"}));
}

struct InviteCase {
    const char* name;
    int accountState;
    const char* invited;
    const char* roomId;
    int kind;
    bool loggedIn;
    std::vector<int> requestOps;
    bool remembered;
};

TEST_F(QuelmReceive, InvitationPushTable) {
    OpenRoom("open", 1);
    const std::vector<InviteCase> cases = {
        {"not online", 1, "me", "r1", 0, true, {}, false},
        {"no own user", 2, "me", "r1", 0, false, {}, false},
        {"someone else", 2, "u2", "r1", 0, true, {}, false},
        {"group", 2, "me", "r1", 0, true, {23}, true},
        {"one-to-one", 2, "me", "r2", 10, true, {23}, true},
        {"other kind", 2, "me", "r3", 5, true, {}, false},
        {"empty room id", 2, "me", "", 0, true, {}, false},
        {"open room", 2, "me", "open", 0, true, {36}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core.m_chatSession.ClearRequests();
        core.m_session.m_ownUser.m_wAccountState = static_cast<std::uint16_t>(c.accountState);
        core.m_session.m_bLoggedIn = c.loggedIn;
        Deliver(Set(14901, 0, {c.invited, c.roomId, "", c.kind, "unused"}));
        std::vector<int> ops;
        for (const auto& r : core.m_chatSession.Requests()) ops.push_back(r.op);
        EXPECT_EQ(ops, c.requestOps);
        EXPECT_EQ(svc->GetInvitedRooms().count(c.roomId) == 1, c.remembered);
    }
    EXPECT_EQ(core.m_factory.Find("open")->m_calls.back(), "OnInvitePush");
}

TEST_F(QuelmReceive, InvitedRoomReadyAnnouncesTheInviter) {
    Deliver(Set(14901, 0, {"me", "inv", "", 0}));
    const std::uint16_t n = core.m_chatSession.Last()->number;
    Deliver(Set(14002, n,
                {0, InfoRoomRow(1, "Invited"), I64(1), L({MemberRow("u2", "Two", "Inviter")}),
                 CVariant(), L({MessageRow(11, "u2", 110)})}));
    EXPECT_EQ(observer.calls,
              (std::vector<std::string>{"N2(inv,Inviter,11)", "N4(0)", "N7", "N3(0,inv)"}));
    EXPECT_TRUE(Called(core.m_factory.Find("inv"), "SetInfoLoaded(0,0)"));
    EXPECT_TRUE(svc->GetInvitedRooms().empty());

    // A room whose first message is the user's own is not announced, but its
    // invitation is used up all the same.
    observer.calls.clear();
    Deliver(Set(14901, 0, {"me", "mine", "", 10}));
    const std::uint16_t own = core.m_chatSession.Last()->number;
    Deliver(Set(
        14002, own,
        {0, InfoRoomRow(1, "Mine", 5), I64(1), L({}), CVariant(), L({MessageRow(12, "me", 120)})}));
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"N4(0)", "N7", "N3(0,mine)"}));
    FakeChatRoom* mine = core.m_factory.Find("mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(Called(mine, "SetInfoLoaded(0,0)"));
    EXPECT_EQ(mine->m_nStatus, 5) << "the requested status is item 3 of the room row";
    EXPECT_TRUE(svc->GetInvitedRooms().empty());
}

struct StateCase {
    const char* name;
    int state;
    bool roomStaysOpen;
    std::string roomCall;
    int unreadAfter;
    bool entryFlag;
    std::vector<std::string> notes;
};

TEST_F(QuelmReceive, RoomStatePushTable) {
    const std::vector<StateCase> cases = {
        {"opened", 0, true, "SetStatus(1)", 3, true, {"N7", "N4(0)"}},
        {"closed", 1, false, "Close", 3, true, {"N7", "N4(0)"}},
        {"flag on", 2, true, "SetFlag(1)", 6, true, {"N4(0)"}},
        {"flag off", 3, true, "SetFlag(0)", 6, false, {"N4(0)"}},
        {"other", 9, true, "", 6, true, {"N4(0)"}},
    };
    core.m_factory.m_bFreeOnClose = true;  // a closed room is gone at once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        svc->Reset();
        const std::uint16_t page = svc->RequestRoomList(0, true);
        Deliver(Set(14008, page, {0, 2, L({ListRow("s", 1, 10, 3), ListRow("t", 1, 9, 3)}), 6}));
        FakeChatRoom* room = OpenRoom("s", 1);
        ASSERT_NE(room, nullptr);
        room->m_calls.clear();
        observer.calls.clear();
        Deliver(Set(14911, 0, {0, "s", c.state}));
        EXPECT_EQ(svc->FindRoom("s") != nullptr, c.roomStaysOpen);
        if (c.roomStaysOpen) {
            EXPECT_EQ(room->m_calls.empty() ? "" : room->m_calls.front(), c.roomCall);
        } else {
            EXPECT_EQ(core.m_factory.m_closed.back(), "s");
        }
        EXPECT_EQ(svc->GetUnreadTotal(), c.unreadAfter);
        EXPECT_EQ(svc->GetRoomListItem("s").m_bFlag, c.entryFlag);
        EXPECT_EQ(observer.calls, c.notes);
    }
    // Without a list entry the room still changes, and nobody is told.
    observer.calls.clear();
    OpenRoom("u", 1);
    observer.calls.clear();
    Deliver(Set(14911, 0, {0, "u", 3}));
    EXPECT_EQ(core.m_factory.Find("u")->m_calls.back(), "SetFlag(0)");
    EXPECT_TRUE(observer.calls.empty());
}

struct TypingCase {
    const char* name;
    const char* roomId;
    std::string json;
    bool shown;
};

TEST_F(QuelmReceive, TypingPushOnlyFromOtherMembers) {
    FakeChatRoom* room = OpenRoom("g", 1, {MemberRow("me", "Me"), MemberRow("u2", "Two")});
    ASSERT_NE(room, nullptr);
    const std::vector<TypingCase> cases = {
        {"member", "g", R"({"type":"input","userid":"u2"})", true},
        {"own user", "g", R"({"type":"input","userid":"me"})", false},
        {"not a member", "g", R"({"type":"input","userid":"u7"})", false},
        {"other type", "g", R"({"type":"stop","userid":"u2"})", false},
        {"room not open", "h", R"({"type":"input","userid":"u2"})", false},
        {"not JSON", "g", R"({"type":"input",)", false},
        {"too deep", "g", std::string(200, '[') + std::string(200, ']'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        room->m_calls.clear();
        Deliver(Set(14921, 0, {0, c.roomId, c.json}));
        EXPECT_EQ(Called(room, "OnTyping(u2)"), c.shown);
        EXPECT_EQ(room->m_calls.size(), c.shown ? 1u : 0u);
    }
}

TEST_F(QuelmReceive, SessionEventsSyncEveryRoomOrReset) {
    OpenRoom("a", 1);
    OpenRoom("b", 1);
    core.m_chatSession.ClearRequests();
    core.m_session.FireLoggedIn();
    ASSERT_EQ(core.m_chatSession.Requests().size(), 2u);
    EXPECT_EQ(core.m_chatSession.Requests()[0].args[0], "a");
    EXPECT_EQ(core.m_chatSession.Requests()[1].args[0], "b");
    core.m_session.FireLoggedOut(0);
    EXPECT_TRUE(svc->GetRooms()->empty());
    EXPECT_EQ(core.m_factory.m_closed, (std::vector<std::string>{"a", "b"}));
}

TEST_F(QuelmReceive, RoomWithoutMemberSetIsHandledAsEmpty) {
    FakeChatRoom* room = OpenRoom("g", 0, {MemberRow("u2", "Two")});
    ASSERT_NE(room, nullptr);
    room->m_bNullMembers = true;
    const std::uint16_t s = svc->SyncRoom("g");
    Deliver(SyncSet(14102, s, {0}, SyncRoomRow(""), 1, L({ChangeRow("u3", 1)}),
                    L({MessageRow(3, "u2", 30)}), 1, L({})));
    Deliver(Set(14921, 0, {0, "g", R"({"type":"input","userid":"u2"})"}));
    EXPECT_FALSE(Called(room, "OnTyping(u2)"));
    EXPECT_EQ(svc->FindPeerRoom("u2"), nullptr);
    EXPECT_EQ(svc->GetRoomListItem("g").m_nMemberCount, 0);
    EXPECT_TRUE(Called(room, "AddMessages(0,1,0)"));
}

}  // namespace
}  // namespace quelm_test
