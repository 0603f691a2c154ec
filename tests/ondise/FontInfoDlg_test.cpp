// The font bar: toggles, face and size lists with their guard, the palette
// and the system colour dialog, and the format it hands to the chat window.
#include "ondise/FontInfoDlg.h"

#include <gtest/gtest.h>

#include "PopupFixture.h"

namespace ondise_test {
namespace {

// Shortened because the tests compare it with whole message lists, where one extra or missing
// notice fails the comparison.
constexpr UINT kFormatChanged = CFontInfoDlg::kMsgFormatChanged;

// Puts a real bar on screen, owned by the fixture's recording window. Buttons are driven by
// WM_COMMAND, while boxes and lists get mouse input, so their hit testing runs too. What the bar
// reports is read back from m_owner.heard.
class FontBar : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a bar
        // that has no window.
        ASSERT_TRUE(m_bar.Create(CFontInfoDlg::IDD, &m_owner));
        m_bar.SetOwner(m_owner.GetSafeHwnd());
        // The corner (100, 400) is the origin that the position checks subtract or add. Moving the
        // bar means changing the 100 and 400 in those checks as well.
        m_bar.MoveWindow(100, 400, 328, 30);
        m_bar.ShowWindow(SW_SHOW);
    }
    void Click(UINT id) { m_bar.SendMessage(WM_COMMAND, id, 0); }
    void ClickDropDown(CImageEdit& box) {
        RECT client;
        box.GetClientRect(&client);
        // The hit point is taken from the right edge of the client area, so it stays on the
        // drop-down image whatever the width of the box.
        plat::DeliverInput(box.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(client.right - 4, 5));
    }
    // Clicks row n of a list popup.
    void ClickRow(CFontNameDlg& list, int n) {
        // Rows are 22 pixels high, so the point lies 5 pixels inside row n: row 4 gives y = 93.
        // The list acts on the button's release. Nothing checks n against the row count, which
        // lets a test click below the last row.
        plat::DeliverInput(list.List().GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, n * 22 + 5));
    }
    static RECT ScreenRect(CWnd& wnd) {
        RECT rc;
        wnd.GetWindowRect(&rc);
        return rc;
    }
    const HEARD& LastFormat() {
        // Walks backwards because another notice may follow the format, as 1228 does after the
        // colour dialog. With no match the failure is recorded without stopping the test, and the
        // static empty record keeps the returned reference valid.
        for (auto it = m_owner.heard.rbegin(); it != m_owner.heard.rend(); ++it)
            if (it->msg == kFormatChanged) return *it;
        static const HEARD none;
        ADD_FAILURE() << "no format notice";
        return none;
    }

    // Being a member of the derived fixture, the bar is destroyed before the owner window held by
    // the base.
    CFontInfoDlg m_bar;
};

TEST_F(FontBar, StartsAsElevenPointSongBlackAndLaysOutOnShow) {
    const CHARFORMAT2W& cf = m_bar.CharFormat();
    EXPECT_EQ(cf.cbSize, 92u);
    EXPECT_EQ(cf.dwMask, CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE);
    EXPECT_EQ(cf.dwEffects, 0u);
    // Heights are in twips, 20 to the point: 11 * 20 = 220.
    EXPECT_EQ(cf.yHeight, 220);
    EXPECT_EQ(cf.crTextColor, 0u);
    EXPECT_EQ(std::u16string(cf.szFaceName), u"宋体");
    EXPECT_EQ(m_bar.FaceBox().GetWindowTextString(), CString(u"宋体"));
    EXPECT_EQ(m_bar.SizeBox().GetWindowTextString(), CString(u"11"));

    // Buttons are 22 pixels wide with 3 between them, a step of 25: 6, 31, 56, 81.
    const int xs[] = {6, 31, 56, 81};
    const UINT ids[] = {CFontInfoDlg::IDC_BOLD, CFontInfoDlg::IDC_ITALIC, CFontInfoDlg::IDC_UNDERLINE,
                        CFontInfoDlg::IDC_COLOR};
    for (int i = 0; i < 4; ++i) {
        const RECT rc = ScreenRect(m_bar.Button(ids[i]));
        EXPECT_EQ(rc.left - 100, xs[i]);
        EXPECT_EQ(rc.top - 400, 4);
        EXPECT_EQ(rc.right - rc.left, 22);
        ASSERT_TRUE(m_bar.Button(ids[i]).Image().has_value());
    }
    EXPECT_EQ(m_bar.Button(CFontInfoDlg::IDC_BOLD).Image()->Path(), u"C:\\Host\\skin\\font_bold.png");
    for (CImageEdit* box : {&m_bar.FaceBox(), &m_bar.SizeBox()}) {
        EXPECT_TRUE(box->IsReadOnly());
        EXPECT_EQ(box->BkColor(), 0xFFFBF4u);
        EXPECT_EQ(box->NotifyWindow(), m_bar.GetSafeHwnd());
        EXPECT_EQ(box->ImagePos().x, -4);
    }
    // The face box ends at 111 + 150 = 261, 12 pixels before the size box. That one ends at 273 +
    // 50 = 323, which leaves 5 of the bar's 328 pixels.
    const RECT face = ScreenRect(m_bar.FaceBox());
    EXPECT_EQ(face.left - 100, 111);
    EXPECT_EQ(face.right - face.left, 150);
    const RECT size = ScreenRect(m_bar.SizeBox());
    EXPECT_EQ(size.left - 100, 273);
    EXPECT_EQ(size.right - size.left, 50);
}

