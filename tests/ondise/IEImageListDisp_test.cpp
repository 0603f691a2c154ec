// The pickers' web pane: which navigations are picks, which pages may pick,
// which names are taken, and where the pane may go.
#include "ondise/IEImageListDisp.h"

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "html/WebSites.h"
#include "ondise/BrowImageList.h"
#include "ondise/PickUrl.h"
#include "win32/Shell.h"

namespace ondise_test {
namespace {

// Checks the pick rules on bare URL strings first, then through a live picker whose web pane shows
// an emotion page from a mapped folder. PickerPane writes the page and maps the server before it
// creates the picker. Its tests click elements, follow links or fire navigation events at the
// pane, and read what reached the owner in m_owner.heard. A navigation can therefore be judged by
// three results: whether it was cancelled, what the owner heard and which URL the pane still
// shows.
TEST(PickUrl, ItemOfAPseudoUrl) {
    struct CASE {
        const char16_t* url;
        bool pick;
        const char16_t* item;
    };
    // The item is the text after the last colon, so "a:b:" gives an empty one; without a colon,
    // qzchatwink/7.gif gives 7.gif. The prefix must stand at the start of the URL and in lower
    // case.
    const CASE cases[] = {
        {u"qzchatemotion:vip/12.gif:12.gif", true, u"12.gif"},
        {u"qzchatpresent:rose.gif", true, u"rose.gif"},
        {u"qzchatwink:abc", true, u"abc"},
        {u"qzchatwink/7.gif", true, u"7.gif"},
        {u"qzchatemotion", true, u""},
        {u"qzchatemotion:", true, u""},
        {u"qzchatemotion:a:b:", true, u""},
        {u"QZCHATEMOTION:1.gif", false, u""},
        {u"http://img.show.example/qzchatemotion:1.gif", false, u""},
    };
    for (const CASE& c : cases) {
        const auto item = ondise::PickItemOfUrl(c.url);
        EXPECT_EQ(item.has_value(), c.pick);
        // An address that is no pick also compares as empty here, so the line above is what tells
        // an empty item from none.
        EXPECT_EQ(item.value_or(u""), c.item);
    }
}

// The server comparison ignores case but must end where the host ends. Pane addresses are judged
// by their scheme, and an upper-case pick prefix is no way round that.
TEST(PickUrl, PagesOfTheServerAndPaneAddresses) {
    const std::u16string_view server = u"http://img.show.example";
    EXPECT_TRUE(ondise::IsPageOfServer(u"http://img.show.example/kelpie/qz/misc/html/emots.html", server));
    EXPECT_TRUE(ondise::IsPageOfServer(u"HTTP://IMG.show.example/x.html", server));
    // A plain comparison of the leading text would accept this URL and the next one. In the next,
    // the server's name is only the user part before the @, and the host is another.
    EXPECT_FALSE(ondise::IsPageOfServer(u"http://img.show.example.evil.test/x.html", server));
    EXPECT_FALSE(ondise::IsPageOfServer(u"http://img.show.example@evil.test/x.html", server));
    EXPECT_FALSE(ondise::IsPageOfServer(u"http://evil.test/http://img.show.example/", server));
    EXPECT_FALSE(ondise::IsPageOfServer(u"about:blank", server));
    EXPECT_TRUE(ondise::IsPaneAddress(u"https://www.show.example/"));
    EXPECT_TRUE(ondise::IsPaneAddress(u"about:blank"));
    EXPECT_FALSE(ondise::IsPaneAddress(u"file:///etc/passwd"));
    EXPECT_FALSE(ondise::IsPaneAddress(u"javascript:alert(1)"));
    EXPECT_FALSE(ondise::IsPaneAddress(u"QZCHATEMOTION:1.gif"));
}

// The emotion picker's pane showing the server's emotion page.
class PickerPane : public PopupFixture {
protected:
    // The page file and the site mapping come before Create, so that the pane finds the server's
    // page the first time it goes there.
    void SetUp() override {
        PopupFixture::SetUp();
        // The path below web repeats the path of the page's URL, since the server is mapped to
        // that folder two steps later.
        WriteFile(u"web\\kelpie\\qz\\misc\\html\\emots.html",
                  "<html><body><a id=\"e12\" href=\"qzchatemotion:vip/12.gif:12.gif\">12</a>"
                  "<a id=\"out\" href=\"http://www.show.example/more.html\">more</a></body></html>");
        plat::MapWebSite(u"http://img.show.example", u"C:\\Host\\web");
        STRU_IMAGE_DLG_INIT init;
        init.pOwner = &m_owner;
        init.strImageFolder = u"\\Emotions\\EmotionsImage\\";
        m_picker.Init(init);
        ASSERT_TRUE(m_picker.Create(CBrowImageList::IDD, nullptr));
        m_picker.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The mapping is held by plat and not by the fixture, so it would outlast this test if it
        // were not cleared.
        plat::ClearWebSites();
        PopupFixture::TearDown();
    }
    CIEImageListDisp& Pane() { return m_picker.WebPane(); }
    std::u16string PaneUrl() { return Pane().GetBrowser()->Url(); }

