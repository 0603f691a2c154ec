// The popups the chat window owns: its pickers opened by their buttons, the
// font bar and the auto-reply editor, and the host's messages that hide and
// restore them.
#include <gtest/gtest.h>

#include "ChatDialogIncomingFixture.h"
#include "ondise/ChatDialog.h"
#include "win32/Clock.h"

using namespace ondise_test;

namespace {

// Opens, toggles and closes the chat window's popups and follows both their visibility and the
// state the dialog remembers for them. The pickers are made at the first click on their button and
// then kept, while the font bar exists from set-up on. Picker clicks share a one-second guard, so
// a test that opens two pickers advances the clock between them. A pick travels from the grid to
// the picker, which hides, then to the dialog and into the input box.
constexpr UINT kMsgTogglePopups = WM_USER + 1111;
// Works like the plain toggle and in addition flips FocusBlock, giving the input box the focus
// when the popups come back.
constexpr UINT kMsgTogglePopupsAndFocus = WM_USER + 1112;

class ChatPopups : public ChatWindowFixture {
protected:
    // The handle is tested first because a picker has no window before its first use; that counts
    // as not shown.
    static bool Shown(CWnd& wnd) { return wnd.GetSafeHwnd() && wnd.IsWindowVisible(); }
};

}  // namespace

TEST_F(ChatPopups, EmotionButtonTwiceWithinASecondOpensThePickerOnce) {
    CBrowImageList& picker = Dialog().EmotionPicker();
    EXPECT_EQ(picker.GetSafeHwnd(), nullptr) << "made on first use";
    Click(IDC_BTN_EMOTION);
    const HWND made = picker.GetSafeHwnd();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Shown(picker));
    // For a popup GetParent returns the owner, so null means that the picker has neither a parent
    // nor an owner.
    EXPECT_EQ(::GetParent(made), nullptr);
    // Hidden by hand, so that a second opening would be noticed. The click inside the second must
    // leave it hidden and add no report.
    picker.ShowWindow(SW_HIDE);
    Click(IDC_BTN_EMOTION);
    EXPECT_FALSE(Shown(picker)) << "the guard holds for a second";
    EXPECT_EQ(ReportCodes(), (std::vector<int>{261}));

    plat::AdvanceClock(1000);
    Click(IDC_BTN_EMOTION);
    EXPECT_TRUE(Shown(picker));
    // The same handle as before shows that the window was reused and its state kept.
    EXPECT_EQ(picker.GetSafeHwnd(), made) << "kept, not made again";
    RECT button, rc;
    ::GetWindowRect(Dialog().Button(IDC_BTN_EMOTION)->GetSafeHwnd(), &button);
    picker.GetWindowRect(&rc);
    EXPECT_EQ(rc.bottom, button.top) << "placed above its button";
}

TEST_F(ChatPopups, PickFromAPickerHidesItAndReachesTheInput) {
    WriteFile("Emotions/EmotionsImage/1.gif", "GIF");
    Click(IDC_BTN_EMOTION);
    CBrowImageList& picker = Dialog().EmotionPicker();
    ASSERT_TRUE(Shown(picker));
    STRU_ITEM_PICK pick;
    pick.file = u"1.gif";
    // A picker gets the grid's handle in wParam, whereas the dialog expects a kind code there. The
    // picker therefore has to translate the message before it passes it on.
    picker.SendMessage(ondise::kMsgItemPicked,
                       reinterpret_cast<WPARAM>(picker.FeaturedGrid().GetSafeHwnd()),
                       reinterpret_cast<LPARAM>(&pick));
    EXPECT_FALSE(Shown(picker));
    ASSERT_EQ(Dialog().InputBox().GetObjectCount(), 1);
    EXPECT_EQ(Dialog().InputBox().Document().Objects()[0].name, u"1.gif");
}

