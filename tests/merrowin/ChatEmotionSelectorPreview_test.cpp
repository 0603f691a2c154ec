// The hover preview: the GIF player behind it, its frame and its centring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "hosts/merrowin/veskel/SkinToolTipCtrl.h"
#include "merrowin/ChatEmotionSelector.h"
#include "merrowin/EmotionSelectorPaths.h"
#include "tests/merrowin/ChatEmotionSelectorFixture.h"
#include "win32/Clock.h"

using namespace selector_test;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class SelectorPreview : public SelectorFixture {
protected:
    // The hover loads the animation, so a test that needs one calls WriteGif before this; without
    // it the preview opens with no picture.
    CChatEmotionSelectWnd& HoverFirstCell() {
        MakeSelector({{0, 3}}).ShowAt(&m_host, 100, 50);
        Move(Grid(0), CellX(0), CellY(0));
        return Grid(0);
    }
    // Paints first, so that the pixels show the present state. The result refers to the window's
    // own surface and is not a copy.
    const plat::Bitmap& Painted(CWnd& window) {
        plat::PaintWindow(window.GetSafeHwnd());
        return *plat::WindowSurface(window.GetSafeHwnd());
    }
};

TEST_F(SelectorPreview, PlaysTheHotEmotionCentredInsideItsFrame) {
    WriteGif(0, 0);
    CChatEmotionShowFloatWnd& preview = HoverFirstCell().Preview();
    const CxGifAnimate& player = preview.Player();
    EXPECT_EQ(player.GetFrameCount(), 2);
    EXPECT_EQ(player.GetAnimateWidth(), kGifSide);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(player.IsLooping());
    const plat::Bitmap& shown = Painted(preview);
    ASSERT_EQ(shown.width, 46);
    // The frame: one pixel inside the client rectangle, in the border colour.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {1, 1}, {45, 1}, {45, 45}, {1, 45}, {23, 1}, {1, 23}, {45, 23}, {23, 45}}) {
        // The rectangle runs from 1 to 45 in both directions, and 45 is the last pixel of a
        // 46-pixel client area.
        EXPECT_EQ(shown.At(x, y), CChatEmotionShowFloatWnd::kBorderColour) << x << "," << y;
    }
    EXPECT_EQ(shown.At(0, 0), kWhite);
    // 20 × 20 picture centred in 46 × 46: from (13, 13) to (32, 32).
    EXPECT_EQ(shown.At(13, 13), kRed);
    EXPECT_EQ(shown.At(32, 32), kRed);
    EXPECT_EQ(shown.At(12, 12), kWhite);
    EXPECT_EQ(shown.At(33, 33), kWhite);
}

TEST_F(SelectorPreview, AFrameChangeRepaintsTheNextPicture) {
    WriteGif(0, 0);
    CChatEmotionShowFloatWnd& preview = HoverFirstCell().Preview();
    Painted(preview);
    // Painting has cleared the invalid state, so when it is set again below, only the frame change
    // can have caused it.
    EXPECT_FALSE(plat::IsInvalid(preview.GetSafeHwnd()));
    preview.Player().NextFrame();
    EXPECT_TRUE(plat::IsInvalid(preview.GetSafeHwnd()));
    EXPECT_EQ(Painted(preview).At(13, 13), kGreen);
    // The clock drives it too: 100 ms later the loop is back at the first picture.
    plat::AdvanceClock(100);
    // The GIF has two pictures and the second was showing, so one more step wraps to number 0.
    EXPECT_EQ(preview.Player().GetCurrentFrame(), 0);
    EXPECT_TRUE(plat::IsInvalid(preview.GetSafeHwnd()));
    EXPECT_EQ(Painted(preview).At(13, 13), kRed);
}

TEST_F(SelectorPreview, AMissingAnimationLeavesAnEmptyFrameAndStillShowsTheTooltip) {
    CChatEmotionSelectWnd& grid = HoverFirstCell();
    EXPECT_EQ(grid.Preview().Player().GetFrameCount(), 0);
    EXPECT_FALSE(grid.Preview().Player().IsPlaying());
    EXPECT_TRUE(grid.ToolTip()->IsWindowVisible());
    const plat::Bitmap& shown = Painted(grid.Preview());
    EXPECT_EQ(shown.At(1, 1), CChatEmotionShowFloatWnd::kBorderColour);
    EXPECT_EQ(shown.At(23, 23), kWhite);
}

