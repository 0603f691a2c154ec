// The chat window's template, button skins and message map in the older
// build, side by side with the show-room build where the two differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "OndetteFixture.h"
#include "hosts/ondise/controls/FkTabCtrl.h"
#include "hosts/ondise/controls/KqMenu.h"
#include "mfc/ComboBox.h"
#include "tests/ondise/ChatDialogTabsFixture.h"
#include "win32/Shell.h"

using namespace ondette_test;

namespace {

// Messages sent to the chat window directly, as numbers, by the tests below.
constexpr UINT kMsgHidePopups = 2147;
constexpr UINT kMsgMembershipPage = 4026;
constexpr UINT kMsgUserPathChanged = WM_USER + 1022;
constexpr UINT kMsgShowTargetMenu = 1124;
constexpr DWORD kClipStyles = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// The chat window of either build: true runs the older one.
class ChatDialogBuilds : public ChatTabsFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The profile is set before the base fixture runs, so that the chat window it makes is
        // already that of the older build. As a member it lasts until after TearDown, and the
        // window is closed under the same profile.
        if (Older()) m_profile.emplace(ondette::OndetteProfile());
        ChatTabsFixture::SetUp();
        if (Older()) {
            m_sink.SetNumbering(ondette::ShowRoomId);
            m_sink.SetTwoNumberReports(true);
        }
        CKqMenu::ClearShown();
        // Starting the window may already have sent records, and these would upset the counts in
        // the tests.
        m_sink.Clear();
        plat::SetLauncher(&m_launcher);
    }
    void TearDown() override {
        ChatTabsFixture::TearDown();
        // The launcher is a member of this fixture, so the pointer to it is taken back before the
        // object is gone.
        plat::SetLauncher(nullptr);
    }
    static bool Older() { return GetParam(); }
    HWND Item(UINT id) { return ::GetDlgItem(Wnd(), static_cast<int>(id)); }
    // Finds the control by asking whether the check box has a window. The older template has none,
    // and there the toggle button holds the state.
    bool WhisperControl() {
        if (Dialog().WhisperCheck().GetSafeHwnd()) return Dialog().WhisperCheck().GetCheck() != 0;
        return Dialog().Button(IDC_BTN_WHISPER)->IsDown();
    }
    // Puts the build's whisper control into the state given, without its handler.
    void SetWhisperControl(bool on) {
        if (Dialog().WhisperCheck().GetSafeHwnd())
            Dialog().WhisperCheck().SetCheck(on ? 1 : 0);
        else
            Dialog().Button(IDC_BTN_WHISPER)->Down(on);
    }

    std::optional<ondise::CScopedProfile> m_profile;  // the older build's, while it runs
    plat::RecordingLauncher m_launcher;
};

class OndetteChatSkins : public OndetteFixture {
protected:
    HWND Item(UINT id) { return ::GetDlgItem(Dialog().GetSafeHwnd(), static_cast<int>(id)); }
    // Reads the window's own style bit. IsWindowVisible would also depend on the parents, and so
    // could call a control hidden just because the dialog is.
    static bool Visible(HWND hwnd) {
        return hwnd && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    }
};

// Names the two runs after their build, so a failure shows at once which one it belongs to.
INSTANTIATE_TEST_SUITE_P(, ChatDialogBuilds, ::testing::Bool(),
                         [](const auto& build) { return build.param ? "Older" : "ShowRoom"; });

}  // namespace