TEST_F(ChatPopups, RecentListWriteReloadsTheOpenPickersGrid) {
    WriteFile("Emotions/GiftImage/rose.gif", "GIF");
    Click(IDC_BTN_GIFT);
    CGiftImageList& picker = Dialog().GiftPicker();
    ASSERT_NE(picker.GetSafeHwnd(), nullptr);
    // The grid starts empty, so the single entry seen later must come from the pick below.
    EXPECT_TRUE(picker.RecentGrid().Items().empty());
    STRU_ITEM_PICK pick;
    pick.file = u"rose.gif";
    pick.source = ondise::kPickRecent;
    // The pick goes straight to the dialog and bypasses the picker. Its open grid can show the new
    // entry only because the dialog has it reloaded after the write.
    Send(ondise::kMsgItemPicked, ondise::kKindCodeGift, reinterpret_cast<LPARAM>(&pick));
    ASSERT_EQ(picker.RecentGrid().Items().size(), 1u);
    EXPECT_EQ(picker.RecentGrid().Items()[0]->file, u"rose.gif");
    ASSERT_EQ(SentWithId(MSG_ITEM).size(), 1u);
}

TEST_F(ChatPopups, HostEndsEveryPickerThatHasAWindow) {
    Click(IDC_BTN_EMOTION);
    // The pickers share the guard, so without this second the wink button would do nothing.
    plat::AdvanceClock(1000);
    Click(IDC_BTN_WINK);
    ASSERT_FALSE(Shown(Dialog().EmotionPicker())) << "it lost the activation to the other";
    ASSERT_TRUE(Shown(Dialog().WinkPicker()));
    Send(2138);
    EXPECT_FALSE(Shown(Dialog().EmotionPicker()));
    EXPECT_FALSE(Shown(Dialog().WinkPicker()));
    // The gift picker was not opened, and closing the others must not create its window.
    EXPECT_EQ(Dialog().GiftPicker().GetSafeHwnd(), nullptr);
}

TEST_F(ChatPopups, FontButtonShowsAndHidesTheBar) {
    CFontInfoDlg& bar = Dialog().FontBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr) << "made at set-up";
    EXPECT_FALSE(Shown(bar));
    EXPECT_EQ(bar.Owner(), Dialog().GetSafeHwnd());
    Click(IDC_BTN_FONT);
    EXPECT_TRUE(Shown(bar));
    // The remembered state is the show command: SW_SHOW, which is 5, while the bar is up and 0
    // after the button has hidden it. The clock stands still between the clicks, so this button
    // has no guard.
    EXPECT_EQ(Dialog().FontBarState(), SW_SHOW);
    Click(IDC_BTN_FONT);
    EXPECT_FALSE(Shown(bar));
    EXPECT_EQ(Dialog().FontBarState(), 0);
    EXPECT_EQ(ReportCodes(), (std::vector<int>{280, 280}));
}

// Each row: the message and its flag, then the font bar's and the editor's
// visibility and remembered states after it.
TEST_F(ChatPopups, HostTogglesThePopupsAsTheStateTableSays) {
    Click(IDC_BTN_FONT);
    Click(IDC_BTN_AUTOREPLY);
    CWnd& bar = Dialog().FontBar();
    CWnd& editor = Dialog().AutoReplyEditor();
    ASSERT_TRUE(Shown(bar));
    ASSERT_TRUE(Shown(editor));
    // The rows form one sequence, each starting from what the last one left. Hiding a visible
    // popup stores 5. When popups are restored the bar keeps its 5, but the editor drops to 0.
    // After row 4 the editor is hidden with 0, so row 5 brings back only the bar. A flag of 0 ends
    // with both hidden, whatever came before.
    const struct {
        UINT msg;
        WPARAM flag;
        bool barShown;
        int barState;
        bool editorShown;
        int editorState;
    } rows[] = {
        {kMsgTogglePopups, 1, false, 5, false, 5},
        {kMsgTogglePopups, 1, true, 5, true, 0},
        {kMsgTogglePopups, 0, false, 5, false, 5},
        {kMsgTogglePopups, 0, false, 5, false, 0},  // shown again, then hidden in any case
        {kMsgTogglePopups, 1, true, 5, false, 0},
        {kMsgTogglePopupsAndFocus, 1, false, 5, false, 0},
    };
    int row = 0;
    for (const auto& r : rows) {
        ++row;
        EXPECT_EQ(Send(r.msg, r.flag), 0) << row;
        EXPECT_EQ(Shown(bar), r.barShown) << row;
        EXPECT_EQ(Dialog().FontBarState(), r.barState) << row;
        EXPECT_EQ(Shown(editor), r.editorShown) << row;
        EXPECT_EQ(Dialog().AutoReplyState(), r.editorState) << row;
    }
    // Row 6 was the first message of the focusing kind and set the block to 1; the next one clears
    // it and restores the bar.
    EXPECT_EQ(Dialog().FocusBlock(), 1);
    Send(kMsgTogglePopupsAndFocus, 1);
    EXPECT_EQ(Dialog().FocusBlock(), 0);
    EXPECT_TRUE(Shown(bar));
    EXPECT_EQ(::GetFocus(), Dialog().InputBox().GetSafeHwnd())
        << "the bar gives the input the focus";
}

