// The older build's renderer and chat view: its escape table, line types,
// run element, link commands and jump record, beside the show-room build's.
#include <gtest/gtest.h>

#include <memory>

#include "OndetteFixture.h"
#include "ondette/JumpInfo.h"
#include "tests/ondise/ChatLineFormatterTestContext.h"
#include "win32/Shell.h"

using namespace ondette_test;

namespace {

// The sender id that Peer passes and SetUp names. System passes 0 for both people instead, which
// is how these tests tell a user's line from one with no sender.
constexpr INT64 kPeer = 7;

// Tests the formatter directly, with no window or host. The older profile is in force for the
// whole life of the fixture object, and GoogleTest makes a new object for each test, so a profile
// opened in one test cannot reach the next.
class OndetteRenderer : public ::testing::Test {
protected:
    void SetUp() override { room.nicks[kPeer] = u"小明"; }
    // Builds a new formatter on each call, so a profile scope opened in the middle of a test
    // applies to the next line formatted. The room is shared, which keeps the nickname the same in
    // both builds.
    std::u16string Peer(int type, std::u16string_view text, std::u16string_view code = u"") {
        return CChatLineFormatter(room).FormatLine(type, text, kPeer, 0, u"%1对%2说：", code);
    }
    // Passes no sender, prefix or run code, so the result comes from the line type and the text.
    std::u16string System(int type, std::u16string_view text) {
        return CChatLineFormatter(room).FormatLine(type, text, 0, 0, u"", u"");
    }
    CTestLineContext room;
    // A test that compares builds opens a second scope inside this one. It must do its older-build
    // checks before that scope opens, or after it closes.
    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
};

// Looks for a fragment so that a test pins just the markup it is about. A check that something is
// absent needs its own EXPECT_FALSE, since finding one form does not rule out another.
bool Has(const std::u16string& s, std::u16string_view part) {
    return s.find(part) != std::u16string::npos;
}

}  // namespace

// In the older build the carriage return makes the break and the line feed passes through: \r\n
// becomes <br>\n, while a bare \n gives no break at all. Both halves matter, because a build that
// broke on \n would also show the two characters on separate lines.
TEST_F(OndetteRenderer, LineFeedStaysAndCarriageReturnBreaks) {
    const std::u16string lf = Peer(0, u"上\n下");
    EXPECT_TRUE(Has(lf, u"上\n下"));
    EXPECT_FALSE(Has(lf, u"<br>"));
    const std::u16string crlf = Peer(0, u"上\r\n下");
    EXPECT_TRUE(Has(crlf, u"上<br>\n下"));
    {
        // Same input under the other profile: here the line feed itself is replaced by <br>, so
        // the \n is gone from the result.
        ondise::CScopedProfile showRoom(ondise::OndiseProfile());
        EXPECT_TRUE(Has(Peer(0, u"上\n下"), u"上<br>下"));
    }
}

// Types 7 and 10 are escaped, while 4, 5 and 6 keep their tags. The raw form is checked as well as
// the escaped one, so a line that carried both would still fail.
TEST_F(OndetteRenderer, OnlyAdvertisementSystemAndBroadcastLinesBringHtml) {
    for (int type : {7, 10}) {
        const std::u16string line = System(type, u"a<b>c");
        EXPECT_TRUE(Has(line, u"a&lt;b&gt;c")) << type;
        EXPECT_FALSE(Has(line, u"<b>c")) << type;
    }
    for (int type : {4, 5, 6}) EXPECT_TRUE(Has(System(type, u"a<b>c"), u"a<b>c")) << type;
    // This scope lasts to the end of the test, so it has to follow the older build's checks. Type
    // 10 is the type that differs: escaped above, raw here.
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    EXPECT_TRUE(Has(System(10, u"a<b>c"), u"a<b>c"));
}

