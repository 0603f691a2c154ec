// The older build's chat window shell: its skinned base, its layout of the
// controls and panes, its painting and its title bar's share of the
// pre-translated messages, with the show-room build's layout unchanged
// beside it.
#include <gtest/gtest.h>

#include "OndetteFixture.h"
#include "gdi/Gdi.h"
#include "hosts/ondise/controls/QZBaseDialog.h"
#include "ondette/ChatTitleDlg.h"
#include "ondette/RoomNotice.h"
#include "ondise/RaceRoom/race_room.h"
#include "tests/ondise/ChatDialogLayoutFixture.h"

using namespace ondette_test;

namespace {

// Skin 0 as this host configures it, unlike the library's default.
constexpr CQZBaseDialog::BorderColors kSkinBorders = {0x102030, 0x405060, 0x708090};

// Runs the frame fixture's window under the older build's profile. The profile member is
// constructed after the base class and before SetUp, so everything SetUp makes sees it. Tests size
// the window, call a layout or send a command, and then compare child rectangles in client
// coordinates or pixels of the painted surface.
class OndetteChatWindow : public ChatFrameFixture {
protected:
    void SetUp() override {
        // The colours go in before the base SetUp because the dialog takes its skin during set-up;
        // set afterwards, the dialog would not hold them when the first test compares them.
        CQZBaseDialog::SetSkinBorderColors(0, kSkinBorders);
        ChatFrameFixture::SetUp();
    }
    void TearDown() override {
        ChatFrameFixture::TearDown();
        // The skin table is static state shared by the whole test program, so it is put back once
        // the frame is torn down, or these colours would reach later tests.
        CQZBaseDialog::ResetSkins();
    }
    // The contest room with its window made and its two tabs, the given one current.
    HWND OpenContestWindow(int tab) {
        MakeContestRoom();
        // The level is written before the command is sent, since MSG_CONTEST_ROLE goes out here
        // without any payload that could carry it.
        User(kOwnId)->byLevel = 2;
        Command(MSG_CONTEST_ROLE);
        auto* room = dynamic_cast<CRaceRoom*>(Dialog().RaceRoom());
        // Null stands for a contest room or view that did not come up; the caller has to assert on
        // it before using the handle.
        if (!room || !room->GetView()) return nullptr;
        CFkTabCtrl& tabs = Dialog().RaceTabs();
        tabs.InsertItem(0, STRU_TAB_ITEM{u"公聊", 0});
        tabs.InsertItem(1, STRU_TAB_ITEM{u"赛事信息", 0});
        // The selection comes after both inserts, so that index 1 exists. The helper does no pane
        // layout itself; the caller runs LayoutPanes afterwards.
        tabs.SetCurSel(tab);
        return room->GetView()->GetSafeHwnd();
    }

    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
};

}  // namespace

TEST_F(OndetteChatWindow, WindowIsTheSkinnedBaseAndTakesSkinZeroAtSetUp) {
    EXPECT_EQ(Dialog().InitSkin(), 0);
    EXPECT_EQ(Dialog().GetBorderColors(), kSkinBorders);
    // From here to the end of the test the show-room profile is in force, so the second dialog is
    // both made and asked for its skin under it.
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    CChatDialog plain;
    EXPECT_NE(plain.InitSkin(), 0) << "the show-room window names no skin";
}

