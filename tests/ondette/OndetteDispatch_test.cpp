// The older host's numbering: the dispatch map in its ids, blocks in and out,
// the chat window's commands that differ, and the configuration bytes one
// later, with the show-room build run beside it in the same program.
#include <gtest/gtest.h>

#include <set>

#include "OndetteFixture.h"
#include "hosts/ondette/ConfigBytes.h"

using namespace ondette_test;

namespace {

// Drives the chat module from both sides under the older host's numbering. Host() feeds blocks in,
// and Commands() and Lines() show what the window made of them; calls on the dialog or the module
// go out, and Sent() shows the blocks with their ids and payloads. The logs keep growing within a
// test, so they are cleared wherever a later count must start from zero.
class OndetteDispatch : public OndetteFixture {};

// Reduces the handler map to its ids, as a set, so that maps can be compared whatever order they
// are walked in.
std::set<WORD> Keys(const CChatCtrl& module) {
    std::set<WORD> keys;
    for (const auto& [id, handler] : module.Handlers()) keys.insert(id);
    return keys;
}

}  // namespace

TEST_F(OndetteDispatch, MapHoldsExactlyTheOlderHostsFortyFourIds) {
    const std::set<WORD> expected = {
        1501, 1003, 1004, 1007, 111,  112,  114,  121,  137,  142,  146,  140,  144,  148,  3012,
        100,  1512, 139,  154,  141,  157,  3016, 3521, 1515, 3513, 3514, 3515, 3516, 124,  4008,
        4009, 4010, 3520, 150,  1522, 161,  1013, 169,  1014, 143,  1008, 109,  162,  128};
    // A set drops duplicates silently, so an id typed twice above would leave 43 here and be
    // noticed before the comparison.
    ASSERT_EQ(expected.size(), 44u);
    EXPECT_EQ(Keys(*m_module), expected);
}

TEST_F(OndetteDispatch, BothBuildsRunSideBySide) {
    std::unique_ptr<CChatCtrl> showRoom;
    {
        // Only the construction runs under the show-room profile. The checks below come after the
        // block has ended, so they show that a module keeps the map it was made with.
        ondise::CScopedProfile ondise(ondise::OndiseProfile());
        showRoom = std::make_unique<CChatCtrl>();
    }
    EXPECT_EQ(showRoom->Handlers().size(), 46u);
    EXPECT_TRUE(showRoom->Handlers().contains(MSG_CHAT));
    EXPECT_FALSE(showRoom->Handlers().contains(ondette::OMSG_CHAT));
    EXPECT_TRUE(m_module->Handlers().contains(ondette::OMSG_CHAT));
    EXPECT_FALSE(m_module->Handlers().contains(MSG_CHAT));
}

TEST_F(OndetteDispatch, HostIdsReachTheirHandlersOrNothing) {
    // 128 to the own user is the microphone change: the window passes it on.
    STRU_MIC_CHANGE change;
    change.byChange = kMicChangeUp;
    Host(ondette::OMSG_MIC_CHANGE, 0, kOwnId, &change);
    // The older id comes in and the window sees the common MSG_MIC_UP, so the rest of the window
    // need not know the host's numbering.
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wMsgID, MSG_MIC_UP);
    EXPECT_EQ(Sent().back().wMsgID, MSG_MIC_UP);

    // Ids of the newer host and the show-room build's own entries are dropped.
    for (WORD id : {537, 540, 541, 574, 1527, 3041, 528}) {
        // Both logs are emptied for each id, or the microphone change above would already break
        // the checks for empty logs.
        Dialog().ClearLog();
        m_sink.Clear();
        // The payload is a complete chat line, so an id that wrongly found the chat handler would
        // leave a visible line.
        STRU_CHAT_INFO info;
        info.strPrefix = u"%1对%2说：";
        info.strText = u"hi";
        Host(id, kPeerId, 0, &info);
        EXPECT_TRUE(Commands().empty()) << id;
        EXPECT_TRUE(Lines().empty()) << id;
        EXPECT_TRUE(Sent().empty()) << id;
    }
}

