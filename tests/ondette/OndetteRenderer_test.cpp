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

constexpr INT64 kPeer = 7;

class OndetteRenderer : public ::testing::Test {
protected:
    void SetUp() override { room.nicks[kPeer] = u"小明"; }
    std::u16string Peer(int type, std::u16string_view text, std::u16string_view code = u"") {
        return CChatLineFormatter(room).FormatLine(type, text, kPeer, 0, u"%1对%2说：", code);
    }
    std::u16string System(int type, std::u16string_view text) {
        return CChatLineFormatter(room).FormatLine(type, text, 0, 0, u"", u"");
    }
    CTestLineContext room;
    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
};

bool Has(const std::u16string& s, std::u16string_view part) {
    return s.find(part) != std::u16string::npos;
}

}  // namespace

TEST_F(OndetteRenderer, LineFeedStaysAndCarriageReturnBreaks) {
    const std::u16string lf = Peer(0, u"上\n下");
    EXPECT_TRUE(Has(lf, u"上\n下"));
    EXPECT_FALSE(Has(lf, u"<br>"));
    const std::u16string crlf = Peer(0, u"上\r\n下");
    EXPECT_TRUE(Has(crlf, u"上<br>\n下"));
    {
        ondise::CScopedProfile showRoom(ondise::OndiseProfile());
        EXPECT_TRUE(Has(Peer(0, u"上\n下"), u"上<br>下"));
    }
}

TEST_F(OndetteRenderer, OnlyAdvertisementSystemAndBroadcastLinesBringHtml) {
    for (int type : {7, 10}) {
        const std::u16string line = System(type, u"a<b>c");
        EXPECT_TRUE(Has(line, u"a&lt;b&gt;c")) << type;
        EXPECT_FALSE(Has(line, u"<b>c")) << type;
    }
    for (int type : {4, 5, 6}) EXPECT_TRUE(Has(System(type, u"a<b>c"), u"a<b>c")) << type;
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    EXPECT_TRUE(Has(System(10, u"a<b>c"), u"a<b>c"));
}

TEST_F(OndetteRenderer, TypesAboveFifteenAreEmpty) {
    for (int type : {16, 17, 18, 19, 20}) EXPECT_TRUE(System(type, u"登录").empty()) << type;
    EXPECT_FALSE(System(15, u"主题").empty());
}

TEST_F(OndetteRenderer, RunsAreSpans) {
    const std::u16string line = Peer(0, u"ab", u"2:,c,5,ff|");
    EXPECT_TRUE(Has(line, u"<span style=\"font-size: 12pt;color: #ff0000; font-family: 宋体;"
                          u"text-decoration: underline;\"><strong>ab</strong></span>"))
        << plat::WideToUtf8(line);
    EXPECT_FALSE(Has(line, u"<a style="));
}

TEST(OndetteJumpRecord, FieldsTakeTheOlderRecordsPlacesAndWidths) {
    ondette::STRU_JUMP_INFO copy;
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

class OndetteView : public OndetteFixture {
protected:
    void SetUp() override {
        OndetteFixture::SetUp();
        plat::SetLauncher(&m_launcher);
    }
    void TearDown() override {
        plat::SetLauncher(nullptr);
        OndetteFixture::TearDown();
    }
    plat::RecordingLauncher m_launcher;
};

}  // namespace

TEST_F(OndetteView, CommandsTheOlderViewLacksSendNothing) {
    CChatContentDlg& view = Dialog().PublicPane();
    for (const char16_t* link : {u"enterroom:5", u"action:3", u"update:20002", u"showsafe:20002",
                                 u"updatevideo:x"}) {
        m_sink.Clear();
        EXPECT_TRUE(view.ClickLink(link));
        EXPECT_TRUE(Sent().empty()) << plat::WideToUtf8(link);
    }
    EXPECT_TRUE(m_launcher.records.empty());
}

TEST_F(OndetteView, JumpGoesOutAsTheOlderRecordOncePerThreeSeconds) {
    CChatContentDlg& view = Dialog().PublicPane();
    plat::SetTickCount(10000);
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    plat::SetTickCount(13000);
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    plat::SetTickCount(13001);
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    EXPECT_EQ(SentWithId(MSG_JUMP).size(), 2u);
}

TEST(OndetteViewBackground, IsTheBodysFixedBackgroundAttribute) {
    ondise::CScopedProfile older(ondette::OndetteProfile());
    CChatContentDlg view;
    view.SetSettings({u"show.example", u"https://im.show.example/down", u"http://bg/"});
    ASSERT_TRUE(view.Create(nullptr));
    view.FireDocumentComplete(view.ResourceUrl());
    plat::HtmlDocument& doc = view.GetBrowser()->Document();
    view.SetBackgroundImage(u"room.jpg");
    EXPECT_EQ(doc.GetAttribute(doc.Body(), u"background"), u"http://bg/room.jpg");
    EXPECT_EQ(doc.GetStyleProperty(doc.Body(), u"background-attachment"), u"Fixed");
    EXPECT_TRUE(doc.GetStyleProperty(doc.Body(), u"background-image").empty());
    view.SetBackgroundImage(u"");
    EXPECT_TRUE(doc.GetAttribute(doc.Body(), u"background").empty());
}

namespace {

// A pane made under a build's profile, its page loaded.
std::unique_ptr<CChatContentDlg> PaneOf(const ondise::VARIANT_PROFILE& build) {
    ondise::CScopedProfile scope(build);
    auto view = std::make_unique<CChatContentDlg>();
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
        const std::u16string page = plat::GbkToWide(doc.Serialize());
        const plat::HtmlElement box = doc.GetElementById(u"OUR_MSG");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(doc.GetAttribute(box, u"class"), e.containerClass);
        EXPECT_TRUE(Has(
            page, std::u16string(u"#OUR_MSG { position: absolute; ") + std::u16string(e.width)));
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
