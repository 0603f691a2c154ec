// The framework's window objects over the stand-in window tree.
#include <gtest/gtest.h>

#include "mfc/Dialog.h"
#include "mfc/WinApp.h"
#include "win32/Clock.h"
#include "win32/Window.h"

namespace {

constexpr UINT kTemplate = 64100;
constexpr UINT kEditId = 7;

// Records what the framework delivers, so the tests can check the number and order of calls.
class ProbeDialog : public CDialog {
public:
    int initCalls = 0;
    int commands = 0;
    std::vector<UINT_PTR> timers;
    HWND hwndAtInit = nullptr;

protected:
    BOOL OnInitDialog() override {
        ++initCalls;
        // Kept here to show that the object already has its handle when OnInitDialog runs.
        hwndAtInit = m_hWnd;
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // Other ids return FALSE and so stay with the base dialog; the IDOK step in the message
        // test depends on this.
        if (LOWORD(wParam) != kEditId) return FALSE;
        ++commands;
        return TRUE;
    }
    void OnTimer(UINT_PTR id) override { timers.push_back(id); }
};

class FrameworkWindows : public ::testing::Test {
protected:
    // Only the template is registered here. Each test creates its own dialogs as locals, which are
    // gone before TearDown resets the windows.
    void SetUp() override {
        plat::ResetWindows();
        plat::DialogTemplate tmpl;
        tmpl.id = kTemplate;
        tmpl.rect = {10, 20, 210, 120};
        plat::DialogControl edit;
        edit.id = kEditId;
        edit.className = u"Edit";
        edit.rect = {5, 5, 100, 25};
        tmpl.controls.push_back(edit);
        plat::RegisterDialogTemplate(tmpl);
    }
    void TearDown() override { plat::ResetWindows(); }
};

}  // namespace

TEST_F(FrameworkWindows, DialogIsBoundBeforeItsInitAndOwnsItsWindow) {
    HWND hwnd = nullptr;
    {
        // The scope ends the dialog without a DestroyWindow call, so the checks after it show that
        // the destructor destroys the window and removes the handle's entry.
        ProbeDialog dlg;
        ASSERT_TRUE(dlg.Create(kTemplate));
        hwnd = dlg.GetSafeHwnd();
        EXPECT_EQ(dlg.initCalls, 1);
        EXPECT_EQ(dlg.hwndAtInit, hwnd);
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &dlg);
        EXPECT_FALSE(dlg.Create(kTemplate));  // one window per object
        EXPECT_NE(dlg.GetDlgItemHwnd(kEditId), nullptr);
    }
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(FrameworkWindows, UnknownTemplateCreatesNothing) {
    CDialog dlg;
    // No template is registered under this id, so creation fails and the object stays without a
    // window.
    EXPECT_FALSE(dlg.Create(64999));
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(FrameworkWindows, MessagesReachTheMapAndDestroyUnbinds) {
    ProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    // SendMessage is handled before it returns, while the posted copy waits for PumpMessages;
    // hence one command first and two after the pump.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kEditId, 0), 0);
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(kEditId, 0), 0);
    EXPECT_EQ(dlg.commands, 1);
    plat::PumpMessages();
    EXPECT_EQ(dlg.commands, 2);
    dlg.SetTimer(3, 50);
    // A 50 ms timer falls due at 50 and 100 within these 120 ms, so it fires twice.
    plat::AdvanceClock(120);
    EXPECT_EQ(dlg.timers, (std::vector<UINT_PTR>{3, 3}));
    // OK hides a modeless dialog; the object still has its window.
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The handle is saved because DestroyWindow clears it in the object.
    HWND hwnd = dlg.GetSafeHwnd();
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(FrameworkWindows, StateTextAndParentGoThroughTheWindowTree) {
    CDialog parent;
    ASSERT_TRUE(parent.Create(kTemplate));
    CDialog child;
    ASSERT_TRUE(child.Create(kTemplate, &parent));
    // GetParent returns the very object passed to Create, not a temporary wrapper.
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetParent(), nullptr);
    parent.EnableWindow(FALSE);
    EXPECT_FALSE(parent.IsWindowEnabled());
    parent.SetWindowText(u"聊天");
    EXPECT_EQ(parent.GetWindowTextString(), u"聊天");
    // The rectangle holds edges rather than a size: 31 - 1 gives a width of 30 and 42 - 2 a height
    // of 40.
    parent.MoveWindow(RECT{1, 2, 31, 42});
    RECT rect;
    parent.GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 40);
}

TEST_F(FrameworkWindows, SubclassedControlIsGivenBackWhenTheObjectGoes) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kTemplate));
    HWND edit = dlg.GetDlgItemHwnd(kEditId);
    // Remembered so that the end of the test can show the control got its own procedure back.
    plat::IWindowProc* before = plat::GetWindowProcObject(edit);
    {
        CWnd wrapper;
        // Subclassing puts wrapper in front of an existing control. The dialog still owns that
        // window, so the end of wrapper must undo the binding and leave the window alive.
        ASSERT_TRUE(wrapper.SubclassDlgItem(kEditId, &dlg));
        EXPECT_EQ(dlg.GetDlgItem(kEditId), &wrapper);
        EXPECT_FALSE(CWnd().SubclassWindow(edit));  // already taken
        wrapper.SetWindowText(u"abc");
    }
    EXPECT_TRUE(::IsWindow(edit));
    EXPECT_EQ(plat::GetWindowProcObject(edit), before);
    // The control still exists, but no framework object is bound to it any more, so the lookup
    // gives null.
    EXPECT_EQ(dlg.GetDlgItem(kEditId), nullptr);
}

TEST(FrameworkApp, InitialisesAndRestoresTheCallersState) {
    CWinApp app(u"demo");
    EXPECT_FALSE(app.IsInitialised());
    EXPECT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.IsInitialised());
    EXPECT_EQ(app.GetAppName(), u"demo");
    AFX_MODULE_STATE other;
    AFX_MODULE_STATE* before = AfxGetModuleState();
    {
        // The switch lasts until the enclosing block ends. Nested switches therefore unwind in
        // reverse: first back to other, then to the state before the outer block.
        AFX_MANAGE_STATE(&other);
        EXPECT_EQ(AfxGetModuleState(), &other);
        {
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());
        }
        EXPECT_EQ(AfxGetModuleState(), &other);
    }
    EXPECT_EQ(AfxGetModuleState(), before);
    EXPECT_TRUE(AfxInitRichEdit2());
    EXPECT_TRUE(AfxRichEdit2Initialised());
}
