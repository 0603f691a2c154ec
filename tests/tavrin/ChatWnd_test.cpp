// Building the chat window from its resources, and its keys.
#include "tavrin/ChatWnd.h"

#include <gmock/gmock.h>

#include "platform/win32/Clock.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

using ::testing::ElementsAre;

// This pins the contract between the resource ids and the window's fields, which the other tests
// of this fixture rely on through the getters.
TEST_F(ChatWndTest, BuildMapsTheChildrenToTheirFields) {
    // Child i of window 101 is button i; the fields take them by id.
    for (int i = 0; i < kChatWndButtons; ++i) {
        // GetButton takes the same number as the control id, so a mapping shifted by one child
        // shows up as an id mismatch here.
        XButton* b = wnd->GetButton(i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->GetID(), i);
        EXPECT_EQ(b->GetParent(), wnd);
    }
    EXPECT_EQ(wnd->GetInputEdit()->GetID(), 11);
    EXPECT_EQ(wnd->GetTargetEdit()->GetID(), 12);
    EXPECT_EQ(wnd->GetTargetEdit()->GetTextColor(), WPixel(136, 201, 157));
    // The pane, the window and the parser are compared by pointer: all three have to share one
    // chat view.
    EXPECT_EQ(wnd->GetChatPane()->GetChatView(), wnd->GetChatView());
    EXPECT_FALSE(wnd->IsMovable());
    EXPECT_EQ(wnd->Parser()->GetChatView(), wnd->GetChatView());
}

TEST_F(ChatWndTest, BuildPutsEveryWindowOnTheDesktop) {
    // Each of these ids has to be a direct child of the desktop. The parent check would catch a
    // window hung under 101 instead.
    for (int id : {101, 201, 202, 203, 205, 206, 207, 208, 209, 210, 211, 212, 213, 592}) {
        XWindow* w = desktop->FindWindowByID(id);
        ASSERT_NE(w, nullptr) << id;
        EXPECT_EQ(w->GetParent(), desktop.get()) << id;
    }
    // The build also leaves the shop window in this global, where the shop's own tests pick it up.
    EXPECT_NE(g_ConsignBrowser, nullptr);
    // The popups start hidden.
    for (int id : {203, 205, 207, 208, 210, 592}) {
        // Dereferencing without a check is fine here, since the loop above ends the test if one of
        // these ids is not found.
        EXPECT_FALSE(desktop->FindWindowByID(id)->IsVisible()) << id;
    }
}

TEST_F(ChatWndTest, BuildRegistersTheAccelerators) {
    EXPECT_TRUE(desktop->HasAccelKey(kKeyEnter, 0));
    // The modifiers are part of an accelerator, so Enter has to be registered once plain and once
    // with Ctrl.
    EXPECT_TRUE(desktop->HasAccelKey(kKeyEnter, kModCtrl));
    for (int k = '1'; k <= '6'; ++k) EXPECT_TRUE(desktop->HasAccelKey(k, kModCtrl)) << k;
    EXPECT_TRUE(desktop->HasAccelKey(kKeyTab, kModCtrl));
    // '7' is one past the last channel key, which checks the end of the range.
    EXPECT_FALSE(desktop->HasAccelKey('7', kModCtrl));
}

TEST_F(ChatWndTest, EnterIsConnectedOnce) {
    // A handler connected twice would run twice for one Enter. The 80 ms rule could swallow the
    // second call and hide that from the packet count below, so the connections are counted
    // directly.
    EXPECT_EQ(wnd->GetInputEdit()->sigEnter.size(), 1u);
    // Even past the 80 ms rule, one Enter sends one line.
    Type("hello");
    PressEnter();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatWndTest, CtrlDigitsChooseTheSpeakingChannel) {
    // Keys and channels do not run in parallel, hence the explicit pairs. '1' comes last so that
    // channel 0 is a change from 5 and not a value that was there already.
    const std::pair<int, int> cases[] = {{'2', 4}, {'3', 3}, {'4', 2},
                                         {'5', 1}, {'6', 5}, {'1', 0}};
    for (auto [key, channel] : cases) {
        desktop->KeyDown(key, kModCtrl);
        EXPECT_EQ(g_SpeakChannel, channel) << char(key);
        EXPECT_FALSE(wnd->GetChannelSelect()->IsVisible()) << char(key);
    }
}

