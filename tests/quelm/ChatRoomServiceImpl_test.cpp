// Requests of the chat-room service against the recorded chat-session calls.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <regex>

#include "tests/quelm/QuelmFixture.h"

namespace quelm_test {
namespace {

using Vosk::CFileInfo;
using Vosk::IChatRoomService;

constexpr std::int64_t kRoomNewestTime = 41;
const std::string kRoomTime = "42007";  // ((41 + 1) * 1000) + 7 by the stand-in room's steps

// One service call together with the operation code and arguments the fake chat session should
// have recorded for it. The call returns the request's number, or 0 when nothing was sent.
struct RequestCase {
    const char* name;
    std::function<std::uint16_t(IChatRoomService&)> call;
    int op;
    std::vector<std::string> args;
};

CFileInfo SampleFile() {
    CFileInfo file;
    // The quotes in the name force the JSON body to escape them, which the expected SendFile text
    // shows.
    file.m_strName = "a \"b\".png";
    file.m_nSize = 1234;
    file.m_strFileKey = "fk";
    file.m_strUrl = "http://h/u";
    file.m_strThumbUrl = "http://h/t";
    file.m_nType = 3;
    return file;
}

// The rows count on the fixture's state: "g1" is open, while "r5", "zz" and a one-to-one room with
// "u9" are not. Opening one of those would turn its row into an activation or change the time
// sent. LeaveRoom only sends a request, so the rows after it still find "g1" open.
std::vector<RequestCase> RequestTable() {
    // Some arguments do not follow the call directly. RequestRoomList sends the page size 50 and
    // the cursor 0, and its 7 does not appear. A text goes out as kind 0 and a file as kind 10.
    // RequestRoomSince on a room that is not open sends time 0 instead of refusing, and
    // SendRoomValues sends its third value first.
    return {
        {"CreateRoom",
         [](auto& s) {
             return s.CreateRoom({"a", "b"}, "team");
         },
         22,
         {"1", "team", "[a,b]", "0"}},
        {"OpenPeerRoom",
         [](auto& s) { return s.OpenPeerRoom("u9", "pal"); },
         22,
         {"0", "pal", "[u9]", "10"}},
        {"EnterRoom", [](auto& s) { return s.EnterRoom("r5"); }, 23, {"r5", "10"}},
        {"SyncRoom", [](auto& s) { return s.SyncRoom("g1"); }, 36, {"g1", kRoomTime}},
        {"InviteMembers",
         [](auto& s) {
             return s.InviteMembers("g1", {"x", "y"});
         },
         26,
         {"g1", "[x,y]", kRoomTime}},
        {"SetRoomFlag", [](auto& s) { return s.SetRoomFlag("g1", true); }, 27, {"g1", "1"}},
        {"RequestRoomList", [](auto& s) { return s.RequestRoomList(7, true); }, 29, {"50", "0"}},
        {"RequestRoomSinceOpen",
         [](auto& s) { return s.RequestRoomSince("g1"); },
         24,
         {"g1", kRoomTime}},
        {"RequestRoomSinceClosed",
         [](auto& s) { return s.RequestRoomSince("zz"); },
         24,
         {"zz", "0"}},
        {"LeaveRoom", [](auto& s) { return s.LeaveRoom("g1"); }, 25, {"g1"}},
        {"RequestUnreadTotal", [](auto& s) { return s.RequestUnreadTotal(); }, 30, {}},
        {"SendText",
         [](auto& s) { return s.SendText("g1", "hi", "k1"); },
         31,
         {"g1", "k1", "0", R"({"msg":"hi"})", kRoomTime}},
        {"SendFile",
         [](auto& s) { return s.SendFile("g1", SampleFile(), "k2"); },
         31,
         {"g1", "k2", "10",
          R"({"file":{"name":"a \"b\".png","size":1234,"filekey":"fk","url":"http://h/u","thumburl":"http://h/t","type":3}})",
          kRoomTime}},
        {"SendNumberRequest",
         [](auto& s) { return s.SendNumberRequest("82,5", "x"); },
         34,
         {"5", "x"}},
        {"SendPlainRequest", [](auto& s) { return s.SendPlainRequest(); }, 35, {}},
        {"SendActiveRoomRequest",
         [](auto& s) { return s.SendActiveRoomRequest("g1", 4, 5); },
         32,
         {"g1", "4", "5"}},
        {"SendTyping",
         [](auto& s) { return s.SendTyping("g1"); },
         39,
         {"g1", R"({"type":"input","userid":"me"})"}},
        {"SendRoomValues",
         [](auto& s) { return s.SendRoomValues("g1", 1, 2, 3); },
         38,
         {"g1", "3", "1", "2"}},
    };
}