TEST_F(FontBar, TogglesSendOneNoticeEachWithTheEffectsSoFar) {
    Click(CFontInfoDlg::IDC_BOLD);
    Click(CFontInfoDlg::IDC_ITALIC);
    ASSERT_EQ(m_owner.Messages(), (std::vector<UINT>{kFormatChanged, kFormatChanged}));
    // The effects add up as bits: bold is 1, and italic adds 2 to make 3. Bold pressed again
    // clears its bit and leaves 2, then underline adds 4, which gives the 6 below.
    EXPECT_EQ(m_owner.heard[0].effects, 1u);
    EXPECT_EQ(m_owner.heard[1].effects, 3u);
    EXPECT_TRUE(m_bar.Button(CFontInfoDlg::IDC_BOLD).IsDown());
    Click(CFontInfoDlg::IDC_BOLD);
    Click(CFontInfoDlg::IDC_UNDERLINE);
    EXPECT_EQ(LastFormat().effects, 6u);
    EXPECT_FALSE(m_bar.Button(CFontInfoDlg::IDC_BOLD).IsDown());
    EXPECT_TRUE(m_bar.Button(CFontInfoDlg::IDC_UNDERLINE).IsDown());
}

TEST_F(FontBar, ListsHoldTheDesktopFacesAndTheFiveSizes) {
    CMenuTreeCtrl& faces = m_bar.FaceList().List();
    ASSERT_EQ(faces.GetCount(), 3);
    EXPECT_EQ(faces.GetItemText(faces.ItemAt(2)), CString(u"黑体"));
    EXPECT_EQ(faces.GetItemHeight(), 22);
    CMenuTreeCtrl& sizes = m_bar.SizeList().List();
    ASSERT_EQ(sizes.GetCount(), 5);
    EXPECT_EQ(sizes.GetItemText(sizes.ItemAt(0)), CString(u"9"));
    EXPECT_EQ(sizes.GetItemText(sizes.ItemAt(4)), CString(u"13"));
}

TEST_F(FontBar, PickedSizeAndFaceGoIntoBoxAndFormat) {
    ClickDropDown(m_bar.SizeBox());
    CFontNameDlg& sizes = m_bar.SizeList();
    ASSERT_TRUE(sizes.IsWindowVisible());
    const RECT at = ScreenRect(sizes);
    EXPECT_EQ(at.left, 100 + 273);
    // The list opens upwards: its top at 280 plus its height of 120 ends at 400, the bar's top
    // edge. Its left edge and width are those of the size box.
    EXPECT_EQ(at.top, 400 - 120);
    EXPECT_EQ(at.right - at.left, 50);
    EXPECT_EQ(at.bottom - at.top, 120);
    ClickRow(sizes, 4);
    EXPECT_FALSE(sizes.IsWindowVisible());
    // Row 4 holds 13, and 13 points are 260 twips.
    EXPECT_EQ(LastFormat().height, 260);
    EXPECT_EQ(m_bar.SizeBox().GetWindowTextString(), CString(u"13"));

    // The size list lost the activation as it hid: its guard passes first.
    plat::AdvanceClock(CFontInfoDlg::kListGuardMs);
    ClickDropDown(m_bar.FaceBox());
    CFontNameDlg& faces = m_bar.FaceList();
    const RECT faceAt = ScreenRect(faces);
    // One pixel left of the face box, which starts at 111. The bottom again meets the bar's top:
    // 102 + 298 = 400.
    EXPECT_EQ(faceAt.left, 100 + 110);
    EXPECT_EQ(faceAt.top, 400 - 298);
    EXPECT_EQ(faceAt.bottom - faceAt.top, 298);
    ClickRow(faces, 1);
    EXPECT_EQ(LastFormat().face, u"Arial");
    EXPECT_EQ(m_bar.FaceBox().GetWindowTextString(), CString(u"Arial"));
    ClickRow(faces, 7);  // below the last face: nothing
    EXPECT_EQ(LastFormat().face, u"Arial");
}

