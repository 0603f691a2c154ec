/*
 * Builds the chat pane from a resource description on a small desktop and operates it with mouse
 * calls, checking rectangles, return values and drawing records. The description holds a chat
 * view, a grip at the lower left that changes the height and a handle at the upper right that
 * moves the whole pane. A drag is a press, some moves and a release, in that order, and the pane
 * or its handle keeps the drag state between the calls. Mouse points are in desktop coordinates,
 * while the children are described relative to the pane.
 */
#include "tavrin/ChatPaneWnd.h"

#include <gtest/gtest.h>

#include "hosts/tavrin/game/ResPackage.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Window.h"
#include "tavrin/TavrinGlobals.h"

namespace {

class ChatPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Image sizes are registered in static state before the pane is created, and TearDown
        // clears them so they do not carry over into other tests.
        CImageLoader::SetImageSize("chat\\yhc.bmp", 400, 200);
        ResNode* res = package.AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500});
        res->AddChild(XWindowKind::Chat, {0, 0, 400, 185});
        // The first button is the grip and the second the handle. With the pane's top at 300, the
        // grip covers y 485 to 500 and the handle y 300 to 315.
        res->AddChild(XWindowKind::Button, {0, 185, 15, 200});
        res->AddChild(XWindowKind::Button, {385, 0, 400, 15});
        // The desktop owns the pane, so the fixture does not delete it.
        pane = new ChatPaneWnd;
        pane->Create(&helper, &desktop, package.GetObject(206), 206);
    }
    void TearDown() override { CImageLoader::ClearImageSizes(); }
    int Height() { return pane->GetWindowRect().bottom - pane->GetWindowRect().top; }
    ResPackage package;
    CPlexarHelper helper;
    XDesktop desktop{1024, 768};
    ChatPaneWnd* pane = nullptr;  // the desktop's
};

TEST_F(ChatPaneTest, BuildsTheViewGripAndHandle) {
    ASSERT_NE(pane->GetChatView(), nullptr);
    ASSERT_NE(pane->Grip(), nullptr);
    ASSERT_NE(pane->Handle(), nullptr);
    EXPECT_EQ(*pane->BackAlpha(), 100);
    // The scroll bar sits left of the text.
    XRect bar = pane->GetChatView()->GetVScrollBar()->GetWindowRect();
    XRect text = pane->GetChatView()->GetItemContainer()->GetWindowRect();
    EXPECT_EQ(bar.left, 0);
    int w = bar.right - bar.left;
    ASSERT_GT(w, 0);
    XRect view = pane->GetChatView()->GetWindowRect();
    // The bar stops short of the view at both ends by its own width.
    EXPECT_EQ(bar.top, view.top + w);
    EXPECT_EQ(bar.bottom, view.bottom - w);
    EXPECT_EQ(text.left, bar.right);
    EXPECT_EQ(text.right, 400);
}

TEST_F(ChatPaneTest, TheGripResizesWithinItsBounds) {
    // If this press started a drag, the move to y 400 would give height 100; the height stays 200.
    pane->OnMouseDown(2, 0, {5, 495});  // only the first button takes the grip
    pane->OnMouseMove(0, {5, 400});
    ASSERT_EQ(Height(), 200);
    pane->OnMouseDown(1, 0, {5, 495});
    // The height becomes y minus the pane's top, 300, if the result is from 31 to 449. Moves
    // beyond that are ignored, not clamped: 330 would give 30, so the 200 stays, and 750 would
    // give 450, so the 31 from the move before stays.
    const std::pair<int, int> moves[] = {{330, 200}, {331, 31}, {750, 31}, {749, 449}, {500, 200}};
    for (auto [y, height] : moves) {
        pane->OnMouseMove(0, {5, y});
        EXPECT_EQ(Height(), height) << y;
    }
    // The grip follows the bottom edge, and the view ends where the grip begins.
    EXPECT_EQ(pane->Grip()->GetWindowRect(), (XRect{0, 485, 15, 500}));
    EXPECT_EQ(pane->GetChatView()->GetWindowRect().bottom, 485);
    pane->OnMouseUp(1, 0, {5, 500});
    // The release ended the drag, so this move, which would have given height 300, changes
    // nothing.
    pane->OnMouseMove(0, {5, 600});
    EXPECT_EQ(Height(), 200);
    EXPECT_TRUE(pane->IsMovable());
}

