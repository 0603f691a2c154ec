/*
 * Pins how a delay in milliseconds becomes a bar length, a level and a colour, and what the meter
 * draws from them. The bar is piecewise linear: each sixth of the width covers a longer span of
 * delay than the one before or an equal one, and the length stops at the full width.
 */
#include "tavrin/PingMeterWnd.h"

#include <gtest/gtest.h>

#include "tests/tavrin/TavrinTestFixture.h"

namespace {

TEST(PingMeterWnd, BarLengthGrowsWithTheDelayUpToTheWidth) {
    PingMeterWnd meter;
    meter.MoveWindow(0, 0, 60, 10);  // a sixth is 10 px
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 0},     {1, 0},     {149, 9},   {150, 10},   {299, 19},    {300, 20},        {999, 29},
        {1000, 30}, {4999, 49}, {5000, 50}, {10000, 60}, {100000, 60}, {0xFFFFFFFFu, 60}};
    int previous = 0;
    for (auto [ms, length] : cases) {
        EXPECT_EQ(meter.GetBarLength(ms), length) << ms;
        EXPECT_GE(meter.GetBarLength(ms), previous) << ms;
        previous = meter.GetBarLength(ms);
    }
}

TEST(PingMeterWnd, LevelsAndColours) {
    const std::tuple<std::uint32_t, int, WPixel> cases[] = {
        {0, 0, WPixel(0, 255, 0)},   {149, 1, WPixel(0, 255, 0)},  {150, 2, WPixel(0, 255, 0)},
        {300, 3, WPixel(0, 0, 255)}, {1999, 4, WPixel(0, 0, 255)}, {2000, 5, WPixel(255, 255, 0)},
        {5000, 6, WPixel(255, 0, 0)}};
    for (auto [ms, level, color] : cases) {
        EXPECT_EQ(PingMeterWnd::GetLevel(ms), level) << ms;
        EXPECT_EQ(PingMeterWnd::GetLevelColor(level), color) << ms;
    }
}

TEST(PingMeterWnd, DrawsNothingBeforeAValueThenTheBarAndTheHoverBox) {
    PingMeterWnd meter;
    meter.MoveWindow(100, 0, 60, 10);
    meter.OnMouseEnter();
    XCanvas canvas;
    meter.OnDraw(canvas);
    EXPECT_TRUE(canvas.Ops().empty());
    meter.SetPing(0);
    meter.OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 3u);
    // A delay of 0 still records a bar, of zero width, so the hover box and its text stay at
    // indexes 1 and 2.
    EXPECT_EQ(canvas.Ops()[0].rect.right - canvas.Ops()[0].rect.left, 0);
    EXPECT_EQ(canvas.Ops()[1].rect.left, 120);
    EXPECT_EQ(canvas.Ops()[1].color, WPixel(50, 50, 50));
    EXPECT_EQ(canvas.Ops()[2].text, G(u8"服务器Ping值:0ms"));
    EXPECT_EQ(canvas.Ops()[2].color, WPixel(255, 255, 0));
    canvas.Clear();
    meter.OnMouseExit();
    meter.SetPing(2500);
    meter.OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 1u);
    // 2500 lies 500 into the 3000 ms span from 2000 to 5000: 40 + 500 * 10 / 3000 gives 41 px,
    // rounded down.
    EXPECT_EQ(canvas.Ops()[0].rect.right - canvas.Ops()[0].rect.left, 41);
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(255, 255, 0));
}

}  // namespace
