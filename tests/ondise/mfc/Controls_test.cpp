// The framework's combo box, menus, device contexts and control binding.
#include <gtest/gtest.h>

#include "mfc/ComboBox.h"
#include "mfc/Dc.h"
#include "mfc/Dialog.h"
#include "mfc/Menu.h"
#include "win32/Window.h"

namespace {

constexpr UINT kTemplate = 64200;
constexpr UINT kComboId = 11;

// DDX_Control ties combo to the template's control with id 11, so the member and the window share
// one set of items.
class BindingDialog : public CDialog {
public:
    BindingDialog() : CDialog(kTemplate) {}
    CComboBox combo;
    int commands = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kComboId, combo); }
    // Commands arrive with their id in the low word; an id of zero is left unhandled, and
    // otherwise the last id is kept for the menu test to read.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        if (LOWORD(wParam) == 0) return FALSE;
        commands = static_cast<int>(LOWORD(wParam));
        return TRUE;
    }
};

class FrameworkControls : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ClearShownMenus();
        plat::DialogTemplate tmpl;
        tmpl.id = kTemplate;
        tmpl.rect = {0, 0, 200, 100};
        plat::DialogControl c;
        c.id = kComboId;
        c.className = u"ComboBox";
        c.rect = {5, 5, 100, 25};
        tmpl.controls.push_back(c);
        plat::RegisterDialogTemplate(tmpl);
        ASSERT_TRUE(dlg.Create());
    }
    void TearDown() override {
        // The window goes while dlg is still alive, and only then is the shared window state
        // cleared.
        dlg.DestroyWindow();
        plat::ResetWindows();
    }
    BindingDialog dlg;
};

}  // namespace

TEST_F(FrameworkControls, ComboKeepsItemsDataAndSelectionThroughItsWindow) {
    ASSERT_TRUE(dlg.combo.GetSafeHwnd());
    EXPECT_EQ(dlg.combo.AddString(u"大家"), 0);
    EXPECT_EQ(dlg.combo.AddString(u"小明"), 1);
    // Inserting at 0 moves the two earlier items up, so 小明 is now at index 2 and the data set
    // below belongs to it.
    EXPECT_EQ(dlg.combo.InsertString(0, u"首位"), 0);
    EXPECT_EQ(dlg.combo.SetItemData(2, 42), 0);
    EXPECT_EQ(dlg.combo.GetItemData(2), 42u);
    // Code that holds only the handle reaches the same items.
    HWND h = dlg.GetDlgItemHwnd(kComboId);
    EXPECT_EQ(::SendMessageW(h, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(dlg.combo.SetCurSel(2), 2);
    EXPECT_EQ(dlg.combo.GetWindowTextString(), CString(u"小明"));
    // DeleteString returns how many items remain. The selection follows its item: 小明 was selected
    // at 2 and is now at 1.
    EXPECT_EQ(dlg.combo.DeleteString(0), 2);
    EXPECT_EQ(dlg.combo.GetCurSel(), 1);
    // An index past the end fails and also clears the selection, which empties the window text.
    EXPECT_EQ(dlg.combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(dlg.combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(dlg.combo.GetWindowTextString(), CString());
    // A bad index gives CB_ERR widened to the unsigned data type, so a stored value equal to it
    // could not be told from a failure.
    EXPECT_EQ(dlg.combo.GetItemData(9), static_cast<DWORD_PTR>(CB_ERR));
    dlg.combo.SetDroppedWidth(135);
    EXPECT_EQ(dlg.combo.GetDroppedWidth(), 135);
    dlg.combo.ResetContent();
    EXPECT_EQ(dlg.combo.GetCount(), 0);
}

TEST_F(FrameworkControls, MenuTakesScriptedChoicesAndRefusesGreyedOrUnknownOnes) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 101, u"全选");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 102, u"复制");
    menu.CheckMenuItem(101, MF_CHECKED);
    // Each call takes one entry: 101 is accepted, 102 is greyed and 999 is not in the menu, so
    // both give 0. The fourth call finds no entry. All four still count as shown.
    plat::ScriptMenuChoices({101, 102, 999});
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, &dlg), 101);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, &dlg), 0);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, &dlg), 0);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 10, 20, &dlg), 0);  // script empty
    ASSERT_EQ(plat::ShownMenus().size(), 4u);
    ASSERT_FALSE(plat::ShownMenus()[0].items.empty());
    EXPECT_EQ(plat::ShownMenus()[0].at.y, 20);
    EXPECT_TRUE(plat::ShownMenus()[0].items[0].flags & MF_CHECKED);
    // Without TPM_RETURNCMD the choice reaches the owner as a command.
    menu.EnableMenuItem(102, 0);
    // The flags value 0 above enables item 102, so the choice refused earlier is now accepted.
    plat::ScriptMenuChoices({102});
    EXPECT_TRUE(menu.TrackPopupMenu(0, 0, 0, &dlg));
    EXPECT_EQ(dlg.commands, 102);
}

TEST_F(FrameworkControls, MemoryDcCopiesItsPaintToTheTarget) {
    HDC screen = ::GetDC(dlg.GetSafeHwnd());
    CDC target;
    target.m_hDC = screen;
    {
        // Painting goes to a buffer that is copied to target when mem is destroyed, so the inner
        // scope decides when the window changes.
        CMemDC mem(CRect(0, 0, 40, 30), &target);
        mem.FillSolidRect(CRect(0, 0, 40, 30), 0x112233);
        mem.SetPixel(5, 6, 0xABCDEF);
        // Nothing reaches the window before the memory DC goes.
        EXPECT_NE(::GetPixel(screen, 5, 6), 0xABCDEFu);
    }
    EXPECT_EQ(::GetPixel(screen, 5, 6), 0xABCDEFu);
    // The right and bottom edges are exclusive: a 40 by 30 area ends at pixel 39, 29.
    EXPECT_EQ(::GetPixel(screen, 39, 29), 0x112233u);
    EXPECT_NE(::GetPixel(screen, 40, 30), 0x112233u);
    // target only borrowed this handle; clearing it leaves ReleaseDC as the one place that gives
    // it back.
    target.m_hDC = nullptr;
    ::ReleaseDC(dlg.GetSafeHwnd(), screen);
}
