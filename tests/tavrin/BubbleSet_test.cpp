/*
 * Runs BubbleSet against an 800 by 600 XDesktop and a clock that moves only when a test moves it.
 * The fixture installs its desktop as the global game before each test and withdraws it
 * afterwards. Say adds a bubble, puts one text item in it and only then positions it, so placement
 * sees the finished content. The tests check lifetime, anchor, drawing and timer removal, and each
 * gives up its heap-allocated set through ReleaseSet.
 */
#include "tavrin/BubbleSet.h"

#include <gtest/gtest.h>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

class BubbleSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetClock();
        XDesktop::SetGame(&desktop);
    }
    void TearDown() override { XDesktop::SetGame(nullptr); }
    // The clock moves first so that Update sees the new time. The step arrives as one jump, which
    // lets 14999 and then 1 probe both sides of a limit.
    void Advance(std::uint32_t ms) {
        plat::AdvanceClock(ms);
        desktop.TimeAxis().Update();
    }
    static void Say(BubbleSet* set, const std::string& text) {
        set->AddBubble();
        auto* item = new XItemText;
        item->SetText(text);
        set->GetNewest()->AddItem(item, 1, 0, 2);
        set->PositionNewest();
    }
    XDesktop desktop{800, 600};
};

TEST_F(BubbleSetTest, ABubbleLastsFifteenSecondsFromItsOwnLine) {
    auto* set = new BubbleSet;
    Say(set, "first");
    Advance(5000);
    Say(set, "second");  // the first goes at once
    EXPECT_EQ(set->GetNewest()->GetLineText(0), "second");
    EXPECT_EQ(desktop.TimeAxis().Count(), 1u);
    // The second line was said at 5000 ms, so this reaches 19999, one short of 20000. The first
    // line's own end at 15000 has passed without taking the second bubble away.
    Advance(14999);
    EXPECT_EQ(set->HasBubbles(), 1);
    Advance(1);
    EXPECT_EQ(set->HasBubbles(), 0);
    EXPECT_EQ(desktop.TimeAxis().Count(), 0u);
    set->ReleaseSet();
}

TEST_F(BubbleSetTest, TheBubbleFollowsTheAnchor) {
    auto* set = new BubbleSet;
    XCanvas canvas;
    set->Draw(canvas, 200, 100, "me", nullptr, nullptr);  // nothing yet: no bubble
    EXPECT_TRUE(canvas.Ops().empty());
    Say(set, "hi");
    XRect before = set->GetNewest()->GetWindowRect();
    EXPECT_EQ(before.right - before.left, 100);
    EXPECT_EQ(before.bottom, 0);  // placed on the last anchor, (0, 0) at first
    set->Draw(canvas, 200, 100, "me", nullptr, nullptr);
    set->Draw(canvas, 210, 96, "me", nullptr, nullptr);
    XRect after = set->GetNewest()->GetWindowRect();
    // The rectangle was measured at anchor (0, 0), so the shift equals the latest anchor, not the
    // step (10, -4) between the two draws.
    EXPECT_EQ(after.left - before.left, 210);
    EXPECT_EQ(after.top - before.top, 96);
    set->ReleaseSet();
}

TEST_F(BubbleSetTest, DrawingShowsTheBoxAndTheNameStrip) {
    auto* set = new BubbleSet;
    Say(set, "hi");
    ITTFont* font = XFontCreate::CreateFontA("f", 12, 0, 0, 0, 0, 0x80);
    XCanvas canvas;
    WPixel green(0, 255, 0);
    set->Draw(canvas, 0, 0, "ann", &green, font);
    ASSERT_GE(canvas.Ops().size(), 4u);
    EXPECT_EQ(canvas.Ops().front().alpha, 80);  // the box background
    int boxHeight = set->GetNewest()->GetMaxHeight();
    ASSERT_GT(boxHeight, 0);
    // Counting from the end keeps this independent of how many operations the box itself takes.
    // The strip is 100 wide around anchor x 0 and 12 high, the font height, resting on the top
    // edge of the box.
    const XDrawOp& strip = canvas.Ops()[canvas.Ops().size() - 3];
    EXPECT_EQ(strip.kind, XDrawOp::Fill);
    EXPECT_EQ(strip.rect, (XRect{-50, -boxHeight - 12, 50, -boxHeight}));
    EXPECT_EQ(strip.alpha, 80);
    const XDrawOp& colon = canvas.Ops().back();
    EXPECT_EQ(colon.text, G(u8"："));
    EXPECT_EQ(colon.x, -50 + 18);  // after "ann", 3 × 6 px
    EXPECT_EQ(colon.color, green);
    set->ReleaseSet();
}

TEST_F(BubbleSetTest, ReleasingASetWithABubbleRemovesItsTimer) {
    auto* set = new BubbleSet;
    Say(set, "hi");
    EXPECT_EQ(desktop.TimeAxis().Count(), 1u);
    set->ReleaseSet();
    EXPECT_EQ(desktop.TimeAxis().Count(), 0u);
    Advance(20000);  // no timer reaches the deleted set
}

}  // namespace
