// The session player refuses what it does not understand and plays the rest.
#include "hosts/ondise/SessionPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ondise/ChatCtrl.h"
#include "ondise/RaceRoom/race_room.h"
#include "ondise/RoomData.h"
#include "win32/Window.h"

namespace {

// Plays session scripts through CSessionPlayer and checks its output lines, the room data it fills
// and the blocks its sink records. The player gets a factory that points g_pRoomDataMgr at the
// player's manager before it creates the module. Output lines gather in g_out, which all tests
// share and SetUp clears. PlayText can be called again on the same player to continue a session.
std::vector<std::string> g_out;

IChannelModule* CreateForTest(int, CRoomDataMgr* mgr) {
    // The static module outlives each player and is created again for every session that uses this
    // factory. The manager pointer must be set first, as each session brings another manager.
    static CChatCtrl module;
    g_pRoomDataMgr = mgr;
    module.Create();
    return &module;
}

// A module of its own, for a test that needs one no other session has used.
IChannelModule* CreateFreshForTest(int, CRoomDataMgr* mgr) {
    static CChatCtrl module;
    g_pRoomDataMgr = mgr;
    module.Create();
    return &module;
}

class SessionPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        g_out.clear();
    }
    void TearDown() override {
        // The manager belongs to the player, which is destroyed after TearDown, so the global must
        // not keep pointing at it.
        g_pRoomDataMgr = nullptr;
        plat::ResetWindows();
    }
    CSessionPlayer m_player{&CreateForTest, [](const std::string& l) { g_out.push_back(l); }};
};

}  // namespace

TEST_F(SessionPlayer, BadLinesStopThePlayAndAreNamed) {
    const struct {
        const char* session;
        const char* error;
    } cases[] = {
        {"self 1\nfrobnicate\n", "error: line 2 is not understood"},
        {"chat 1 0 0 \"%1\n", "error: line 1: unclosed quote"},
        {"user x nick\n", "error: line 1 is not understood"},
        {"user 5 nick level=abc\n", "error: line 1 is not understood"},
        {"user \xe4\xb8\xb1 nick\n", "error: line 1 is not understood"},  // U+4E31, low byte '1'
        {"config byte99=1\n", "error: line 1 is not understood"},
        {"flower 1 2 3\n", "error: line 1 is not understood"},  // before create
        {"\xff\xfe\n", "error: line 1 is not UTF-8"},
    };
    for (const auto& c : cases) {
        g_out.clear();
        CSessionPlayer player(&CreateForTest, [](const std::string& l) { g_out.push_back(l); });
        EXPECT_FALSE(player.PlayText(c.session)) << c.session;
        ASSERT_FALSE(g_out.empty());
        EXPECT_EQ(g_out.back(), c.error) << c.session;
    }
}

TEST_F(SessionPlayer, SetsUpTheRoomAndReportsBlocks) {
    ASSERT_TRUE(m_player.PlayText(
        "# comment\n\nself 20001\nuser 20001 \"我 自己\" level=6 right=0x10\n"
        "room id=009 mode=0x4 topic=\"欢迎 光临\"\nconfig byte31=1 string16=\"忙\"\nmic 1\ncreate\n"
        "block 509\ntalk 20002 20001\n"));
    CRoomDataMgr& mgr = m_player.RoomData();
    EXPECT_EQ(mgr.GetUserInfoList()->GetUserInfo(0)->strNickName, u"我 自己");
    // right accepts hexadecimal: 0x10 is 16.
    EXPECT_EQ(mgr.GetUserInfoList()->GetUserInfo(0)->dwRight, 0x10u);
    EXPECT_EQ(mgr.GetRoomInfo()->GetRoomID(), 9);  // leading zeros stay decimal
    EXPECT_EQ(mgr.GetRoomInfo()->GetRoomTopic().strTopic, u"欢迎 光临");
    EXPECT_EQ(mgr.GetConfigInfo()->byte31, 1);
    EXPECT_EQ(mgr.GetConfigInfo()->string16, u"忙");
    EXPECT_EQ(mgr.GetMicInfo()->byte0, 1);
    ASSERT_EQ(m_player.Sink().Blocks().size(), 2u);
    // The mode was written as 0x4 and makes block 509 lead to a 560 from the module.
    EXPECT_EQ(m_player.Sink().Blocks()[0].wMsgID, 560);  // contest room (mode 4)
    EXPECT_EQ(m_player.Sink().Blocks()[1].wMsgID, 541);
    ASSERT_FALSE(g_out.empty());
    EXPECT_EQ(g_out[0], "> self 20001");
    // The first number of talk becomes the receiver and the second the sender.
    EXPECT_EQ(g_out.back(),
              "host <- 541 from=20001 to=20002 tag=0,0,300,0 kind=0 private=0 "
              "value=4112 text=\"\"");
}