TEST_F(FontBar, AFaceNameLongerThanTheBufferIsCutAtAWholeCharacter) {
    struct CASE {
        std::u16string face;
        std::u16string kept;
    };
    const std::u16string thirty(30, u'字');
    // The buffer holds 32 UTF-16 units, the last for the terminator, so 31 can be kept. In the
    // second case the pair would need 30 + 2 = 32 units, and cutting at 31 would leave half of it,
    // so the whole pair goes. In the third, 29 + 2 = 31 just fits and the z is dropped.
    const CASE cases[] = {
        {std::u16string(40, u'x'), std::u16string(31, u'x')},
        {thirty + u"\U00020000", thirty},  // the pair would need units 31 and 32
        {std::u16string(29, u'y') + u"\U00020000z", std::u16string(29, u'y') + u"\U00020000"},
    };
    for (const CASE& c : cases) {
        // SendMessage returns after the bar has handled the message, so the pointer into c.face is
        // valid for as long as it is used.
        m_bar.SendMessage(CFontNameDlg::kMsgFacePicked, 0, reinterpret_cast<LPARAM>(c.face.c_str()));
        EXPECT_EQ(std::u16string(m_bar.CharFormat().szFaceName), c.kept);
        EXPECT_EQ(m_bar.CharFormat().szFaceName[31], u'\0');
        EXPECT_EQ(m_bar.FaceBox().GetWindowTextString().Str(), c.kept);
    }
}

TEST_F(FontBar, TheDropDownButtonOfAnOpenListClosesItWithoutReopening) {
    ClickDropDown(m_bar.FaceBox());
    CFontNameDlg& faces = m_bar.FaceList();
    ASSERT_TRUE(faces.IsWindowVisible());
    // Without this the next step would take no activation from the list, and the guard checks
    // would test nothing.
    ASSERT_EQ(::GetActiveWindow(), faces.GetSafeHwnd());
    // Pressing the button first takes the activation from the list.
    ::SetActiveWindow(m_bar.GetSafeHwnd());
    // Losing the activation collapses the list to zero width and starts the guard. By the time the
    // press reaches the drop-down button the list already looks closed, so without the guard the
    // same press would open it again.
    EXPECT_TRUE(m_bar.IsListGuarded());
    RECT shrunk = ScreenRect(faces);
    EXPECT_EQ(shrunk.right - shrunk.left, 0);
    ClickDropDown(m_bar.FaceBox());
    shrunk = ScreenRect(faces);
    EXPECT_EQ(shrunk.right - shrunk.left, 0) << "not reopened";
    plat::AdvanceClock(100);
    EXPECT_FALSE(m_bar.IsListGuarded());
    EXPECT_FALSE(plat::HasTimer(m_bar.GetSafeHwnd(), CFontInfoDlg::kListGuardTimer));
    ClickDropDown(m_bar.FaceBox());
    const RECT open = ScreenRect(faces);
    EXPECT_EQ(open.right - open.left, 150);
}

class Palette : public FontBar {
protected:
    CFontColorDlg& Colors() { return m_bar.Palette(); }
    void Open() {
        Click(CFontInfoDlg::IDC_COLOR);
        // A fatal assertion leaves this helper but not the test that called it, so the steps after
        // Open still run.
        ASSERT_TRUE(Colors().IsWindowVisible());
    }
    void ClickMore() {
        ::SendMessageW(Colors().GetDlgItemHwnd(CFontColorDlg::IDC_MORE), WM_LBUTTONUP, 0, 0);
    }
};

