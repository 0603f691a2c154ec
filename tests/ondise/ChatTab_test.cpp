// The chat window's tab strip: what a person's clicks tell its parent.
#include "ondise/ChatTab.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/ondise/controls/KqMenu.h"
#include "win32/Window.h"

namespace {

// One message as the parent received it. The item fields keep -2 unless the message was a
// selection change, so a real tab index can't be confused with an unset one.
struct SEEN {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    int oldItem = -2;
    int newItem = -2;
};

// Stands in for the chat window: it records the strip's four notifications in order of arrival and
// hands other messages to CWnd.
class Parent : public CWnd {
public:
    std::vector<SEEN> seen;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg == kMsgTabSelChange) {
            // The item numbers are copied out while the message is being handled, because lParam
            // points to the sender's structure. The record stores 0 in place of that pointer.
            const auto* change = reinterpret_cast<const TAB_SEL_CHANGE*>(lParam);
            seen.push_back({msg, wParam, 0, change->nOldItem, change->nNewItem});
            return TRUE;
        }
        if (msg == kMsgTabButton || msg == kMsgTabRightClick || msg == kMsgTabStripClick) {
            seen.push_back({msg, wParam, lParam});
            *result = 0;
            return TRUE;
        }
        return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
};

class ChatTabStrip : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears the simulated windows before the test as well as after it, so that no window or
        // queued message carries over.
        plat::ResetWindows();
        ASSERT_TRUE(m_parent.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE,
                                      RECT{0, 0, 400, 100}, nullptr, 0));
        ASSERT_TRUE(m_tabs.CreateEx(0, u"FkTabCtrl", u"", WS_CHILD | WS_VISIBLE,
                                    RECT{0, 0, 400, 24}, &m_parent, 5018));
        // Inserting at the current count appends, so the tabs are 0 for the room, 1 for Tom and 2
        // for Ann. Tab 0 is in front afterwards, which the tests rely on.
        for (const char16_t* caption : {u"大家", u"Tom", u"Ann"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), STRU_TAB_ITEM{caption, 0});
    }
    void TearDown() override { plat::ResetWindows(); }

    // A press at x on the strip, and every message it led to.
    std::vector<SEEN> Click(UINT msg, int x) {
        // Drops what earlier clicks and the setup caused, so the result holds this click's
        // messages alone.
        m_parent.seen.clear();
        plat::DeliverInput(m_tabs.GetSafeHwnd(), msg, 0, MAKELPARAM(static_cast<WORD>(x), 5));
        // Messages that were posted instead of sent arrive only here, so the record is complete
        // after the pump.
        plat::PumpMessages();
        return m_parent.seen;
    }
    // A point 10 pixels inside the tab's left edge, clear of its button.
    static int Body(int tab) { return tab * CChatTab::kTabWidth + 10; }
    // A point 4 pixels left of the tab's right edge, where its button lies.
    static int Button(int tab) { return (tab + 1) * CChatTab::kTabWidth - 4; }

    Parent m_parent;
    CChatTab m_tabs;
};

}  // namespace

TEST_F(ChatTabStrip, ClickOnATabSelectsItAndTellsBothTabsThenTheStripClick) {
    // The order matters: the selection change, from 0 to 2, comes first and the strip click
    // second.
    const auto seen = Click(WM_LBUTTONDOWN, Body(2));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, kMsgTabSelChange);
    EXPECT_EQ(seen[0].wParam, reinterpret_cast<WPARAM>(m_tabs.GetSafeHwnd()));
    EXPECT_EQ(seen[0].oldItem, 0);
    EXPECT_EQ(seen[0].newItem, 2);
    EXPECT_EQ(seen[1].msg, kMsgTabStripClick);
    EXPECT_EQ(seen[1].wParam, reinterpret_cast<WPARAM>(m_tabs.GetSafeHwnd()));
    EXPECT_EQ(m_tabs.GetCurSel(), 2);
    // The tab already in front: only the strip click.
    const auto again = Click(WM_LBUTTONDOWN, Body(2));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].msg, kMsgTabStripClick);
}

TEST_F(ChatTabStrip, ButtonsOpenTheTargetMenuOrCloseTheirTab) {
    // One press per row. Where told is false the parent must hear nothing, and the last two values
    // are unused.
    const struct {
        UINT msg;
        int x;
        bool told;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {WM_LBUTTONDOWN, Button(0), true, 0, 1},   // the first tab's "more" button
        {WM_LBUTTONDOWN, Button(2), true, 2, 0},   // close button of tab 2
        {WM_RBUTTONDOWN, Body(1), true, 1, 1},     // tab menu of tab 1
        {WM_RBUTTONDOWN, Body(0), false, 0, 0},    // the room tab has no menu
        {WM_RBUTTONDOWN, Body(3), false, 0, 0},    // beyond the last tab
        {WM_LBUTTONDBLCLK, Body(1), false, 0, 0},  // double-click closing is off
    };
    // Holds the messages of the told rows only, in table order. The index i moves on only for such
    // a row, so a new told row needs its entry at the matching place here.
    const UINT expected[] = {kMsgTabButton, kMsgTabButton, kMsgTabRightClick};
    std::size_t i = 0;
    for (const auto& c : cases) {
        const auto seen = Click(c.msg, c.x);
        if (!c.told) {
            EXPECT_TRUE(seen.empty()) << c.x;
            continue;
        }
        ASSERT_EQ(seen.size(), 1u) << c.x;
        EXPECT_EQ(seen[0].msg, expected[i++]);
        EXPECT_EQ(seen[0].wParam, c.wParam);
        EXPECT_EQ(seen[0].lParam, c.lParam);
    }
    EXPECT_EQ(m_tabs.GetCurSel(), 0) << "a button press selects nothing";

    // Once switched on, a double-click on tab 1 reports the same message as a press on its close
    // button, with the tab number in wParam.
    m_tabs.SetEnabledDBClickClosed(TRUE);
    const auto closed = Click(WM_LBUTTONDBLCLK, Body(1));
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].msg, kMsgTabButton);
    EXPECT_EQ(closed[0].wParam, 1u);
    EXPECT_TRUE(Click(WM_LBUTTONDBLCLK, Body(0)).empty()) << "the room tab never closes";
}

// The skin hook is shared by the whole process, so the loop first removes whatever is installed.
// The test then sees the hook go in with the first message and out with the second.
TEST_F(ChatTabStrip, ContextMenuUnhooksTheSkinAndInitMenuHooksIt) {
    while (CKqMenuWndHook::IsInstalled()) CKqMenuWndHook::UnInstallHook();
    constexpr UINT kInitMenu = 0x0116;
    ::SendMessageW(m_tabs.GetSafeHwnd(), kInitMenu, 0, 0);
    EXPECT_TRUE(CKqMenuWndHook::IsInstalled());
    ::SendMessageW(m_tabs.GetSafeHwnd(), WM_CONTEXTMENU, 0, 0);
    EXPECT_FALSE(CKqMenuWndHook::IsInstalled());
}