TEST_P(ChatDialogBuilds, TemplateFollowsTheBuild) {
    // What differs between the templates, with one value of each field per build. The two extra
    // controls of the show-room build are the flower button and the whisper check box. The drop
    // height appears twice, in the template's dialog units and in screen pixels: 30 units come to
    // 48 pixels and 65 to 105.
    struct BUILD_TEMPLATE {
        std::size_t controls;
        bool flower, check, toggleVisible;
        const char16_t* sendText;
        int dropUnits, dropPixels;
        DWORD paneClips;
    };
    const BUILD_TEMPLATE want =
        Older() ? BUILD_TEMPLATE{18, false, false, true, u"发送", 30, 48, 0}
                : BUILD_TEMPLATE{20, true, true, false, u"", 65, 105, kClipStyles};

    const plat::DialogTemplate* tmpl = plat::FindDialogTemplate(IDD_CHAT_DIALOG);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->controls.size(), want.controls);
    // Looks up a control in the template by its id and gives null when it is not there, which the
    // checks below use to tell the builds apart.
    auto control = [&](UINT id) -> const plat::DialogControl* {
        auto it = std::ranges::find(tmpl->controls, id, &plat::DialogControl::id);
        return it == tmpl->controls.end() ? nullptr : &*it;
    };
    EXPECT_EQ(control(IDC_BTN_FLOWER) != nullptr, want.flower);
    EXPECT_EQ(control(IDC_CHECK_WHISPER) != nullptr, want.check);
    // The template and the live window are checked separately, since a control could be in one and
    // not in the other.
    EXPECT_EQ(Item(IDC_BTN_FLOWER) != nullptr, want.flower);
    EXPECT_EQ(Item(IDC_CHECK_WHISPER) != nullptr, want.check);
    ASSERT_NE(control(IDC_BTN_WHISPER), nullptr);
    EXPECT_EQ((control(IDC_BTN_WHISPER)->style & WS_VISIBLE) != 0, want.toggleVisible);
    EXPECT_EQ(Visible(Item(IDC_BTN_WHISPER)), want.toggleVisible);
    ASSERT_NE(control(IDC_BTN_SEND), nullptr);
    EXPECT_EQ(control(IDC_BTN_SEND)->text, want.sendText);
    char16_t caption[8] = {};
    ::GetWindowTextW(Item(IDC_BTN_SEND), caption, 8);
    EXPECT_EQ(std::u16string(caption), want.sendText);

    ASSERT_NE(control(IDC_TARGET_COMBO), nullptr);
    EXPECT_EQ(control(IDC_TARGET_COMBO)->dropHeight, want.dropUnits);
    RECT box{}, dropped{};
    ::GetWindowRect(Item(IDC_TARGET_COMBO), &box);
    Dialog().TargetCombo().GetDroppedControlRect(&dropped);
    // The dropped rectangle starts at the top of the closed box, so its height covers the box as
    // well as the list.
    EXPECT_EQ(dropped.top, box.top);
    EXPECT_EQ(dropped.bottom - dropped.top, want.dropPixels);

    // The panes and every tab page come from template 5003.
    Private(kPeerId, u"小明");
    // A private line adds a tab page behind the room's own. The page at index 1 is read next, so
    // the test has to stop if it is missing.
    ASSERT_EQ(Dialog().TabPages().size(), 2u);
    for (HWND pane : {Dialog().PublicPane().GetSafeHwnd(), Dialog().PrivatePane().GetSafeHwnd(),
                      Dialog().TabPages()[1]->pView->GetSafeHwnd()})
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(pane, GWL_STYLE)) & kClipStyles,
                  want.paneClips);
}

// The older build's buttons: their pictures, the tool band behind eight of
// them, their tooltips, and no tool-row colour.
TEST_F(OndetteChatSkins, ButtonsTakeTheirSkinsTheToolBandAndTooltips) {
    // A button that nobody has set up supplies the default colour, so the test does not depend on
    // its value.
    const COLORREF plainBack = CKqButton().BackColor();
    // One row per button. The three with a transparent face also carry the text direction 4, and
    // the two without a band are the send button and the whisper toggle.
    const struct {
        UINT id;
        const char16_t* image;
        const char16_t* tip;
        bool transparent;
        int direction;
        bool band;
    } buttons[] = {
        {IDC_BTN_SEND, u"btn_send.png", u"", false, 0, false},
        {IDC_BTN_EMOTION, u"btn_emotion.png", u"表情", false, 0, true},
        {IDC_BTN_WINK, u"btn_love.png", u"动漫传情", true, 4, true},
        {IDC_BTN_GIFT, u"btn_gift.png", u"送礼", true, 4, true},
        {IDC_BTN_FONT, u"font.png", u"字体设置", false, 0, true},
        {IDC_BTN_PHOTO, u"btn_photo.png", u"相册", false, 0, true},
        {IDC_BTN_WHISPER, u"prichat.png", u"悄悄话", false, 0, false},
        {IDC_BTN_VIEWMENU, u"btn_consrc.png", u"屏控", false, 0, true},
        {IDC_BTN_RECORD, u"btn_savetxt.png", u"录制文本", true, 4, true},
        {IDC_BTN_AUTOREPLY, u"btn_AutoChat.png", u"自动回复", false, 0, true},
    };
    for (const auto& b : buttons) {
        const CKqButton* button = Dialog().Button(b.id);
        ASSERT_TRUE(button->Image().has_value()) << b.id;
        // Only the end of the path is compared, so the folder of the host does not matter.
        EXPECT_TRUE(button->Image()->Path().ends_with(std::u16string(u"\\skin\\") + b.image))
            << b.id;
        EXPECT_EQ(button->ToolTip(), b.tip) << b.id;
        EXPECT_EQ(button->IsTransparent(), b.transparent) << b.id;
        EXPECT_EQ(button->TextDirection(), b.direction) << b.id;
        EXPECT_EQ(button->BkImage().has_value(), b.band) << b.id;
        if (b.band) {
            EXPECT_TRUE(button->BkImage()->Path().ends_with(u"\\skin\\chat_toolbar.png"));
        }
        // The send button is left out because it has a back colour of its own, white, checked
        // after the loop.
        if (b.id != IDC_BTN_SEND) {
            EXPECT_EQ(button->BackColor(), plainBack) << b.id;
        }
    }
    EXPECT_EQ(Dialog().Button(IDC_BTN_SEND)->BackColor(), 0xFFFFFFu);
    // The whisper toggle starts pressed and the record button released.
    EXPECT_TRUE(Dialog().Button(IDC_BTN_WHISPER)->IsDown());
    EXPECT_FALSE(Dialog().Button(IDC_BTN_RECORD)->IsDown());
    EXPECT_FALSE(Visible(Item(IDC_BTN_UNUSED)));
    EXPECT_EQ(Dialog().TabStrip().BkColor(), CFkTabCtrl().BkColor());
    EXPECT_TRUE(Dialog().TargetComboBackImage().Path().ends_with(u"\\skin\\chat_toolbar.png"));
    EXPECT_TRUE(Dialog().TargetComboItemImage().Path().ends_with(u"\\skin\\select_item.png"));
    // The link labels are hidden but still set up to shorten long text with an ellipsis.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Visible(Dialog().LinkLabel(i).GetSafeHwnd())) << i;
        EXPECT_TRUE(Dialog().LinkLabel(i).IsEndEllipsis()) << i;
    }
}

