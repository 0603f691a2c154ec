/*
 * Tests the window layer: the window tree, visibility, input, focus, capture, the message queue
 * and dialog templates. Each test makes windows whose procedure is a recorder, drives them through
 * Win32-style calls, and checks the messages recorded or the state returned. Sent messages reach
 * the recorder at once, while posted ones wait until the test pumps the queue. Window state is
 * global, so the fixture resets it before and after each test.
 */
#include "win32/Window.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Windows of a test die with its first recorder to go, while the others
// still live to receive their destruction messages.
struct Recorder : plat::IWindowProc {
    ~Recorder() override { plat::ResetWindows(); }
    std::vector<UINT> msgs;
    std::vector<std::pair<UINT, WPARAM>> withW;
    LPARAM lastL = 0;
    // Optional handler run before the default one. A nonzero result ends the message there; zero
    // passes it on to DefWindowProcW, so a hook cannot answer zero and also skip the default
    // handling.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> hook;
    LRESULT WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
        // Recorded before the hook runs, so a message counts as received even when the hook
        // consumes it, and nested sends are listed in the order they arrive.
        msgs.push_back(msg);
        withW.push_back({msg, wp});
        lastL = lp;
        if (hook) {
            LRESULT r = hook(h, msg, wp, lp);
            if (r) return r;
        }
        return DefWindowProcW(h, msg, wp, lp);
    }
    bool Got(UINT m) const { return std::find(msgs.begin(), msgs.end(), m) != msgs.end(); }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { plat::ResetWindows(); }
    void TearDown() override { plat::ResetWindows(); }
    HWND Make(Recorder* r, HWND parent = nullptr, DWORD style = 0, RECT rect = {0, 0, 100, 50},
              UINT id = 0) {
        plat::WindowCreate wc;
        wc.proc = r;
        wc.parent = parent;
        // A parent turns the window into a child, whose rectangle is then relative to that parent:
        // {10, 20, 60, 40} under a parent at (100, 200) starts at screen (110, 220).
        wc.style = style | (parent ? WS_CHILD : 0);
        wc.rect = rect;
        wc.id = id;
        return plat::CreateWindowObject(wc);
    }
};

TEST_F(WindowTest, TreeRectanglesAndTexts) {
    Recorder top, child;
    HWND p = Make(&top, nullptr, WS_VISIBLE, {100, 200, 400, 500});
    HWND c = Make(&child, p, WS_VISIBLE, {10, 20, 60, 40}, 1001);
    EXPECT_EQ(GetParent(c), p);
    EXPECT_EQ(GetDlgItem(p, 1001), c);
    EXPECT_EQ(GetDlgCtrlID(c), 1001);
    RECT r;
    GetWindowRect(c, &r);
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 220);
    GetClientRect(c, &r);
    // Client coordinates start at zero, so right and bottom are the extents: 60 - 10 = 50 and 40 -
    // 20 = 20, with no border taken off.
    EXPECT_EQ(r.right, 50);
    EXPECT_EQ(r.bottom, 20);
    SetWindowTextW(c, u"大家");
    char16_t buf[8];
    EXPECT_EQ(GetWindowTextW(c, buf, 8), 2);
    EXPECT_EQ(std::u16string(buf), u"大家");
    EXPECT_EQ(GetWindowTextW(c, buf, 2), 1);  // cut to the buffer, terminated
    MoveWindow(c, 0, 0, 30, -5, TRUE);
    GetClientRect(c, &r);
    EXPECT_EQ(r.bottom, 0);  // a negative extent is placed as zero
    EXPECT_TRUE(child.Got(WM_SIZE));
}

