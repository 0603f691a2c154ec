// The older build's popups: its image grid (a pick on every click, a full
// repaint on every move, white boxes), its two-grid emotion picker, white
// pickers, the font bar's places, paint and colour dialog, and the
// auto-reply editor's differences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OndetteFixture.h"
#include "gdi/Gdi.h"
#include "ondette/BrowImageList.h"
#include "ondise/BrowImageList.h"
#include "ondise/DlgAutoReply.h"
#include "ondise/GiftImageList.h"
#include "ondise/PopupProfile.h"
#include "tests/ondise/PopupFixture.h"

namespace ondette_test {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
// A COLORREF is 0x00BBGGRR, so this is red BE, green D3 and blue DE.
constexpr COLORREF kFrame = 0xDED3BE;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr char16_t kEmotionFolder[] = u"Emotions\\EmotionsImage\\";

// The popups under the older build's profile, with an emotion list of
// count red 10-pixel images.
class OndettePopups : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        const std::u16string folder = std::u16string(kAppPath) + u"\\" + kEmotionFolder;
        ASSERT_TRUE(plat::MakeDirectories(folder));
        plat::Bitmap red;
        red.width = red.height = 10;
        // One value for each pixel: 10 x 10 = 100.
        red.pixels.assign(100, kRed);
        ASSERT_TRUE(plat::SavePng(red, plat::MapPath(folder + u"red.png")));
    }
    // Sections are numbered from 1: a count of 2 gives [count] num=2, then [1] and [2], each with
    // file=red.png. All items share one image, so a pick's file name does not tell which cell was
    // hit.
    void WriteEmotions(int count) {
        std::string list = "[count]\nnum=" + std::to_string(count) + "\n";
        for (int i = 1; i <= count; ++i) list += "[" + std::to_string(i) + "]\nfile=red.png\n";
        WriteFile(std::u16string(kEmotionFolder) + u"emotions.ini", list);
    }
    // The older build's emotion picker, made as the chat window makes it;
    // null when the build made another.
    ondette::CBrowImageList* OpenEmotionPicker(int count = 30) {
        WriteEmotions(count);
        // m_picker owns the picker and the returned pointer only borrows it; the next call
        // replaces the object and leaves older pointers dangling.
        m_picker = ondise::MakeEmotionPicker();
        auto* picker = dynamic_cast<ondette::CBrowImageList*>(m_picker.get());
        if (!picker) return nullptr;
        STRU_IMAGE_DLG_INIT init;
        init.pOwner = &m_owner;
        init.strImageFolder = u"\\Emotions\\EmotionsImage\\";
        // Init hands over the owner and the image folder before the window exists. The images are
        // loaded once it does, and before it is shown.
        picker->Init(init);
        EXPECT_TRUE(picker->Create(ondette::CBrowImageList::IDD, nullptr));
        picker->LoadImages();
        picker->ShowWindow(SW_SHOW);
        return picker;
    }
    static RECT InParent(HWND hwnd) {
        RECT rc;
        ::GetWindowRect(hwnd, &rc);
        POINT tl{rc.left, rc.top};
        ::ScreenToClient(::GetParent(hwnd), &tl);
        // Only the top left corner is converted; the size is added to it. With the parent's client
        // area at (100, 50), a child at (101, 76) to (513, 251) on the screen gives (1, 26) to
        // (413, 201).
        return RECT{tl.x, tl.y, tl.x + rc.right - rc.left, tl.y + rc.bottom - rc.top};
    }
    // This reads what has already been drawn and paints nothing itself, so callers first paint the
    // window or send the message that draws.
    static COLORREF Pixel(CWnd& wnd, int x, int y) {
        return plat::WindowSurface(wnd.GetSafeHwnd())->At(x, y);
    }

    // As a member, the profile is in force before SetUp runs and until after TearDown. m_picker is
    // declared after it and so is destroyed first, still under the older profile.
    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
    std::unique_ptr<CBaseImageDlg> m_picker;
};

