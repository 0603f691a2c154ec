// The dispatch map and its thin handlers.
#include <gtest/gtest.h>

#include <set>

#include "OndiseFixture.h"

using namespace ondise_test;

namespace {

// Adds nothing to the base fixture; it only gives these tests a suite name of their own. gtest
// builds a fresh fixture object for each test, so logs and room data do not carry over from one
// test to the next.
class Dispatch : public OndiseFixture {};

}  // namespace

TEST_F(Dispatch, MapHoldsExactlyTheFortySixHostIds) {
    const std::set<WORD> expected = {
        500,  509, 511, 512, 514,  521,  537,  542,  546,  524,  528,  539,  540,  541,  544,  548,
        554,  557, 562, 574, 1003, 1004, 1007, 1501, 1512, 1527, 1515, 3012, 3513, 3514, 3515, 3516,
        3521, 543, 550, 561, 569,  1008, 1013, 1014, 1522, 3041, 3520, 4008, 4009, 4010};
    // The set swallows duplicates, so an id typed twice in the list above would shrink it to 45.
    // Checking the size first tells a slip in the list apart from a change in the map.
    ASSERT_EQ(expected.size(), 46u);
    std::set<WORD> actual;
    // Only the keys are copied. Comparing two sets then reports a missing id as well as an extra
    // one, whatever order the map keeps them in.
    for (const auto& entry : m_module->Handlers()) actual.insert(entry.first);
    EXPECT_EQ(actual, expected);
}

TEST_F(Dispatch, PayloadReadersIgnoreANullPayload) {
    // The logs are not cleared between ids, so one entry would make all later rounds complain too.
    // The first id printed is the one to look at.
    for (WORD id : {500, 528, 539, 540, 541, 544, 548, 554, 574, 1003, 1004, 1512, 1527, 3012}) {
        Host(id, kPeerId, kOwnId, nullptr);
        EXPECT_TRUE(Commands().empty()) << id;
        EXPECT_TRUE(Lines().empty()) << id;
        EXPECT_TRUE(Sent().empty()) << id;
    }
    // 3012 with null leaves the manager in place.
    EXPECT_EQ(g_pRoomDataMgr, &m_roomData);
    // 548 is in the list above and can queue a look-alike; without a payload there is no user to
    // queue.
    EXPECT_EQ(m_module->KickQueueSize(), 0u);
}

// These seven ids do stand in the map, so what is checked is that their handlers have no effect,
// not that the lookup finds nothing.
TEST_F(Dispatch, IgnoredIdsDoNothing) {
    int payload = 0;
    // A real pointer is passed, so the silence cannot come from a handler's null check.
    for (WORD id : {511, 512, 514, 521, 537, 542, 546}) Host(id, kPeerId, kOwnId, &payload);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Dispatch, ForwardedIdsReachTheCommandHandlerUnchanged) {
    // Each id with a payload of its own layout, since the window reads them.
    int payload = 7;
    STRU_ROOM_BACKGROUND background;
    STRU_PLAYBILL_LIST playbill;
    STRU_XML_NOTICE notice;
    const struct {
        WORD id;
        void* data;
    } blocks[] = {{543, &payload},  {550, &background}, {561, &playbill}, {569, &notice},
                  {1008, &payload}, {1013, &payload},   {1014, &payload}, {1522, &payload},
                  {3041, &payload}, {3520, &payload},   {4008, &payload}, {4009, &payload},
                  {4010, &payload}};
    // The log is left to grow over the whole loop, so entry i must belong to block i. This checks
    // the order of forwarding as well as the content.
    for (const auto& b : blocks) Host(b.id, kPeerId, kOwnId, b.data);
    // This has to be an ASSERT: the loop below indexes the log by block number and would read past
    // its end if a block had been swallowed.
    ASSERT_EQ(Commands().size(), std::size(blocks));
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        EXPECT_EQ(Commands()[i].wMsgID, blocks[i].id);
        EXPECT_EQ(Commands()[i].i64FromUser, kPeerId);
        EXPECT_EQ(Commands()[i].i64ToUser, kOwnId);
        // Pointers are compared, not contents: the command handler must get the host's own payload
        // address, not a copy.
        EXPECT_EQ(Commands()[i].pData, blocks[i].data);
    }
}