TEST_F(Palette, EightyBySixtyGivesTheCellsOfTheRule) {
    Open();
    const RECT at = ScreenRect(Colors());
    EXPECT_EQ(at.left, 200);
    EXPECT_EQ(at.top, 340);
    EXPECT_EQ(at.right - at.left, 80);
    EXPECT_EQ(at.bottom - at.top, 60);
    // Cells are 15 pixels wide with gaps of 4, a step of 19: four cells and five gaps fill 4 * 15
    // + 5 * 4 = 80. The index runs along the rows, so cell 6 is column 2, row 1, with its corner
    // at (42, 23).
    const int xs[] = {4, 23, 42, 61};
    const int ys[] = {4, 23, 42};
    for (int i = 0; i < CFontColorDlg::kCellCount; ++i) {
        EXPECT_EQ(Colors().Cell(i).left, xs[i % 4]) << i;
        EXPECT_EQ(Colors().Cell(i).top, ys[i / 4]) << i;
        EXPECT_EQ(Colors().Cell(i).right - Colors().Cell(i).left, 15);
    }
    RECT more;
    ::GetWindowRect(Colors().GetDlgItemHwnd(CFontColorDlg::IDC_MORE), &more);
    // Cell 9 is column 1 of the last row, so it ends at 23 + 15 = 38. The button starts 10 further
    // on, at 48, and ends at 78.
    EXPECT_EQ(more.left - at.left, 38 + 5 * 2) << "right of cell 9 + 5b";
    EXPECT_EQ(more.top - at.top, 44);
    EXPECT_EQ(more.right - more.left, 30);

    plat::PaintWindow(Colors().GetSafeHwnd());
    const plat::Bitmap* s = plat::WindowSurface(Colors().GetSafeHwnd());
    EXPECT_EQ(s->At(0, 0), 0xEDB86Au);
    EXPECT_EQ(s->At(1, 1), 0xFFFBF4u);
    // Colours are in COLORREF order with blue in the high byte, so this is blue. Cell 1 starts at
    // (23, 4), and the pixel at (24, 5) is still background.
    EXPECT_EQ(s->At(25, 6), 0xFF0000u) << "cell 1's swatch, 2 pixels inside";
    EXPECT_EQ(s->At(24, 5), 0xFFFBF4u);
}

TEST_F(Palette, HoverFramesTheCellAndAClickSendsItsColourAndHides) {
    Open();
    plat::PaintWindow(Colors().GetSafeHwnd());
    // The point (30, 10) is in cell 1, and the frame is drawn on that cell's outermost pixels. The
    // later point (2, 2) is in no cell, since the first starts at 4, so the highlight is emptied
    // and the frame wiped.
    plat::DeliverInput(Colors().GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 10));
    EXPECT_EQ(Colors().Highlight().left, 23);
    EXPECT_EQ(plat::WindowSurface(Colors().GetSafeHwnd())->At(23, 4), 0xCCCCCCu);
    plat::DeliverInput(Colors().GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(Colors().Highlight().right, 0);
    EXPECT_EQ(plat::WindowSurface(Colors().GetSafeHwnd())->At(23, 4), 0xFFFBF4u);

    plat::DeliverInput(Colors().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(45, 26));
    EXPECT_FALSE(Colors().IsWindowVisible());
    // Handles whatever is still queued, so that a posted notice has reached the owner before it is
    // read.
    plat::PumpMessages();
    EXPECT_EQ(LastFormat().color, 0x00FFFFu) << "cell 6 is yellow";
}

TEST_F(Palette, MoreWithOkSendsTheChosenColourBetweenOpenAndClose) {
    Open();
    // The answer has to be set up before the click, because the modal dialog runs inside it.
    plat::ScriptColorDialog({IDOK, 0x123456});
    ClickMore();
    plat::PumpMessages();
    // The owner hears 1227 before the dialog and 1228 after it, with the new format in between. A
    // cancelled dialog sends the same pair with no format.
    EXPECT_EQ(m_owner.Messages(), (std::vector<UINT>{1227, kFormatChanged, 1228}));
    EXPECT_EQ(LastFormat().color, 0x123456u);
    EXPECT_FALSE(Colors().IsWindowVisible());
    ASSERT_EQ(plat::ColorDialogRuns().size(), 1u);
    EXPECT_EQ(plat::ColorDialogRuns()[0].initial, 0u);
    EXPECT_EQ(plat::ColorDialogRuns()[0].parent, m_bar.GetSafeHwnd());
}