TEST_F(WindowTest, VisibilityFollowsTheParentChainAndShowSendsOnlyOnChange) {
    Recorder top, child;
    HWND p = Make(&top);
    HWND c = Make(&child, p, WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisible(c));
    // ShowWindow returns the earlier visibility, not success: false for this first show, true for
    // the repeated one below.
    EXPECT_FALSE(ShowWindow(p, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(c));
    // Clears the record of the first show, so the check below sees only what the repeated call
    // sends.
    top.msgs.clear();
    EXPECT_TRUE(ShowWindow(p, SW_SHOW));
    EXPECT_FALSE(top.Got(WM_SHOWWINDOW));
    ShowWindow(c, SW_HIDE);
    EXPECT_TRUE(IsWindowVisible(p));
    EXPECT_FALSE(IsWindowVisible(c));
}

TEST_F(WindowTest, DisabledWindowRefusesInputAndItsChildrenToo) {
    Recorder top, child;
    HWND p = Make(&top, nullptr, WS_DISABLED | WS_VISIBLE);
    HWND c = Make(&child, p, WS_VISIBLE);
    EXPECT_FALSE(IsWindowEnabled(p));
    // The child itself is enabled; the disabled parent above it is what makes the click fail.
    EXPECT_FALSE(plat::DeliverInput(c, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)));
    EXPECT_FALSE(child.Got(WM_LBUTTONDOWN));
    EXPECT_TRUE(EnableWindow(p, TRUE));  // it was disabled
    EXPECT_TRUE(top.Got(WM_ENABLE));
    EXPECT_TRUE(plat::DeliverInput(c, WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1)));
    EXPECT_TRUE(child.Got(WM_LBUTTONDOWN));
}

TEST_F(WindowTest, SendIsReentrantAndPostWaitsForThePump) {
    Recorder r;
    HWND h = Make(&r);
    int depth = 0;
    r.hook = [&](HWND hw, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
        if (msg == WM_USER + 1) {
            ++depth;
            // Sends from inside the handler with wp 0, 1, 2 and 3, which makes four nested calls.
            // The outermost returns 0 + 100, so the inner results must not leak into it.
            if (wp < 3) SendMessageW(hw, WM_USER + 1, wp + 1, 0);
            return static_cast<LRESULT>(wp + 100);
        }
        return 0;
    };
    EXPECT_EQ(SendMessageW(h, WM_USER + 1, 0, 0), 100);
    EXPECT_EQ(depth, 4);
    r.msgs.clear();
    PostMessageW(h, WM_USER + 2, 1, 0);
    PostMessageW(h, WM_USER + 3, 2, 0);
    EXPECT_TRUE(r.msgs.empty());
    EXPECT_EQ(plat::PumpMessages(), 2);
    EXPECT_EQ(r.msgs, (std::vector<UINT>{WM_USER + 2, WM_USER + 3}));
}