TEST_F(OndetteChatWindow, RoomEnteredPutsTheHallAndTheRoomIntoTheTitleBar) {
    // Both names are stored before the command, which carries no names and leaves the window to
    // read them from the room data.
    m_roomData.GetRoomInfo()->SetHallName(u"一号大厅");
    m_roomData.GetRoomInfo()->SetFunName(u"星光大厅");
    Command(MSG_ROOM_ENTERED);
    HWND bar = nullptr;
    // The title bar is recognised by its dialog template among the direct children, so the search
    // does not depend on where the layout has put it.
    for (HWND c = ::GetWindow(Dialog().GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (plat::DialogTemplateOf(c) == IDD_CHAT_TITLE) bar = c;
    ASSERT_NE(bar, nullptr);
    char16_t hall[16] = {};
    ::GetWindowTextW(::GetDlgItem(bar, IDC_TITLE_HALL), hall, 16);
    EXPECT_EQ(std::u16string(hall), u"一号大厅");
    // FromHandlePermanent gives only an object already attached to the handle, never a temporary
    // wrapper, so the cast tests the real class of the title bar.
    const auto* title = dynamic_cast<const CChatTitleDlg*>(CWnd::FromHandlePermanent(bar));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Title().Str(), u"星光大厅");
}

TEST_F(OndetteChatWindow, BottomControlsFollowTheOlderTable) {
    Resize(600, 500);
    // The tops and bottoms hang on the client height and the rest on fixed lefts or the width. At
    // 500 high the tool buttons start at 500 - 144 = 356 and the edit box at 500 - 116 = 384; at
    // 600 wide the send button ends at 600 - 5 = 595. The six 24 px tool buttons follow each other
    // every 30 px from x 159.
    const struct {
        UINT id;
        CRect rect;
    } places[] = {
        {IDC_BTN_WHISPER, CRect(10, 357, 67, 380)},
        {IDC_TARGET_COMBO, CRect(73, 359, 153, 377)},
        {IDC_BTN_EMOTION, CRect(159, 356, 183, 380)},
        {IDC_BTN_FONT, CRect(189, 356, 213, 380)},
        {IDC_BTN_VIEWMENU, CRect(219, 356, 243, 380)},
        {IDC_BTN_PHOTO, CRect(249, 356, 273, 380)},
        {IDC_BTN_RECORD, CRect(279, 356, 303, 380)},
        {IDC_BTN_AUTOREPLY, CRect(309, 356, 333, 380)},
        {IDC_INPUT_EDIT, CRect(3, 384, 540, 444)},
        {IDC_BTN_SEND, CRect(543, 387, 595, 439)},
        {IDC_TAB_STRIP, CRect(1, 444, 599, 465)},
    };
    for (const auto& p : places) {
        EXPECT_EQ(ChildRect(p.id), p.rect) << p.id;
        EXPECT_TRUE(Visible(Item(p.id))) << p.id;
    }
    char16_t text[8] = {};
    ::GetWindowTextW(Item(IDC_BTN_SEND), text, 8);
    EXPECT_EQ(std::u16string(text), u"发送");
    // These four controls still exist as children in this build, but the layout must leave them
    // hidden.
    for (UINT id : {IDC_BTN_GIFT, IDC_BTN_WINK, IDC_BTN_FLOWER, IDC_CHECK_WHISPER})
        EXPECT_FALSE(Visible(Item(id))) << id;
}

TEST_F(OndetteChatWindow, NarrowWindowHidesNoToolButton) {
    Resize(200, 400);
    for (UINT id :
         {IDC_BTN_FONT, IDC_BTN_VIEWMENU, IDC_BTN_PHOTO, IDC_BTN_RECORD, IDC_BTN_AUTOREPLY}) {
        EXPECT_TRUE(Visible(Item(id))) << id;
        // The row keeps its distance of 144 px from the bottom at this height too: 400 - 144 =
        // 256.
        EXPECT_EQ(ChildRect(id).top, 400 - 144) << id;
    }
    // The last button ends at 333 in the wide window. Ending past 200 here shows that the row is
    // cut off by the window edge and not squeezed or wrapped.
    EXPECT_GT(ChildRect(IDC_BTN_AUTOREPLY).right, 200);
}

TEST_F(OndetteChatWindow, ShowRoomLayoutStaysItsOwn) {
    // The window was made under the older profile and only the resize runs under the other one, so
    // this also shows that the layout looks at the current profile each time.
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    Resize(600, 500);
    EXPECT_NE(ChildRect(IDC_INPUT_EDIT), CRect(3, 384, 540, 444));
}

namespace {

// The chat window's child at exactly this place, or null.
HWND ChildAt(HWND parent, const CRect& rect) {
    // Only direct children are walked, and hidden ones count as well, so a match says nothing
    // about visibility.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rc;
        ::GetWindowRect(child, &rc);
        // GetWindowRect answers in screen coordinates. Taking off the parent's client origin makes
        // them comparable: with the origin at (100, 50), a child at screen (103, 53) becomes (3,
        // 3).
        POINT origin{0, 0};
        ::ClientToScreen(parent, &origin);
        rc.OffsetRect(-origin.x, -origin.y);
        if (rc == rect) return child;
    }
    return nullptr;
}

}  // namespace