TEST_F(Palette, MoreWithCancelLeavesThePaletteOpen) {
    Open();
    ::SetActiveWindow(Colors().GetSafeHwnd());
    plat::ScriptColorDialog({IDCANCEL, 0});
    ClickMore();
    plat::PumpMessages();
    EXPECT_EQ(m_owner.Messages(), (std::vector<UINT>{1227, 1228}));
    // The dialog takes the activation while it runs, which would normally close the palette. That
    // loss has to be ignored, but just for as long as the dialog is up.
    EXPECT_TRUE(Colors().IsWindowVisible());
    // Losing the activation to anything else still closes it.
    ::SetActiveWindow(m_owner.GetSafeHwnd());
    EXPECT_FALSE(Colors().IsWindowVisible());
}

TEST_F(FontBar, TheListTracksTheHoveredRow) {
    ClickDropDown(m_bar.SizeBox());
    CMenuTreeCtrl& list = m_bar.SizeList().List();
    // Row 1 covers y 22 to 43, so 30 hits it. The five rows end at 110, so 200 is below them and
    // clears the hover.
    plat::DeliverInput(list.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 30));
    EXPECT_EQ(list.HoveredItem(), list.ItemAt(1));
    plat::DeliverInput(list.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 200));
    EXPECT_EQ(list.HoveredItem(), nullptr);
    plat::PaintWindow(list.GetSafeHwnd());
    EXPECT_EQ(plat::WindowSurface(list.GetSafeHwnd())->At(1, 1), 0xFFEBC8u);
}

// A list with its selection skin: 20 x 22, blue left edge, green middle, red right edge.
class FontBarSkin : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        plat::Bitmap skin;
        skin.width = 20;
        skin.height = 22;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 20; ++x) skin.pixels.push_back(x < 5 ? 0xFF0000 : x >= 15 ? 0x0000FF : 0x00FF00);
        WriteFile(u"skin\\select_item.png", "");
        ASSERT_TRUE(plat::SavePng(skin, plat::MapPath(u"C:\\Host\\skin\\select_item.png")));
        // The skin is saved before the bar is created, so the list can find it while it sets
        // itself up.
        ASSERT_TRUE(m_bar.Create(CFontInfoDlg::IDD, &m_owner));
        m_bar.SetOwner(m_owner.GetSafeHwnd());
    }
    CFontInfoDlg m_bar;
};

TEST_F(FontBarSkin, TheHoveredRowWearsTheThreePartSkinAndTheOthersTheRowColour) {
    CMenuTreeCtrl& list = m_bar.SizeList().List();
    ASSERT_TRUE(list.HasItemImage());
    m_bar.SizeList().MoveWindow(0, 0, 50, 120);
    m_bar.SizeList().ShowWindow(SW_SHOW);
    plat::DeliverInput(list.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 30));
    plat::PaintWindow(list.GetSafeHwnd());
    const plat::Bitmap* s = plat::WindowSurface(list.GetSafeHwnd());
    ASSERT_NE(s, nullptr);
    const int right = s->width;  // 44: the popup less 3 pixels on each side
    EXPECT_EQ(right, 44);
    // The 5-pixel edges keep their width and the middle is stretched from 10 to 34 pixels, so
    // green covers x 5 to 38 and red starts at 39. Row 1 ends at y 43, and y 10 and 50 lie in rows
    // 0 and 2.
    EXPECT_EQ(s->At(0, 30), 0xFF0000u);
    EXPECT_EQ(s->At(4, 30), 0xFF0000u);
    EXPECT_EQ(s->At(5, 30), 0x00FF00u);
    EXPECT_EQ(s->At(right - 6, 30), 0x00FF00u);
    EXPECT_EQ(s->At(right - 5, 30), 0x0000FFu);
    EXPECT_EQ(s->At(right - 1, 43), 0x0000FFu);
    EXPECT_EQ(s->At(2, 10), 0xFFEBC8u) << "row 0 is not hovered";
    EXPECT_EQ(s->At(2, 50), 0xFFEBC8u);
}

}  // namespace
}  // namespace ondise_test
