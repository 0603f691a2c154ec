// Hovering, leaving, choosing and painting in the selector's grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "hosts/merrowin/veskel/SkinToolTipCtrl.h"
#include "merrowin/ChatEmotionSelector.h"
#include "tests/merrowin/ChatEmotionSelectorFixture.h"

using namespace selector_test;

namespace {

// Fixture for tests that need the popup on screen. Shown() must run before Grid(n) is used,
// because ShowAt builds the grids, not the making of the selector.
class SelectorHover : public SelectorFixture {
protected:
    // Shows the popup at (100, 50): the first grid's client area then starts
    // at screen (100, 75).
    CChatEmotionSelector& Shown(const std::vector<PageSpec>& pages) {
        CChatEmotionSelector& selector = MakeSelector(pages);
        selector.ShowAt(&m_host, 100, 50);
        return selector;
    }
    bool PreviewShown(CChatEmotionSelectWnd& grid) {
        return ::IsWindowVisible(grid.Preview().GetSafeHwnd()) != FALSE;
    }
    bool TipShown(CChatEmotionSelectWnd& grid) {
        return grid.ToolTip() != nullptr && grid.ToolTip()->IsWindowVisible();
    }
};

// One mouse position in the grid's client pixels and what it must lead to. When hot is -1,
// CheckHover does not read previewLeft and index.
struct HoverCase {
    int x;
    int y;
    int hot;          // -1: nothing hot, preview and tooltip hidden
    int previewLeft;  // for a hot cell
    int index;        // the emotion shown for a hot cell
};

// Runs the cases in order on one grid without resetting it, so a row that expects -1 after a hot
// row also proves that the earlier preview and tooltip were taken away. The order of the rows is
// therefore part of the test.
void CheckHover(CChatEmotionSelectWnd& grid, int pageIndex, const std::vector<HoverCase>& cases) {
    for (const HoverCase& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.x) + "," + std::to_string(c.y));
        Move(grid, c.x, c.y);
        EXPECT_EQ(grid.GetHotCell(), c.hot);
        const bool previewShown = ::IsWindowVisible(grid.Preview().GetSafeHwnd()) != FALSE;
        const bool tipShown = grid.ToolTip() != nullptr && grid.ToolTip()->IsWindowVisible();
        EXPECT_EQ(previewShown, c.hot != -1);
        EXPECT_EQ(tipShown, c.hot != -1);
        if (c.hot == -1) continue;
        RECT preview;
        ::GetWindowRect(grid.Preview().GetSafeHwnd(), &preview);
        // GetWindowRect gives screen coordinates, so the grid's client origin is subtracted below.
        // In a grid 258 wide the 46-pixel preview sits at 0 or at 258 - 46 = 212.
        POINT origin{0, 0};
        ::ClientToScreen(grid.GetSafeHwnd(), &origin);
        EXPECT_EQ(preview.left - origin.x, c.previewLeft);
        EXPECT_EQ(preview.top - origin.y, 0);
        EXPECT_EQ(preview.right - preview.left, 46);
        EXPECT_EQ(preview.bottom - preview.top, 46);
        EXPECT_EQ(grid.Preview().Player().GetPath(), "data\\ChatEmotion\\p" +
                                                         std::to_string(pageIndex) + "\\" +
                                                         std::to_string(c.index) + ".gif");
        EXPECT_EQ(grid.ToolTip()->GetText(), GbkName(c.index) + " " + CodeOf(c.index));
        EXPECT_EQ(grid.ToolTip()->GetShownAt().x, origin.x + c.x);
        EXPECT_EQ(grid.ToolTip()->GetShownAt().y, origin.y + c.y);
    }
}