TEST_F(OndetteDispatch, OutgoingBlocksCarryTheOlderIdsAndTheModulesTag) {
    Host(ondette::OMSG_REQUEST_OWN_ID, 0, 0, nullptr);                  // 160
    Dialog().SendUserOperate(4109, kPeerId);                            // 141
    Dialog().ForbidUserSpeak(kPeerId, TRUE);                            // 120
    Dialog().SendAnnouncement(u"节目开始");                             // 144
    Dialog().SendDownloadRequest('e', u"http://x/1.gif", u"C:\\e\\", 0);  // 100
    STRU_HOST_LINE line;
    line.strText = u"主持人的话";
    Host(MSG_HOST_LINE, 0, 0, &line);                                   // 140
    _STRU_USER_OPERATE gift;
    STRU_CHANNEL_MSG item{MSG_ITEM, kOwnId, kPeerId, &gift, {}};
    // The gift starts as a command with the common MSG_ITEM and must leave as 154.
    Dialog().Command(&item);                                            // 154
    // The request comes in first so that there is one to answer. It sends nothing itself, which is
    // why nine calls give eight blocks.
    Host(ondette::OMSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
    Dialog().AnswerTalkRequest(u"q1", kPeerId, 1, u"同意");             // 125
    std::vector<WORD> ids;
    for (const SENT_BLOCK& block : Sent()) {
        ids.push_back(block.wMsgID);
        EXPECT_TRUE(IsSameChannelTag(block.ChannelTag, kModuleChannelTag)) << block.wMsgID;
    }
    // Comparing the whole vector fixes the order and the number of blocks as well as their ids.
    EXPECT_EQ(ids, (std::vector<WORD>{160, 141, 120, 144, 100, 140, 154, 125}));
}

TEST_F(OndetteDispatch, OwnFlowerIsNotShownWhenSent) {
    _STRU_USER_OPERATE flower;
    flower.nValue = 3;
    STRU_CHANNEL_MSG msg{MSG_FLOWER, kOwnId, kPeerId, &flower, {}};
    // The message enters with the common MSG_FLOWER and is renumbered on the way out; sending it
    // must not add a line to the window.
    m_module->SendToHost(0, 0, &msg);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, ondette::OMSG_FLOWER);
}

TEST_F(OndetteDispatch, CommandsTheShowRoomBuildKeepsGoToTheHost) {
    INT64 user = kPeerId;
    AddUser(kOwnId, u"主播小美", 2, 0x2);  // invisible: 1529 would send 543 in the other build
    for (WORD id : {MSG_UPGRADE_NOTICE, MSG_INVISIBLE_CHECK, MSG_3041, MSG_3508, MSG_4003}) {
        m_sink.Clear();
        STRU_CHANNEL_MSG msg{id, kPeerId, 0, &user, {}};
        Dialog().Command(&msg);
        // Each command yields exactly one block with its id unchanged, so for these ids no
        // renumbering takes place.
        ASSERT_EQ(Sent().size(), 1u) << id;
        EXPECT_EQ(Sent()[0].wMsgID, id);
    }
    Dialog().ClearLog();
    // This command is the opposite case: it is neither passed to the host nor shown as a line.
    STRU_CHANNEL_MSG close{MSG_HALL_CLOSE_CHANNEL, 0, 0, nullptr, {}};
    m_sink.Clear();
    Dialog().Command(&close);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(OndetteDispatch, PrivateRequestForAUserWithATabKeepsTheStripWhereItIs) {
    STRU_CHAT_TARGET peer;
    peer.i64UserID = kPeerId;
    peer.strNickName = u"小明";
    peer.byFlag = 1;
    peer.nPrivate = 1;
    STRU_CHANNEL_MSG open{MSG_USER_PRIVATE, 0, 0, &peer, {}};
    Dialog().Command(&open);
    ASSERT_EQ(Dialog().TabStrip().GetItemCount(), 2);
    // The strip goes back to tab 0 and the target to another user, so that a jump to the peer's
    // tab and a missing change of target would both show after the second request.
    Dialog().SelectTab(0);
    STRU_CHAT_TARGET other;
    other.i64UserID = kManagerId;
    other.strNickName = u"管理员阿强";
    STRU_CHANNEL_MSG select{MSG_USER_ENTER, 0, 0, &other, {}};
    Dialog().Command(&select);
    ASSERT_EQ(Dialog().GetCurrentTarget().i64UserID, kManagerId);

    // The repeated request must reuse the existing tab: still two tabs and tab 0 current, with
    // only the chat target going back to the peer.
    Dialog().Command(&open);
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 2);
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 0);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
}