TEST_F(ChatPaneTest, TheTextAreaLetsTheMouseThroughUnlessCopyModeIsOn) {
    // The pass-through value hands the event on to whatever lies under the pane, so a click on the
    // text can reach the game.
    EXPECT_EQ(pane->OnMouseDown(1, 0, {100, 350}), kMousePassThrough);
    EXPECT_EQ(pane->OnMouseMove(0, {100, 350}), kMousePassThrough);
    EXPECT_NE(pane->OnMouseMove(1, {100, 350}), kMousePassThrough) << "a held move stays";
    EXPECT_NE(pane->OnMouseDown(1, 0, {10, 350}), kMousePassThrough);  // the scroll bar column
    // Selecting text needs the mouse, so copy mode makes the same point belong to the pane.
    pane->SetCopyMode(1);
    EXPECT_NE(pane->OnMouseDown(1, 0, {100, 350}), kMousePassThrough);
}

TEST_F(ChatPaneTest, BackgroundShowsOnlyFromAlphaTen) {
    // Both ends are covered: 9 and 10 around the lower limit, and 256 as the first value too large
    // for a byte, which draws nothing.
    const std::pair<int, std::size_t> cases[] = {{0, 0}, {9, 0}, {10, 1}, {200, 1}, {256, 0}};
    for (auto [alpha, ops] : cases) {
        pane->SetBackgroundAlpha(alpha);
        XCanvas canvas;
        pane->OnEraseBkgnd(canvas);
        ASSERT_EQ(canvas.Ops().size(), ops) << alpha;
        if (ops) {
            EXPECT_EQ(canvas.Ops()[0].alpha, alpha);
        }
    }
}

TEST_F(ChatPaneTest, TheHandleMovesThePaneUntilThePointerLeavesTheDesktop) {
    PaneDragButton* handle = pane->Handle();
    handle->OnMouseDown(1, 0, {390, 305});
    // The pointer moved by (-10, -10) and the pane follows by the same amount, even past the
    // desktop's left edge.
    handle->OnMouseMove(0, {380, 295});
    EXPECT_EQ(pane->GetWindowRect().left, -10);
    EXPECT_EQ(pane->GetWindowRect().top, 290);
    handle->OnMouseMove(0, {2000, 295});  // off the desktop: the drag ends
    // This point is on the desktop again, but the drag is over and needs a new press.
    handle->OnMouseMove(0, {370, 285});
    EXPECT_EQ(pane->GetWindowRect().left, -10);
}

TEST_F(ChatPaneTest, AfterAResizeTheViewShowsItsLastLine) {
    ChatView* view = pane->GetChatView();
    XItemContainer* lines = view->GetItemContainer();
    for (int i = 0; i < 40; ++i) {
        auto* item = new XItemText;
        item->SetText(std::to_string(i));
        lines->AddItem(item, 1, 0, 2);
    }
    // Bar and text both start at the top, so the jump to the end can come only from the resize.
    view->GetVScrollBar()->SetScrollPos(0, 1);
    lines->BringToTopLine(0);
    pane->OnMouseDown(1, 0, {5, 495});
    pane->OnMouseMove(0, {5, 450});
    XScrollBar* bar = view->GetVScrollBar();
    EXPECT_GT(bar->GetMax(), 0);
    // The bar and the container hold the position separately, so both are compared with the
    // maximum.
    EXPECT_EQ(bar->GetScrollPos(), bar->GetMax());
    EXPECT_EQ(lines->GetTopLine(), bar->GetMax());
}

TEST_F(ChatPaneTest, TheGripAndTheHandleHoldTheGameWindowsCaptureWhilePressed) {
    HWND game = ::CreateWindowExW(0, u"STATIC", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                  nullptr);
    IGlobal global;
    global.m_hGameWnd = game;
    // The local global object dies with this test, so the old pointer is kept and put back at the
    // end.
    IGlobal* before = g_pGlobal;
    g_pGlobal = &global;
    pane->OnMouseDown(1, 0, {5, 495});
    // With the capture the window keeps receiving mouse messages when the pointer leaves it, so a
    // drag does not lose its release.
    EXPECT_EQ(::GetCapture(), game) << "grip";
    pane->OnMouseUp(1, 0, {5, 495});
    EXPECT_EQ(::GetCapture(), nullptr) << "grip";
    pane->Handle()->OnMouseDown(1, 0, {390, 305});
    EXPECT_EQ(::GetCapture(), game) << "handle";
    pane->Handle()->OnMouseUp(1, 0, {390, 305});
    EXPECT_EQ(::GetCapture(), nullptr) << "handle";
    g_pGlobal = before;
    ::DestroyWindow(game);
}

}  // namespace