// Checks both sides of the limit. Type 15 still gives a line, so the empty results from 16 up come
// from the type and not from the way System calls the formatter.
TEST_F(OndetteRenderer, TypesAboveFifteenAreEmpty) {
    for (int type : {16, 17, 18, 19, 20}) EXPECT_TRUE(System(type, u"登录").empty()) << type;
    EXPECT_FALSE(System(15, u"主题").empty());
}

TEST_F(OndetteRenderer, RunsAreSpans) {
    // The code and the expected span belong together: hexadecimal c gives 12pt, ff is the low byte
    // and gives red as #ff0000, 5 gives bold with underline, and the empty font field ends up as
    // 宋体.
    const std::u16string line = Peer(0, u"ab", u"2:,c,5,ff|");
    EXPECT_TRUE(Has(line, u"<span style=\"font-size: 12pt;color: #ff0000; font-family: 宋体;"
                          u"text-decoration: underline;\"><strong>ab</strong></span>"))
        << plat::WideToUtf8(line);
    // The run must not be wrapped in a styled anchor; the span above is its sole carrier.
    EXPECT_FALSE(Has(line, u"<a style="));
    // Value 15 switches on all four effects at once, which fixes their nesting: s outside strong
    // outside em. Underline has no tag of its own and goes into the style, as in the run above.
    const STRU_CHAT_RUN all{u"hi", u"宋体", u"11", u"#ff0000", 15, 1};
    EXPECT_EQ(plat::WideToUtf8(CChatLineFormatter::FormatRun(all)),
              "<span style=\"font-size: 11pt;color: #ff0000; font-family: 宋体;text-decoration: "
              "underline;\"><s><strong><em>hi</em></strong></s></span>");
}

// The record reaches the callback as a bare pointer, so it is copied there and the checks do not
// depend on it outliving the call.
TEST(OndetteJumpRecord, FieldsTakeTheOlderRecordsPlacesAndWidths) {
    ondette::STRU_JUMP_INFO copy;
    // The values probe the widths. -5 must keep its sign, and 70000 is too big for a signed 16-bit
    // field: cut to 16 bits it would read 4464, while the expected result is the limit 32767.
    const ondise::JUMP_LINK link{1, u"a", u"b", -5, u"c", 70000};
    ondette::OlderJumpRecord().Send(
        link, [&](void* record) { copy = *static_cast<ondette::STRU_JUMP_INFO*>(record); });
    EXPECT_EQ(copy.nJumpType, 1);
    EXPECT_EQ(copy.strJumpText1, u"a");
    EXPECT_EQ(copy.strJumpText2, u"b");
    EXPECT_EQ(copy.nJumpID, -5);
    EXPECT_EQ(copy.strJumpText3, u"c");
    EXPECT_EQ(copy.nJumpParam, 32767);  // held, not wrapped
    EXPECT_TRUE(copy.vItems.empty());
}

namespace {

// Adds a recording launcher to the full dialog, so a test can see what a click would have opened
// on the desktop without anything being started.
class OndetteView : public OndetteFixture {
protected:
    void SetUp() override {
        OndetteFixture::SetUp();
        plat::SetLauncher(&m_launcher);
    }
    // The global launcher pointer is cleared first, while m_launcher still exists. Left set, it
    // would point into a destroyed fixture once the test object is gone.
    void TearDown() override {
        plat::SetLauncher(nullptr);
        OndetteFixture::TearDown();
    }
    plat::RecordingLauncher m_launcher;
};

}  // namespace

// An unsupported command still counts as handled: ClickLink returns true, and the proof that
// nothing happened is the empty sink.
TEST_F(OndetteView, CommandsTheOlderViewLacksSendNothing) {
    CChatContentDlg& view = Dialog().PublicPane();
    for (const char16_t* link : {u"enterroom:5", u"action:3", u"update:20002", u"showsafe:20002",
                                 u"updatevideo:x"}) {
        // Cleared for each link, so a stray block is reported against the link that caused it. The
        // launcher is not cleared, which lets the single check after the loop cover all of them.
        m_sink.Clear();
        EXPECT_TRUE(view.ClickLink(link));
        EXPECT_TRUE(Sent().empty()) << plat::WideToUtf8(link);
    }
    EXPECT_TRUE(m_launcher.records.empty());
}