class QuelmRequests : public QuelmFixture {
protected:
    void SetUp() override {
        // The base fixture has to run first, since opening a room needs the core and service it
        // prepares.
        QuelmFixture::SetUp();
        room = OpenRoom("g1", 1);
        ASSERT_NE(room, nullptr);
        room->m_nNewestTime = kRoomNewestTime;
        // Drops whatever opening the room recorded, so tests can check that the log is empty or
        // holds an exact number of requests.
        core.m_chatSession.ClearRequests();
    }
    FakeChatRoom* room = nullptr;
};

TEST_F(QuelmRequests, EachOperationCallsItsChatSessionOperation) {
    // Each row gets a new number, so a call that returned the number of an earlier request would
    // fail.
    std::uint16_t number = 700;
    for (const auto& row : RequestTable()) {
        SCOPED_TRACE(row.name);
        core.m_chatSession.SetNextNumber(number);
        EXPECT_EQ(row.call(*svc), number);
        const auto* sent = core.m_chatSession.Last();
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->op, row.op);
        EXPECT_EQ(sent->args, row.args);
        ++number;
    }
    // One record per row: no operation sends a second request along with its own.
    EXPECT_EQ(core.m_chatSession.Requests().size(), RequestTable().size());
}

TEST_F(QuelmRequests, TheRoomTimeSaturatesAtTheEndsOfItsRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The product is clamped before 7 is added, and the sum is clamped again. At the top both stay
    // at the maximum, while at the bottom the result is the minimum plus 7. The last row is the
    // largest value that still fits: (kMax / 1000 - 1 + 1) * 1000 + 7 ends in 5007, below the
    // maximum's 5807.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {6214079807440872473, kMax},     {kMax, kMax},
        {-6214079807440872473, kMin + 7}, {kMin, kMin + 7},
        {kMax / 1000 - 1, (kMax / 1000) * 1000 + 7}};
    for (const auto& [newest, sent] : cases) {
        SCOPED_TRACE(newest);
        room->m_nNewestTime = newest;
        svc->SyncRoom("g1");
        ASSERT_NE(core.m_chatSession.Last(), nullptr);
        EXPECT_EQ(core.m_chatSession.Last()->args, (std::vector<std::string>{"g1", std::to_string(sent)}));
    }
}

TEST_F(QuelmRequests, WithoutChatSessionEveryOperationSendsNothing) {
    // The service must look the chat session up when it is called, as it is made unavailable only
    // after the service was set up.
    core.SetAvailable(Vosk::kChatSessionService, false);
    for (const auto& row : RequestTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(*svc), 0);
    }
    EXPECT_TRUE(core.m_chatSession.Requests().empty());
}

TEST_F(QuelmRequests, RequestsThatNeedAnOpenRoomOrValidTextSendNothing) {
    // Makes the active-room request for "g1" fail although the room is open; in the request table
    // the same call goes out with the status left alone.
    room->m_nStatus = 3;
    const std::vector<std::pair<const char*, std::function<std::uint16_t()>>> cases = {
        {"SendText closed", [&] { return svc->SendText("zz", "hi", "k"); }},
        {"SendFile closed", [&] { return svc->SendFile("zz", SampleFile(), "k"); }},
        {"SyncRoom closed", [&] { return svc->SyncRoom("zz"); }},
        {"InviteMembers closed", [&] { return svc->InviteMembers("zz", {"a"}); }},
        {"EnterRoom empty id", [&] { return svc->EnterRoom(""); }},
        {"SendActiveRoom status not 0", [&] { return svc->SendActiveRoomRequest("g1", 1, 2); }},
        {"SendText bad UTF-8", [&] { return svc->SendText("g1", "a\xff", "k"); }},
        {"SendFile bad UTF-8",
         [&] {
             CFileInfo file = SampleFile();
             // A two-byte lead followed by a plain character is not valid UTF-8. One bad field is
             // enough to hold back the whole request, even with the other fields in order.
             file.m_strUrl = "\xc3(";
             return svc->SendFile("g1", file, "k");
         }},
    };
    for (const auto& [name, call] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(call(), 0);
    }
    EXPECT_TRUE(core.m_chatSession.Requests().empty());
}