TEST_F(OndettePopups, TheEmotionPickerIsTwoGridsIn204PixelsWhateverItsTemplateSays) {
    ondette::CBrowImageList* opened = OpenEmotionPicker();
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    RECT window;
    picker.GetWindowRect(&window);
    EXPECT_EQ(window.bottom - window.top, 204);
    EXPECT_EQ(window.right - window.left, 414) << "width kept";
    EXPECT_EQ(window.left, 0) << "position kept";

    // The grid leaves one pixel for the frame on each side, 414 - 2 = 412, and ends at 26 + 175 =
    // 201, inside the 204 pixels.
    CImageListCtrl& grid = picker.FeaturedGrid();
    const RECT g = InParent(grid.GetSafeHwnd());
    EXPECT_EQ(g.left, 1);
    EXPECT_EQ(g.top, 26);
    EXPECT_EQ(g.right - g.left, 412);
    EXPECT_EQ(g.bottom - g.top, 175);
    EXPECT_EQ(grid.m_nCellSize, 27);
    EXPECT_TRUE(grid.m_bPreview);
    EXPECT_EQ(grid.FrameColor(), kFrame);
    EXPECT_EQ(grid.Items().size(), 30u);

    // The second grid exists but starts at 225, below the window's 204 pixels, and has no height,
    // so a user cannot click it.
    CImageListCtrl& recent = picker.RecentGrid();
    const RECT r = InParent(recent.GetSafeHwnd());
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, 225);
    EXPECT_EQ(r.right - r.left, 412);
    EXPECT_EQ(r.bottom - r.top, 0);
    EXPECT_EQ(recent.m_nCellSize, 36);
    EXPECT_FALSE(recent.m_bPreview);
    EXPECT_EQ(recent.FrameColor(), kFrame);
    // The show-room form has its tab strip under 5019; finding one of these ids would mean that
    // the wrong template was used.
    for (int absent : {5019, 5039, 5040, 5041, 5015})
        EXPECT_EQ(picker.GetDlgItemHwnd(absent), nullptr) << absent;
}

// The order older, show-room, older again shows that opening one form does not leave its template
// behind for the other.
TEST_F(OndettePopups, EachBuildOpensItsOwnEmotionPickerFormInOneProcess) {
    const auto tabs = [](CBaseImageDlg& picker) { return picker.GetDlgItemHwnd(5019) != nullptr; };
    ondette::CBrowImageList* older = OpenEmotionPicker();
    ASSERT_NE(older, nullptr);
    EXPECT_FALSE(tabs(*older));
    {
        // The inner profile holds for this block only; at its end the older one is back, which the
        // last opening relies on.
        ondise::CScopedProfile showRoom(ondise::OndiseProfile());
        auto picker = ondise::MakeEmotionPicker();
        ASSERT_NE(dynamic_cast<::CBrowImageList*>(picker.get()), nullptr);
        ASSERT_TRUE(picker->Create(::CBrowImageList::IDD, nullptr));
        EXPECT_TRUE(tabs(*picker)) << "the show-room form, with its tab strip";
        picker->DestroyWindow();
    }
    // The window is closed before OpenEmotionPicker replaces the object that m_picker owns.
    m_picker->DestroyWindow();
    older = OpenEmotionPicker();
    ASSERT_NE(older, nullptr);
    EXPECT_FALSE(tabs(*older));
}