TEST_F(OndetteView, JumpGoesOutAsTheOlderRecordOncePerThreeSeconds) {
    CChatContentDlg& view = Dialog().PublicPane();
    // A first jump at tick 0 is a jump all the same: the guard starts with it.
    const struct {
        DWORD tick;
        // A running total, because the sink is not cleared between clicks. The gap must be more
        // than 3000 ms: 3000 - 0 is held back, 3001 passes and restarts the guard, 6001 - 3001 is
        // held back again, 6002 passes. The click held back at 3000 does not restart the guard, or
        // 3001 would fail.
        std::size_t sentSoFar;
    } clicks[] = {{0, 1}, {3000, 1}, {3001, 2}, {6001, 2}, {6002, 3}};
    for (const auto& c : clicks) {
        plat::SetTickCount(c.tick);
        // The result is true even for a click the guard holds back, so only the count of sent
        // records shows the difference.
        EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
        EXPECT_EQ(SentWithId(MSG_JUMP).size(), c.sentSoFar) << c.tick;
    }
}

TEST_F(OndetteView, LinkCommandsReachTheHostWithoutUsageReportsAndTheQuestionIsTraced) {
    CChatContentDlg& view = Dialog().PublicPane();
    User(kOwnId)->byLevel = 4;  // may kick
    const std::string peer = std::to_string(kPeerId);
    const std::u16string peerText = plat::Utf8ToWide(peer);
    // ids is the complete list of blocks in the order they go out. An extra usage report, or a
    // swapped pair, therefore fails the case. A click on one's own id sends one block fewer than a
    // click on the peer.
    const struct {
        std::u16string link;
        std::vector<WORD> ids;
    } cases[] = {
        {u"qzid:" + peerText, {MSG_1519, MSG_USER_CLICK}},
        {u"qzid:" + plat::Utf8ToWide(std::to_string(kOwnId)), {MSG_USER_CLICK}},
        {u"kickuser:" + peerText, {MSG_3508}},
        {u"startim", {MSG_4003}},
        // Answered by the window itself: no talk request was shown.
        {u"question:1:0:456:" + peerText + u":拒绝", {}},
    };
    Tracing(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::WideToUtf8(c.link));
        m_sink.Clear();
        // Tracing stays on for all cases, so earlier lines are dropped here and the count of one
        // below belongs to the question link alone.
        CDebugTrace::ClearLines();
        EXPECT_TRUE(view.ClickLink(c.link));
        std::vector<WORD> ids;
        for (const SENT_BLOCK& block : Sent()) ids.push_back(block.wMsgID);
        EXPECT_EQ(ids, c.ids);
        if (c.link.starts_with(u"question:")) {
            // The answer sends no block, which leaves the trace line as its visible effect. It is
            // filed under the view's source and not the dialog's.
            ASSERT_EQ(CDebugTrace::Lines().size(), 1u);
            EXPECT_EQ(TraceTexts()[0], "点击同意、拒绝对聊，ID：" + peer);
            EXPECT_EQ(CDebugTrace::Lines()[0].strFile, ".\\ChatContentDlg.cpp");
        }
    }
    // Repeats the kick with an empty sink because the table compares ids only; this checks that
    // the block is addressed to the user named in the link.
    m_sink.Clear();
    EXPECT_TRUE(view.ClickLink(u"kickuser:" + peerText));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].i64ToUser, kPeerId);
}

