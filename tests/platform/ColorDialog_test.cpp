/*
 * Runs the colour dialog without a user: answers are scripted beforehand and each DoModal takes
 * the next one. A probe window acts as parent and logs the activation changes and messages it
 * gets, which shows what the modal loop does around it.
 */
#include "mfc/ColorDialog.h"

#include <gtest/gtest.h>

namespace {

class Probe : public CWnd {
public:
    std::vector<UINT> heard;
    std::vector<HWND> activeWhenHeard;
    bool enabledWhenHeard = true;

protected:
    // Activation is logged as 0 for lost and 1 for gained, in the same list as the user message,
    // so one comparison checks their order. Everything still goes on to the base class.
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg == WM_USER + 1) {
            heard.push_back(msg);
            activeWhenHeard.push_back(::GetActiveWindow());
            enabledWhenHeard = ::IsWindowEnabled(m_hWnd) != FALSE;
        }
        if (msg == WM_ACTIVATE) heard.push_back(LOWORD(wParam) == WA_INACTIVE ? 0 : 1);
        return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
};

class ColorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ClearColorDialogScript();
        m_parent.CreateEx(0, u"Probe", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0);
        ::SetActiveWindow(m_parent.GetSafeHwnd());
        // Activating the parent above can itself be logged, so the list is emptied before the test
        // starts.
        m_parent.heard.clear();
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        plat::ClearColorDialogScript();
    }
    Probe m_parent;
};

TEST_F(ColorDialog, TakesTheScriptedAnswersInOrderAndCancelsWithoutOne) {
    plat::ScriptColorDialog({IDOK, 0x00FF00});
    // This answer carries a colour as well, to show that a cancelled dialog ignores it.
    plat::ScriptColorDialog({IDCANCEL, 0x123456});
    CColorDialog first(0x0000FF, 0, &m_parent);
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.GetColor(), 0x00FF00u);
    CColorDialog second(0x0000FF, 0, &m_parent);
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.GetColor(), 0x0000FFu) << "Cancel keeps the initial colour";
    CColorDialog third;
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    ASSERT_EQ(plat::ColorDialogRuns().size(), 3u);
    EXPECT_EQ(plat::ColorDialogRuns()[0].initial, 0x0000FFu);
    EXPECT_EQ(plat::ColorDialogRuns()[0].parent, m_parent.GetSafeHwnd());
}

TEST_F(ColorDialog, RunsAModalLoopThatTakesTheActivationAndDisablesItsParent) {
    // Posted before DoModal, the message waits in the queue until the modal loop takes it out. No
    // answer is scripted, so the dialog then cancels.
    m_parent.PostMessage(WM_USER + 1);
    CColorDialog dialog(0, 0, &m_parent);
    dialog.DoModal();
    // Deactivated, the posted message handled inside the loop, activated again.
    ASSERT_EQ(m_parent.heard, (std::vector<UINT>{0, WM_USER + 1, 1}));
    EXPECT_NE(m_parent.activeWhenHeard[0], m_parent.GetSafeHwnd());
    EXPECT_FALSE(m_parent.enabledWhenHeard);
    EXPECT_TRUE(m_parent.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), m_parent.GetSafeHwnd());
    EXPECT_EQ(plat::PendingMessageCount(), 0u);
}

}  // namespace
