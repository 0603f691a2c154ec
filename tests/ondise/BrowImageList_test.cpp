// The emotion picker: its set-up, the tab change by membership, its links,
// the set-up without a font, and its painting.
#include "ondise/BrowImageList.h"

#include <gtest/gtest.h>

#include <array>

#include "PopupFixture.h"
#include "ondise/ItemStrings.h"
#include "ondise/PopupTemplates.h"

namespace ondise_test {
namespace {

// Runs the emotion picker against a room whose own user is in the user list, because the view
// behind the second tab depends on that user's membership.
class EmotionPicker : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        _STRU_USERE_ENTER_INFO own;
        own.i64UserID = 7;
        // Tests change the membership through this pointer, so it must be the record that AddUser
        // returns and not the local one. SetSelfID uses the same id, 7, to make that record the
        // user's own.
        m_own = m_roomData.GetUserInfoList()->AddUser(own);
        m_roomData.GetUserInfoList()->SetSelfID(7);
        STRU_IMAGE_DLG_INIT init;
        init.pOwner = &m_owner;
        init.strImageFolder = u"\\Emotions\\EmotionsImage\\";
        m_picker.Init(init);
    }
    // Kept apart from SetUp so that a test can change the template or write ini files before the
    // window is created.
    void Open() {
        ASSERT_TRUE(m_picker.Create(CBrowImageList::IDD, nullptr));
        m_picker.ShowWindow(SW_SHOW);
    }
    // Left, top, right, bottom in the parent's client area.
    using BOX = std::array<LONG, 4>;
    // Child windows are given relative to their parent's client area, top-level windows in screen
    // coordinates. Only the top left corner is converted; the right and bottom edges are that
    // corner plus the window's size.
    static BOX Rect(HWND hwnd) {
        RECT rc;
        ::GetWindowRect(hwnd, &rc);
        POINT tl{rc.left, rc.top};
        if (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) ::ScreenToClient(::GetParent(hwnd), &tl);
        return BOX{tl.x, tl.y, tl.x + rc.right - rc.left, tl.y + rc.bottom - rc.top};
    }
    // Sets the tab and then sends the change message by hand, so these tests need no hit on the
    // strip. The click test covers the strip's own message.
    void SelectTab(int tab) {
        m_picker.TabStrip().SetCurSel(tab);
        m_picker.SendMessage(CBrowTabCtrl::kMsgSelChange, static_cast<WPARAM>(tab), 0);
    }
    // The visible parts of the picker in a fixed order, which the brace lists in the tests follow:
    // grid, web pane, centre link, notice, upgrade link.
    struct SEEN {
        bool grid, pane, centre, notice, upgrade;
        bool operator==(const SEEN&) const = default;
    };
    // IsWindowVisible also returns false for a child of a hidden window, so the picker itself must
    // be shown when this is called.
    SEEN Seen() {
        return {m_picker.FeaturedGrid().IsWindowVisible() != FALSE,
                ::IsWindowVisible(m_picker.WebPane().GetSafeHwnd()) != FALSE,
                m_picker.CentreLink().IsWindowVisible() != FALSE,
                ::IsWindowVisible(m_picker.GetDlgItemHwnd(CBrowImageList::IDC_NOTICE)) != FALSE,
                m_picker.UpgradeLink().IsWindowVisible() != FALSE};
    }

    _STRU_USERE_ENTER_INFO* m_own = nullptr;
    CBrowImageList m_picker;
};