// Unlike the forwarded ids, these reach the command handler in a new block. The payload pointer
// survives and the tag is cleared; whether the two users survive depends on the id.
TEST_F(Dispatch, RelaysRebuildTheirBlocks) {
    // The host-line payload serves every relayed id: its reader needs that layout.
    STRU_HOST_LINE payload;
    const struct {
        WORD id;
        bool keepsUsers;
    } cases[] = {{1515, false}, {3513, false}, {3514, true}, {3515, true}, {3516, true}};
    for (const auto& c : cases) {
        Dialog().ClearLog();
        // Sent with a tag that is neither empty nor the module's, so the cleared tag checked below
        // can only come from the rebuilding.
        Host(c.id, kPeerId, kManagerId, &payload, kAutoReplyChannelTag);
        // 1515 opens the emotion picker, whose button reports its click (4502).
        ASSERT_EQ(Commands().size(), c.id == MSG_EMOTION_REQUEST ? 2u : 1u) << c.id;
        // Entry 0 is the relayed block itself; for 1515 the click report comes after it as entry
        // 1.
        const COMMAND_CALL& call = Commands()[0];
        EXPECT_EQ(call.wMsgID, c.id);
        EXPECT_EQ(call.pData, &payload);
        EXPECT_EQ(call.i64FromUser, c.keepsUsers ? kPeerId : 0) << c.id;
        EXPECT_EQ(call.i64ToUser, c.keepsUsers ? kManagerId : 0) << c.id;
        EXPECT_TRUE(IsSameChannelTag(call.ChannelTag, STRU_CHANNEL_TAG{}));
    }
    Dialog().ClearLog();
    // Leaving is the narrowest rebuild: only the sender is kept. The addressee kOwnId becomes 0,
    // and the payload is dropped although one was passed in.
    Host(MSG_USER_LEAVE, kPeerId, kOwnId, &payload);
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].i64FromUser, kPeerId);
    EXPECT_EQ(Commands()[0].i64ToUser, 0);
    EXPECT_EQ(Commands()[0].pData, nullptr);
}

TEST_F(Dispatch, DownloadAnswerPassesOnlyWhenNotARequest) {
    STRU_DOWNLOAD_INFO info;
    // The kind stays the same for both blocks, so nRequest alone decides between silence (1) and a
    // command (0).
    info.chKind = 'e';
    info.nRequest = 1;
    Host(MSG_DOWNLOAD, 0, 0, &info);
    EXPECT_TRUE(Commands().empty());
    info.nRequest = 0;
    info.strUrl = u"http://items/57.gif";
    Host(MSG_DOWNLOAD, 0, 0, &info);
    ASSERT_EQ(Commands().size(), 1u);
    // Arrow access on an empty optional is undefined, so the presence of the logged record is
    // asserted before its address is read.
    ASSERT_TRUE(Commands()[0].download.has_value());
    EXPECT_EQ(Commands()[0].download->strUrl, u"http://items/57.gif");
}

TEST_F(Dispatch, MicChangeActsOnlyForTheOwnUser) {
    // Change 10 becomes command 1525 and 11 becomes 1526. Other values such as 12 or 0 still
    // produce a command, with id 0. If the addressee is not the own user, no command follows
    // whatever the change.
    const struct {
        INT64 to;
        BYTE change;
        int commandId;  // -1: no command
    } cases[] = {{kOwnId, 10, 1525}, {kOwnId, 11, 1526}, {kOwnId, 12, 0},
                 {kOwnId, 0, 0},     {kPeerId, 10, -1},  {0, 10, -1}};
    for (const auto& c : cases) {
        Dialog().ClearLog();
        STRU_MIC_CHANGE change;
        change.byChange = c.change;
        Host(MSG_MIC_CHANGE, kPeerId, c.to, &change);
        if (c.commandId < 0) {
            EXPECT_TRUE(Commands().empty()) << c.to;
            continue;
        }
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].wMsgID, c.commandId);
        EXPECT_EQ(Commands()[0].pData, nullptr);
        // The command handler passes all three on to the host.
        ASSERT_FALSE(Sent().empty());
        EXPECT_EQ(Sent().back().wMsgID, c.commandId);
    }
}