TEST_F(SelectorHover, APageOfTenEmotionsPreviewsOnlyItsTenCells) {
    Shown({{0, 10}});
    EXPECT_EQ(Grid(0).ToolTip(), nullptr);  // made on first use
    // A row has 11 cells of 23 pixels. The point (128, 12) lies in column 5 and below 258 / 2 =
    // 129, so the preview goes to 212; at 129 the cell is the same but the preview goes to 0. The
    // row for cell 8 between the two makes cell 5 become hot a second time.
    CheckHover(Grid(0), 0,
               {
                   {12, 12, 0, 212, 0},
                   {100, 12, 4, 212, 4},  // left half: preview on the right
                   {128, 12, 5, 212, 5},  // the last point left of half the width
                   {200, 12, 8, 0, 8},    // right half: preview on the left
                   {129, 12, 5, 0, 5},    // half the width itself is the right half
                   {CellX(9), CellY(9), 9, 0, 9},
                   {12, 35, -1, 0, 0},  // cell 11: beyond the page's emotions
                   {0, 0, 0, 212, 0},   // the border pixel belongs to the first cell
                   {CellX(10), CellY(10), -1, 0, 0},
                   {300, 12, -1, 0, 0},  // right of the eleventh column
               });
    EXPECT_EQ(Grid(0).ToolTip()->GetMaxTipWidth(), 500);
    EXPECT_EQ(Grid(0).ToolTip()->GetBehaviour(), 1);
    EXPECT_EQ(Grid(0).ToolTip()->GetTransparency(), 0);
    EXPECT_FALSE(Grid(0).ToolTip()->HasShadow());
    // The grid lets its tooltip see the messages it is about to handle.
    Move(Grid(0), 12, 12);
    MSG press;
    press.hwnd = Grid(0).GetSafeHwnd();
    press.message = WM_LBUTTONDOWN;
    // False lets the message go on to its normal handling, while the relay count below shows that
    // the tooltip has seen it.
    EXPECT_FALSE(Grid(0).PreTranslateMessage(&press));
    EXPECT_EQ(Grid(0).ToolTip()->GetRelayCount(), 1);
}

// A grid holds 11 × 6 = 66 cells, numbered 0 to 65, so the last four of the 70 emotions have no
// cell. Page 1's emotions are indexed from 100, which makes cell 65 show emotion 165. Six rows
// take 6 × 23 = 138 pixels, so y = 140 falls below them.
TEST_F(SelectorHover, APageOfSeventyEmotionsShowsItsFirstSixtySixInIndexOrder) {
    CChatEmotionSelector& selector = Shown({{0, 1}, {1, 70}});
    selector.GetTab()->SetCurSel(1);
    CheckHover(Grid(1), 1,
               {
                   {CellX(0), CellY(0), 0, 212, 100},
                   {CellX(10), CellY(10), 10, 0, 110},
                   {CellX(65), CellY(65), 65, 0, 165},
                   {12, 140, -1, 0, 0},  // a seventh row does not exist
               });
}

// Under capture the grid receives moves from outside its client area, with negative coordinates.
// Integer division rounds toward zero, so -5 / 23 is 0 and looks like the first column, while
// column -1 of row 1 gives 1 × 11 - 1 = 10, a valid cell number. A range check on the cell number
// alone would accept both.
TEST_F(SelectorHover, APointLeftOfOrAboveTheGridUnderCaptureIsNoCell) {
    Shown({{0, 70}});
    CChatEmotionSelectWnd& grid = Grid(0);
    ::SetCapture(grid.GetSafeHwnd());
    // Host points left of and above the grid, which starts at screen (100, 75).
    const std::vector<std::pair<POINT, const char*>> outside = {
        {{70, 110}, "x -30: column -1 of row 1 would read as cell 10"},
        {{95, 110}, "x -5: rounds to column 0"},
        {{112, 45}, "y -30: row -1"},
        {{112, 70}, "y -5: rounds to row 0"},
    };
    for (const auto& [point, why] : outside) {
        SCOPED_TRACE(why);
        // Each round starts from a hot cell, so that a point which is merely ignored, leaving cell
        // 3 hot, fails too.
        Move(grid, CellX(3), CellY(3));
        ASSERT_EQ(grid.GetHotCell(), 3);
        Move(m_host, point.x, point.y);
        EXPECT_EQ(grid.GetHotCell(), -1);
        EXPECT_FALSE(PreviewShown(grid));
        EXPECT_FALSE(TipShown(grid));
    }
    ::ReleaseCapture();
}

// The points 2, 12 and 23 all lie in cell 0, so only the first move loads. Going to cell 1 and
// coming back loads twice more: a cell visited before is loaded anew.
TEST_F(SelectorHover, MovingInsideOneCellDoesNotLoadTheAnimationAgain) {
    Shown({{0, 10}});
    CChatEmotionSelectWnd& grid = Grid(0);
    Move(grid, 2, 2);
    Move(grid, 12, 12);
    Move(grid, 23, 23);
    EXPECT_EQ(grid.Preview().Player().GetLoadCount(), 1);
    Move(grid, CellX(1), CellY(1));
    Move(grid, CellX(0), CellY(0));
    EXPECT_EQ(grid.Preview().Player().GetLoadCount(), 3);
    EXPECT_TRUE(plat::IsInvalid(grid.GetSafeHwnd()));
}