// The release comes while a frame change is still due. Advancing by 1000 ms covers ten steps of
// 100 ms, so a timer left running would call into the destroyed preview.
TEST_F(SelectorPreview, ReleasingTheSelectorWhileAnimatingStopsTheClockFromReachingIt) {
    WriteGif(0, 0);
    HoverFirstCell();
    ReleaseSelector();
    plat::AdvanceClock(1000);
    EXPECT_TRUE(plat::ActiveTimers().empty());
}

TEST_F(SelectorPreview, CataloguePathsThatLeaveTheEmotionFolderAreNotOpened) {
    // In this raw string the backslashes stand for themselves. The second path begins inside the
    // folder but climbs two levels from face, so checking only how a path starts would not catch
    // it.
    const std::string xml = R"(<EmotionConfig>
<EmotionList pageIndex="0" pageName="p" pagePath="..\page0.bmp" tabPath="C:\tab.bmp">
<Emotion index="0" name="a" emotion="/a" path="..\..\secret.gif"/>
<Emotion index="1" name="b" emotion="/b" path="face\..\..\x.gif"/>
<Emotion index="2" name="c" emotion="/c" path="/etc/x.gif"/>
<Emotion index="3" name="d" emotion="/d" path="face\ok.gif"/>
</EmotionList>
</EmotionConfig>
)";
    // An image is registered under the very name the page path would join to, so the null page
    // image below proves that the path was refused and not that the image was missing.
    CSkinImageManager::getSingleton().AddImage("data\\ChatEmotion\\..\\page0.bmp",
                                               CxImage(4, 4, kPagePixel));
    WriteFile("data/ChatEmotion/face/ok.gif",
              EncodeGif(2, 2, {0, kRed, 0, 0}, {{1, 1, 1, 1}, {1, 1, 1, 1}}));
    m_selector = new CChatEmotionSelector(CatalogueFromXml(xml));
    m_selector->ShowAt(&m_host, 100, 50);
    CChatEmotionSelectWnd& grid = Grid(0);
    EXPECT_EQ(grid.GetPageImage(), nullptr);
    EXPECT_EQ(m_selector->GetTab()->GetTab(0)->image, "");
    for (int cell = 0; cell < 3; ++cell) {
        SCOPED_TRACE(cell);
        Move(grid, CellX(cell), CellY(cell));
        ASSERT_EQ(grid.GetHotCell(), cell);
        // A refused path costs the emotion only its animation: the cell still becomes hot and the
        // tooltip still appears, but the player is never asked to load.
        EXPECT_EQ(grid.Preview().Player().GetLoadCount(), 0);
        EXPECT_TRUE(grid.ToolTip()->IsWindowVisible());
    }
    Move(grid, CellX(3), CellY(3));
    EXPECT_EQ(grid.Preview().Player().GetPath(), "data\\ChatEmotion\\face\\ok.gif");
    EXPECT_EQ(grid.Preview().Player().GetFrameCount(), 2);
}

TEST(EmotionSelectorPaths, OnlyPathsInsideTheEmotionFolderAreUsed) {
    // Two dots count only as a whole path component, so a..b.gif passes. A parent step is refused
    // even where the result would stay inside, as in face/../x.gif, and both slash directions are
    // treated alike.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"face\\000.gif", true},
        {"page0.png", true},
        {"a..b.gif", true},
        {plat::gbk(u8"表情\\笑.gif"), true},
        {"..\\x.gif", false},
        {"..", false},
        {"face\\..\\..\\x.gif", false},
        {"face/../x.gif", false},
        {"\\x.gif", false},
        {"/x.gif", false},
        {"C:\\x.gif", false},
    };
    for (const auto& [path, inside] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(IsInsideEmotionFolder(path), inside);
        // A refused path comes back as an empty string, while an accepted one gets the folder put
        // in front of it.
        EXPECT_EQ(SelectorImagePath(path).empty(), !inside);
    }
    EXPECT_EQ(SelectorImagePath("face\\1.gif"), "data\\ChatEmotion\\face\\1.gif");
}

}  // namespace