// No handler of the older build sends a use report; the show-room build's
// each send one.
TEST_P(ChatDialogBuilds, ToolHandlersReportClicksOnlyInTheShowRoomBuild) {
    // Each entry triggers one handler. Most are reached by clicking a button, while the sent item
    // has no click here and is called directly.
    const struct {
        const char* name;
        std::function<void()> act;
    } handlers[] = {
        {"whisper toggle", [&] { Click(IDC_BTN_WHISPER); }},
        {"emotion", [&] { Click(IDC_BTN_EMOTION); }},
        {"sent item", [&] { Dialog().ShowSentItem(1, u"rose.gif"); }},
        {"font", [&] { Click(IDC_BTN_FONT); }},
        {"view menu", [&] { Click(IDC_BTN_VIEWMENU); }},
        {"picture folder", [&] { Click(IDC_BTN_PHOTO); }},
        {"record", [&] { Click(IDC_BTN_RECORD); }},
        {"auto-reply", [&] { Click(IDC_BTN_AUTOREPLY); }},
    };
    for (const auto& h : handlers) {
        // Emptied before each action, so a report counts for the handler that has just run and not
        // for an earlier one.
        m_sink.Clear();
        h.act();
        EXPECT_EQ(SentWithId(MSG_CLICK_REPORT).size(), Older() ? 0u : 1u) << h.name;
    }
}

// Messages whose handlers the older build's map lacks change nothing there.
TEST_P(ChatDialogBuilds, HandlersTheOlderMapLacksHaveNoEffectThere) {
    const struct {
        const char* name;
        // Each function puts the window into a known state where it needs one, sends its message
        // and judges the result by something that can be observed.
        std::function<bool()> tookEffect;  // sends the message; true when it acted
    } messages[] = {
        {"2147 hides the font bar",
         [&] {
             // The bar has to be visible first, or it would look hidden by the message in both
             // builds.
             Dialog().FontBar().ShowWindow(SW_SHOW);
             Send(kMsgHidePopups);
             return !Dialog().FontBar().IsWindowVisible();
         }},
        {"4026 opens the membership page",
         [&] {
             Send(kMsgMembershipPage);
             return !m_sink.Blocks().empty();
         }},
        {"user-path notice", [&] { return Send(kMsgUserPathChanged, 0, 0) == 1; }},
        {"flower button",
         [&] {
             Click(IDC_BTN_FLOWER);
             return !m_sink.Blocks().empty();
         }},
        {"whisper check box",
         [&] {
             const bool whisper = Dialog().GetCurrentTarget().byFlag != 0;
             // Setting the control does not run its handler, so control and target now disagree.
             // Only a handler for the check box can bring the target's flag into line, and in the
             // older build the flag therefore stays as it was.
             SetWhisperControl(!whisper);
             Click(IDC_CHECK_WHISPER);
             return (Dialog().GetCurrentTarget().byFlag != 0) != whisper;
         }},
    };
    for (const auto& m : messages) {
        m_sink.Clear();
        // The same messages go to both builds: the show-room build has to act on all of them and
        // the older one on none.
        EXPECT_EQ(m.tookEffect(), !Older()) << m.name;
    }
}

