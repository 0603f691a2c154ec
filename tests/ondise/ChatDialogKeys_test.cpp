// The chat window's keys, its input menu 5009 and its view menu 5056.
#include <gtest/gtest.h>

#include "ChatDialogIncomingFixture.h"
#include "mfc/Menu.h"
#include "ondise/ChatDialog.h"
#include "win32/Shell.h"

using namespace ondise_test;

namespace {

// A second key-down message beside WM_KEYDOWN. The table below expects Return and Escape to behave
// alike through both.
constexpr UINT kMsgKeyDown2 = WM_USER + 1101;

class ChatKeys : public ChatWindowFixture {
protected:
    // Key state, scripted choices and recorded menus belong to the platform layer and outlive the
    // window. They are reset here so that a held Alt key or an unused menu choice cannot reach the
    // next test.
    void TearDown() override {
        plat::SetKeyDown(VK_MENU, false);
        plat::ScriptMenuChoices({});
        plat::ClearShownMenus();
        ChatWindowFixture::TearDown();
    }
    // Hands the message straight to PreTranslateMessage, past the queue. TRUE means the window
    // swallowed the key; after FALSE nothing is dispatched, so a passed key never changes the
    // control here.
    BOOL Key(HWND hwnd, UINT msg, WPARAM key) {
        MSG m{};
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = key;
        return m_module->PreTranslateMessage(&m);
    }
    HWND Input() { return Dialog().InputBox().GetSafeHwnd(); }
    void Type(const char16_t* text) { ::SetWindowTextW(Input(), text); }
    std::size_t ChatsSent() { return SentWithId(MSG_CHAT).size(); }
    std::vector<std::vector<int>> SplitReports() {
        std::vector<std::vector<int>> found;
        for (const auto& b : SentWithId(MSG_CLICK_REPORT)) {
            const auto& r = std::get<STRU_CLICK_REPORT>(b.payload);
            found.push_back({r.nKind, r.nCode, r.nValue, r.nEnd});
        }
        return found;
    }
    // Searches the menu shown last, one level of submenus included. Entries that merely open a
    // submenu are skipped, as their id is no command. The result points into the platform's record
    // of shown menus, which TearDown clears, and is null when the id is not found.
    const CMenu::Item* ShownItem(UINT id) {
        const auto& menus = plat::ShownMenus();
        if (menus.empty()) return nullptr;
        for (const auto& item : menus.back().items) {
            if (item.id == id && !(item.flags & MF_POPUP)) return &item;
            if (item.popup)
                for (const auto& inner : item.popup->Items())
                    if (inner.id == id) return &inner;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(ChatKeys, KeysAreSentSwallowedOrPassedAsTheTableSays) {
    // The same key depends on the window that has it: Return sends from the input, but on the
    // dialog itself it is swallowed without sending. The key-up of Return passes through, so one
    // stroke cannot send twice.
    const HWND pane = Dialog().PublicPane().GetSafeHwnd();
    const struct {
        HWND hwnd;
        UINT msg;
        WPARAM key;
        bool alt;
        BOOL swallowed;
        bool sends;
    } cases[] = {
        {Input(), WM_KEYDOWN, VK_RETURN, false, TRUE, true},
        {Input(), WM_SYSKEYDOWN, 'S', true, TRUE, true},
        {Input(), kMsgKeyDown2, VK_RETURN, false, TRUE, true},
        {Input(), WM_KEYDOWN, 'S', false, FALSE, false},
        {Input(), WM_KEYDOWN, VK_ESCAPE, false, TRUE, false},
        {Input(), kMsgKeyDown2, VK_ESCAPE, false, TRUE, false},
        {Input(), WM_KEYUP, VK_RETURN, false, FALSE, false},
        {Dialog().GetSafeHwnd(), WM_KEYDOWN, VK_F5, false, TRUE, false},
        {Dialog().GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, false, TRUE, false},
        {pane, WM_KEYDOWN, VK_ESCAPE, false, TRUE, false},
        {pane, WM_KEYDOWN, VK_F5, false, TRUE, false},
        {pane, WM_KEYDOWN, 'A', false, FALSE, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        plat::AdvanceClock(61000);  // past every pace rule
        // Every row gets a text of its own, so the comparison below cannot be met by an earlier
        // chat. n has already moved on when a failure prints it, so rows are counted from 1 in the
        // output.
        const std::u16string text = u"第" + std::u16string(1, static_cast<char16_t>(u'0' + n++));
        Type(text.c_str());
        plat::SetKeyDown(VK_MENU, c.alt);
        // Sent chats pile up over the rows because the sink is not cleared; only the difference
        // belongs to this key.
        const std::size_t before = ChatsSent();
        EXPECT_EQ(Key(c.hwnd, c.msg, c.key), c.swallowed) << n;
        EXPECT_EQ(ChatsSent() - before, c.sends ? 1u : 0u) << n;
        if (c.sends) {
            EXPECT_EQ(std::get<STRU_CHAT_INFO>(SentWithId(MSG_CHAT).back().payload).strText, text);
            EXPECT_EQ(::GetWindowTextLengthW(Input()), 0) << "no line break stays behind";
        }
    }
}

TEST_F(ChatKeys, RightClickInTheInputOpensItsMenuWhoseCommandsActOnTheInput) {
    Type(u"你好世界");
    // Choices are used up one per opened menu. The first right click takes 32778, which selects
    // all four characters, and the second takes 32776, which copies them.
    plat::ScriptMenuChoices({32778, 32776});
    Key(Input(), WM_RBUTTONDOWN, 0);
    ASSERT_EQ(plat::ShownMenus().size(), 1u);
    const auto& items = plat::ShownMenus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, u"复制");
    EXPECT_EQ(items[1].text, u"粘贴");
    EXPECT_EQ(items[2].text, u"全选");
    LONG start = -1, end = -1;
    Dialog().InputBox().GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);

    Key(Input(), WM_RBUTTONDOWN, 0);  // copy the selection
    EXPECT_EQ(plat::GetClipboardText(), u"你好世界");

    plat::SetClipboardText(u"!");
    // Pasting replaces a selection, and the whole text is still selected from the first menu. With
    // the caret at the end, 32777 adds the clipboard text behind it.
    Dialog().InputBox().SetSel(-1, -1);
    plat::ScriptMenuChoices({32777});
    Key(Input(), WM_RBUTTONDOWN, 0);
    EXPECT_EQ(Dialog().InputBox().Document().GetText(), u"你好世界!");
}

TEST_F(ChatKeys, SplitScreenReportsItsNewStateAfterTheMenuClick) {
    ASSERT_TRUE(Dialog().IsSplitScreen());
    plat::ScriptMenuChoices({32789});
    Click(IDC_BTN_VIEWMENU);
    EXPECT_FALSE(Dialog().IsSplitScreen());
    plat::ScriptMenuChoices({32789});
    Click(IDC_BTN_VIEWMENU);
    EXPECT_TRUE(Dialog().IsSplitScreen());
    // Each pass through the menu leaves two reports, the second of which tells the new state: 1
    // after the split was switched off, 0 after it was switched on again.
    EXPECT_EQ(SplitReports(),
              (std::vector<std::vector<int>>{
                  {40, 29, 1, -1}, {40, 29, 1, -1}, {40, 29, 1, -1}, {40, 29, 0, -1}}));
    ASSERT_EQ(plat::ShownMenus().size(), 2u);
    RECT button;
    ::GetWindowRect(::GetDlgItem(Dialog().GetSafeHwnd(), IDC_BTN_VIEWMENU), &button);
    EXPECT_EQ(plat::ShownMenus()[0].at.x, button.left);
    EXPECT_EQ(plat::ShownMenus()[0].at.y, button.bottom);
}

TEST_F(ChatKeys, ViewMenuOnAPrivateTabFixesSplitScreenAndClearsTheTab) {
    CChatContentDlg& tab = OpenPeerTab();
    Dialog().TabStrip().SetCurSel(1);
    // One line in each of the three views makes it visible which of them a clear command empties
    // and which it leaves alone.
    tab.AppendLine(u"<div>私聊</div>");
    Dialog().PublicPane().AppendLine(u"<div>公聊</div>");
    Dialog().PrivatePane().AppendLine(u"<div>悄悄话</div>");
    plat::ScriptMenuChoices({32792});
    Click(IDC_BTN_VIEWMENU);
    const CMenu::Item* split = ShownItem(32789);
    ASSERT_NE(split, nullptr);
    // While a private tab is selected the split entry is checked and greyed, so it cannot be
    // changed from there; back on tab 0 it is available again.
    EXPECT_TRUE(split->flags & MF_CHECKED);
    EXPECT_TRUE(split->flags & MF_GRAYED);
    ASSERT_NE(ShownItem(32792), nullptr);
    EXPECT_EQ(ShownItem(32792)->text, u"包厢信息");
    EXPECT_EQ(tab.LineCount(), 0u);
    EXPECT_EQ(Dialog().PrivatePane().LineCount(), 1u);

    Dialog().TabStrip().SetCurSel(0);
    plat::ScriptMenuChoices({32792});
    Click(IDC_BTN_VIEWMENU);
    EXPECT_EQ(ShownItem(32792)->text, u"私聊信息");
    EXPECT_FALSE(ShownItem(32789)->flags & MF_GRAYED);
    // Command 32792 follows the selected tab: it emptied the peer's view before and empties the
    // private pane now, with its caption changed to match. The public pane keeps its line until
    // 32793.
    EXPECT_EQ(Dialog().PrivatePane().LineCount(), 0u);
    EXPECT_EQ(Dialog().PublicPane().LineCount(), 1u);
    plat::ScriptMenuChoices({32793});
    Click(IDC_BTN_VIEWMENU);
    EXPECT_EQ(Dialog().PublicPane().LineCount(), 0u);
}

TEST_F(ChatKeys, AutoScrollReachesBothPanesAndEveryTabView) {
    CChatContentDlg& tab = OpenPeerTab();
    plat::ScriptMenuChoices({32790});
    Click(IDC_BTN_VIEWMENU);
    EXPECT_FALSE(Dialog().IsAutoScroll());
    EXPECT_FALSE(Dialog().PublicPane().IsAutoScroll());
    EXPECT_FALSE(Dialog().PrivatePane().IsAutoScroll());
    EXPECT_FALSE(tab.IsAutoScroll());
    plat::ScriptMenuChoices({32790});
    Click(IDC_BTN_VIEWMENU);
    ASSERT_NE(ShownItem(32790), nullptr);
    // The menu is built before its choice takes effect, so the recorded entry still shows the old
    // state although this click has already switched scrolling back on.
    EXPECT_FALSE(ShownItem(32790)->flags & MF_CHECKED) << "shown while it was off";
    EXPECT_TRUE(tab.IsAutoScroll());
    EXPECT_TRUE(Dialog().PublicPane().IsAutoScroll());
}