TEST_F(ChatWndTest, CtrlTabCyclesTheChannels) {
    std::vector<int> seen;
    // Six presses go once round, in the order of the keys Ctrl+2 to Ctrl+6 and then Ctrl+1.
    for (int i = 0; i < 6; ++i) {
        desktop->KeyDown(kKeyTab, kModCtrl);
        seen.push_back(g_SpeakChannel);
    }
    EXPECT_THAT(seen, ElementsAre(4, 3, 2, 1, 5, 0));
    // A picked channel writes its notice into the chat view.
    EXPECT_EQ(LastShown(), G(u8"切换到附近频道发言"));
}

TEST_F(ChatWndTest, AcceleratorEnterFocusesTheInputAndSendsNothing) {
    Type("not yet");
    // Without a focused window no input line takes the key, so the Enter below reaches the
    // accelerator.
    desktop->SetFocusWindow(nullptr);
    wnd->GetChannelSelect()->ToggleVisible();
    // 500 ms puts the Enter well outside the 80 ms rule, so the empty Sent() below comes from the
    // accelerator path itself and not from an ignored key.
    plat::AdvanceClock(500);
    desktop->KeyDown(kKeyEnter, 0);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_EQ(desktop->GetActiveWindow(), wnd);
    EXPECT_FALSE(wnd->GetChannelSelect()->IsVisible());
    EXPECT_FALSE(wnd->GetInputEdit()->IsUnfocused());
    // The accelerator Enter stamps the tick too. That stamp is what lets the window ignore the
    // input line's own Enter if it follows within 80 ms.
    EXPECT_EQ(wnd->LastEnterTick(), GetTickCount());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Input(), "not yet");
}

TEST_F(ChatWndTest, CtrlEnterOnTheWindowSpeaksAndPlainEnterGoesOn) {
    Type("via ctrl");
    // The key goes straight to the window here, past the desktop's accelerator table.
    EXPECT_EQ(wnd->OnKeyDown(kKeyEnter, kModCtrl), 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].text, "via ctrl");
    // A full second later the 80 ms rule cannot be the reason why the plain Enter sends nothing.
    plat::AdvanceClock(1000);
    Type("plain");
    wnd->OnKeyDown(kKeyEnter, 0);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatWndTest, TabFocusesTheInputOrWithShiftTheTarget) {
    wnd->OnKeyDown(kKeyTab, 0);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    // Modifier value 1 sends the focus to the target line; the next step adds the bit for Ctrl and
    // gets the input line.
    wnd->OnKeyDown(kKeyTab, 1);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetTargetEdit());
    // Only the modifier value 1 itself: with Ctrl as well it is the input line.
    wnd->OnKeyDown(kKeyTab, 3);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
}

// A package without some windows: the build skips them and logs each.
class PartialBuildTest : public TavrinHostTest {};