TEST_F(OndettePopups, TheEmotionPickerPaintsWhiteWithItsFrameAndFirstCaption) {
    ondette::CBrowImageList* opened = OpenEmotionPicker();
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    // The grid covers (1, 26) to (413, 201), so it has to be hidden for the point (200, 100) to
    // show the picker's own fill.
    picker.FeaturedGrid().ShowWindow(SW_HIDE);
    // Emptying the record makes texts[0] the first text of the paint that follows.
    plat::ClearTexts();
    plat::PaintWindow(picker.GetSafeHwnd());
    // The client is 414 x 204, so (413, 203) is its last pixel. The caption's line runs along y =
    // 24 from x = 3 to x = 400; the white points at 2, at 401 and one row higher pin its ends and
    // its thickness upwards.
    const struct {
        int x, y;
        COLORREF color;
    } pixels[] = {
        {0, 0, kFrame},     {413, 203, kFrame}, {200, 0, kFrame},  // the client's frame
        {5, 5, kWhite},     {200, 100, kWhite},                    // the white fill
        {3, 24, kFrame},    {400, 24, kFrame},                     // the first caption's line
        {2, 24, kWhite},    {401, 24, kWhite},  {200, 23, kWhite},
    };
    for (const auto& p : pixels) EXPECT_EQ(Pixel(picker, p.x, p.y), p.color) << p.x << "," << p.y;
    const auto& texts = plat::WindowTexts(picker.GetSafeHwnd());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, u"基本表情");
    EXPECT_EQ(texts[0].x, 10);
    // A 12-pixel text in a 22-pixel band leaves (22 - 12) / 2 = 5 pixels above it.
    EXPECT_EQ(texts[0].y, 5) << "centred in the 22-pixel band";
    EXPECT_EQ(texts[0].face, u"宋体");
    EXPECT_EQ(texts[0].height, 12);
}

TEST_F(OndettePopups, PicksFromBothGridsReachTheOwnerAsEmotionsAndHideThePicker) {
    ondette::CBrowImageList* opened = OpenEmotionPicker();
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    // The point (5, 5) lies in the first cell. The grid tells the picker, which passes the pick on
    // to its owner with the emotion kind code in wParam and then hides.
    plat::DeliverInput(picker.FeaturedGrid().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(m_owner.heard.size(), 1u);
    EXPECT_EQ(m_owner.heard[0].msg, ondise::kMsgItemPicked);
    EXPECT_EQ(m_owner.heard[0].wParam, ondise::kKindCodeEmotion);
    EXPECT_EQ(m_owner.heard[0].file, u"red.png");
    EXPECT_EQ(m_owner.heard[0].source, ondise::kPickFeatured);
    EXPECT_FALSE(picker.IsWindowVisible());

    picker.ShowWindow(SW_SHOW);
    STRU_ITEM_PICK pick;
    pick.file = u"9.gif";
    // The second grid has no area to click, so its message is sent by hand. The grid's handle in
    // wParam is how the picker tells which grid was used. The pick may be a local because
    // SendMessage returns only after it has been handled.
    picker.SendMessage(ondise::kMsgItemPicked, reinterpret_cast<WPARAM>(picker.RecentGrid().GetSafeHwnd()),
                       reinterpret_cast<LPARAM>(&pick));
    ASSERT_EQ(m_owner.heard.size(), 2u);
    EXPECT_EQ(m_owner.heard[1].source, ondise::kPickRecent);
    EXPECT_FALSE(picker.IsWindowVisible());
}

TEST_F(OndettePopups, EveryGridClickPicksAtOnceWithoutTheGuard) {
    ondette::CBrowImageList* opened = OpenEmotionPicker(3);
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    CImageListCtrl& grid = picker.FeaturedGrid();
    for (int i = 0; i < 2; ++i) {
        // Each pick hides the picker, so it is shown again before the next click.
        picker.ShowWindow(SW_SHOW);
        plat::DeliverInput(grid.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
        // Only 10 ms of the test clock pass, so the second pick does not depend on a guard timer
        // running out.
        plat::AdvanceClock(10);
    }
    EXPECT_EQ(m_owner.heard.size(), 2u) << "two clicks 10 ms apart give two picks";
    EXPECT_FALSE(grid.IsClickGuarded());
    EXPECT_FALSE(plat::HasTimer(grid.GetSafeHwnd(), ondise::kClickGuardTimer));
    // A click beyond the items picks nothing.
    plat::DeliverInput(grid.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(5 + 29 * 5, 5));
    // The click is at x = 5 + 29 * 5 = 150, which is column 5 of the first row, while the three
    // items fill columns 0 to 2.
    EXPECT_EQ(m_owner.heard.size(), 2u);
}

// The grid's own procedure before the grid takes it over: what reaches it
// is the grid's default handling.
class CountingProc : public plat::IWindowProc {
public:
    int buttonDowns = 0;
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_LBUTTONDOWN) ++buttonDowns;
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
};

TEST_F(OndettePopups, EveryGridClickGoesOnToDefaultHandlingPickOrNot) {
    WriteEmotions(2);
    CountingProc proc;
    plat::WindowCreate wc;
    wc.className = u"Button";
    wc.style = WS_CHILD | WS_VISIBLE;
    wc.rect = RECT{0, 0, 290, 58};
    // With the owner as the grid's direct parent, a pick reaches it without a picker in between.
    wc.parent = m_owner.GetSafeHwnd();
    wc.proc = &proc;
    CImageListCtrl grid;
    // The window is created with the counting procedure first, and subclassing then puts the grid
    // in front of it. In the other order the grid would have nothing of ours to pass its clicks
    // to.
    ASSERT_TRUE(grid.SubclassWindow(plat::CreateWindowObject(wc)));
    grid.LoadList(std::u16string(kAppPath) + u"\\" + kEmotionFolder, u"emotions.ini");
    // The window got its size before the grid took it over, so the grid is told the size by hand.
    grid.SendMessage(WM_SIZE, 0, MAKELPARAM(290, 58));
    // Cells start at 2 with a pitch of 29. The misses fall in column 3 (x = 110), in row 1 (y =
    // 50) and in column 9 (x = 280), all past the two items.
    const POINT clicks[] = {{5, 5}, {5 + 21 * 5, 5}, {5, 50}, {280, 5}};  // an item, then misses
    for (const POINT p : clicks) {
        grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(p.x, p.y));
        plat::AdvanceClock(ondise::kClickGuardMs);  // no guard of the show-room build's in the way
    }
    // All four clicks reach the counting procedure, though only the first one picks: a pick must
    // not swallow the message, and neither must a miss.
    EXPECT_EQ(proc.buttonDowns, 4);
    EXPECT_EQ(m_owner.heard.size(), 1u);
    // The window goes while both the grid and the counting procedure it still calls are alive.
    grid.DestroyWindow();
}