TEST_F(SelectorHover, LeavingTheGridOrSwitchingPagesClearsTheHotCell) {
    CChatEmotionSelector& selector = Shown({{0, 10}, {1, 10}});
    CChatEmotionSelectWnd& grid = Grid(0);
    Move(grid, CellX(2), CellY(2));
    EXPECT_TRUE(grid.IsMouseTracked());
    EXPECT_TRUE(plat::IsTrackingMouseLeave(grid.GetSafeHwnd()));
    Move(m_host, 5, 5);  // the platform sends the grid WM_MOUSELEAVE
    EXPECT_EQ(grid.GetHotCell(), -1);
    // Windows ends leave tracking once WM_MOUSELEAVE is sent, so the grid's flag must fall with it
    // or it would no longer match the platform.
    EXPECT_FALSE(grid.IsMouseTracked());
    EXPECT_FALSE(PreviewShown(grid));
    EXPECT_FALSE(TipShown(grid));

    Move(grid, CellX(2), CellY(2));
    ::SendMessageW(grid.GetSafeHwnd(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(grid.GetHotCell(), -1);
    EXPECT_FALSE(PreviewShown(grid));

    Move(grid, CellX(3), CellY(3));
    EXPECT_TRUE(grid.IsMouseTracked());
    selector.GetTab()->SetCurSel(1);
    // Going back to the first page makes its grid visible again, so the preview checked below is
    // hidden in its own right and not just because its grid is.
    selector.GetTab()->SetCurSel(0);
    EXPECT_EQ(grid.GetHotCell(), -1);
    EXPECT_FALSE(PreviewShown(grid));
}

TEST_F(SelectorHover, AClickOnAHotCellReportsTheEmotionOnceAndHides) {
    CChatEmotionSelector& selector = Shown({{0, 10}});
    PickRecorder host;
    selector.GetInterface()->SetListener(&host);
    Move(Grid(0), CellX(3), CellY(3));
    Click(Grid(0), CellX(3), CellY(3));
    EXPECT_EQ(host.picks, (std::vector<std::pair<int, std::string>>{{3, "/e3"}}));
    EXPECT_FALSE(selector.IsWindowVisible());
    const HWND popup = selector.GetSafeHwnd();
    selector.ShowAt(&m_host, 100, 50);
    EXPECT_EQ(selector.GetSafeHwnd(), popup);
    EXPECT_TRUE(selector.IsWindowVisible());
}

// The popup stays open when a click reports no pick. Cell 10 lies past the ten emotions, cells 0
// to 9, so there is nothing hot to report.
TEST_F(SelectorHover, AClickWithoutListenerOrWithoutHotCellDoesNothing) {
    CChatEmotionSelector& selector = Shown({{0, 10}});
    Move(Grid(0), CellX(3), CellY(3));
    Click(Grid(0), CellX(3), CellY(3));
    EXPECT_TRUE(selector.IsWindowVisible());

    PickRecorder host;
    selector.SetListener(&host);
    Move(Grid(0), CellX(10), CellY(10));
    Click(Grid(0), CellX(10), CellY(10));
    EXPECT_TRUE(host.picks.empty());
    EXPECT_TRUE(selector.IsWindowVisible());

    selector.SetListener(nullptr);
    selector.OnCellClicked(0, 3);
    EXPECT_TRUE(host.picks.empty());
}

// A further connection to a grid's click signal, made after the selector's.
class ClickProbe : public CSlotHolder {
public:
    void OnClicked(int, int) { ++calls; }
    int calls = 0;
};

// Here the selector and its grids are destroyed while a grid's own click signal is still calling
// its slots. The emission has to notice this and stop, without going on to the slots connected
// after the selector's.
TEST_F(SelectorHover, AHostThatReleasesTheSelectorInsideItsCallbackStopsTheClickThere) {
    Shown({{0, 10}});
    ClickProbe probe;
    // The selector connected while Shown() built the grid, so the probe comes after it in the
    // signal.
    Grid(0).m_clicked.Connect(&probe, &ClickProbe::OnClicked);
    PickRecorder host;
    host.onPick = [this] {
        EXPECT_TRUE(m_selector->GetInterface()->Release());
        Forget();
    };
    m_selector->SetListener(&host);
    const HWND grid = Grid(0).GetSafeHwnd();
    Move(Grid(0), CellX(4), CellY(4));
    Click(Grid(0), CellX(4), CellY(4));
    EXPECT_EQ(host.picks, (std::vector<std::pair<int, std::string>>{{4, "/e4"}}));
    EXPECT_EQ(probe.calls, 0);
    // The destroyed signal must have removed itself from the probe, which would otherwise keep a
    // link to freed memory.
    EXPECT_EQ(probe.ConnectedSignalCount(), 0u);
    EXPECT_FALSE(::IsWindow(grid));
}

// Tab position and page number differ when the catalogue has gaps or does not start at 0. In the
// second catalogue position 0 is page 1, so its cell 1 must report index 101; going by the
// position would give 1.
TEST_F(SelectorHover, GridsUseTheirPagesOwnNumberWhenTheCatalogueHasGaps) {
    const std::vector<std::vector<PageSpec>> catalogues = {
        {{0, 3}, {2, 4}},
        {{1, 2}, {2, 2}, {3, 2}},
        {{0, 2}, {1, 2}, {2, 2}},
    };
    for (const auto& pages : catalogues) {
        ReleaseSelector();
        CChatEmotionSelector& selector = Shown(pages);
        PickRecorder host;
        selector.SetListener(&host);
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const int pageIndex = pages[n].pageIndex;
            SCOPED_TRACE("page " + std::to_string(pageIndex));
            // The pick of the previous round hid the popup, so it is shown again for each page.
            selector.ShowAt(&m_host, 100, 50);
            selector.GetTab()->SetCurSel(static_cast<int>(n));
            CChatEmotionSelectWnd& grid = Grid(n);
            EXPECT_EQ(grid.GetPageNumber(), pageIndex);
            Move(grid, CellX(1), CellY(1));
            ASSERT_EQ(grid.GetHotCell(), 1);
            EXPECT_EQ(grid.ToolTip()->GetText(),
                      GbkName(IndexOf(pageIndex, 1)) + " " + CodeOf(IndexOf(pageIndex, 1)));
            Click(grid, CellX(1), CellY(1));
            ASSERT_FALSE(host.picks.empty());
            EXPECT_EQ(host.picks.back().first, IndexOf(pageIndex, 1));
        }
        EXPECT_EQ(host.picks.size(), pages.size());
        // The host ends with this round while the fixture still holds the selector, so the pointer
        // to it is cleared first.
        selector.SetListener(nullptr);
    }
}

TEST_F(SelectorHover, PaintingFramesTheHotCellOverThePageImage) {
    Shown({{0, 20}});
    CChatEmotionSelectWnd& grid = Grid(0);
    Move(grid, CellX(14), CellY(14));
    plat::PaintWindow(grid.GetSafeHwnd());
    const plat::Bitmap* surface = plat::WindowSurface(grid.GetSafeHwnd());
    ASSERT_NE(surface, nullptr);
    // Cell 14 is column 3 of row 1, so the frame starts at (3 × 23 + 3, 1 × 23 + 3) = (72, 26)
    // and, being 23 pixels wide, ends at (94, 48).
    const int left = (14 % 11) * 23 + 3;
    const int top = (14 / 11) * 23 + 3;
    const COLORREF frame = CChatEmotionSelectWnd::kHighlightColour;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{left, top},
                                                               {left + 22, top},
                                                               {left, top + 22},
                                                               {left + 22, top + 22},
                                                               {left + 11, top},
                                                               {left, top + 11},
                                                               {left + 22, top + 11},
                                                               {left + 11, top + 22}}) {
        EXPECT_EQ(surface->At(x, y), frame) << x << "," << y;
    }
    EXPECT_EQ(surface->At(left + 11, top + 11), kPagePixel);
    EXPECT_EQ(surface->At(left - 1, top), kPagePixel);
    EXPECT_EQ(surface->At(left + 23, top + 23), kPagePixel);
    EXPECT_EQ(surface->At(0, 0), kPagePixel);
    // Outside the page image the grid draws nothing of its own.
    EXPECT_EQ(surface->At(255, 140), RGB(255, 255, 255));

    Move(m_host, 5, 5);
    plat::PaintWindow(grid.GetSafeHwnd());
    surface = plat::WindowSurface(grid.GetSafeHwnd());
    EXPECT_EQ(surface->At(left, top), kPagePixel);
}

}  // namespace