TEST_F(OndetteView, WebLinksToAnyHostOpenInANewWindowAndNothingElseLeaves) {
    CChatContentDlg& view = Dialog().PublicPane();
    // The first value makes show.example the client's own host, which gives the first case its
    // meaning.
    view.SetSettings({u"show.example", u"https://im.show.example/down", u"http://bg/"});
    const struct {
        const char16_t* url;
        bool opens;
    } cases[] = {
        {u"http://show.example/room", true},  // the client's own site too: no 3046 here
        {u"https://other.example/a?b=1&c=2", true},
        {u"javascript:alert(1)", false},
        {u"file:///etc/passwd", false},
        {u"C:\\Windows\\calc.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::WideToUtf8(c.url));
        m_sink.Clear();
        m_launcher.records.clear();
        // Returns true for opened and refused addresses alike, so the launcher record is what
        // separates them. Only the http and https cases are expected to open.
        EXPECT_TRUE(view.FireBeforeNavigate2(c.url, navHyperlink));
        EXPECT_TRUE(Sent().empty());
        ASSERT_EQ(m_launcher.records.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            // The address must arrive whole as the target, with its ? and & intact, and no part of
            // it may be passed as arguments.
            EXPECT_EQ(m_launcher.records[0].target, c.url);
            EXPECT_TRUE(m_launcher.records[0].args.empty());
        }
    }
}

namespace {

// Keeps a copy of the older jump record the pane hands out.
class JumpOwner : public IChatViewOwner {
public:
    // Notes every message id, so the test can require that MSG_JUMP was the only one. The cast is
    // valid only for that id and while the older profile is active, since pData carries no type.
    void Command(STRU_CHANNEL_MSG& msg) override {
        ids.push_back(msg.wMsgID);
        if (msg.wMsgID == MSG_JUMP) jump = *static_cast<ondette::STRU_JUMP_INFO*>(msg.pData);
    }
    // From here on the owner gives fixed answers, which lets a pane run without a dialog or a
    // host.
    void ReportClick(int, int) override {}
    INT64 GetSelfID() const override { return 1000; }
    std::u16string GetSelfNickName() const override { return u"我"; }
    std::u16string GetUserPath() const override { return u"C:\\Users\\me"; }
    std::u16string GetAppPath() const override { return u"C:\\Host"; }
    std::u16string GetRoomPassword() const override { return {}; }
    bool MayKickUsers() const override { return false; }

    std::vector<WORD> ids;
    ondette::STRU_JUMP_INFO jump;
};

}  // namespace

TEST(OndetteJumpRecord, ThePaneFillsItFromTheLinksFieldsInTheirOrder) {
    ondise::CScopedProfile older(ondette::OndetteProfile());
    // The tick count is shared by the whole process and other tests move it, so the jump guard
    // gets a known starting time.
    plat::ResetClock();
    // Declared before the view, so it is destroyed after it and the view's owner pointer stays
    // valid throughout.
    JumpOwner owner;
    CChatContentDlg view;
    view.SetOwner(&owner);
    // Called with no window created: the command path needs just an owner. The fields are taken
    // from left to right as type, two texts, id, third text and number.
    EXPECT_TRUE(view.OnLinkCommand(u"jump:1:first:second:-5:third:7"));
    ASSERT_EQ(owner.ids, std::vector<WORD>{MSG_JUMP});
    EXPECT_EQ(owner.jump.nJumpType, 1);
    EXPECT_EQ(owner.jump.strJumpText1, u"first");
    EXPECT_EQ(owner.jump.strJumpText2, u"second");
    EXPECT_EQ(owner.jump.nJumpID, -5);
    EXPECT_EQ(owner.jump.strJumpText3, u"third");
    EXPECT_EQ(owner.jump.nJumpParam, 7);
    // The link has no field for these two members, so they must stay empty in the record the owner
    // gets.
    EXPECT_TRUE(owner.jump.strReserved20.IsEmpty());
    EXPECT_TRUE(owner.jump.vItems.empty());
}

TEST(OndetteViewBackground, IsTheBodysFixedBackgroundAttribute) {
    ondise::CScopedProfile older(ondette::OndetteProfile());
    CChatContentDlg view;
    view.SetSettings({u"show.example", u"https://im.show.example/down", u"http://bg/"});
    ASSERT_TRUE(view.Create(nullptr));
    // Plays the browser's signal that the page has loaded; the background below is set on the body
    // of that loaded page.
    view.FireDocumentComplete(view.ResourceUrl());
    plat::HtmlDocument& doc = view.GetBrowser()->Document();
    view.SetBackgroundImage(u"room.jpg");
    EXPECT_EQ(doc.GetAttribute(doc.Body(), u"background"), u"http://bg/room.jpg");
    EXPECT_EQ(doc.GetStyleProperty(doc.Body(), u"background-attachment"), u"Fixed");
    // The image must come from the attribute alone. A style property as well would mean that the
    // other way of setting it had been used.
    EXPECT_TRUE(doc.GetStyleProperty(doc.Body(), u"background-image").empty());
    view.SetBackgroundImage(u"");
    EXPECT_TRUE(doc.GetAttribute(doc.Body(), u"background").empty());
}

namespace {

// A pane made under a build's profile, its page loaded.
std::unique_ptr<CChatContentDlg> PaneOf(const ondise::VARIANT_PROFILE& build) {
    // The scope ends on return, so the pane is examined later with this profile no longer in
    // force. Whatever depends on the build must already be held by the pane.
    ondise::CScopedProfile scope(build);
    auto view = std::make_unique<CChatContentDlg>();
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_TRUE(view->Create(nullptr));
    view->FireDocumentComplete(view->ResourceUrl());
    return view;
}

}  // namespace

TEST(OndetteChatPage, EachBuildsPaneShowsItsOwnPageInOneProcess) {
    // Both panes live at once, as two libraries' panes would in one host.
    const auto older = PaneOf(ondette::OndetteProfile());
    const auto showRoom = PaneOf(ondise::OndiseProfile());
    struct Expect {
        const CChatContentDlg* view;
        bool lacksLoginClasses;
        std::u16string_view containerClass;
        std::u16string_view width;
    };
    for (const Expect& e : {Expect{older.get(), true, u"scroll_t", u"width: 100%;"},
                            Expect{showRoom.get(), false, u"", u"width: 99%;"}}) {
        const plat::HtmlDocument& doc = e.view->GetBrowser()->Document();
        // The page serializes to GBK bytes, in keeping with its gb2312 charset, and is widened
        // here for the searches below.
        const std::u16string page = plat::GbkToWide(doc.Serialize());
        const plat::HtmlElement box = doc.GetElementById(u"OUR_MSG");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(doc.GetAttribute(box, u"class"), e.containerClass);
        // The width is searched together with the start of its rule, so the same width in another
        // rule cannot satisfy the check.
        EXPECT_TRUE(Has(
            page, std::u16string(u"#OUR_MSG { position: absolute; ") + std::u16string(e.width)));
        // One comparison covers both builds: each class must be missing from the older page and
        // present in the show-room page.
        for (std::u16string_view cls : {u".chatroom_VeloraLoginInfo", u".chatroom_VIPLoginInfo"})
            EXPECT_EQ(Has(page, cls), !e.lacksLoginClasses)
                << plat::WideToUtf8(std::u16string(cls));
        // Everything else of the page is the same in both builds.
        for (std::u16string_view part :
             {u"charset=gb2312", u"function pushchat(chat)",
              u"class=\"scroll_t\" id=\"MySpy_Element\"", u"LOCAL_DISP_SIGN", u"REMOTE_DISP_SIGN",
              u".chatroom_LoginInfo { color: #6699FF; }", u".chatroom_Self { color: #CC0000; }",
              u"font-family: \"宋体\""})
            EXPECT_TRUE(Has(page, part)) << plat::WideToUtf8(std::u16string(part));
        // The page written out for a browser is the pane's own.
        EXPECT_EQ(Has(e.view->ExportPage(), u"chatroom_VIPLoginInfo"), !e.lacksLoginClasses);
    }
}