TEST_F(OndettePopups, EveryMoveRepaintsTheGridAndDrawsTheHoveredCellFromItsOwnIndex) {
    ondette::CBrowImageList* opened = OpenEmotionPicker();
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    CImageListCtrl& grid = picker.FeaturedGrid();
    plat::PaintWindow(grid.GetSafeHwnd());
    EXPECT_EQ(Pixel(grid, 1, 1), kWhite) << "white background";
    // Cell 1 of row 0 (pitch 29): frame from (31, 2) to (58, 29).
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(35, 5));
    // The move starts a full repaint that resets the hovered index, so the cell and its preview
    // have to be drawn from an index kept apart from it.
    EXPECT_EQ(grid.HoveredIndex(), -1) << "the repaint forgot it";
    EXPECT_EQ(Pixel(grid, 31, 2), kFrame);
    EXPECT_EQ(Pixel(grid, 32, 3), kWhite) << "the cell is filled white inside its frame";
    // The middle of the 27-pixel cell is 31 + 13 = 44 across and 2 + 13 = 15 down.
    EXPECT_EQ(Pixel(grid, 44, 15), kRed) << "the hovered item drawn again";
    ASSERT_NE(grid.Preview(), nullptr) << "the preview of the hovered item, not of index -1";
    const RECT box = grid.PreviewRect();
    EXPECT_EQ(Pixel(grid, box.left, box.top), kFrame);
    EXPECT_EQ(Pixel(grid, box.left + 2, box.top + 2), kWhite) << "the preview box is white";
    EXPECT_EQ(Pixel(grid, box.left + 29, box.top + 29), kRed);

    // The same cell again: the whole grid is drawn anew.
    ::SetPixel(::GetDC(grid.GetSafeHwnd()), 100, 100, 0x123456);
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(36, 6));
    // The marked pixel lies outside the hovered cell, so redrawing that cell alone would have left
    // it in place.
    EXPECT_NE(Pixel(grid, 100, 100), 0x123456u);
    EXPECT_EQ(Pixel(grid, 31, 2), kFrame);
}