// When the window shows with the room's tab in front, the build's whisper
// control is set from the current target's flag.
TEST_P(ChatDialogBuilds, WhisperControlShowsTheTargetsFlagWhenTheWindowShows) {
    // Both values are tried, because a control that simply kept one fixed state would pass with
    // just one of them.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        SetWhisperControl(flag);
        Choose(kPeerId, u"小明");  // the target takes the control's state
        ASSERT_EQ(Dialog().GetCurrentTarget().byFlag != 0, flag);
        // Puts the control into the wrong state after the target has taken its flag. If showing
        // the window did not set it again, it would still be wrong at the end.
        SetWhisperControl(!flag);
        ::ShowWindow(Wnd(), SW_HIDE);
        ::ShowWindow(Wnd(), SW_SHOW);
        EXPECT_EQ(WhisperControl(), flag);
    }
}

TEST_P(ChatDialogBuilds, ViewMenuOpensAtTheCursorInTheOlderBuild) {
    constexpr POINT kCursor{321, 123};
    plat::SetCursorPosition(kCursor);
    RECT button{};
    ::GetWindowRect(Item(IDC_BTN_VIEWMENU), &button);
    // The cursor has to be away from the button, or both builds would open the menu at the same
    // place and the test could not tell them apart.
    ASSERT_NE(button.left, kCursor.x);
    Click(IDC_BTN_VIEWMENU);
    const std::vector<CKqMenu::SHOWN> shown = CKqMenu::Shown();
    ASSERT_EQ(shown.size(), 1u);
    // The show-room build opens the menu below the button, at its left edge.
    const POINT want = Older() ? kCursor : POINT{button.left, button.bottom};
    EXPECT_EQ(shown[0].at.x, want.x);
    EXPECT_EQ(shown[0].at.y, want.y);
}

// The input menu, view menu, target menu and the tab strip's close menu
// are as wide as their widest caption only in the show-room build.
TEST_P(ChatDialogBuilds, WindowMenusKeepTheSkinsItemWidthInTheOlderBuild) {
    Choose(kPeerId, u"小明");
    Choose(kManagerId, u"管理员阿强");
    // The right click on the input box is handed to PreTranslateMessage, which sees messages
    // before the window they are meant for. It never goes through the window itself.
    MSG rightClick{};
    rightClick.hwnd = Dialog().InputBox().GetSafeHwnd();
    rightClick.message = WM_RBUTTONDOWN;
    const struct {
        const char* name;
        std::function<void()> open;
    } menus[] = {
        {"input menu", [&] { m_module->PreTranslateMessage(&rightClick); }},
        {"view menu", [&] { Click(IDC_BTN_VIEWMENU); }},
        {"target menu", [&] { Send(kMsgShowTargetMenu, 0, 1); }},
        {"tab menu",
         [&] {
             // A second tab has to exist before it can be clicked. With kTabWidth + 10 the click
             // lands 10 pixels into it, past the room's own tab.
             Private(kRightTwoId, u"贵宾");
             PressTab(WM_RBUTTONDOWN, CChatTab::kTabWidth + 10);
         }},
    };
    for (const auto& m : menus) {
        CKqMenu::ClearShown();
        m.open();
        const std::vector<CKqMenu::SHOWN> shown = CKqMenu::Shown();
        ASSERT_EQ(shown.size(), 1u) << m.name;
        // A width of -1 makes the menu fit its widest caption, while 0 leaves the width to the
        // skin.
        EXPECT_EQ(shown[0].nItemWidth, Older() ? 0 : -1) << m.name;
    }
}

// The show-room build paints the emotion picker as it shows it; the older
// one leaves it to the next paint.
TEST_P(ChatDialogBuilds, EmotionPickerIsPaintedAtOnceOnlyInTheShowRoomBuild) {
    Click(IDC_BTN_EMOTION);
    const HWND picker = Dialog().EmotionPickerWindow().GetSafeHwnd();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(Visible(picker));
    // Nothing has pumped messages since the click, so a picker that still needs painting is
    // reported as invalid. In the show-room build the paint has already been done inside the
    // click.
    EXPECT_EQ(plat::IsInvalid(picker), Older());
}
