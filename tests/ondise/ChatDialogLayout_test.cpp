// The chat window's set-up and the geometry of its controls and panes.
#include <gtest/gtest.h>

#include "ChatDialogLayoutFixture.h"
#include "ondise/ChatDialog.h"

using namespace ondise_test;

namespace {

// Drives the chat window through a range of client sizes and compares the rectangles of its
// controls, panes and popups with numbers worked out from width and height. A test usually calls
// Resize, then LayoutPanes where the pane state was changed directly, and reads the result back in
// client coordinates. The argument of LayoutPanes picks the tab: 0 is the main view, 1 the private
// one. Split screen, pane height and room mode are state of the dialog, so a test sets them before
// it lays out. The remaining tests read the skinning done at set-up and the blocks a pane's link
// sends.
class ChatLayout : public ChatFrameFixture {};

// The order is the order on screen: the button at index i starts at x 155 + 28 * i and is 24 wide.
// The gift and wink buttons are left out because they stay hidden at all the tested widths.
constexpr UINT kToolRow[] = {IDC_BTN_EMOTION, IDC_BTN_FLOWER, IDC_BTN_FONT,     IDC_BTN_VIEWMENU,
                             IDC_BTN_PHOTO,   IDC_BTN_RECORD, IDC_BTN_AUTOREPLY};

}  // namespace

TEST_F(ChatLayout, ToolRowHidesWhatPassesTheRightEdgeAndShowsItAgainWhenWider) {
    // A button stays while its right edge, 179 + 28 * i, is at most width - 10. The sixth button
    // ends at 319, so it shows at 329 and goes at 328; at 300 the fifth ends at 291, past 290,
    // which leaves four. The closing 560 repeats an earlier width to prove that hidden buttons
    // come back.
    const struct {
        int width;
        std::size_t shown;  // leading tool buttons that stay visible
    } cases[] = {{300, 4}, {560, 7}, {319 + 10, 6}, {318 + 10, 5}, {200, 1}, {560, 7}};
    const int height = 420;
    for (const auto& c : cases) {
        Resize(c.width, height);
        for (std::size_t i = 0; i < std::size(kToolRow); ++i) {
            const CRect rc = ChildRect(kToolRow[i]);
            // Hidden buttons are moved too, so the rectangle is checked for the whole row and not
            // just for the visible part.
            EXPECT_EQ(rc, CRect(155 + 28 * static_cast<int>(i), height - 110,
                                179 + 28 * static_cast<int>(i), height - 86))
                << kToolRow[i];
            EXPECT_EQ(Visible(Item(kToolRow[i])), i < c.shown) << c.width << " " << kToolRow[i];
        }
        EXPECT_FALSE(Visible(Item(IDC_BTN_GIFT)));
        EXPECT_FALSE(Visible(Item(IDC_BTN_WINK)));
    }
    // The window still has the last case's size here. With height 420 the check box spans y 314 to
    // 333 and the combo 311 to 333, so both end on the same line.
    EXPECT_EQ(ChildRect(IDC_CHECK_WHISPER), CRect(10, height - 106, 67, height - 87));
    EXPECT_EQ(ChildRect(IDC_TARGET_COMBO), CRect(71, height - 109, 151, height - 87));
}

TEST_F(ChatLayout, InputSendButtonAndTabStripFollowTheSize) {
    // The second size is odd in both directions, so an offset that was halved or rounded would
    // show. At 421 by 333 the input is (3, 248, 358, 308) and the tab strip starts at y 308,
    // directly below it.
    for (auto [w, h] : {std::pair{560, 420}, std::pair{421, 333}}) {
        Resize(w, h);
        EXPECT_EQ(ChildRect(IDC_INPUT_EDIT), CRect(3, h - 85, w - 63, h - 25));
        EXPECT_EQ(ChildRect(IDC_BTN_SEND), CRect(w - 57, h - 75, w - 7, h - 35));
        EXPECT_EQ(ChildRect(IDC_TAB_STRIP), CRect(0, h - 25, w - 6, h - 1));
    }
}