TEST_F(OndettePopups, AGridWithoutAWholeColumnDrawsAndPicksNothing) {
    ondette::CBrowImageList* opened = OpenEmotionPicker();
    ASSERT_NE(opened, nullptr);
    ondette::CBrowImageList& picker = *opened;
    CImageListCtrl& grid = picker.FeaturedGrid();
    // A width of 20 is less than one 27-pixel cell, which gives zero columns. No point then
    // belongs to a cell, and painting, moving and clicking must all cope with that.
    grid.MoveWindow(1, 26, 20, 175);
    EXPECT_EQ(grid.Columns(), 0);
    plat::PaintWindow(grid.GetSafeHwnd());
    grid.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    plat::DeliverInput(grid.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(0, 0));
    EXPECT_TRUE(m_owner.heard.empty());
    // The first cell would begin at (2, 2), so its frame or its red image would show at these
    // points if anything were drawn.
    for (int y : {2, 10, 20})
        for (int x : {2, 10}) EXPECT_EQ(Pixel(grid, x, y), kWhite) << x << "," << y;
}

TEST_F(OndettePopups, TheGiftPickerIsWhite) {
    // The gift picker gets no owner and no images here; only its background and frame are checked.
    CGiftImageList gifts;
    ASSERT_TRUE(gifts.Create(CGiftImageList::IDD, nullptr));
    gifts.ShowWindow(SW_SHOW);
    plat::PaintWindow(gifts.GetSafeHwnd());
    EXPECT_EQ(Pixel(gifts, 300, 5), kWhite);
    EXPECT_EQ(Pixel(gifts, 0, 0), kFrame);
    gifts.DestroyWindow();
}

// The strip's owner, which notes whether the strip could take input when the
// colour dialog's opening notice arrived (inside the dialog's modal loop).
class ModalOwner : public RecordingOwner {
public:
    // IsWindowEnabled gives FALSE for a null handle, so this must be set before a dialog opens, or
    // the check would pass without a strip.
    HWND strip = nullptr;
    std::vector<bool> stripEnabledAtOpen;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // The state is noted as the message arrives because the strip is enabled again by the time
        // the dialog has returned. The message then goes to the base, so it is still recorded.
        if (msg == CFontColorDlg::kMsgColorDialogOpens) stripEnabledAtOpen.push_back(::IsWindowEnabled(strip) != FALSE);
        return RecordingOwner::OnWndMsg(msg, wParam, lParam, result);
    }
};

class OndetteFontBar : public OndettePopups {
protected:
    void SetUp() override {
        OndettePopups::SetUp();
        ASSERT_TRUE(m_modalOwner.CreateEx(0, u"Owner", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 560, 420},
                                          nullptr, 0));
        ASSERT_TRUE(m_bar.Create(CFontInfoDlg::IDD, &m_modalOwner));
        m_bar.SetOwner(m_modalOwner.GetSafeHwnd());
        m_modalOwner.strip = m_bar.GetSafeHwnd();
        // The list places expected in the tests are worked out from this position, so moving the
        // strip means changing them too.
        m_bar.MoveWindow(100, 400, 328, 30);
        m_bar.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The strip goes before the owner it was created under, and both go before the base
        // fixture is taken down.
        m_bar.DestroyWindow();
        m_modalOwner.DestroyWindow();
        OndettePopups::TearDown();
    }
    static RECT ScreenRect(CWnd& wnd) {
        RECT rc;
        wnd.GetWindowRect(&rc);
        return rc;
    }
    void MoreWith(plat::ColorDialogAnswer answer) {
        m_bar.SendMessage(WM_COMMAND, CFontInfoDlg::IDC_COLOR, 0);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(m_bar.Palette().IsWindowVisible());
        // The answer has to be set before the click, because the dialog is modal and takes it
        // while it runs.
        plat::ScriptColorDialog(answer);
        ::SendMessageW(m_bar.Palette().GetDlgItemHwnd(CFontColorDlg::IDC_MORE), WM_LBUTTONUP, 0, 0);
        // Whatever the click has posted is handled here, so callers can check the result straight
        // away.
        plat::PumpMessages();
    }

    ModalOwner m_modalOwner;
    CFontInfoDlg m_bar;
};

