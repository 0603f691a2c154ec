/*
 * Tests a bar whose announcements run from right to left beside a button that hides them.
 * AddAnnouncement appends an item or, with -1 passes, withdraws the one with that id; a link at
 * the end of the text becomes the item's address. A timer moves the strip by one pixel every 50
 * ms, and the same tick notices that the pointer has left the bar. Pointing at an item pauses the
 * strip, and pressing it marks it visited and opens its address if that is a well-formed web
 * address. The launcher only records, so no browser starts.
 */
#include "tavrin/NoticeBarWnd.h"

#include <gtest/gtest.h>

#include "hosts/tavrin/game/ResPackage.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Shell.h"

namespace {

class NoticeBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetClock();
        // The launcher is a member of the fixture, so TearDown has to take it out again before the
        // member is gone.
        plat::SetLauncher(&launcher);
        ResNode* res = package.AddWindow(212, XWindowKind::MainWnd, {0, 0, 400, 20});
        // The running line takes the first 380 px and the button the last 20, which is why items
        // enter at offset 380.
        res->AddChild(XWindowKind::Control, {0, 0, 380, 20});
        res->AddChild(XWindowKind::Button, {380, 0, 400, 20});
        bar = new NoticeBarWnd;
        bar->Create(&helper, &desktop, package.GetObject(212), 212);
    }
    void TearDown() override { plat::SetLauncher(nullptr); }
    void Add(int passes, int id, const std::string& text) {
        bar->AddAnnouncement(AnnounceRecord{passes, 0xFFE0, static_cast<std::uint32_t>(id), text});
    }
    void Step(int steps) {
        // The clock moves one period at a time with an update after each, so a step is exactly one
        // tick, and one pixel while the line runs.
        for (int i = 0; i < steps; ++i) {
            plat::AdvanceClock(50);
            desktop.TimeAxis().Update();
        }
    }
    MarqueeCtrl& Line() { return *bar->Marquee(); }
    plat::RecordingLauncher launcher;
    ResPackage package;
    CPlexarHelper helper;
    XDesktop desktop{1024, 768};
    NoticeBarWnd* bar = nullptr;  // the desktop's
};

TEST_F(NoticeBarTest, LinksAreTakenOnlyAtTheEndAndNotAtTheStart) {
    struct Case {
        // A link needs text before it, an address inside it and nothing after it. Otherwise the
        // text is shown unchanged, tags included, and the item has no address.
        std::string text, shown, url;
    } cases[] = {
        {"hello<link>www</link>", "hello", "www"},
        {"<link>www</link>", "<link>www</link>", ""},
        {"a<link>www</link>!", "a<link>www</link>!", ""},
        {"a<link></link>", "a<link></link>", ""},
    };
    int id = 1;
    for (const Case& c : cases) {
        Add(3, id, c.text);
        const MarqueeItem& item = Line().Items().back();
        EXPECT_EQ(item.Text(), c.shown) << c.text;
        EXPECT_EQ(item.Url(), c.url) << c.text;
        // The width counts the shown text alone, at 6 px a character: "hello" gives 30.
        EXPECT_EQ(item.Width(), static_cast<int>(c.shown.size()) * 6) << c.text;
        ++id;
    }
    Add(-1, 99, "");  // an unknown id changes nothing
    EXPECT_EQ(Line().Items().size(), 4u);
    Add(-1, 2, "");
    EXPECT_EQ(Line().Items().size(), 3u);
}

TEST_F(NoticeBarTest, OnlyWebAddressesOpen) {
    Add(3, 1, "a<link>www</link>");
    Add(3, 2, "b<link>HTTPS://example.org/x</link>");
    Add(3, 3, "c<link>file:///etc/passwd</link>");
    ASSERT_EQ(Line().Items().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        XRect r = Line().GetWindowRect();
        // Each item is one character of 6 px followed by a 20 px gap, so the presses land at 3, 29
        // and 55 px into the strip.
        int x = r.left + Line().Offset() + i * (6 + 20) + 3;
        Line().OnMouseDown(1, 0, {x, r.top + 5});
        // A pressed item counts as visited whether or not its address may be opened.
        EXPECT_EQ(Line().Items()[static_cast<std::size_t>(i)].State(), 2) << i;
    }
    ASSERT_EQ(launcher.records.size(), 1u);
    // The scheme is compared without regard to case, but the address is passed on as it was
    // written.
    EXPECT_EQ(launcher.records[0].target, u"HTTPS://example.org/x");
}