TEST_F(ChatPopups, AutoReplyButtonOpensTheEditorAndItsReleaseSwitchesTheReplyOff) {
    // Set by hand so that the release below has something to switch off.
    m_roomData.GetConfigInfo()->byte12 = 1;
    Click(IDC_BTN_AUTOREPLY);
    CDlgAutoReply& editor = Dialog().AutoReplyEditor();
    ASSERT_TRUE(Shown(editor));
    EXPECT_TRUE(Dialog().Button(IDC_BTN_AUTOREPLY)->IsDown());
    const RECT desktop{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT rc;
    editor.GetWindowRect(&rc);
    // A left edge above 0 shows that the editor was really moved; the next two checks then require
    // it to be centred on the screen, with integer halves.
    EXPECT_GT(rc.left, 0);
    EXPECT_EQ(rc.left, desktop.left + (desktop.right - desktop.left - (rc.right - rc.left)) / 2);
    EXPECT_EQ(rc.top, desktop.top + (desktop.bottom - desktop.top - (rc.bottom - rc.top)) / 2);
    Click(IDC_BTN_AUTOREPLY);
    EXPECT_FALSE(Shown(editor));
    EXPECT_EQ(m_roomData.GetConfigInfo()->byte12, 0);
    // Opening reports 321 and releasing 320, so the two directions can be told apart, unlike with
    // the font button.
    EXPECT_EQ(ReportCodes(), (std::vector<int>{321, 320}));

    // The editor's own close: the button comes up and the reply is off.
    Click(IDC_BTN_AUTOREPLY);
    // Set again after the button was pressed, because the earlier release had already brought it
    // to 0.
    m_roomData.GetConfigInfo()->byte12 = 1;
    Send(CDlgAutoReply::kMsgAutoReplyOff);
    EXPECT_FALSE(Dialog().Button(IDC_BTN_AUTOREPLY)->IsDown());
    EXPECT_EQ(m_roomData.GetConfigInfo()->byte12, 0);
}

TEST_F(ChatPopups, HostHidesTheVisiblePopups) {
    Click(IDC_BTN_FONT);
    Click(IDC_BTN_AUTOREPLY);
    // Unlike the toggle message, this one leaves both remembered states at 0, so no popup is
    // marked for restoring.
    Send(2147);
    EXPECT_FALSE(Shown(Dialog().FontBar()));
    EXPECT_FALSE(Shown(Dialog().AutoReplyEditor()));
    EXPECT_FALSE(Dialog().Button(IDC_BTN_AUTOREPLY)->IsDown());
    EXPECT_EQ(Dialog().FontBarState(), 0);
    EXPECT_EQ(Dialog().AutoReplyState(), 0);
}

TEST_F(ChatPopups, ClickInThePickersGridPutsTheEmotionIntoTheInput) {
    // The list file names one image, which gives the grid exactly one item for the click to hit.
    WriteFile("Emotions/EmotionsImage/emotions.ini", "[count]\r\nnum=1\r\n[1]\r\nfile=1.gif\r\n");
    WriteFile("Emotions/EmotionsImage/1.gif", "GIF");
    Click(IDC_BTN_EMOTION);
    CImageListCtrl& grid = Dialog().EmotionPicker().FeaturedGrid();
    ASSERT_EQ(grid.Items().size(), 1u);
    plat::PaintWindow(grid.GetSafeHwnd());  // the person sees it before clicking
    // The click enters as real mouse input at (15, 15) in the grid, so the whole way from grid to
    // input box is exercised and no pick is built by hand.
    ASSERT_TRUE(plat::DeliverInput(grid.GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(15, 15)));
    EXPECT_FALSE(Shown(Dialog().EmotionPicker()));
    ASSERT_EQ(Dialog().InputBox().GetObjectCount(), 1);
    EXPECT_EQ(Dialog().InputBox().Document().Objects()[0].path,
              u"C:\\Host\\Emotions\\EmotionsImage\\1.gif");
}