TEST_F(OndetteFontBar, ListsOpenAtTheirOwnPlacesWithoutAGuardAndHideThemselves) {
    // Both lists end at the strip's top, 400. The face list starts at 100 + 140 = 240 and is 120 x
    // 298; the size list starts at 100 + 245 = 345 and is 80 x 120, so its top is 400 - 120 = 280.
    const struct {
        UINT box;
        CFontNameDlg& list;
        RECT at;  // screen place for the strip at (100, 400)
    } cases[] = {
        {CFontInfoDlg::IDC_FACE, m_bar.FaceList(), {240, 102, 360, 400}},
        {CFontInfoDlg::IDC_SIZE, m_bar.SizeList(), {345, 280, 425, 400}},
    };
    for (const auto& c : cases) {
        m_bar.SendMessage(CImageEdit::kMsgButtonClicked, c.box, 0);
        ASSERT_TRUE(c.list.IsWindowVisible()) << c.box;
        const RECT at = ScreenRect(c.list);
        EXPECT_EQ(at.left, c.at.left) << c.box;
        EXPECT_EQ(at.top, c.at.top) << c.box;
        EXPECT_EQ(at.right, c.at.right) << c.box;
        EXPECT_EQ(at.bottom, c.at.bottom) << c.box;
        // The list fills the popup 3 pixels inside and has the focus.
        const RECT list = ScreenRect(c.list.List());
        EXPECT_EQ(list.left - at.left, 3);
        EXPECT_EQ(at.bottom - list.bottom, 3);
        EXPECT_EQ(::GetFocus(), c.list.List().GetSafeHwnd());
        // Losing the activation hides it, and its button opens it again at once.
        ::SetActiveWindow(c.list.GetSafeHwnd());
        ::SetActiveWindow(m_modalOwner.GetSafeHwnd());
        EXPECT_FALSE(c.list.IsWindowVisible()) << c.box;
        EXPECT_FALSE(m_bar.IsListGuarded());
        // No time passes between hiding and this second press, so a guard left running by the lost
        // activation would keep the list closed.
        m_bar.SendMessage(CImageEdit::kMsgButtonClicked, c.box, 0);
        EXPECT_TRUE(c.list.IsWindowVisible()) << c.box;
        c.list.ShowWindow(SW_HIDE);
    }
    EXPECT_FALSE(plat::HasTimer(m_bar.GetSafeHwnd(), CFontInfoDlg::kListGuardTimer));
}

TEST_F(OndetteFontBar, PickedSizeSetsTheHeightAndTellsTheOwner) {
    m_bar.SendMessage(CFontNameDlg::kMsgSizePicked, 0, reinterpret_cast<LPARAM>(u"13"));
    ASSERT_EQ(m_modalOwner.Messages(), std::vector<UINT>{CFontInfoDlg::kMsgFormatChanged});
    // The size arrives as text and is turned into 13 * 20 = 260, twenty units to a point.
    EXPECT_EQ(m_modalOwner.heard[0].height, 260);
    m_bar.SendMessage(CFontNameDlg::kMsgFacePicked, 0, reinterpret_cast<LPARAM>(u"黑体"));
    EXPECT_EQ(m_modalOwner.heard.back().face, u"黑体");
    EXPECT_EQ(m_bar.FaceBox().GetWindowTextString(), CString(u"黑体"));
}