// The wanted lower height is first raised to 60. If the area is above 210, it is then cut so that
// 150 remain for the upper pane: 300 - 150 gives 150, and 211 - 150 gives 61. At 210 or less that
// cut is not made, so 200 stays 200 even when nothing is left above.
TEST_F(ChatLayout, LowerPaneHeightIsClampedAndNoPaneGetsANegativeHeight) {
    const struct {
        int clientHeight;  // pane area B - top = clientHeight - 111
        int lower;
        int expected;
    } cases[] = {
        {420, 40, 60},    // below the minimum
        {411, 200, 150},  // area 300: the upper pane keeps 150
        {311, 200, 200},  // area 200: not large, the height stays
        {321, 200, 200},  // area 210 is not large either
        {322, 200, 61},   // area 211: the upper pane keeps 150
        {420, 150, 150},
    };
    for (const auto& c : cases) {
        // The height is set anew for each case because the getter returns the clamped value after
        // layout, not the one asked for.
        Dialog().SetLowerPaneHeight(c.lower);
        Resize(560, c.clientHeight);
        Dialog().LayoutPanes(0);
        const int b = c.clientHeight - 111;
        EXPECT_EQ(Dialog().LowerPaneHeight(), c.expected) << c.clientHeight << "/" << c.lower;
        EXPECT_EQ(PrivateRect(), CRect(3, b - c.expected, 557, b));
        EXPECT_TRUE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
        const CRect pub = PublicRect();
        EXPECT_EQ(pub.top, 3);
        // The 5 is the 3 px top margin plus the 2 px splitter, so the public pane ends where the
        // splitter begins. With an area of 200 and a lower pane of 200 the difference is -5, which
        // must become 0.
        EXPECT_EQ(pub.Height(), std::max(0, b - c.expected - 5));
        EXPECT_GE(pub.Height(), 0);
        EXPECT_EQ(ChildRect(Dialog().Splitter().GetSafeHwnd()),
                  CRect(2, b - c.expected - 2, 557, b - c.expected));
        EXPECT_TRUE(Visible(Dialog().Splitter().GetSafeHwnd()));
        EXPECT_EQ(Dialog().Splitter().RangeMin(), 60);
        // The drag range leaves 60 at both ends, for example 60 to 249 at client height 420. It is
        // wider than the layout's own limit of 150 for the upper pane.
        EXPECT_EQ(Dialog().Splitter().RangeMax(), b - 60);
    }
}

TEST_F(ChatLayout, SplitScreenOffLeavesOnlyThePublicPaneToThreePixelsFromTheRight) {
    Resize(560, 420);
    Dialog().SetSplitScreen(false);
    // The panes are laid out again after the switch and before the geometry is read; the same is
    // done when the split is turned back on.
    Dialog().LayoutPanes(0);
    EXPECT_EQ(PublicRect(), CRect(3, 3, 557, 305));
    EXPECT_TRUE(Visible(Dialog().PublicPane().GetSafeHwnd()));
    EXPECT_FALSE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
    EXPECT_FALSE(Visible(Dialog().Splitter().GetSafeHwnd()));
    Dialog().SetSplitScreen(true);
    Dialog().LayoutPanes(0);
    EXPECT_EQ(PublicRect().right, 557);
    EXPECT_TRUE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
}

TEST_F(ChatLayout, PrivateTabHidesThePrivatePaneAndLocksTheCombo) {
    Resize(560, 420);
    Dialog().LayoutPanes(0);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_TARGET_COMBO)));
    // An empty combo reports CB_ERR as well, so an entry is added and selected first. Only then
    // does CB_ERR after the layout show that the selection was cleared.
    Dialog().TargetCombo().AddString(u"大家");
    Dialog().TargetCombo().SetCurSel(0);
    Dialog().LayoutPanes(1);
    EXPECT_FALSE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), CB_ERR);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_TARGET_COMBO)));
}