TEST_F(Dispatch, UserEventsAddTargetsForRealOtherUsers) {
    _STRU_USERE_ENTER_INFO user;
    user.strNickName = u"新人";
    // For both ids 10000 is still refused, and for 1003 the next id, 10001, is the first accepted.
    // The own user is refused by 1003 but accepted by 1004.
    const struct {
        WORD id;
        INT64 user;
        bool added;
    } cases[] = {{1003, 10000, false},  {1003, 9, false},     {1003, -5, false},
                 {1003, kOwnId, false}, {1003, 10001, true},  {1003, kPeerId, true},
                 {1004, 10000, false},  {1004, kOwnId, true}, {1004, kPeerId, true}};
    for (const auto& c : cases) {
        Dialog().ClearLog();
        user.i64UserID = c.user;
        Host(c.id, 0, 0, &user);
        if (!c.added) {
            EXPECT_TRUE(Commands().empty()) << c.id << " " << c.user;
            continue;
        }
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].wMsgID, c.id);
        ASSERT_TRUE(Commands()[0].target.has_value());
        EXPECT_EQ(Commands()[0].target->i64UserID, c.user);
        EXPECT_EQ(Commands()[0].target->strNickName, u"新人");
        EXPECT_EQ(Commands()[0].target->byFlag, 1);
        // The id is the only source of this value: 1004 marks the target private, 1003 does not,
        // while byFlag is 1 for both.
        EXPECT_EQ(Commands()[0].target->nPrivate, c.id == 1004 ? 1 : 0);
    }
}

TEST_F(Dispatch, OwnIdIsSentOnRequestAndInContestRooms) {
    // The request needs no payload, and the answer has none either: the own id travels in the
    // sender field.
    Host(MSG_REQUEST_OWN_ID, 0, 0, nullptr);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_OWN_ID);
    EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
    EXPECT_EQ(Sent()[0].i64ToUser, 0);
    EXPECT_FALSE(Sent()[0].bHasPayload);

    // Modes 2 and 4 make the module send one block, modes 0, 1 and 3 none. The race mode command
    // follows in all five cases, so it does not depend on the mode.
    for (ULONGLONG mode : {0ULL, 1ULL, 2ULL, 3ULL, 4ULL}) {
        // The sink and the dialog keep separate logs, so both are emptied to count this mode
        // alone.
        m_sink.Clear();
        Dialog().ClearLog();
        m_roomData.GetRoomInfo()->SetRoomProperty(kRoomPropertyMode, mode);
        Host(MSG_ROOM_PROPERTY, 0, 0, nullptr);
        EXPECT_EQ(Sent().size(), (mode == 2 || mode == 4) ? 1u : 0u) << mode;
        ASSERT_EQ(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].wMsgID, MSG_RACE_MODE);
    }
}

TEST_F(Dispatch, ItemLinesShowOnlyGiftsAndWinks) {
    // The type is 0 for a public item and 2 for a private one. Setting byte7 suppresses the kind 2
    // item but leaves kind 1 alone: {2, 1, 1} shows nothing, {1, 0, 1} still gives type 0. Kinds
    // 0, 3 and 255 show nothing at all.
    const struct {
        BYTE kind;
        BYTE isPrivate;
        BYTE refuseWinks;
        int type;  // -1: nothing shown
    } cases[] = {{1, 0, 0, 0}, {1, 1, 0, 2},  {2, 0, 0, 0},  {2, 1, 1, -1},
                 {1, 0, 1, 0}, {0, 0, 0, -1}, {3, 1, 0, -1}, {255, 0, 0, -1}};
    for (const auto& c : cases) {
        Dialog().ClearLog();
        m_roomData.GetConfigInfo()->byte7 = c.refuseWinks;
        _STRU_USER_OPERATE op;
        op.byKind = c.kind;
        op.byPrivate = c.isPrivate;
        op.strText = u"rose.gif";
        Host(MSG_ITEM, kPeerId, kOwnId, &op);
        if (c.type < 0) {
            EXPECT_TRUE(Lines().empty()) << int(c.kind);
            continue;
        }
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].nType, c.type);
        // The item's text lands in the prefix of the line, not in its main text.
        EXPECT_EQ(Lines()[0].strPrefix, u"rose.gif");
        EXPECT_EQ(Lines()[0].byItemKind, c.kind);
        EXPECT_EQ(Lines()[0].i64Sender, kPeerId);
        EXPECT_EQ(Lines()[0].i64Addressee, kOwnId);
    }
}