TEST_F(OndetteFontBar, TheColourDialogHasNoParentAndTheStripIsEnabledOnEveryWayOut) {
    MoreWith({IDOK, 0x123456});
    // On OK the format change comes between the opening and closing notices, while the dialog's
    // colour is known; on Cancel only the two notices remain.
    EXPECT_EQ(m_modalOwner.Messages(),
              (std::vector<UINT>{1227, CFontInfoDlg::kMsgFormatChanged, 1228}));
    EXPECT_EQ(m_modalOwner.heard[1].color, 0x123456u);
    EXPECT_FALSE(m_bar.Palette().IsWindowVisible());
    ASSERT_EQ(plat::ColorDialogRuns().size(), 1u);
    // A dialog without a parent disables no window by itself. The strip therefore has to be
    // disabled for the run and enabled again afterwards, on Cancel as well as on OK.
    EXPECT_EQ(plat::ColorDialogRuns()[0].parent, nullptr);
    EXPECT_TRUE(m_bar.IsWindowEnabled()) << "after OK";

    m_modalOwner.heard.clear();
    MoreWith({IDCANCEL, 0});
    EXPECT_EQ(m_modalOwner.Messages(), (std::vector<UINT>{1227, 1228})) << "no colour on Cancel";
    // OK hides the palette, but Cancel leaves it open for another choice.
    EXPECT_TRUE(m_bar.Palette().IsWindowVisible());

    // There is one entry for each of the two dialog runs.
    EXPECT_EQ(m_modalOwner.stripEnabledAtOpen, (std::vector<bool>{false, false}))
        << "the strip is disabled while the dialog runs";
    EXPECT_TRUE(m_bar.IsWindowEnabled());
}

TEST_F(OndetteFontBar, PaintsItsThreeFillsAndWhiteBoxes) {
    plat::PaintWindow(m_bar.GetSafeHwnd());
    // The strip is 328 x 30, so its last pixel is (327, 29). The fills lie inside one another,
    // each one pixel further in, and are checked from both corners.
    EXPECT_EQ(Pixel(m_bar, 0, 15), 0xE9BD88u);
    EXPECT_EQ(Pixel(m_bar, 1, 15), 0xFFF6EBu);
    EXPECT_EQ(Pixel(m_bar, 2, 15), 0xFAF0E4u);
    EXPECT_EQ(Pixel(m_bar, 327, 29), 0xE9BD88u);
    EXPECT_EQ(Pixel(m_bar, 326, 28), 0xFFF6EBu);
    EXPECT_EQ(Pixel(m_bar, 325, 27), 0xFAF0E4u);
    EXPECT_EQ(m_bar.FaceBox().BkColor(), kWhite);
    EXPECT_EQ(m_bar.SizeBox().BkColor(), kWhite);

    // The palette fills only its colour cells.
    m_bar.SendMessage(WM_COMMAND, CFontInfoDlg::IDC_COLOR, 0);
    CFontColorDlg& palette = m_bar.Palette();
    plat::PaintWindow(palette.GetSafeHwnd());
    // What lies outside the cells is not filled, so the test can only say which colours must not
    // be there.
    EXPECT_NE(Pixel(palette, 0, 0), 0xEDB86Au);
    EXPECT_NE(Pixel(palette, 1, 1), 0xFFFBF4u);
    // As a COLORREF, 0xFF0000 is pure blue. The cell starts at (23, 4), and 2 pixels further in is
    // (25, 6).
    EXPECT_EQ(Pixel(palette, 25, 6), 0xFF0000u) << "cell 1, 2 pixels inside";

    // The list rows' background.
    m_bar.SendMessage(CImageEdit::kMsgButtonClicked, CFontInfoDlg::IDC_SIZE, 0);
    plat::PaintWindow(m_bar.SizeList().List().GetSafeHwnd());
    EXPECT_EQ(plat::WindowSurface(m_bar.SizeList().List().GetSafeHwnd())->At(1, 1), 0xF6F6F6u);
}

class OndetteAutoReply : public OndettePopups {
protected:
    void SetUp() override {
        OndettePopups::SetUp();
        ASSERT_TRUE(m_editor.Create(CDlgAutoReply::IDD, &m_owner));
        m_editor.SetOwner(&m_owner);
        m_editor.SetHost(&m_host);
        m_editor.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // The editor's window is closed before the base fixture takes down the owner it was
        // created under.
        m_editor.DestroyWindow();
        OndettePopups::TearDown();
    }
    CDlgAutoReply m_editor;
};