TEST_F(OndetteDispatch, SplitScreenIsReportedAsItsNewStateAndClicksAreNot) {
    m_sink.Clear();
    Dialog().ReportClick(29, 1);
    EXPECT_TRUE(Sent().empty());
    // Setting the state sends nothing by itself; only NotifySplitScreen reports it, so two
    // switches give two blocks.
    Dialog().SetSplitScreen(false);
    Dialog().NotifySplitScreen();
    Dialog().SetSplitScreen(true);
    Dialog().NotifySplitScreen();
    ASSERT_EQ(Sent().size(), 2u);
    for (const SENT_BLOCK& block : Sent()) EXPECT_EQ(block.wMsgID, MSG_CLICK_REPORT);
    using Report = std::array<int, 2>;
    // The first number is 2 in both reports. The second is 1 after split screen was switched off
    // and 0 after it was switched on.
    EXPECT_EQ(std::get<Report>(Sent()[0].payload), (Report{2, 1}));
    EXPECT_EQ(std::get<Report>(Sent()[1].payload), (Report{2, 0}));

    // The show-room build reports the same switch as a click.
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    m_sink.Clear();
    // The sink must be told before the next report that the payload is now a click structure and
    // not two numbers.
    m_sink.SetTwoNumberReports(false);
    Dialog().SetSplitScreen(false);
    Dialog().NotifySplitScreen();
    ASSERT_EQ(Sent().size(), 1u);
    const auto& click = std::get<STRU_CLICK_REPORT>(Sent()[0].payload);
    EXPECT_EQ(click.nCode, 29);
    EXPECT_EQ(click.nValue, 1);
}

TEST_F(OndetteDispatch, ConfigurationFlagsAreReadOneByteLater) {
    const struct {
        int hostByte;
        // A pointer to member lets one loop check a different core field per row. The first five
        // rows are the shifted flags, which end up in core bytes 6 to 10; bytes 0, 12 and 26 keep
        // their places.
        BYTE CConfigInfo::*coreField;
    } moved[] = {
        {ondette::kCfgRoomBackground, &CConfigInfo::byte6},
        {ondette::kCfgRefuseWinks, &CConfigInfo::byte7},
        {ondette::kCfgModeration, &CConfigInfo::byte8},
        {ondette::kCfgLookAlikeWatch, &CConfigInfo::byte9},
        {ondette::kCfgEscapeRoomCasts, &CConfigInfo::byte10},
        {0, &CConfigInfo::byte0},
        {12, &CConfigInfo::byte12},
        {26, &CConfigInfo::byte26},
    };
    CConfigInfo& host = *m_roomData.GetConfigInfo();
    for (const auto& c : moved) {
        // The host's block is reset for each row, so a flag left from the row before cannot
        // satisfy the check.
        host = CConfigInfo{};
        // The string is set beside the flag to show that moving bytes does not lose the other
        // fields.
        host.string16 = u"自动回复";
        ASSERT_TRUE(host.SetByte(c.hostByte, 1));
        const CConfigInfo* core = ondise::Config();
        EXPECT_EQ(core->*c.coreField, 1) << c.hostByte;
        EXPECT_EQ(core->string16, u"自动回复");
    }
    // The older host's byte 11 is the renderer's flag, never the type-6 hiding.
    host = CConfigInfo{};
    host.byte11 = 1;
    EXPECT_EQ(ondise::Config()->byte11, 0);
    // The same host byte arrives one place earlier, in core byte 10.
    EXPECT_EQ(ondise::Config()->byte10, 1);
}