TEST_F(ChatLayout, ContestRoomsStartThePublicPaneBelowTheContestTabs) {
    Resize(560, 420);
    // No LayoutPanes call follows: the mode command alone has to move the pane from top 3 to 24,
    // the lower edge of the contest tabs. Mode 4 is used here, while the fixture's default is 2.
    MakeContestRoom(4);
    EXPECT_TRUE(Dialog().IsRaceRoom());
    EXPECT_EQ(PublicRect().top, 24);
    // The public pane gives 2 px of its width to the contest tab strip's frame.
    EXPECT_EQ(PublicRect().right, 555);
    EXPECT_EQ(ChildRect(IDC_RACE_TABS), CRect(0, 0, 556, 24));
    EXPECT_TRUE(Visible(Item(IDC_RACE_TABS)));
    EXPECT_EQ(Dialog().RaceTabs().Incise(), 7);
    EXPECT_FALSE(Dialog().RaceTabs().HasItemButtons());
    // The optional image is asserted before it is dereferenced in the next check.
    ASSERT_TRUE(Dialog().RaceTabs().SelectedImage().has_value());
    EXPECT_TRUE(Dialog().RaceTabs().SelectedImage()->Path().ends_with(u"\\skin\\RaceRoom_Sel.png"));
    // The second contest tab gives the place to the contest window.
    Dialog().RaceTabs().InsertItem(0, {u"聊天", 0});
    Dialog().RaceTabs().InsertItem(1, {u"比赛", 0});
    // Both tabs must exist before index 1 can be selected. The pane is then hidden although
    // LayoutPanes gets 0, so the contest selection counts in addition to the main tab.
    Dialog().RaceTabs().SetCurSel(1);
    Dialog().LayoutPanes(0);
    EXPECT_FALSE(Visible(Dialog().PublicPane().GetSafeHwnd()));
}

TEST_F(ChatLayout, NoContestTabsOutsideContestRooms) {
    Resize(600, 440);
    EXPECT_FALSE(Dialog().IsRaceRoom());
    EXPECT_FALSE(Visible(Item(IDC_RACE_TABS)));
    EXPECT_EQ(PublicRect().top, 3);
}

TEST_F(ChatLayout, PopupSitsAboveItsButtonAndInsideTheScreen) {
    // The expected rectangles depend on this width of 800. The window sits at y 0, so the button's
    // client top of 310 is also its screen top, and a popup 100 high starts at 210.
    plat::SetScreenSize(800, 600);
    // With the window at x 700 the button spans 855 to 879, itself off the screen, so the popup
    // ends at 800 rather than 879. With x 100 and width 900 it ends at the button's right edge,
    // 279, and its left edge of -621 becomes 0, which narrows it.
    const struct {
        int windowX;
        int popupWidth;
        CRect expected;
    } cases[] = {
        // Left-aligned with the emotion button (client x 155, top 310).
        {10, 200, CRect(165, 210, 365, 310)},
        // Ending exactly on the screen's right edge still fits.
        {445, 200, CRect(600, 210, 800, 310)},
        // Past the screen's right edge: right-aligned with the button instead.
        {700, 200, CRect(600, 210, 800, 310)},
        // Wider than the screen allows: the left edge stops at 0.
        {100, 900, CRect(0, 210, 279, 310)},
    };
    for (const auto& c : cases) {
        Resize(560, 420, c.windowX, 0);
        CRect popup(0, 0, c.popupWidth, 100);
        Dialog().AdjustPopupRect(Dialog().Button(IDC_BTN_EMOTION), popup);
        EXPECT_EQ(popup, c.expected) << c.windowX << "/" << c.popupWidth;
    }
}

