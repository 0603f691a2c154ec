/*
 * Exercises a window in which short notices rise and fade. AddLine splits a text to the window's
 * width, pushes up older lines that are too close, and speeds up the window's timer; each tick
 * then moves the lines up by one pixel and drops those that pass the top. Lines() holds the newest
 * line first, so the expected positions read from the bottom upwards. Some tests run the timer
 * through the clock, others call Tick directly to count pixels.
 */
#include "tavrin/FloatNoticeWnd.h"

#include <gtest/gtest.h>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

// A 300 × 200 notice window at (0, 100): new lines start at y = 285.
class FloatNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetClock();
        XDesktop::SetGame(&desktop);
        notice = new FloatNoticeWnd;
        notice->Create(&helper, &desktop, &res, kFloatNoticeId);
    }
    // The desktop is a member of the fixture, so the static pointer to it must not outlive the
    // test.
    void TearDown() override { XDesktop::SetGame(nullptr); }
    std::vector<int> Ys() const {
        std::vector<int> ys;
        for (const NoticeLine& l : notice->Lines()) ys.push_back(l.y);
        return ys;
    }
    XDesktop desktop{1024, 768};
    CPlexarHelper helper;
    ResNode res{XWindowKind::MainWnd, {0, 100, 300, 300}};
    FloatNoticeWnd* notice = nullptr;  // owned by the desktop
};

TEST_F(FloatNoticeTest, TimerStartsAt180AndRunsAt100FromTheFirstNotice) {
    // Creating the window already starts the timer, at the slower period.
    EXPECT_EQ(desktop.TimeAxis().Period(0, notice), 180u);
    notice->AddLine("a");
    EXPECT_EQ(desktop.TimeAxis().Count(), 1u);  // the same timer, re-armed
    EXPECT_EQ(desktop.TimeAxis().Period(0, notice), 100u);
    ASSERT_EQ(Ys(), (std::vector<int>{285}));
    plat::AdvanceClock(100);
    desktop.TimeAxis().Update();
    EXPECT_EQ(Ys(), (std::vector<int>{284}));
}

TEST_F(FloatNoticeTest, SecondNoticePushesTheFirstUp) {
    notice->AddLine("one");
    notice->AddLine("two");
    // The first moved to 15 px above the new line's place, then both ticked once.
    EXPECT_EQ(Ys(), (std::vector<int>{285, 269}));
    // The older line went from 285 to 270, 15 above the new one, and then to 269 with the tick.
    EXPECT_EQ(notice->Lines().front().text, "two");
}

TEST_F(FloatNoticeTest, LongNoticesSplitWithinTheWidthAndKeepCharactersWhole) {
    // 300 px: the first piece holds up to 288 px, later ones up to 275 px.
    std::string text(100, 'x');
    notice->AddLine(text);
    std::vector<std::string> pieces;
    // The first piece is added first and so lies at the back; walking backwards gives reading
    // order.
    for (auto it = notice->Lines().rbegin(); it != notice->Lines().rend(); ++it) {
        pieces.push_back(it->text);
    }
    ASSERT_EQ(pieces.size(), 3u);
    // At 6 px a character, 288 px hold 48 and 275 px hold 45, which leaves 7 of the 100.
    EXPECT_EQ(pieces[0].size(), 48u);
    EXPECT_EQ(pieces[1].size(), 45u);
    EXPECT_EQ(pieces[2].size(), 7u);

    std::string wide;
    for (int i = 0; i < 30; ++i) wide += G(u8"字");
    // The leading "a" shifts the two-byte characters to odd offsets, so a cut after 48 bytes would
    // fall inside one.
    notice->AddLine("a" + wide);
    for (const NoticeLine& l : notice->Lines()) {
        // Steps over one or two bytes at a time. A line that ends in half a character makes the
        // last step overshoot, and i then differs from the size.
        std::size_t i = 0;
        while (i < l.text.size()) i += static_cast<unsigned char>(l.text[i]) > 0x80 ? 2 : 1;
        EXPECT_EQ(i, l.text.size()) << "split inside a double-byte character";
    }
}

TEST_F(FloatNoticeTest, LinesFadeAsTheyRiseAndVanishAtTheTop) {
    notice->AddLine("x");
    for (int i = 0; i < 65; ++i) notice->Tick();
    EXPECT_EQ(notice->Lines().front().y, 220);  // 65 px above its start at 285
    EXPECT_EQ(notice->Lines().front().color, WPixel(255, 255, 100));
    notice->Tick();
    // The fade starts with the 66th pixel and takes red and green down together, while blue stays
    // at 100.
    EXPECT_EQ(notice->Lines().front().color, WPixel(223, 223, 100));
    for (int i = 0; i < 64; ++i) notice->Tick();
    EXPECT_EQ(notice->Lines().front().color, WPixel(100, 100, 100));
    // 65 + 1 + 64 + 55 is 185 ticks, and 285 − 185 is 100, the window's top, where the line still
    // exists.
    for (int i = 0; i < 55; ++i) notice->Tick();
    ASSERT_EQ(Ys(), (std::vector<int>{100}));  // at the window's top
    notice->Tick();
    EXPECT_TRUE(notice->Lines().empty());
    // Ticks keep coming after the last line has gone, so they must cope with an empty list.
    for (int i = 0; i < 200; ++i) notice->Tick();
    EXPECT_TRUE(notice->Lines().empty());
}

TEST_F(FloatNoticeTest, ClicksGoThroughAndLinesAreDrawnInTheirColour) {
    EXPECT_EQ(notice->OnMouseDown(1, 0, {10, 290}), kMousePassThrough);
    EXPECT_EQ(notice->OnMouseUp(1, 0, {10, 290}), kMousePassThrough);
    EXPECT_TRUE(notice->IsTransparent());
    notice->AddLine("hi");
    XCanvas canvas;
    notice->OnPaint(canvas);
    ASSERT_EQ(canvas.Ops().size(), 1u);
    EXPECT_EQ(canvas.Ops()[0].text, "hi");
    EXPECT_EQ(canvas.Ops()[0].x, 10);
    EXPECT_EQ(canvas.Ops()[0].y, 285);
    // The line's box spans the window's full width and is 15 px high; only the text is indented.
    EXPECT_EQ(canvas.Ops()[0].rect, (XRect{0, 285, 300, 300}));
}

TEST_F(FloatNoticeTest, DestroyedWindowLeavesTheTimeAxis) {
    notice->DestroyWindow();
    EXPECT_EQ(desktop.TimeAxis().Count(), 0u);
    plat::AdvanceClock(1000);
    // A timer left behind would call into the destroyed window here, so getting through this
    // update is part of the test.
    desktop.TimeAxis().Update();
}

TEST_F(FloatNoticeTest, APushMovesOnlyTheLinesTooCloseAboveIt) {
    notice->AddLine("a");
    for (int i = 0; i < 40; ++i) notice->Tick();  // a at 245: far enough up
    notice->AddLine("b");                         // no push: a ticks to 244
    notice->AddLine("c");                         // b goes up 15, a stays
    // a has ticked along with both later notices, from 245 to 243, while b went from 285 to 270
    // and then 269.
    EXPECT_EQ(Ys(), (std::vector<int>{285, 269, 243}));
}

}  // namespace