TEST_F(WindowTest, PostFromAWorkerThreadReachesTheOwningThreadInOrder) {
    Recorder r;
    HWND h = Make(&r);
    std::thread worker([h] {
        for (WPARAM i = 0; i < 100; ++i) PostMessageW(h, WM_USER + 7, i, 0);
    });
    // Joining first means all 100 posts are queued before the pump runs, so one pump must deliver
    // them all.
    worker.join();
    plat::PumpMessages();
    std::vector<WPARAM> got;
    for (auto& [m, w] : r.withW)
        if (m == WM_USER + 7) got.push_back(w);
    ASSERT_EQ(got.size(), 100u);
    for (WPARAM i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
}

TEST_F(WindowTest, MessagesPostedToADestroyedWindowAreDropped) {
    Recorder r;
    HWND h = Make(&r);
    PostMessageW(h, WM_USER + 5, 0, 0);
    DestroyWindow(h);
    EXPECT_FALSE(IsWindow(h));
    // The message was queued while the window lived, yet it is neither delivered nor counted once
    // the window is gone.
    EXPECT_EQ(plat::PumpMessages(), 0);
    EXPECT_FALSE(PostMessageW(h, WM_USER + 5, 0, 0));
}

TEST_F(WindowTest, FocusMovesWithKillAndSetFocusAndHidingDropsIt) {
    Recorder a, b, top;
    HWND p = Make(&top, nullptr, WS_VISIBLE);
    HWND ha = Make(&a, p, WS_VISIBLE);
    HWND hb = Make(&b, p, WS_VISIBLE);
    SetFocus(ha);
    // Focus on a child makes its top-level window the active one, not the child.
    EXPECT_EQ(GetActiveWindow(), p);
    SetFocus(hb);
    EXPECT_TRUE(a.Got(WM_KILLFOCUS));
    // WM_KILLFOCUS carries the window gaining the focus in wParam, and it is the last message the
    // losing window gets.
    EXPECT_EQ(a.withW.back(), (std::pair<UINT, WPARAM>{WM_KILLFOCUS, reinterpret_cast<WPARAM>(hb)}));
    EXPECT_TRUE(b.Got(WM_SETFOCUS));
    // Hiding the focused window leaves no focus at all; it does not go back to the sibling or the
    // parent.
    ShowWindow(hb, SW_HIDE);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTest, CaptureRedirectsMouseAndLeaveTrackingEnds) {
    Recorder a, b;
    HWND ha = Make(&a, nullptr, WS_VISIBLE, {0, 0, 100, 100});
    HWND hb = Make(&b, nullptr, WS_VISIBLE, {200, 0, 300, 100});
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = ha;
    // The mouse must be over the window before leave tracking is asked for. The next move over the
    // other window then sends the leave message and ends the tracking.
    plat::DeliverInput(ha, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    _TrackMouseEvent(&tme);
    plat::DeliverInput(hb, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(a.Got(WM_MOUSELEAVE));
    EXPECT_FALSE(plat::IsTrackingMouseLeave(ha));
    SetCapture(ha);
    a.msgs.clear();
    plat::DeliverInput(hb, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(a.Got(WM_LBUTTONDOWN));
    EXPECT_FALSE(b.Got(WM_LBUTTONDOWN));
    // b's (5, 5) is screen (205, 5), which is (205, 5) in a's client area.
    EXPECT_EQ(GET_X_LPARAM(a.lastL), 205);
    EXPECT_EQ(GET_Y_LPARAM(a.lastL), 5);
}

TEST_F(WindowTest, DialogTemplateCreatesControlsAndInitialises) {
    plat::DialogTemplate t;
    t.id = 9001;
    t.rect = {0, 0, 300, 200};
    t.style = WS_POPUP | WS_DISABLED;
    t.controls = {{1, u"Button", {5, 5, 50, 25}, WS_VISIBLE, u"OK"},
                  {2, u"Edit", {5, 30, 200, 50}, 0, u""}};
    plat::RegisterDialogTemplate(t);
    Recorder r;
    HWND d = plat::CreateDialogFromTemplate(9001, nullptr, &r);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(r.Got(WM_INITDIALOG));
    EXPECT_FALSE(IsWindowEnabled(d));
    // Created without an owner, so the dialog has no parent, while its controls are found under it
    // by the ids of the template.
    EXPECT_EQ(GetParent(d), nullptr);
    HWND ok = GetDlgItem(d, 1);
    EXPECT_EQ(plat::GetClassNameOf(ok), u"Button");
    EXPECT_EQ(GetWindowTextLengthW(ok), 2);
    EXPECT_EQ(plat::CreateDialogFromTemplate(4242, nullptr, &r), nullptr);
}

TEST_F(WindowTest, KeyStateFollowsDeliveredKeysAndRefusedInputLeavesItAlone) {
    Recorder r;
    HWND h = Make(&r, nullptr, WS_VISIBLE);
    EXPECT_EQ(GetKeyState(VK_MENU), 0);
    plat::DeliverInput(h, WM_SYSKEYDOWN, VK_MENU, 0);
    // The high bit of the key state means the key is held down; after the matching key-up the
    // whole value is back to zero.
    EXPECT_NE(GetKeyState(VK_MENU) & 0x8000, 0);
    plat::DeliverInput(h, WM_SYSKEYUP, VK_MENU, 0);
    EXPECT_EQ(GetKeyState(VK_MENU), 0);
    EnableWindow(h, FALSE);
    plat::DeliverInput(h, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
}

TEST_F(WindowTest, MessageFilterSeesPostedMessagesFirst) {
    Recorder r;
    HWND h = Make(&r);
    // A filter that returns true swallows the message. Of the two key-downs posted, the one with
    // 0x74 stops here and only 0x41 reaches the window.
    plat::SetMessageFilter([](MSG& m) { return m.message == WM_KEYDOWN && m.wParam == 0x74; });
    PostMessageW(h, WM_KEYDOWN, 0x74, 0);
    PostMessageW(h, WM_KEYDOWN, 0x41, 0);
    plat::PumpMessages();
    EXPECT_EQ(std::count(r.msgs.begin(), r.msgs.end(), WM_KEYDOWN), 1);
}

}  // namespace