TEST_F(QuelmRequests, OpenRoomsAreActivatedInsteadOfRequested) {
    // Type 0 is a one-to-one room, and its member rows are what FindPeerRoom matches a user id
    // against.
    FakeChatRoom* peer = OpenRoom("p1", 0, {MemberRow("me", "Me"), MemberRow("u9", "Nine")});
    ASSERT_NE(peer, nullptr);
    core.m_chatSession.ClearRequests();
    // Activating an open room returns 0 because no request was made, so 0 alone does not tell a
    // caller that the call failed.
    EXPECT_EQ(svc->EnterRoom("g1"), 0);
    EXPECT_EQ(svc->OpenPeerRoom("u9", "pal"), 0);
    EXPECT_TRUE(core.m_chatSession.Requests().empty());
    EXPECT_EQ(room->m_calls.back(), "Activate");
    EXPECT_EQ(peer->m_calls.back(), "Activate");
    EXPECT_EQ(svc->FindPeerRoom("u9"), peer);
    // The own user is a member as well, so the own id also finds this room.
    EXPECT_EQ(svc->FindPeerRoom("me"), peer);
    EXPECT_EQ(svc->FindPeerRoom("nobody"), nullptr);
}

TEST_F(QuelmRequests, JsonBodiesCarryUserTextExactly) {
    // Holds quotes, a backslash, a line break and non-ASCII characters. The body is parsed back
    // rather than compared as text, so the test checks the value carried and not one way of
    // escaping it.
    const std::string text = "say \"hi\" \\ back\nline 2 \xe4\xbd\xa0\xe5\xa5\xbd";
    ASSERT_NE(svc->SendText("g1", text, "k"), 0);
    CDataSet body;
    ASSERT_TRUE(body.FromJson(core.m_chatSession.Last()->args[3]));
    EXPECT_EQ(body.GetNamed().size(), 1u);
    EXPECT_EQ(body.Get("msg").stringVal(), text);

    CFileInfo file = SampleFile();
    file.m_strName = text;
    ASSERT_NE(svc->SendFile("g1", file, "k"), 0);
    ASSERT_TRUE(body.FromJson(core.m_chatSession.Last()->args[3]));
    const auto& map = body.Get("file").mapVal();
    ASSERT_EQ(map.size(), 6u);
    EXPECT_EQ(map.get("name").stringVal(), text);
    EXPECT_EQ(map.get("size").int32Val(), 1234);
    EXPECT_EQ(map.get("filekey").stringVal(), "fk");
    EXPECT_EQ(map.get("url").stringVal(), "http://h/u");
    EXPECT_EQ(map.get("thumburl").stringVal(), "http://h/t");
    EXPECT_EQ(map.get("type").int32Val(), 3);

    // The own user id goes into the typing body too and needs the same escaping as message text.
    core.m_session.m_ownUser.m_strUserId = "u\"1\\";
    ASSERT_NE(svc->SendTyping("g1"), 0);
    ASSERT_TRUE(body.FromJson(core.m_chatSession.Last()->args[1]));
    EXPECT_EQ(body.Get("type").stringVal(), "input");
    EXPECT_EQ(body.Get("userid").stringVal(), "u\"1\\");
}