TEST_F(OndetteChatWindow, TitleBarFollowsTheWidthAndRoomLinksComeWithTheNotice) {
    Resize(600, 500);
    // The bar starts at (3, 3), is 27 px high and ends 5 px before the right edge: 600 gives 595,
    // and 400 below gives 395.
    EXPECT_NE(ChildAt(Wnd(), CRect(3, 3, 595, 30)), nullptr);
    Resize(400, 300);
    EXPECT_NE(ChildAt(Wnd(), CRect(3, 3, 395, 30)), nullptr);

    // The notice only points at this array, so the array must outlive the command.
    STRU_ROOM_LINK_INFO links[1];
    links[0].strText = u"官方网站";
    links[0].strUrl = u"https://example.com/";
    STRU_ROOM_NOTICE notice;
    // With a count of one, label 0 is shown and label 1 has to stay hidden.
    notice.wLinkCount = 1;
    notice.pLinks = links;
    Command(MSG_ROOM_BACKGROUND, &notice);
    CKqUrlLabel& label = Dialog().LinkLabel(0);
    EXPECT_TRUE(Visible(label.GetSafeHwnd()));
    EXPECT_EQ(ChildRect(label.GetSafeHwnd()).top, 300 - 22);
    EXPECT_FALSE(Visible(Dialog().LinkLabel(1).GetSafeHwnd()));
    Resize(600, 500);
    // The label keeps 22 px from the bottom, so its top moves from 278 to 478 without a second
    // notice.
    EXPECT_EQ(ChildRect(label.GetSafeHwnd()).top, 500 - 22) << "laid out again on size";
}

TEST_F(OndetteChatWindow, PaintsStripFrameToolBandLinkBarAndCornerBoxInOrder) {
    Resize(600, 500);
    ::SendMessageW(Wnd(), WM_PAINT, 0, 0);
    // SendMessage returns after the paint handler has run, so the surface already holds the
    // finished picture.
    const plat::Bitmap* surface = plat::WindowSurface(Wnd());
    ASSERT_NE(surface, nullptr);
    const struct {
        const char* what;
        int x, y;
        // COLORREF keeps red in the low byte, so 0xFFD9AC is red AC, green D9, blue FF.
        COLORREF colour;
    } pixels[] = {
        {"right strip", 598, 100, 0xFFD9AC},     {"link bar edge", 300, 472, 0xFFE7CB},
        {"link bar inside", 300, 480, 0xFFD9AC}, {"caption box", 6, 474, 0xFFE4C5},
        {"corner box", 560, 420, 0xFFFFFF},      {"below the bar", 300, 499, 0xFFD9AC},
    };
    for (const auto& p : pixels) EXPECT_EQ(surface->At(p.x, p.y), p.colour) << p.what;

    // The base's frame: three rectangles from (0, 0) to (597, 500), outermost
    // first, under the tool band, link bar and corner box painted after them.
    const auto [outer, middle, inner] = kSkinBorders;
    // Right and bottom are exclusive, so the outer rectangle's last column is 596, with the middle
    // one at 595 and the inner one at 594. The points sit on both sides of each overlap: the tool
    // band covers 594 but not 595, and the corner box covers 595 but not 596. A changed painting
    // order would alter the overlapped pixels.
    const struct {
        const char* what;
        int x, y;
        COLORREF colour;
    } frame[] = {
        {"left, outer", 0, 100, outer},
        {"left, middle", 1, 100, middle},
        {"left, inner", 2, 100, inner},
        {"top, outer", 300, 0, outer},
        {"top, middle", 300, 1, middle},
        {"top, inner", 300, 2, inner},
        {"right, outer", 596, 100, outer},
        {"right, middle", 595, 100, middle},
        {"right, inner", 594, 100, inner},
        {"inner top-left corner", 2, 2, inner},
        {"tool band's last row over the inner right edge", 594, 383, 0xFFD9AC},
        {"middle right edge beside the tool band", 595, 383, middle},
        {"corner box over the middle right edge", 595, 420, 0xFFFFFF},
        {"outer right edge beside the corner box", 596, 420, outer},
        {"link band over the outer left edge", 0, 470, 0xFFD9AC},
        {"link band over the bottom edges", 300, 497, 0xFFD9AC},
    };
    for (const auto& p : frame) EXPECT_EQ(surface->At(p.x, p.y), p.colour) << p.what;
}