TEST_F(ChatLayout, SetUpSkinsTheControlsAndLimitsTheInput) {
    CChatDialog& dlg = Dialog();
    EXPECT_EQ(dlg.InputBox().GetLimitText(), 70);
    EXPECT_TRUE(dlg.InputBox().m_bKeepPastedText);
    EXPECT_TRUE(dlg.InputBox().IsInitialised());
    EXPECT_GE(dlg.InputBox().FrameRequests(), 1);
    CHARFORMAT2W cf;
    dlg.InputBox().GetDefaultCharFormat(cf);
    // The height is in twips, twenty to a point, so 220 means 11 points.
    EXPECT_EQ(cf.yHeight, 220);
    EXPECT_EQ(std::u16string(cf.szFaceName), u"宋体");
    EXPECT_EQ(cf.dwEffects, 0u);
    EXPECT_TRUE(dlg.InputBox().DefImage().ends_with(u"\\skin\\DefaultEmotion.GIF"));

    // A COLORREF holds blue in its high byte: 0xFFD69E is red 9E, green D6, blue FF. The send
    // button alone has the pane colour behind it and an empty tip.
    const struct {
        UINT id;
        const char16_t* tip;
        COLORREF back;
        const char16_t* image;
    } buttons[] = {
        {IDC_BTN_SEND, u"", 0xFFFBF4, u"btn_send.png"},
        {IDC_BTN_EMOTION, u"表情", 0xFFD69E, u"btn_emotion.png"},
        {IDC_BTN_GIFT, u"送礼", 0xFFD69E, u"btn_gift.png"},
        {IDC_BTN_WINK, u"动漫传情", 0xFFD69E, u"btn_love.png"},
        {IDC_BTN_FONT, u"字体", 0xFFD69E, u"font.png"},
        {IDC_BTN_WHISPER, u"悄悄话", 0xFFD69E, u"prichat.png"},
        {IDC_BTN_VIEWMENU, u"屏控", 0xFFD69E, u"btn_consrc.png"},
        {IDC_BTN_PHOTO, u"相册", 0xFFD69E, u"btn_photo.png"},
        {IDC_BTN_RECORD, u"录制文本", 0xFFD69E, u"btn_savetxt.png"},
        {IDC_BTN_AUTOREPLY, u"自动回复", 0xFFD69E, u"btn_AutoChat.png"},
        {IDC_BTN_FLOWER, u"献花", 0xFFD69E, u"flower.png"},
    };
    for (const auto& b : buttons) {
        CKqButton* button = dlg.Button(b.id);
        // The lookup result is dereferenced below, so a missing button ends the test here.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ToolTip(), b.tip) << b.id;
        EXPECT_EQ(button->BackColor(), b.back) << b.id;
        ASSERT_TRUE(button->Image().has_value()) << b.id;
        EXPECT_TRUE(button->Image()->Path().ends_with(std::u16string(u"\\skin\\") + b.image));
    }
    // The whisper button starts pressed although it is hidden, so its state cannot be seen on
    // screen.
    EXPECT_TRUE(dlg.Button(IDC_BTN_WHISPER)->IsDown());
    EXPECT_FALSE(dlg.Button(IDC_BTN_RECORD)->IsDown());
    EXPECT_FALSE(Visible(Item(IDC_BTN_WHISPER)));
    EXPECT_FALSE(Visible(Item(IDC_BTN_UNUSED)));
    EXPECT_EQ(dlg.WhisperCheck().m_crBackColor, 0xFFD69Eu);
    EXPECT_EQ(dlg.Splitter().m_crLineColor, 0xEAA95Cu);
    EXPECT_EQ(dlg.Splitter().Style(), 2);
    EXPECT_EQ(dlg.TargetCombo().GetDroppedWidth(), 135);
    EXPECT_EQ(dlg.TabStrip().BkColor(), 0xFFEBC8u);
    EXPECT_TRUE(dlg.TabStrip().IsDBClickClosed());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Visible(dlg.LinkLabel(i).GetSafeHwnd()));
        EXPECT_TRUE(dlg.LinkLabel(i).IsEndEllipsis());
    }
    EXPECT_TRUE(dlg.IsAutoScroll());
    EXPECT_TRUE(dlg.IsSplitScreen());
}

TEST_F(ChatLayout, PanesHandTheirLinkBlocksToTheWindow) {
    EXPECT_TRUE(Dialog().PublicPane().OnLinkCommand(u"qzid:20002"));
    // The click report, the opened user (1519) and the click (1521, as 3502)
    // reach the host through the window's command handler.
    std::vector<WORD> ids;
    for (const auto& block : Sent()) ids.push_back(block.wMsgID);
    // Comparing the whole vector fixes the order as well as the number of blocks: one link click
    // gives exactly these three.
    EXPECT_EQ(ids, (std::vector<WORD>{MSG_CLICK_REPORT, MSG_1519, MSG_USER_CLICK}));
    EXPECT_EQ(Dialog().GetSelfID(), kOwnId);
    EXPECT_EQ(Dialog().GetSelfNickName(), u"主播小美");
}

TEST_F(ChatLayout, FontBarSitsAboveTheToolRowOnTheScreen) {
    CWnd& bar = Dialog().FontBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr) << "made at set-up";
    // The width is read before the move because only the position depends on the window; the bar
    // has to keep it.
    const int width = ScreenRect(bar).Width();
    Resize(500, 400, 100, 50);
    // For a window at (100, 50) sized 500 by 400 the bar spans y 308 to 338. The tool row begins
    // at 50 + 400 - 110 = 340, leaving a gap of 2 px.
    EXPECT_EQ(ScreenRect(bar), CRect(105, 50 + 400 - 142, 105 + width, 50 + 400 - 112));
}