TEST_F(QuelmRequests, TypingWithoutOwnUserSendsNothing) {
    // Without a login there is no own user id to put in the body, so the typing notice is not sent
    // at all.
    core.m_session.m_bLoggedIn = false;
    EXPECT_EQ(svc->SendTyping("g1"), 0);
    EXPECT_TRUE(core.m_chatSession.Requests().empty());
}

TEST_F(QuelmRequests, NumberRequestStripsOnlyALeadingPrefix) {
    // The prefix is "82," with its comma, removed once and only at the start. So "82,82,1" keeps
    // its second "82,", "1382,5" is unchanged because the match is not at the start, and "82" has
    // no comma. An empty string is still sent.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"82,5", "5"}, {"1382,5", "1382,5"}, {"82", "82"}, {"", ""}, {"82,82,1", "82,1"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        ASSERT_NE(svc->SendNumberRequest(in, "2nd"), 0);
        EXPECT_EQ(core.m_chatSession.Last()->args, (std::vector<std::string>{out, "2nd"}));
    }
}

TEST_F(QuelmRequests, AttachedValueComesBackWithTheAnswer) {
    const std::uint16_t n = svc->SendPlainRequest();
    // The value is kept on the recorded request as an unsigned 64-bit number, so -1 is stored with
    // all bits set and must turn back into -1 when the answer is read.
    svc->AttachRequestData(n, -1);
    const CDataSet* request = core.m_chatSession.Find(n);
    ASSERT_NE(request, nullptr);
    const auto& attached = request->GetOptionalData(CChatRoomServiceImpl::kRequestDataKey);
    EXPECT_EQ(attached.kind(), CVariant::Kind::UInt64);
    EXPECT_EQ(attached.uint64Val(), ~std::uint64_t{0});
    EXPECT_EQ(svc->GetAnsweredRequestData(), 0);  // nothing answered yet
    Deliver(Set(14201, n, {0}));
    EXPECT_EQ(svc->GetAnsweredRequestData(), -1);

    const std::uint16_t m = svc->SendPlainRequest();
    svc->AttachRequestData(m, 77);
    // The second answer replaces the value of the first, so the result always belongs to the
    // request answered last.
    Deliver(Set(14201, m, {0}));
    EXPECT_EQ(svc->GetAnsweredRequestData(), 77);
}

TEST_F(QuelmRequests, AttachToMissingRequestIsIgnored) {
    // Tried twice, first with no request under this number and then with the fake set to null
    // requests. Neither may create a request, and the answer delivered afterwards carries no
    // value.
    svc->AttachRequestData(4321, 5);
    core.m_session.m_bNullRequests = true;
    svc->AttachRequestData(4321, 5);
    Deliver(Set(14201, 4321, {0}));
    EXPECT_EQ(svc->GetAnsweredRequestData(), 0);
    EXPECT_EQ(core.m_chatSession.Find(4321), nullptr);
}

TEST_F(QuelmRequests, RoomListPagesContinueFromTheLastRow) {
    svc->SetPageSize(20);
    const std::uint16_t first = svc->RequestRoomList(0, true);
    EXPECT_EQ(core.m_chatSession.Last()->args, (std::vector<std::string>{"20", "0"}));
    Deliver(Set(14008, first, {0, 10, L({ListRow("a", 1, 900), ListRow("b", 2, 800)}), 0}));
    // The cursor is the time of the last row received, 800, and the next page request sends it as
    // its starting point.
    EXPECT_EQ(svc->GetCursor(), 800);
    EXPECT_TRUE(svc->HasMoreRooms());
    svc->RequestRoomList(0, false);
    EXPECT_EQ(core.m_chatSession.Last()->args, (std::vector<std::string>{"20", "800"}));
    EXPECT_EQ(svc->GetRoomList().size(), 2u);
    // Passing true starts over: the cursor sent is 0 again, and the list is emptied at once,
    // before any answer arrives.
    svc->RequestRoomList(0, true);
    EXPECT_EQ(core.m_chatSession.Last()->args, (std::vector<std::string>{"20", "0"}));
    EXPECT_TRUE(svc->GetRoomList().empty());
}