    CBrowImageList m_picker;
};

TEST_F(PickerPane, ShowsTheServersPageAndTakesItsPicks) {
    EXPECT_EQ(PaneUrl(), u"http://img.show.example/kelpie/qz/misc/html/emots.html");
    EXPECT_TRUE(Pane().GetBrowser()->Document().GetElementById(u"e12"));
    Pane().ClickElement(u"e12");
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].msg, ondise::kMsgItemPicked);
    EXPECT_EQ(m_owner.heard[0].wParam, ondise::kKindCodeEmotion);
    EXPECT_EQ(m_owner.heard[0].file, u"12.gif");
    EXPECT_EQ(m_owner.heard[0].source, ondise::kPickPage);
    EXPECT_EQ(PaneUrl(), u"http://img.show.example/kelpie/qz/misc/html/emots.html") << "the page stays";
    EXPECT_FALSE(m_picker.IsWindowVisible()) << "a pick hides the picker";
}

// The reported kind comes from the picker and not from the prefix: qzchatwink:abc arrives as an
// emotion here. Refused names and schemes are cancelled as well, so a missing pick does not mean
// that the pane loads the address.
TEST_F(PickerPane, EveryPrefixIsAPickOfThePickersKindAndBadNamesAreRefused) {
    struct CASE {
        const char16_t* url;
        bool cancelled;
        const char16_t* picked;  // null: no pick
    };
    const CASE cases[] = {
        {u"qzchatwink:abc", true, u"abc"},
        {u"qzchatwink/7.gif", true, u"7.gif"},
        {u"qzchatpresent:rose.gif", true, u"rose.gif"},
        {u"qzchatemotion:", true, nullptr},
        {u"qzchatemotion:../x.gif", true, nullptr},
        {u"qzchatemotion:a\\..\\..\\x.gif", true, nullptr},
        {u"QZCHATEMOTION:1.gif", true, nullptr},
        {u"javascript:alert(1)", true, nullptr},
        {u"http://www.show.example/more.html", false, nullptr},
    };
    for (const CASE& c : cases) {
        // Picks of the previous row must go, or the count of one below would fail from the second
        // pick on.
        m_owner.heard.clear();
        EXPECT_EQ(Pane().FireBeforeNavigate2(c.url, navHyperlink), c.cancelled);
        if (!c.picked) {
            EXPECT_TRUE(m_owner.heard.empty());
            continue;
        }
        ASSERT_EQ(m_owner.heard.size(), 1u);
        EXPECT_EQ(m_owner.heard[0].wParam, ondise::kKindCodeEmotion);
        EXPECT_EQ(m_owner.heard[0].file, c.picked);
        EXPECT_EQ(m_owner.heard[0].source, ondise::kPickPage);
    }
}

// The right to pick depends on the page shown at that moment. After the link to another host the
// same kind of URL is still cancelled, but the owner hears nothing.
TEST_F(PickerPane, APageOfAnotherOriginCannotPick) {
    ASSERT_TRUE(Pane().FollowLink(u"http://www.show.example/more.html"));
    EXPECT_EQ(PaneUrl(), u"http://www.show.example/more.html");
    EXPECT_TRUE(Pane().FireBeforeNavigate2(u"qzchatemotion:1.gif", navHyperlink));
    EXPECT_TRUE(m_owner.heard.empty());
}

TEST_F(PickerPane, LinksStayInsideThePaneAndNothingOpensOutside) {
    plat::RecordingLauncher launcher;
    // plat keeps the address of this local object, so the launcher is reset before the test
    // returns.
    plat::SetLauncher(&launcher);
    // A request for a new window is cancelled even though the pane accepts this host in place, as
    // the test above shows.
    EXPECT_TRUE(Pane().FireBeforeNavigate2(u"http://www.show.example/", navOpenInNewWindow));
    EXPECT_FALSE(Pane().FollowLink(u"file:///C:/Windows/notepad.exe"));
    EXPECT_EQ(PaneUrl(), u"http://img.show.example/kelpie/qz/misc/html/emots.html");
    EXPECT_TRUE(launcher.records.empty());
    plat::SetLauncher(nullptr);
}

TEST_F(PickerPane, ThePagesButtonsEndThePaneAndItHasNoContextMenu) {
    Pane().FireContextMenu(POINT{5, 5});
    // Zero means that the pane has not been ended; the context menu request leaves it so.
    EXPECT_EQ(Pane().EndResult(), 0);
    // The page from SetUp has no element with this id or the next, so the result depends on the id
    // given to ClickElement. The second click replaces the first result.
    Pane().ClickElement(u"ButtonCancel");
    EXPECT_EQ(Pane().EndResult(), IDCANCEL);
    Pane().ClickElement(u"ButtonOK");
    EXPECT_EQ(Pane().EndResult(), IDOK);
}

}  // namespace
}  // namespace ondise_test
