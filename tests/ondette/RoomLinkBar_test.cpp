// The room link bar: where the links of a room notice go, which of them show
// and open, and what the bar, tool band and corner box paint.
#include "ondette/RoomLinkBar.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TitleBarFixture.h"
#include "ondette/SkinDraw.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"

namespace {

using ondette_test::OwnerWindow;

// One row of the placement table: the inputs of PlaceRoomLinks and the maximum label width, gap
// and rectangles it must return. There is a text width for each label shown, so five links come
// with three widths.
struct PlaceCase {
    const char* name;
    int clientWidth;
    int count;
    std::vector<int> textWidths;
    int maxWidth;
    int gap;
    std::vector<CRect> rects;
};

// The gap is what the free area has left after the shown labels, divided by the link count plus
// one. With three links the 600 px text is cut to 167, so the gap is (524 - 30 - 167 - 18) / 4 =
// 77 and the first label starts at 73 + 77 = 150. At client width 100 the area is 24 px wide and
// the labels have no width, which leaves a gap of 24 / 4 = 6.
TEST(RoomLinkPlaces, WidthsAndGapFollowTheLinkCountAndNeverGoNegative) {
    // A 600 x 500 client: the free area runs from x 73 to 597, the row at y 478.
    const PlaceCase cases[] = {
        {"one link", 600, 1, {30}, 511, 247, {CRect(320, 478, 350, 494)}},
        {"three links, the long one cut to the maximum",
         600,
         3,
         {30, 600, 18},
         167,
         77,
         {CRect(150, 478, 180, 494), CRect(257, 478, 424, 494), CRect(501, 478, 519, 494)}},
        {"five links show three, spaced for five",
         600,
         5,
         {30, 30, 30},
         98,
         72,
         {CRect(145, 478, 175, 494), CRect(247, 478, 277, 494), CRect(349, 478, 379, 494)}},
        {"narrow: the maximum is 0",
         100,
         3,
         {30, 30, 30},
         0,
         6,
         {CRect(79, 478, 79, 494), CRect(85, 478, 85, 494), CRect(91, 478, 91, 494)}},
        {"narrower: maximum and gap both 0, labels start at the area",
         60,
         3,
         {30, 30, 30},
         0,
         0,
         {CRect(73, 478, 73, 494), CRect(73, 478, 73, 494), CRect(73, 478, 73, 494)}},
        {"no links", 600, 0, {}, 0, 0, {}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The count and the widths are separate arguments because they differ above three links:
        // five links divide by six, (524 - 90) / 6 = 72, though three labels are placed.
        const ondette::ROOM_LINK_PLACES places =
            ondette::PlaceRoomLinks(CRect(0, 0, c.clientWidth, 500), c.count, c.textWidths);
        EXPECT_EQ(places.nMaxWidth, c.maxWidth);
        EXPECT_EQ(places.nGap, c.gap);
        EXPECT_EQ(places.rects, c.rects);
    }
}

// The extra average character is 6 px here: "abc" gives 18 + 6 = 24, two Chinese characters give
// 24 + 6 = 30, and an empty text still gives 6. Without a device context the result is 0, not the
// 6 px allowance.
TEST(RoomLinkPlaces, TextWidthDropsTrailingBlanksAndAddsAnAverageCharacter) {
    plat::ResetWindows();
    CWnd wnd;
    wnd.CreateEx(0, u"Measure", u"", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0);
    HDC dc = ::GetDC(wnd.GetSafeHwnd());
    // The window font is 12 px: 6 px per ASCII character, 12 per other.
    EXPECT_EQ(ondette::GetTextPixelWidth(dc, u"abc"), 24);
    EXPECT_EQ(ondette::GetTextPixelWidth(dc, u"abc  \t"), 24);
    EXPECT_EQ(ondette::GetTextPixelWidth(dc, u"房间"), 30);
    EXPECT_EQ(ondette::GetTextPixelWidth(dc, u""), 6);
    ::ReleaseDC(wnd.GetSafeHwnd(), dc);
    EXPECT_EQ(ondette::GetTextPixelWidth(nullptr, u"abc"), 0);
}

class RoomLinkBarTest : public ondette_test::TitleBarFixture {
protected:
    void SetUp() override {
        TitleBarFixture::SetUp();
        m_owner.Create(600, 500);
        // The labels are created without WS_VISIBLE, so a label that a test finds visible was
        // shown by the bar.
        for (int i = 0; i < ondette::kMaxRoomLinks; ++i)
            m_labels[i].CreateEx(0, u"Static", u"", WS_CHILD, RECT{0, 0, 10, 10}, &m_owner,
                                 static_cast<UINT>(5037 + i));
        m_bar = std::make_unique<CRoomLinkBar>(
            m_owner, std::array<CKqUrlLabel*, 3>{&m_labels[0], &m_labels[1], &m_labels[2]});
    }
    void TearDown() override {
        // The launcher is a local of the test that set it and is gone by now, so the global
        // pointer to it is dropped first.
        plat::SetLauncher(nullptr);
        // The bar refers to the owner window and the labels, so it goes before the base class
        // resets the windows.
        m_bar.reset();
        TitleBarFixture::TearDown();
    }

    // Sends a notice built from the given links. The notice points into the vector parameter,
    // which lives until this call returns, so what the tests read later has to come from the bar
    // and its labels.
    void Notice(std::vector<STRU_ROOM_LINK_INFO> links) {
        STRU_ROOM_NOTICE notice;
        notice.strImageName = u"bg.jpg";
        notice.wLinkCount = static_cast<WORD>(links.size());
        // An empty list is sent as a null pointer with a count of 0.
        notice.pLinks = links.empty() ? nullptr : links.data();
        m_bar->SetRoomLinks(notice);
    }
    static STRU_ROOM_LINK_INFO Link(const char16_t* text, const char16_t* url) {
        STRU_ROOM_LINK_INFO link;
        link.strText = text;
        link.strUrl = url;
        return link;
    }
    // The rectangle is in screen coordinates. The owner sits at (0, 0) as a popup, so the tests
    // can compare it with client positions directly.
    CRect LabelRect(int i) {
        CRect r;
        ::GetWindowRect(m_labels[i].GetSafeHwnd(), &r);
        return r;
    }

    CKqUrlLabel m_labels[3];
    std::unique_ptr<CRoomLinkBar> m_bar;
};

// The link count stays 5 though three labels exist, and the layout is spaced for that count. Each
// two-character text measures 2 * 12 + 6 = 30 px.
TEST_F(RoomLinkBarTest, FiveLinksShowTheFirstThreeLaidOutForFive) {
    Notice({Link(u"官网", u"http://a.example/"), Link(u"论坛", u"http://b.example/"),
            Link(u"帮助", u"https://c.example/"), Link(u"第四", u"http://d.example/"),
            Link(u"第五", u"http://e.example/")});
    EXPECT_EQ(m_bar->LinkCount(), 5);
    EXPECT_TRUE(m_bar->HasLinkRow());
    const char16_t* texts[] = {u"官网", u"论坛", u"帮助"};
    const char16_t* urls[] = {u"http://a.example/", u"http://b.example/", u"https://c.example/"};
    // Each text is 30 px wide; the gap is (524 - 90) / 6.
    const CRect rects[] = {CRect(145, 478, 175, 494), CRect(247, 478, 277, 494),
                           CRect(349, 478, 379, 494)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(m_labels[i].IsWindowVisible());
        EXPECT_EQ(m_labels[i].GetWindowTextString().Str(), texts[i]);
        EXPECT_EQ(m_labels[i].Url(), urls[i]);
        EXPECT_EQ(LabelRect(i), rects[i]);
        EXPECT_EQ(m_labels[i].BkColor(), 0xFFD9ACu);
        EXPECT_TRUE(m_labels[i].HasHandCursor());
    }
}

// A link with an empty text leaves its label hidden and without a URL, but it still counts, so the
// third link keeps the third label. A notice with no links is ignored as a whole: the old count of
// 3, the texts and the positions remain.
TEST_F(RoomLinkBarTest, EmptyTextsAndNoticesWithoutLinksLeaveLabelsAsTheyWere) {
    Notice({Link(u"官网", u"http://a.example/"), Link(u"", u"http://b.example/"),
            Link(u"帮助", u"http://c.example/")});
    EXPECT_TRUE(m_labels[0].IsWindowVisible());
    EXPECT_FALSE(m_labels[1].IsWindowVisible());
    EXPECT_TRUE(m_labels[1].Url().empty());
    EXPECT_TRUE(m_labels[2].IsWindowVisible());
    const CRect before = LabelRect(2);

    Notice({});
    EXPECT_EQ(m_bar->LinkCount(), 3);
    EXPECT_TRUE(m_labels[0].IsWindowVisible());
    EXPECT_EQ(m_labels[0].GetWindowTextString().Str(), u"官网");
    EXPECT_EQ(m_labels[2].Url(), u"http://c.example/");
    EXPECT_EQ(LabelRect(2), before);

    // A later notice with one link changes only the first label.
    Notice({Link(u"新站", u"http://n.example/")});
    EXPECT_EQ(m_labels[0].GetWindowTextString().Str(), u"新站");
    EXPECT_EQ(m_labels[2].GetWindowTextString().Str(), u"帮助");
    EXPECT_TRUE(m_labels[2].IsWindowVisible());
}

// Checks the scheme filter through a real click. The accepted cases include upper-case HTTPS and a
// query string, which must arrive whole in the target with the arguments empty. A bare "http:" is
// rejected.
TEST_F(RoomLinkBarTest, OnlyWebLinksOpenAsOneArgument) {
    struct Case {
        const char16_t* url;
        bool opens;
    };
    const Case cases[] = {
        {u"http://a.example/room?id=1&x=2", true},
        {u"HTTPS://a.example/", true},
        {u"javascript:alert(1)", false},
        {u"file:///etc/passwd", false},
        {u"C:\\Windows\\calc.exe", false},
        {u"ftp://a.example/", false},
        {u"http:", false},
    };
    plat::RecordingLauncher launcher;
    plat::SetLauncher(&launcher);
    // The same labels serve all cases, so a rejected link follows an accepted one. The label must
    // then lose its old URL, or a click on the javascript case would still open the HTTPS address
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(plat::WideToUtf8(c.url)));
        launcher.records.clear();
        Notice({Link(u"链接", c.url)});
        // The point (2, 2) is in the label's own client area, well inside its width.
        plat::DeliverInput(m_labels[0].GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        if (c.opens) {
            ASSERT_EQ(launcher.records.size(), 1u);
            EXPECT_EQ(launcher.records[0].verb, u"open");
            EXPECT_EQ(launcher.records[0].target, c.url);
            EXPECT_TRUE(launcher.records[0].args.empty());
        } else {
            EXPECT_TRUE(launcher.records.empty());
            EXPECT_TRUE(m_labels[0].Url().empty());
        }
    }
}

TEST_F(RoomLinkBarTest, WithoutItsLabelsTheBarTakesNoNotice) {
    // This destroys the windows but not the label objects, so the pointers held by the bar stay
    // valid while their handles are gone.
    for (CKqUrlLabel& label : m_labels) label.DestroyWindow();
    Notice({Link(u"官网", u"http://a.example/")});
    EXPECT_EQ(m_bar->LinkCount(), 0);
    m_bar->LayoutRoomLinks();  // nothing to lay out, and no crash
}

TEST_F(RoomLinkBarTest, PaintsToolBandLinkBarAndCornerBox) {
    // The picture is 12 px wide with 4 px end slices, and 29 px high, so the tool band covers y
    // 354 to 382. The file goes into the scratch folder, which the program sees as C:\Host.
    WriteSlicedSkin("chat_toolbar.png", 12, 29);
    m_bar->LoadToolBandImage(u"C:\\Host\\skin\\chat_toolbar.png");
    CDC dc;
    dc.m_hDC = ::GetDC(m_owner.GetSafeHwnd());
    // A background colour that none of the drawing calls uses shows where they painted nothing,
    // which is how the pixels just outside an area prove its edges.
    dc.FillSolidRect(CRect(0, 0, 600, 500), 0x123456);
    m_bar->DrawToolBand(dc);
    m_bar->DrawRoomLinkBar(dc);
    m_bar->DrawCornerBox(dc);
    ::ReleaseDC(m_owner.GetSafeHwnd(), dc.m_hDC);
    // The handle has been released above, so it is cleared to keep the CDC destructor from
    // deleting it.
    dc.m_hDC = nullptr;

    const plat::Bitmap* surface = plat::WindowSurface(m_owner.GetSafeHwnd());
    ASSERT_NE(surface, nullptr);
    struct Pixel {
        const char* what;
        int x, y;
        COLORREF colour;
    };
    // The samples come in pairs on both sides of an edge. The left slice runs from x 3 to 6, the
    // band ends at x 594, and the corner box covers x 536 to 595 and y 384 to 448. Colours are
    // COLORREF values with blue in the high byte, so 0xFFD9AC is a light blue.
    const Pixel pixels[] = {
        {"above the tool band", 10, 353, 0x123456},
        {"tool band, left slice", 3, 354, ondette_test::kLeftSlice},
        {"tool band, left slice end", 6, 370, ondette_test::kLeftSlice},
        {"tool band, stretched middle", 300, 370, ondette_test::kMiddleSlice},
        {"tool band, right slice", 594, 382, ondette_test::kRightSlice},
        {"right of the tool band", 595, 370, 0x123456},
        {"line under the tool band", 10, 383, 0xFFD9AC},
        {"below that line", 10, 384, 0x123456},
        {"corner box", 536, 384, 0xFFFFFF},
        {"corner box, last pixel", 595, 448, 0xFFFFFF},
        {"left of the corner box", 535, 400, 0x123456},
        {"below the corner box", 540, 449, 0x123456},
        {"bottom band", 1, 460, 0xFFD9AC},
        {"bottom band under the bar", 300, 499, 0xFFD9AC},
        {"above the bottom band", 1, 459, 0x123456},
        {"bar edge", 3, 472, 0xFFE7CB},
        {"bar edge, right", 596, 480, 0xFFE7CB},
        {"bar inside", 300, 480, 0xFFD9AC},
        {"caption box", 4, 473, 0xFFE4C5},
        {"caption box, last column", 73, 490, 0xFFE4C5},
        {"right of the caption box", 74, 490, 0xFFD9AC},
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(surface->At(p.x, p.y), p.colour);
    }
    const auto& texts = plat::WindowTexts(m_owner.GetSafeHwnd());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"房间主页");
    EXPECT_EQ(texts[0].color, 0x473006u);
    // Centred in the caption box (4, 473) to (74, 496).
    EXPECT_EQ(texts[0].x, 15);
    EXPECT_EQ(texts[0].y, 478);
}

}  // namespace