TEST_F(PartialBuildTest, MissingResourcesLeaveTheirWindowsOut) {
    // The module keeps state in globals, and below they are pointed at this fixture's host. They
    // are reset first, then set, and reset again at the end so that the next test does not meet
    // them.
    ResetTavrinGlobals();
    host.trace.lines.clear();
    g_pGlobal = &host.global;
    g_traceHolder.Attach(&host.trace);
    auto package = std::make_unique<ResPackage>();
    ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
    for (int i = 0; i < 5; ++i) chat->AddChild(XWindowKind::Button, {i * 20, 0, i * 20 + 18, 18});
    auto* w = new ChatWnd;
    w->Build(&g_plexarHelper, desktop.get(), package->GetObject(101), 101, package.get());
    EXPECT_EQ(desktop->FindWindowByID(101), w);
    EXPECT_NE(w->GetButton(2), nullptr);
    EXPECT_EQ(w->GetButton(7), nullptr);
    EXPECT_EQ(w->GetInputEdit(), nullptr);
    EXPECT_EQ(w->GetChatView(), nullptr);
    EXPECT_EQ(w->GetChannelSelect(), nullptr);
    // Only window 101 itself may be on the desktop; a skipped window must not leave an empty one
    // behind.
    EXPECT_EQ(desktop->Children().size(), 1u);
    bool logged = false;
    for (const TraceLine& l : host.trace.lines) {
        // A match is kept once found, so the line may stand anywhere in the trace.
        logged |= l.text == "tavrin chat window: no resource for window 202";
    }
    EXPECT_TRUE(logged);
    // It still takes events and keys without its windows.
    EXPECT_FALSE(w->OnEvent(14, reinterpret_cast<UiWord>("x"), 0));
    EXPECT_EQ(w->OnAccelKey(kKeyEnter, 0), 0);
    w->OnEnter();
    // With no input line there is no text to speak, so OnEnter sends nothing.
    EXPECT_TRUE(host.net.packets.empty());
    ResetTavrinGlobals();
}

TEST_F(PartialBuildTest, WithoutASelectorTheTargetLineStillListsTheName) {
    ResetTavrinGlobals();
    g_pGlobal = &host.global;
    auto package = MakeChatPackage();
    for (int i = 0; i < package->Root().GetChildCount(); ++i) {
        // The id is tested for null before it becomes a std::string, because building one from a
        // null pointer is undefined.
        auto* node = dynamic_cast<ResNode*>(package->Root().GetChild(i));
        const char* id = node ? node->GetAttribute("id") : nullptr;
        // Renaming the id makes the lookup of 202 fail while the rest of the package stays
        // complete, so only the selector is left out.
        if (id && std::string(id) == "202") node->SetAttribute("id", "-202");
    }
    auto* w = new ChatWnd;
    w->Build(&g_plexarHelper, desktop.get(), package->GetObject(101), 101, package.get());
    ASSERT_EQ(w->GetChannelSelect(), nullptr);
    ASSERT_TRUE(w->GetTargetEdit() && w->GetTargetList() && w->GetInputEdit());
    w->GetTargetEdit()->SetWindowTextA("bob");
    // Entering a target does two things that need no selector: it lists the name and moves the
    // focus on to the input line.
    w->OnTargetEnter();
    EXPECT_EQ(w->GetTargetList()->Items(), (std::deque<std::string>{"bob"}));
    EXPECT_EQ(desktop->GetFocusWindow(), w->GetInputEdit());
    ResetTavrinGlobals();
}

}  // namespace

namespace {

// The focusing key and the sending key are both Enter, so a quick double press must not send a
// line by accident.
TEST_F(ChatWndTest, AnEnterRightAfterTheAcceleratorEnterIsIgnored) {
    desktop->SetFocusWindow(nullptr);
    desktop->KeyDown(kKeyEnter, 0);  // focuses the input
    plat::AdvanceClock(30);
    Type("quick");
    desktop->KeyDown(kKeyEnter, 0);  // the input's own Enter, inside 80 ms
    EXPECT_TRUE(Sent().empty());
    // Now 110 ms have passed since the accelerator Enter and 80 ms since the ignored one. The
    // ignored key left "quick" in the input line, so this Enter still has a line to send.
    plat::AdvanceClock(80);
    desktop->KeyDown(kKeyEnter, 0);
    EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ChatWndTest, TabInTheInputLineReachesTheChatWindow) {
    desktop->SetFocusWindow(wnd->GetInputEdit());
    // The key enters at the desktop and goes to the focused line first, which has to hand Tab on
    // to the chat window. The test that calls OnKeyDown on the window does not cover that step.
    desktop->KeyDown(kKeyTab, 1);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetTargetEdit());
    // The focus is in the target line by now, so this Tab shows that the target line passes the
    // key on as well.
    desktop->KeyDown(kKeyTab, 0);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
}

}  // namespace