TEST_F(OndetteChatWindow, PanesShareTheAreaWithTheLowerHeightClamped) {
    // Pane area: x 3 to 597, y 29 to client height - 146.
    const struct {
        // At 500 high the area runs from 29 to 354, which is 325. A lower height of 150 puts the
        // lower pane at 354 - 150 = 204 and the 4 px splitter at 200. A height of 40 is raised to
        // 60, and 200 is cut to 325 - 150 = 175. At 386 the area is 211, so the cut gives 61.
        int clientHeight;
        int lower;
        int expected;
        CRect publicPane, lowerPane, splitter;
        int rangeMax;
    } cases[] = {
        {500, 150, 150, CRect(3, 29, 595, 200), CRect(3, 204, 595, 354), CRect(3, 200, 595, 204),
         294},
        {500, 40, 60, CRect(3, 29, 595, 290), CRect(3, 294, 595, 354), CRect(3, 290, 595, 294),
         294},
        // Area 325: the upper pane keeps 150.
        {500, 200, 175, CRect(3, 29, 595, 175), CRect(3, 179, 595, 354), CRect(3, 175, 595, 179),
         294},
        // Area 210 is not higher than 210: the height stays.
        {385, 200, 200, CRect(3, 29, 595, 35), CRect(3, 39, 595, 239), CRect(3, 35, 595, 39), 179},
        {386, 200, 61, CRect(3, 29, 595, 175), CRect(3, 179, 595, 240), CRect(3, 175, 595, 179),
         180},
    };
    // The table holds only for split screen, which the fixture's window is expected to start with.
    ASSERT_TRUE(Dialog().IsSplitScreen());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clientHeight << "/" << c.lower);
        Resize(600, c.clientHeight);
        // The height is set again in each case and after the resize, because the layout stores its
        // clamped result back and the next case would otherwise start from it.
        Dialog().SetLowerPaneHeight(c.lower);
        Dialog().LayoutPanes(0);
        EXPECT_EQ(Dialog().LowerPaneHeight(), c.expected);
        EXPECT_EQ(PublicRect(), c.publicPane);
        EXPECT_EQ(PrivateRect(), c.lowerPane);
        EXPECT_EQ(ChildRect(Dialog().Splitter().GetSafeHwnd()), c.splitter);
        EXPECT_TRUE(Visible(Dialog().Splitter().GetSafeHwnd()));
        // The splitter's range leaves 60 px at each end of the area: 29 + 60 = 89 at the top, and
        // at 500 high 354 - 60 = 294 at the bottom.
        EXPECT_EQ(Dialog().Splitter().RangeMin(), 89);
        EXPECT_EQ(Dialog().Splitter().RangeMax(), c.rangeMax);
    }
}

TEST_F(OndetteChatWindow, ChatViewAloneKeepsOffTheFrame) {
    Resize(600, 500);
    Dialog().SetSplitScreen(false);
    Dialog().LayoutPanes(0);
    EXPECT_EQ(PublicRect(), CRect(3, 29, 594, 354)) << "public pane, split screen off";
    EXPECT_FALSE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
    EXPECT_FALSE(Visible(Dialog().Splitter().GetSafeHwnd()));
    // Any other view, or split screen on: the right edge at R - 3, then 4 px in.
    Dialog().LayoutChatView(&Dialog().PrivatePane());
    // This edge is 3 px left of the 594 that the public pane gets while split screen is off.
    EXPECT_EQ(PrivateRect(), CRect(3, 29, 591, 354));
    // Turning split screen on takes the public pane out of its special case, so it must now get
    // the same rectangle as the private pane.
    Dialog().SetSplitScreen(true);
    Dialog().LayoutChatView(&Dialog().PublicPane());
    EXPECT_EQ(PublicRect(), CRect(3, 29, 591, 354));
}