// The numbers depend on each other: two tabs of 65 px make the strip 130 wide, from 10 to 140, and
// the grid ends at 208, 6 px above the window's height of 214. The centre link is 3 px wider than
// its template size and keeps its height of 15.
TEST_F(EmotionPicker, SetUpPlacesTabsGridPaneAndLinks) {
    Open();
    RECT window;
    m_picker.GetWindowRect(&window);
    EXPECT_EQ(window.bottom - window.top, 214);
    EXPECT_EQ(window.right - window.left, 420) << "width kept";
    RECT client;
    m_picker.GetClientRect(&client);

    EXPECT_EQ(Rect(m_picker.TabStrip().GetSafeHwnd()), (BOX{10, 7, 140, 32}));
    EXPECT_EQ(m_picker.TabStrip().GetItemCount(), 2);
    STRU_TAB_ITEM item;
    m_picker.TabStrip().GetItem(1, item);
    EXPECT_EQ(item.strCaption, u"Velora表情");
    EXPECT_EQ(m_picker.TabStrip().BkColor(), 0xFFE1B3u);
    EXPECT_FALSE(m_picker.TabStrip().HasItemButtons());
    EXPECT_EQ(m_picker.TabStrip().DefaultTabWidth(), 65);
    EXPECT_EQ(m_picker.TabStrip().NormalImage()->Path(), u"C:\\Host\\skin\\brow_tab_normal.png");
    LOGFONTW lf;
    ASSERT_TRUE(m_picker.PickerFont().GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, 12);
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"宋体");

    CImageListCtrl& grid = m_picker.FeaturedGrid();
    EXPECT_EQ(grid.m_nCellSize, 27);
    EXPECT_EQ(grid.FrameColor(), 0xFFC878u);
    EXPECT_TRUE(grid.m_bPreview);
    EXPECT_EQ(Rect(grid.GetSafeHwnd()), (BOX{6, 32, client.right - 6, 208}));

    // The centre link's template size is 150 x 15.
    EXPECT_EQ(Rect(m_picker.WebPane().GetSafeHwnd()), (BOX{3, 36, client.right - 3, 36 + 150}));
    EXPECT_EQ(Rect(m_picker.CentreLink().GetSafeHwnd()), (BOX{7, 191, 7 + 153, 206}));
    EXPECT_EQ(m_picker.CentreLink().BkColor(), 0xFFFBF4u);
    EXPECT_EQ(m_picker.UpgradeLink().BkColor(), 0xFFFFFFu);
    // The picker opens on the first tab, with the grid alone visible.
    EXPECT_EQ(Seen(), (SEEN{true, false, false, false, false}));
}

// A membership of 0 or below gets the notice and the upgrade link on the second tab, a positive
// one gets the web pane and the centre link. The first tab shows the grid for both.
TEST_F(EmotionPicker, TabChangeByMembership) {
    Open();
    struct CASE {
        int membership;
        int tab;
        SEEN seen;
    };
    // The cases run in order on one open picker, so each also checks that the parts shown by the
    // case before are hidden again.
    const CASE cases[] = {
        {0, 1, {false, false, false, true, true}},
        {-3, 1, {false, false, false, true, true}},
        {0, 0, {true, false, false, false, false}},
        {2, 1, {false, true, true, false, false}},
        {2, 0, {true, false, false, false, false}},
    };
    for (const CASE& c : cases) {
        m_own->nUserFlag = c.membership;
        SelectTab(c.tab);
        EXPECT_EQ(Seen(), c.seen) << "membership " << c.membership << " tab " << c.tab;
        EXPECT_EQ(m_picker.UpgradeLink().BkColor(), 0xFFFFFFu);
    }
}

TEST_F(EmotionPicker, ClickingATabOfTheStripChangesTheView) {
    Open();
    m_own->nUserFlag = 0;
    ::SendMessageW(m_picker.TabStrip().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(70, 5));
    EXPECT_EQ(Seen(), (SEEN{false, false, false, true, true}));
}

// Both links must send the same message with a wParam of 0. The first click hides the picker, so
// the loop shows it again and clears the recorded messages before the second.
TEST_F(EmotionPicker, EitherLinkHidesThePickerAndAsksForTheMembershipPage) {
    Open();
    for (UINT link : {CBrowImageList::IDC_UPGRADE, CBrowImageList::IDC_CENTRE}) {
        m_owner.heard.clear();
        m_picker.ShowWindow(SW_SHOW);
        ::SendMessageW(m_picker.GetDlgItemHwnd(static_cast<int>(link)), WM_LBUTTONUP, 0, 0);
        EXPECT_FALSE(m_picker.IsWindowVisible());
        ASSERT_EQ(m_owner.Messages(), std::vector<UINT>{4026});
        EXPECT_EQ(m_owner.heard[0].wParam, 0u);
    }
}

TEST_F(EmotionPicker, WithoutAnyFontTheSetUpStopsAfterTheBase) {
    // The templates must be registered before the lookup below, whose result is dereferenced at
    // once.
    ondise::RegisterPopupTemplates();
    plat::DialogTemplate tmpl = *plat::FindDialogTemplate(CBrowImageList::IDD);
    tmpl.fontFace.clear();
    plat::RegisterDialogTemplate(tmpl);
    Open();
    // The registered template outlives this test, so its font is put back right after the window
    // is created, before the checks. A failed ASSERT inside Open returns from Open alone, so this
    // still runs.
    plat::RegisterDialogTemplate([] {
        plat::DialogTemplate back = *plat::FindDialogTemplate(CBrowImageList::IDD);
        back.fontFace = u"宋体";
        return back;
    }());
    // The grid's rectangle alone would not prove that the set-up stopped, since in a client 420
    // wide the full set-up gives the same right edge, 420 - 6 = 414. The empty tab strip, the
    // missing web pane and the default cell size instead of 27 do.
    EXPECT_EQ(m_picker.TabStrip().GetItemCount(), 0);
    EXPECT_EQ(m_picker.WebPane().GetSafeHwnd(), nullptr);
    EXPECT_EQ(Rect(m_picker.FeaturedGrid().GetSafeHwnd()), (BOX{6, 32, 414, 208})) << "template place";
    EXPECT_EQ(m_picker.FeaturedGrid().m_nCellSize, ondise::kDefaultCellSize);
}