TEST_F(QuelmRequests, ResetClosesRoomsAndRestoresDefaultsButKeepsInvitations) {
    svc->SetPageSize(20);
    svc->SetListLimit(5);
    const std::uint16_t page = svc->RequestRoomList(0, true);
    Deliver(Set(14008, page, {0, 10, L({ListRow("a", 1, 900, 4)}), 4}));
    core.m_session.m_ownUser.m_wAccountState = 2;
    Deliver(Set(14901, 0, {"me", "inv", "", 0}));
    // Checked before the reset, so the zero found afterwards comes from the reset and not from a
    // total that was never set.
    ASSERT_EQ(svc->GetUnreadTotal(), 4);
    svc->Reset();
    EXPECT_TRUE(svc->GetRooms()->empty());
    EXPECT_EQ(core.m_factory.m_closed, (std::vector<std::string>{"g1"}));
    EXPECT_TRUE(svc->GetRoomList().empty());
    EXPECT_FALSE(svc->HasMoreRooms());
    EXPECT_EQ(svc->GetPageSize(), 50);
    EXPECT_EQ(svc->GetListLimit(), 100);
    EXPECT_EQ(svc->GetCursor(), 0);
    EXPECT_EQ(svc->GetUnreadTotal(), 0);
    // Invitations are the one thing here that outlives the reset; the rooms, list, cursor, total
    // and both limits go back to their starting values.
    EXPECT_EQ(svc->GetInvitedRooms().count("inv"), 1u);
}

TEST_F(QuelmRequests, CloseAllRoomsSurvivesRoomsThatRemoveAndFreeThemselves) {
    core.m_factory.m_bFreeOnClose = true;
    OpenRoom("g2", 1);
    OpenRoom("g3", 1);
    for (FakeChatRoom* r : core.m_factory.Rooms()) {
        // Each room removes itself from the service in the middle of its own closing, and the
        // factory then frees it. CloseAllRooms therefore cannot walk the live room map or touch a
        // room after closing it. The closed list must name each room exactly once.
        r->m_onClose = [this](FakeChatRoom& self) { svc->RemoveRoom(&self); };
    }
    svc->CloseAllRooms();
    EXPECT_TRUE(svc->GetRooms()->empty());
    EXPECT_EQ(core.m_factory.m_closed, (std::vector<std::string>{"g1", "g2", "g3"}));
    EXPECT_TRUE(core.m_factory.Rooms().empty());
}

TEST_F(QuelmRequests, RemoveRoomLeavesTheRoomOpenForTheHost) {
    svc->RemoveRoom(room);
    // Removing a room that is already gone has no further effect.
    svc->RemoveRoom(room);
    EXPECT_EQ(svc->FindRoom("g1"), nullptr);
    // RemoveRoom only takes the room out of the service's lookup. It does not close it through the
    // factory, unlike Reset and CloseAllRooms.
    EXPECT_TRUE(core.m_factory.m_closed.empty());
}

TEST_F(QuelmRequests, NewMessageKeysAreDistinctLowerCaseUuids) {
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const std::string a = svc->NewMessageKey();
    const std::string b = svc->NewMessageKey();
    // The match must cover the whole key, so braces, upper-case letters or trailing characters
    // would fail.
    EXPECT_TRUE(std::regex_match(a, uuid)) << a;
    EXPECT_TRUE(std::regex_match(b, uuid)) << b;
    EXPECT_NE(a, b);
}

TEST_F(QuelmRequests, CheckPeerRoomAsksTheOneToOneRoom) {
    // With no one-to-one room to ask, the answer is true.
    EXPECT_TRUE(svc->CheckPeerRoom("u9"));  // no such room
    FakeChatRoom* peer = OpenRoom("p1", 0, {MemberRow("me", "Me"), MemberRow("u9", "Nine")});
    ASSERT_NE(peer, nullptr);
    // Makes the fake room refuse, which shows that the service passes on the room's own answer. A
    // user without such a room, "u8", still gets true.
    peer->m_bCheckPeer = false;
    EXPECT_FALSE(svc->CheckPeerRoom("u9"));
    EXPECT_TRUE(svc->CheckPeerRoom("u8"));
}

}  // namespace
}  // namespace quelm_test