TEST_F(OndetteChatWindow, ContestRoomsMoveThePublicPaneUnderTheContestTabs) {
    for (int mode : {2, 4}) {
        // The room is made before the resize so that the layout already sees the contest mode. The
        // second pass leaves mode 4 in force for the checks after the loop.
        MakeContestRoom(mode);
        Resize(600, 500);
        Dialog().LayoutPanes(0);
        EXPECT_EQ(ChildRect(IDC_RACE_TABS), CRect(2, 29, 595, 54)) << mode;
        EXPECT_TRUE(Visible(Item(IDC_RACE_TABS))) << mode;
    }
    // Contest tab 0 is current: the pane less 2 px of width.
    Dialog().SetLowerPaneHeight(150);
    Dialog().LayoutPanes(0);
    // The tabs fill 29 to 54, so the pane starts 25 px lower, while its bottom stays at 200 as in
    // a room without them.
    EXPECT_EQ(PublicRect(), CRect(3, 54, 595, 200)) << "split screen on";
    Dialog().SetSplitScreen(false);
    Dialog().LayoutPanes(0);
    EXPECT_EQ(PublicRect(), CRect(3, 54, 596, 354)) << "split screen off";
}

TEST_F(OndetteChatWindow, ContestWindowNarrowsByTheSplitScreenState) {
    Resize(600, 500);
    // Tab 1 is current, so the contest window, not the public pane, takes the area under the tabs.
    const HWND view = OpenContestWindow(1);
    ASSERT_NE(view, nullptr);
    const struct {
        bool split;
        CRect laidOut;  // by the pane layout
        CRect moved;    // moved alone
    } cases[] = {
        {true, CRect(3, 54, 596, 200), CRect(3, 54, 596, 200)},
        {false, CRect(3, 54, 594, 354), CRect(3, 54, 595, 354)},
    };
    for (const auto& c : cases) {
        Dialog().SetSplitScreen(c.split);
        Dialog().LayoutPanes(0);
        EXPECT_EQ(ChildRect(view), c.laidOut) << c.split;
        EXPECT_TRUE(Visible(view));
        EXPECT_FALSE(Visible(Dialog().PublicPane().GetSafeHwnd()));
        // MoveRaceView places the window by its own rule, so it runs after the LayoutPanes result
        // has been checked. With split screen off the right edge goes from 594 to 595; with it on
        // both give 596.
        Dialog().MoveRaceView();
        EXPECT_EQ(ChildRect(view), c.moved) << c.split;
    }
}

TEST_F(OndetteChatWindow, FontBarSitsAboveTheToolBandOnTheScreen) {
    CWnd& bar = Dialog().FontBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    // The width is read before the resize and used in the expected rectangle, so the bar must be
    // moved without being stretched.
    const int width = ScreenRect(bar).Width();
    Resize(600, 500, 100, 50);
    // The bar is placed in screen coordinates, so the window's position counts: left is 100 + 5,
    // top 50 + 500 - 176 = 374 and bottom 404, level with the bottom of the pane area.
    EXPECT_EQ(ScreenRect(bar), CRect(105, 50 + 500 - 176, 105 + width, 50 + 500 - 146));
}

namespace {

// Builds the message without queuing it, so a test can hand it straight to PreTranslateMessage.
// The point (2, 2) is in client coordinates, x in the low word and y in the high word.
MSG MouseMove(HWND hwnd) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(2, 2);
    return msg;
}

}  // namespace

TEST_F(OndetteChatWindow, PreTranslatedMouseMoveReachesTheTitleBarsExitButton) {
    Resize(600, 500);
    // The title bar is looked up by its rectangle, which holds only after the resize to 600 wide.
    const HWND title = ChildAt(Wnd(), CRect(3, 3, 595, 30));
    ASSERT_NE(title, nullptr);
    const HWND exitButton = ::GetDlgItem(title, static_cast<int>(IDC_TITLE_EXIT));
    const HWND arrow = ::GetDlgItem(title, static_cast<int>(IDC_TITLE_ARROW));
    ASSERT_NE(exitButton, nullptr);
    ASSERT_NE(arrow, nullptr);

    // The arrow goes first as the counter-example: its move must neither be consumed nor start
    // leave tracking.
    MSG overArrow = MouseMove(arrow);
    EXPECT_FALSE(Dialog().PreTranslateMessage(&overArrow));
    EXPECT_FALSE(plat::IsTrackingMouseLeave(arrow)) << "only the exit button's moves";

    MSG overExit = MouseMove(exitButton);
    EXPECT_FALSE(Dialog().PreTranslateMessage(&overExit)) << "the host still dispatches it";
    // Leave tracking serves as the visible sign that the move reached the button, since the return
    // value is false in both cases.
    EXPECT_TRUE(plat::IsTrackingMouseLeave(exitButton)) << "the button turned hot";
}