TEST_F(EmotionPicker, PaintsItsFrameFillAndWhiteBox) {
    Open();
    // The grid lies over the white box, so it is hidden before the picker's own painting is
    // sampled.
    m_picker.FeaturedGrid().ShowWindow(SW_HIDE);
    plat::PaintWindow(m_picker.GetSafeHwnd());
    const plat::Bitmap* s = plat::WindowSurface(m_picker.GetSafeHwnd());
    ASSERT_NE(s, nullptr);
    const int w = s->width;
    struct PIXEL {
        int x, y;
        COLORREF color;
    };
    // From the outside in: a frame line on the window's edge, the fill from x 1, a second frame
    // line at x 2 and y 31, and white from (3, 32) to (w - 4, 207). Below the box the fill returns
    // until the bottom frame line at y 213.
    const PIXEL pixels[] = {
        {0, 0, 0xFFC878},      {w - 1, 100, 0xFFC878}, {1, 1, 0xFFE1B3},     {1, 100, 0xFFE1B3},
        {2, 31, 0xFFC878},     {2, 100, 0xFFC878},     {3, 32, 0xFFFFFF},     {w - 4, 207, 0xFFFFFF},
        {w - 3, 208, 0xFFC878}, {100, 30, 0xFFE1B3},   {100, 210, 0xFFE1B3},  {100, 213, 0xFFC878},
    };
    for (const PIXEL& p : pixels) EXPECT_EQ(s->At(p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST_F(EmotionPicker, GridPicksGoToTheOwnerAsEmotionsAndHidingStopsThePreview) {
    Open();
    STRU_ITEM_PICK pick;
    pick.file = u"43.gif";
    // The pick is sent as the grid would send it, with the grid's handle in wParam. The handle is
    // not the recent grid's, so the source arrives as featured; the 101 is the kind code for
    // emotions.
    m_picker.SendMessage(ondise::kMsgItemPicked,
                         reinterpret_cast<WPARAM>(m_picker.FeaturedGrid().GetSafeHwnd()),
                         reinterpret_cast<LPARAM>(&pick));
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].wParam, 101u);
    EXPECT_EQ(m_owner.heard[0].file, u"43.gif");
    EXPECT_EQ(m_owner.heard[0].source, ondise::kPickFeatured);
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(m_picker.FeaturedGrid().Preview(), nullptr);
}

}  // namespace
}  // namespace ondise_test

namespace ondise_test {
namespace {

// Follows a pick from the ini file to the owner. The second entry has neither a character nor a
// picture file on disk, and it still counts as an item.
TEST_F(EmotionPicker, AClickOnAFeaturedCellPicksItsEmotion) {
    WriteFile(u"Emotions\\EmotionsImage\\emotions.ini",
              "[count]\r\nnum=2\r\n[1]\r\ncharacter=/wx\r\nfile=1.png\r\n[2]\r\nfile=2.png\r\n");
    WriteFile(u"Emotions\\EmotionsImage\\1.png", TinyPng());
    Open();
    m_picker.LoadImages();
    ASSERT_EQ(m_picker.FeaturedGrid().Items().size(), 2u);
    const HWND grid = m_picker.FeaturedGrid().GetSafeHwnd();
    plat::PaintWindow(grid);  // what a person sees before clicking
    // The point (15, 15) is inside the first 27 px cell. The move comes before the press, as with
    // a real pointer, and must not cause a pick of its own: the owner hears exactly one message.
    plat::DeliverInput(grid, WM_MOUSEMOVE, 0, MAKELPARAM(15, 15));
    plat::DeliverInput(grid, WM_LBUTTONDOWN, 0, MAKELPARAM(15, 15));
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].file, u"1.png");
    EXPECT_FALSE(m_picker.IsWindowVisible());
}

}  // namespace
}  // namespace ondise_test