TEST_F(NoticeBarTest, OnlyWellFormedWebAddressesWithAHostOpen) {
    // Beyond the scheme, an address needs a host, digits after a port's colon, and no user name,
    // space, quote or control character.
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.org", true},
        {"https://a-b.example.org:8080/p?q=1#f", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https:/example.org", false},
        {"http://:80/x", false},
        {"http://example.org:/x", false},
        {"http://user@example.org/", false},
        {"http://exa mple.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\"onload", false},
        {"http://example.org/'x", false},
        {"http://example.org/\x01", false},
        {"http://example.org/\x7f", false},
        {"javascript://example.org", false},
    };
    for (const auto& c : cases) {
        launcher.records.clear();
        MarqueeItem item;
        item.SetUrl(c.url);
        item.Open();
        EXPECT_EQ(launcher.records.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(NoticeBarTest, EveryAnnouncementSharesOneFont) {
    for (int id = 1; id <= 3; ++id) Add(3, id, "x");
    ASSERT_EQ(Line().Items().size(), 3u);
    ASSERT_NE(Line().Items()[0].Font(), nullptr);
    // The fonts are compared by pointer: a new announcement must reuse the font instead of
    // creating another.
    EXPECT_EQ(Line().Items()[1].Font(), Line().Items()[0].Font());
    EXPECT_EQ(Line().Items()[2].Font(), Line().Items()[0].Font());
}

TEST_F(NoticeBarTest, TheHoverFollowsItsItemWhenAnotherGoesAndLeavesWithIt) {
    Add(5, 1, "abc");  // 18 px, then a 20 px gap
    Add(5, 2, "def");
    XRect r = Line().GetWindowRect();
    // The first item and its gap take 18 + 20 = 38 px, so 5 px further lies inside the second.
    desktop.MouseMove({r.left + 38 + 5, r.top + 5});
    ASSERT_EQ(Line().Items().size(), 2u);
    ASSERT_EQ(Line().Items()[1].State(), 1);
    // Withdrawing the first moves the hovered item from index 1 to index 0. A hover kept by the
    // old index would point past the end and leave the item lit.
    Add(-1, 1, "");  // the item before the hovered one is withdrawn
    ASSERT_EQ(Line().Items().size(), 1u);
    desktop.MouseMove({600, 600});
    Step(1);
    EXPECT_EQ(Line().Items()[0].State(), 0) << "the hovered item left the pointer";

    Add(5, 3, "ghi");
    desktop.MouseMove({r.left + 5, r.top + 5});
    ASSERT_EQ(desktop.GetCursorKind(), kCursorHand);
    Add(-1, 2, "");  // the hovered item itself goes
    // The cursor goes back at once, with no step in between, since there is no item left that
    // could report the pointer leaving.
    EXPECT_EQ(desktop.GetCursorKind(), kCursorArrow);
}

TEST_F(NoticeBarTest, ItemsRunTheirPassesThenDrop) {
    Add(2, 1, "abc");  // 18 px + 20 px gap
    // After 38 steps the strip of 18 + 20 px lies just outside; it is the next step that brings it
    // round.
    Step(38);
    EXPECT_EQ(Line().Offset(), -38);
    Step(1);  // the strip has left: it enters from the right, first pass counted
    EXPECT_EQ(Line().Offset(), 380);
    EXPECT_EQ(Line().Items().size(), 1u);
    // 380 steps bring it back to offset 0, 38 more take it out, and the last one counts the second
    // pass, after which the item has none left.
    Step(380 + 38 + 1);
    EXPECT_TRUE(Line().Items().empty());
}

TEST_F(NoticeBarTest, PointingPausesUntilThePointerLeavesTheBar) {
    Add(5, 1, "abcdef");
    ASSERT_EQ(Line().Items().size(), 1u);
    XRect r = Line().GetWindowRect();
    desktop.MouseMove({r.left + 10, r.top + 5});
    EXPECT_TRUE(Line().IsPaused());
    EXPECT_EQ(Line().Items()[0].State(), 1);
    EXPECT_EQ(desktop.GetCursorKind(), kCursorHand);
    Step(5);
    EXPECT_EQ(Line().Offset(), 0);
    desktop.MouseMove({600, 600});  // off the bar
    // This tick finds the pointer gone and ends the pause without moving the strip; the offset
    // changes with the next one.
    Step(1);
    EXPECT_FALSE(Line().IsPaused());
    EXPECT_EQ(desktop.GetCursorKind(), kCursorArrow);
    EXPECT_EQ(Line().Items()[0].State(), 0);
    Step(1);
    EXPECT_EQ(Line().Offset(), -1);
    // Onto the bar's button, off the line: the line runs on under a plain cursor.
    desktop.MouseMove({r.left + 10, r.top + 5});
    ASSERT_EQ(desktop.GetCursorKind(), kCursorHand);
    XRect b = bar->ToggleButton()->GetWindowRect();
    // Here the bar itself sees the pointer over its button, so the line resumes at once and needs
    // no tick.
    bar->OnMouseMove(0, {b.left + 5, b.top + 5});
    EXPECT_FALSE(Line().IsPaused());
    EXPECT_EQ(desktop.GetCursorKind(), kCursorArrow);
}

TEST_F(NoticeBarTest, DrawingClipsItemsToTheLine) {
    Add(5, 1, "abcdef");  // 36 px
    Add(5, 2, "xyz");
    Step(10);
    XCanvas canvas;
    Line().OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    EXPECT_EQ(canvas.Ops()[0].x, -10);
    // The text keeps its true position left of the line while the clip starts at the line's edge,
    // which cuts off the first 10 px.
    EXPECT_EQ(canvas.Ops()[0].rect.left, 0);
    EXPECT_EQ(canvas.Ops()[0].rect.right, 36);
    // The second item starts after the first and the gap: −10 + 36 + 20.
    EXPECT_EQ(canvas.Ops()[1].x, 46);
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(static_cast<std::uint16_t>(0xFFE0)));
}

TEST_F(NoticeBarTest, TheButtonHidesAndShowsTheLine) {
    bar->ToggleButton()->Click();
    EXPECT_FALSE(Line().IsVisible());
    // The button's alpha shows the state: 200 while the line is hidden, 100 while it is shown.
    EXPECT_EQ(bar->ToggleButton()->GetAlpha(), 200);
    bar->ToggleButton()->Click();
    EXPECT_TRUE(Line().IsVisible());
    EXPECT_EQ(bar->ToggleButton()->GetAlpha(), 100);
}

TEST_F(NoticeBarTest, ItemsAreDrawnInTheColourOfTheirState) {
    Add(5, 1, "abc");  // 18 px, then a 20 px gap
    Add(5, 2, "def");
    XRect r = Line().GetWindowRect();
    desktop.MouseMove({r.left + 5, r.top + 5});  // over the first
    // The press goes directly to the line without moving the pointer, so the first item stays
    // hovered while the second becomes visited.
    Line().OnMouseDown(1, 0, {r.left + 38 + 5, r.top + 5});  // the second is visited
    XCanvas canvas;
    Line().OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(255, 128, 128));
    EXPECT_EQ(canvas.Ops()[1].color, WPixel(128, 128, 255));
    desktop.MouseMove({600, 600});
    Step(1);
    canvas.Clear();
    Line().OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    // Once the pointer has left, the first item returns to the colour of its own announcement.
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(static_cast<std::uint16_t>(0xFFE0)));
    EXPECT_EQ(canvas.Ops()[1].color, WPixel(128, 128, 255)) << "a visited item stays so";
}

TEST_F(NoticeBarTest, APressOnTheButtonGoesToTheButton) {
    XRect b = bar->ToggleButton()->GetWindowRect();
    XPoint pt{b.left + 5, b.top + 5};
    // The bar gets the press and passes it to the button, which captures the mouse. The release
    // then completes a click, and that hides the line.
    bar->OnMouseDown(1, 0, pt);
    EXPECT_EQ(desktop.GetCaptureWindow(), bar->ToggleButton());
    bar->ToggleButton()->OnMouseUp(1, 0, pt);
    EXPECT_FALSE(Line().IsVisible());
}

}  // namespace
