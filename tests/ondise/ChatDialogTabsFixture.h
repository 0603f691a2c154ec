// The chat window with its panes loaded, sized, and driven as the host and a
// person drive its tabs and targets.
#pragma once

#include "ChatDialogIncomingFixture.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "mfc/Menu.h"
#include "ondise/ChatDialog.h"

namespace ondise_test {

// Offers two ways in: Block and its wrappers act as the host, while the tab and combo helpers act
// as a person at the controls. The remaining helpers read back captions, targets, pages and input.
class ChatTabsFixture : public ChatWindowFixture {
protected:
    void SetUp() override {
        ChatWindowFixture::SetUp();
        ::MoveWindow(Wnd(), 0, 0, 561, 420, TRUE);
        // Input reaches the window once the room is entered and it shows.
        ::EnableWindow(Wnd(), TRUE);
        ::ShowWindow(Wnd(), SW_SHOW);
        // Menus and log lines left by the set-up are dropped last, so a test sees only its own.
        plat::ClearShownMenus();
        Dialog().ClearLog();
    }
    HWND Wnd() { return Dialog().GetSafeHwnd(); }
    void Block(WORD id, STRU_CHAT_TARGET* target, INT64 from = 0) {
        // The message and the target it points to are locals of the callers, so they last only for
        // this call.
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.i64FromUser = from;
        msg.pData = target;
        Dialog().Command(&msg);
    }
    // Window command 1004, as a private-chat request brings it.
    void Private(INT64 id, const char16_t* nick, int request = 1) {
        STRU_CHAT_TARGET t;
        t.i64UserID = id;
        t.strNickName = nick;
        t.byFlag = 1;
        t.nPrivate = request;
        Block(MSG_USER_PRIVATE, &t);
    }
    // Window command 1003.
    void Choose(INT64 id, const char16_t* nick) {
        STRU_CHAT_TARGET t;
        t.i64UserID = id;
        t.strNickName = nick;
        t.byFlag = 1;
        Block(MSG_USER_ENTER, &t);
    }
    // A person's press on the tab strip, and what it posted.
    void PressTab(UINT msg, int x) {
        // The press reaches the strip at once, but the strip posts its result, so the queue is
        // pumped before the helper returns.
        plat::DeliverInput(Dialog().TabStrip().GetSafeHwnd(), msg, 0,
                           MAKELPARAM(static_cast<WORD>(x), 5));
        plat::PumpMessages();
    }
    // Ten pixels into the tab, clear of its button. For tab 1 that is kTabWidth + 10.
    void ClickTab(int tab) { PressTab(WM_LBUTTONDOWN, tab * CChatTab::kTabWidth + 10); }
    // Four pixels before the tab's right edge, where its button sits. For tab 1 that is 2 *
    // kTabWidth - 4.
    void PressTabButton(int tab) { PressTab(WM_LBUTTONDOWN, (tab + 1) * CChatTab::kTabWidth - 4); }
    void ComboNotify(WORD code) {
        // A control's notification carries its id in the low word, the code in the high word and
        // its handle in lParam, so all three are supplied.
        HWND combo = Dialog().TargetCombo().GetSafeHwnd();
        ::SendMessageW(Wnd(), WM_COMMAND, MAKEWPARAM(IDC_TARGET_COMBO, code),
                       reinterpret_cast<LPARAM>(combo));
    }
    std::u16string Caption(int tab) {
        STRU_TAB_ITEM item;
        Dialog().TabStrip().GetItem(tab, item);
        return item.strCaption;
    }
    std::vector<std::u16string> ComboTexts() {
        std::vector<std::u16string> texts;
        CComboBox& combo = Dialog().TargetCombo();
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            texts.push_back(text.Str());
        }
        return texts;
    }
    std::vector<INT64> TargetIds() {
        std::vector<INT64> ids;
        for (std::size_t i = 0; i < Dialog().Targets().Size(); ++i)
            ids.push_back(Dialog().Targets().At(i)->i64UserID);
        return ids;
    }
    // The tab must exist and own a view: at() throws on a bad index, but a page without a view is
    // not caught here.
    CChatContentDlg& PageView(int tab) { return *Dialog().TabPages().at(tab)->pView; }
    bool Visible(HWND hwnd) {
        // Tests the window's own style bit, whatever the state of its parents.
        return (static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)) & WS_VISIBLE) != 0;
    }
    void Type(std::u16string_view text) { Dialog().InputBox().Document().SetText(text); }
    std::u16string Input() { return Dialog().InputBox().Document().GetText(); }
    bool WinkEnabled() { return ::IsWindowEnabled(Dialog().Button(IDC_BTN_WINK)->GetSafeHwnd()); }
};

}  // namespace ondise_test
