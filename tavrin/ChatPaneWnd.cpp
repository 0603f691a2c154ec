/*
 * Builds the pane from its resource and sorts mouse events between the game, the pane and the drag
 * buttons. A press on the grip starts a resize that the pane runs itself from OnMouseDown through
 * OnMouseMove to OnMouseUp, with m_Resizing as the shared state. Events not used up by that go to
 * PassThrough, which leaves them to the game or hands them to the base window. A drag button keeps
 * its own state and moves its parent by the mouse's step since the last event.
 */
#include "tavrin/ChatPaneWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Window.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WindowCreate.h"

namespace {

const char* const kPaneBackground = "chat\\yhc.bmp";

// Left and top count as inside, right and bottom do not, so of two rectangles that share an edge
// only one holds a point on it.
bool Inside(const XRect& r, XPoint pt) {
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

HWND GameWindow() {
    return g_pGlobal ? g_pGlobal->m_hGameWnd : nullptr;
}

template <class T>
T* MakeChild(CPlexarHelper* helper, XWindow* parent, IResObject* res, int index, T* window) {
    IResObject* child = res && res->GetChildCount() > index ? res->GetChildObject(index) : nullptr;
    if (!child || !helper) {
        // The caller passes a freshly made window, so it is deleted here when there is no child
        // resource or helper to create it with.
        delete window;
        return nullptr;
    }
    return static_cast<T*>(helper->CreateXWindow(parent, child, 0, window));
}

}  // namespace

// The bar's width also serves as the gap above and below it. At 200 by 100 with a bar 16 wide, the
// bar gets y 16 and height 68, and the text gets x 16 and width 184.
void ChatView::MoveWindow(int x, int y, int width, int height) {
    XChat::MoveWindow(x, y, width, height);
    XScrollBar* bar = GetVScrollBar();
    int w = bar ? bar->GetWidth() : 0;
    if (bar) bar->MoveWindow(0, w, w, std::max(0, height - 2 * w));
    GetItemContainer()->MoveWindow(w, 0, std::max(0, width - w), height);
}

int ChatView::OnMouseMove(int flags, XPoint pt) {
    if (flags == kMouseHeld) return XWindow::OnMouseMove(flags, pt);
    return kMousePassThrough;
}

int PaneDragButton::OnMouseDown(int button, int flags, XPoint pt) {
    m_Dragging = 1;
    m_Last = pt;
    if (HWND game = GameWindow()) ::SetCapture(game);
    return XButton::OnMouseDown(button, flags, pt);
}

int PaneDragButton::OnMouseUp(int button, int flags, XPoint pt) {
    m_Dragging = 0;
    ::ReleaseCapture();
    return XButton::OnMouseUp(button, flags, pt);
}

int PaneDragButton::OnMouseMove(int, XPoint pt) {
    XDesktop* desktop = GetDesktop();
    XWindow* parent = GetParent();
    // Leaving the desktop area ends the drag, so the window does not jump when the mouse comes
    // back.
    if (!m_Dragging || !desktop || !parent || !Inside(desktop->GetWindowRect(), pt)) {
        m_Dragging = 0;
        return kMouseHandled;
    }
    XRect r = parent->GetWindowRect();
    // MoveWindow takes a position relative to the parent, while the rectangles share the mouse's
    // coordinates, hence the subtraction of p.
    XRect p = parent->GetParent() ? parent->GetParent()->GetWindowRect() : XRect{};
    parent->MoveWindow(r.left - p.left + pt.x - m_Last.x, r.top - p.top + pt.y - m_Last.y,
                       r.right - r.left, r.bottom - r.top);
    m_Last = pt;
    return kMouseHandled;
}

ChatPaneWnd::~ChatPaneWnd() {
    CImageLoader::FreeImage(m_Background);
}

void ChatPaneWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    m_ChatView = MakeChild(helper, this, res, 0, new ChatView);
    if (m_ChatView) m_ChatView->SetAutoWrap(1);
    m_Grip = MakeChild(helper, this, res, 1, new PaneDragButton);
    m_Handle = MakeChild(helper, this, res, 2, new PaneDragButton);
    CImageLoader loader;
    m_Background = loader.LoadImageA(kPaneBackground);
    m_BackAlpha = kPaneStartAlpha;
    m_Resizing = 0;
}

int ChatPaneWnd::PassThrough(MouseKind kind, int button, int flags, XPoint pt) {
    if (m_ChatView) {
        XRect text = m_ChatView->GetWindowRect();
        text.left += kPaneTextInset;
        // A held button keeps the event with the pane, so a drag that has begun goes on while it
        // crosses the text.
        if (flags != kMouseHeld && Inside(text, pt) && !m_CopyMode) {
            // Hover states end before the game takes the mouse.
            if (kind == MouseKind::Move) XMainWnd::OnMouseMove(flags, {0, 0});
            return kMousePassThrough;
        }
    }
    switch (kind) {
        case MouseKind::Press:
            return XMainWnd::OnMouseDown(button, flags, pt);
        case MouseKind::Release:
            return XMainWnd::OnMouseUp(button, flags, pt);
        default:
            return XMainWnd::OnMouseMove(flags, pt);
    }
}

int ChatPaneWnd::OnMouseDown(int button, int flags, XPoint pt) {
    if (button == kMouseFirstButton && m_Grip && Inside(m_Grip->GetWindowRect(), pt)) {
        m_Resizing = 1;
        SetMovable(0);
        SetCapture();
        if (HWND game = GameWindow()) ::SetCapture(game);
        return kMouseHandled;
    }
    return PassThrough(MouseKind::Press, button, flags, pt);
}

int ChatPaneWnd::OnMouseUp(int button, int flags, XPoint pt) {
    if (button == kMouseFirstButton) {
        m_Resizing = 0;
        ReleaseCapture();
        SetMovable(1);
        ::ReleaseCapture();
    }
    return PassThrough(MouseKind::Release, button, flags, pt);
}

int ChatPaneWnd::OnMouseMove(int flags, XPoint pt) {
    XRect r = GetWindowRect();
    if (m_Resizing && r.bottom - r.top > kPaneMinHeight - 1) {
        // r is still the rectangle before the move. With top 100, bottom 300 and the mouse at 320,
        // d is 20 and the new height 220, so the view below grows by the same 20.
        int d = pt.y - r.bottom;
        int height = pt.y - r.top;
        if (height < kPaneMinHeight || height > kPaneMaxHeight)
            return XMainWnd::OnMouseMove(flags, pt);
        MoveWindow(m_X, m_Y, r.right - r.left, height);
        if (m_ChatView) {
            XRect v = m_ChatView->GetWindowRect();
            m_ChatView->MoveWindow(v.left - r.left, v.top - r.top, v.right - v.left,
                                   v.bottom - v.top + d);
            m_ChatView->AdjustScroll();
        }
        if (m_Grip) m_Grip->MoveWindow(0, height - kPaneGripSize, kPaneGripSize, kPaneGripSize);
    }
    return PassThrough(MouseKind::Move, 0, flags, pt);
}

void ChatPaneWnd::OnEraseBkgnd(XCanvas& canvas) {
    // An alpha outside 10 to 255 means no background at all, which leaves the lines standing
    // directly over the game.
    if (!m_Background || m_BackAlpha < kPaneMinAlpha || m_BackAlpha > kPaneMaxAlpha) return;
    XRect r = GetWindowRect();
    canvas.DrawImage(r.left, r.top, *m_Background, r, m_BackAlpha);
}