TEST_F(Dispatch, BroadcastsAndQueueNoticesBecomeLines) {
    _STRU_USER_OPERATE op;
    op.strText = u"<b>今晚八点</b>";
    // The same text goes out twice and only the sender differs: 0 makes it a system line, a
    // manager's id makes it a room cast.
    Host(MSG_BROADCAST, 0, kOwnId, &op);
    Host(MSG_BROADCAST, kManagerId, kOwnId, &op);
    _STRU_MIC_OPERATE mic;
    mic.byPlace = 12;
    Host(MSG_MIC_QUEUE_NOTICE, kManagerId, kPeerId, &mic);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0].nType, kLineSystem);
    EXPECT_EQ(Lines()[0].source, ELineSource::System);
    // The block was addressed to kOwnId, yet the line has no addressee.
    EXPECT_EQ(Lines()[0].i64Addressee, 0);
    EXPECT_EQ(Lines()[1].nType, kLineRoomCast);
    EXPECT_EQ(Lines()[1].i64Sender, kManagerId);
    // A manager's broadcast is still a peer's text: the renderer escapes it.
    EXPECT_EQ(Lines()[1].source, ELineSource::Peer);
    EXPECT_TRUE(MustEscapeLine(Lines()[1].nType, Lines()[1].source));
    // The system line goes the other way: its markup is kept, so the bold tag takes effect.
    EXPECT_FALSE(MustEscapeLine(Lines()[0].nType, Lines()[0].source));
    EXPECT_EQ(Lines()[2].nType, kLineLogin);
    // Only the place, 12, is filled in at this stage. %1 and %2 stay in the text as placeholders,
    // and the target user is carried in the addressee field.
    EXPECT_EQ(Lines()[2].strText, u"管理员%1将用户%2补麦至麦序第12位");
    EXPECT_EQ(Lines()[2].i64Addressee, kPeerId);
}

TEST_F(Dispatch, TypedLinesCarryTheirExtraText) {
    STRU_TYPED_LINE line;
    line.nLineType = 17;
    line.strText = u"<i>系统</i>";
    line.strExtraText = u"附言";
    line.byExtraFlag = 1;
    Host(MSG_TYPED_LINE, 0, 0, &line);
    // The second block differs in id and sender but reuses the payload, so the lines may differ
    // only in their source.
    Host(MSG_TYPED_LINE_2, kPeerId, 0, &line);
    ASSERT_EQ(Lines().size(), 2u);
    for (const auto& l : Lines()) {
        EXPECT_EQ(l.nType, 17);
        // The markup arrives unchanged in both lines, the peer's included; handlers do not alter
        // the text.
        EXPECT_EQ(l.strText, u"<i>系统</i>");
        EXPECT_EQ(l.strExtraText, u"附言");
        EXPECT_EQ(l.byExtraFlag, 1);
        EXPECT_TRUE(l.strPrefix.IsEmpty());
    }
    EXPECT_EQ(Lines()[0].source, ELineSource::System);
    EXPECT_EQ(Lines()[1].source, ELineSource::Peer);
}

TEST_F(Dispatch, DataManagerIsReplacedByANonNullOne) {
    CRoomDataMgr other;
    // An id that the fixture's manager does not use, so the answer below shows which manager was
    // asked.
    other.GetUserInfoList()->SetSelfID(31337);
    Host(MSG_DATA_MGR_CHANGED, 0, 0, &other);
    EXPECT_EQ(g_pRoomDataMgr, &other);
    Host(MSG_REQUEST_OWN_ID, 0, 0, nullptr);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].i64FromUser, 31337);
    // The local manager dies at the end of this test, so the global must point back to the
    // fixture's one before that.
    g_pRoomDataMgr = &m_roomData;
}