TEST_F(SessionPlayer, TypedLinesGoOutOrStayInTheInputBox) {
    // The 1500 ms step puts more than a second between the two sends, so the second is not a quick
    // one and the repeat rule is what holds it back.
    ASSERT_TRUE(m_player.PlayText(
        "self 20001\nuser 20001 主播 level=6\nroom id=88 chat=1 gifts=0\ncreate\nsize 500 400\n"
        "entered\nshow\ntype \"你好 大家\"\nsend\nadvance 1500\ntype \"你好 大家\"\nsend\n"));
    CRoomInfo& room = *m_player.RoomData().GetRoomInfo();
    EXPECT_EQ(room.GetRoomState(kRoomStatePublicChatAllowed), 1);
    EXPECT_EQ(room.GetRoomState(kRoomStateGiftsAllowed), 0);
    RECT rc;
    ::GetClientRect(m_player.Module()->GetWnd()->GetSafeHwnd(), &rc);
    EXPECT_EQ(rc.right, 500);
    EXPECT_EQ(rc.bottom, 400);
    std::vector<std::string> sent;
    for (const auto& line : g_out)
        if (line.rfind("host <- 540 ", 0) == 0) sent.push_back(line);
    // Only the first line reaches the host as a 540.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("from=20001 to=0"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find("text=\"你好 大家\""), std::string::npos) << sent[0];
    // The accepted line left the input empty; the repeated one stays in it.
    EXPECT_EQ(std::count(g_out.begin(), g_out.end(), "input: \"\""), 1);
    ASSERT_FALSE(g_out.empty());
    EXPECT_EQ(g_out.back(), "input: \"你好 大家\"");
}

TEST_F(SessionPlayer, ClicksOnADisabledWindowReachNobody) {
    // This session has neither entered nor show, unlike the one above, and send reports that
    // instead of clicking.
    ASSERT_TRUE(m_player.PlayText("self 20001\nuser 20001 主播\ncreate\ntype \"x\"\nsend\n"));
    ASSERT_FALSE(g_out.empty());
    EXPECT_EQ(g_out.back(), "send: the window takes no clicks");
    EXPECT_TRUE(m_player.Sink().Blocks().empty());
    // A zero, missing or too large size and a type without text are refused even after create, so
    // the arguments are at fault and not the order.
    for (const char* bad : {"size 0 10\n", "size 10\n", "size 5000 10\n", "type\n"}) {
        g_out.clear();
        EXPECT_FALSE(m_player.PlayText(bad)) << bad;
    }
}

// A contest room: 1013 makes the contest window, the programme list fills it,
// and a click on the contest tab shows it in place of the public pane.
TEST_F(SessionPlayer, ContestRoomShowsItsProgrammesOnTheContestTab) {
    // The shared module may already have been through other sessions, so this test uses the
    // factory with its own.
    CSessionPlayer player(&CreateFreshForTest, [](const std::string& l) { g_out.push_back(l); });
    ASSERT_TRUE(player.PlayText(
        "self 20001\nuser 20001 主播 level=6\nroom id=88 mode=2\ncreate\nsize 560 480\n"
        "entered\nshow\nenter 20001\nblock 1013\n"
        "playbill 1 20002 小明 \"月亮 之上\" 2 20003 阿强 茉莉花\n"));
    auto* module = static_cast<CChatCtrl*>(player.Module());
    IRaceRoom* room = module->ChatDialog().RaceRoom();
    ASSERT_NE(room, nullptr);
    // Each programme takes four values: a number, a user id, a name and a song. The eight values
    // above make two.
    EXPECT_EQ(room->GetProgramCount(), 2);
    const HWND window = module->GetWnd()->GetSafeHwnd();
    // The contest view is a child of the module's window and is found by its control id.
    const HWND contest = ::GetDlgItem(window, static_cast<int>(CRaceRoom::kViewId));
    const HWND pane = module->ChatDialog().PublicPane().GetSafeHwnd();
    ASSERT_TRUE(contest);
    EXPECT_FALSE(::IsWindowVisible(contest)) << "the public tab is current";
    // 5019 is the tab strip; x 100 falls on the contest tab and x 10 on the public one.
    ASSERT_TRUE(player.PlayText("click 5019 100 10\n"));
    EXPECT_TRUE(::IsWindowVisible(contest));
    EXPECT_FALSE(::IsWindowVisible(pane));
    ASSERT_TRUE(player.PlayText("click 5019 10 10\n"));
    EXPECT_FALSE(::IsWindowVisible(contest));
    EXPECT_TRUE(::IsWindowVisible(pane));
    // Refused are an empty list, a programme without its song, a number that is not one, a click
    // without y, and a negative x.
    for (const char* bad : {"playbill\n", "playbill 1 20002 小明\n", "playbill x 20002 小明 歌\n",
                            "click 5019 100\n", "click 5019 -1 10\n"}) {
        g_out.clear();
        EXPECT_FALSE(player.PlayText(bad)) << bad;
    }
}