TEST_F(OndetteAutoReply, KeepsItsTemplatePlaceAndItsOwnTexts) {
    RECT rc;
    m_editor.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 417);
    EXPECT_EQ(rc.bottom - rc.top, 211);
    EXPECT_EQ(rc.left, 0) << "not centred";
    EXPECT_EQ(plat::GetClassNameOf(m_editor.Editor().GetSafeHwnd()), u"RichEdit20W");
    char16_t text[32] = {};
    ::GetWindowTextW(m_editor.GetDlgItemHwnd(CDlgAutoReply::IDC_EMOTION), text, 32);
    EXPECT_EQ(std::u16string(text), u"选择输入表情");

    m_editor.SetDefaultText();
    EXPECT_EQ(m_editor.Editor().GetWindowTextString(), CString(u"您好，我暂时离开一会儿，稍后会和你联系"));
    // Text made only of blanks counts as empty: OK then stores the default sentence and not the
    // two spaces.
    m_editor.Editor().SetWindowText(u"  ");
    m_editor.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(m_roomData.GetConfigInfo()->string16, CString(u"您好，我暂时离开一会儿，稍后会和你联系"));
}

TEST_F(OndetteAutoReply, TimersAndColouringLeaveTheFrameAloneAndListBoxesAreWhite) {
    // The count is taken after the editor is shown, so only requests caused by the messages below
    // would change it.
    const int frames = m_editor.Editor().FrameRequests();
    HDC dc = ::GetDC(m_editor.GetSafeHwnd());
    m_editor.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(m_editor.Editor().GetSafeHwnd()));
    m_editor.SendMessage(WM_TIMER, CDlgAutoReply::kFocusTimer, 0);
    plat::AdvanceClock(100);
    // The timer did its work, with one reset paint counted, so the unchanged frame count below
    // does not come from a timer that did nothing.
    EXPECT_EQ(m_editor.ResetPaintCount(), 1);
    EXPECT_EQ(m_editor.Editor().FrameRequests(), frames);

    // The handler answers in two ways: it returns the brush and sets the text background on the
    // device context it was given.
    const LRESULT brush = m_editor.SendMessage(0x0134 /* WM_CTLCOLORLISTBOX */, reinterpret_cast<WPARAM>(dc), 0);
    EXPECT_NE(brush, 0);
    // SetBkColor returns the previous colour, which here is the one the handler left behind.
    EXPECT_EQ(::SetBkColor(dc, 0), kWhite);
    ::ReleaseDC(m_editor.GetSafeHwnd(), dc);
}

// The editor's download request leaves the module under the older numbering.
TEST_F(OndetteFixture, TheAutoReplyDownloadRequestIs100) {
    CDlgAutoReply editor;
    ASSERT_TRUE(editor.Create(CDlgAutoReply::IDD, nullptr));
    // The host here is the real module object, so the request passes through its numbering before
    // it reaches the sink.
    editor.SetHost(m_module.get());
    m_sink.Clear();
    STRU_ITEM_PICK pick;
    pick.file = u"77.gif";
    // The pick is marked as coming from the page, and it is this pick that makes the editor ask
    // for a download of the file.
    pick.source = ondise::kPickPage;
    editor.SendMessage(ondise::kMsgItemPicked, ondise::kKindCodeEmotion, reinterpret_cast<LPARAM>(&pick));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, ondette::OMSG_DOWNLOAD);
    editor.DestroyWindow();
}

}  // namespace
}  // namespace ondette_test

namespace ondette_test {
namespace {

TEST_F(OndetteFixture, TheEmotionButtonOpensTheTwoGridPickerAboveItself) {
    Click(IDC_BTN_EMOTION);
    // The cast is made on the address, so another kind of picker gives null for the assertion
    // below and not an exception.
    auto* picker = dynamic_cast<ondette::CBrowImageList*>(&Dialog().EmotionPickerWindow());
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(picker->IsWindowVisible());
    RECT button, rc;
    ::GetWindowRect(Dialog().Button(IDC_BTN_EMOTION)->GetSafeHwnd(), &button);
    picker->GetWindowRect(&rc);
    EXPECT_EQ(rc.bottom - rc.top, 204);
    // Both rectangles are in screen coordinates, so the edges compare directly; with the height of
    // 204, the picker's top is button.top - 204.
    EXPECT_EQ(rc.bottom, button.top) << "placed above its button";
}

}  // namespace
}  // namespace ondette_test
