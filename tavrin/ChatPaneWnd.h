// The chat pane (window 206) floating over the game: the chat view, a grip
// that drags the pane's bottom edge, a handle that moves the pane, and a
// translucent background. Unless copy mode is on, the text area lets
// unheld mouse events through to the game.
#pragma once

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kChatPaneId = 206;
constexpr int kPaneMinHeight = 31;
constexpr int kPaneMaxHeight = 449;
constexpr int kPaneGripSize = 15;
constexpr int kPaneTextInset = 16;  // the scroll bar column stays with the pane
constexpr int kPaneStartAlpha = 100;
constexpr int kPaneMinAlpha = 10;
constexpr int kPaneMaxAlpha = 255;
constexpr int kMouseFirstButton = 1;
constexpr int kMouseHeld = 1;

// The line view: its scroll bar sits on the left of the text.
class ChatView : public XChat {
public:
    void MoveWindow(int x, int y, int width, int height) override;
    int OnMouseMove(int flags, XPoint pt) override;
};

// A button that drags: the grip, or the handle that moves its parent.
class PaneDragButton : public XButton {
public:
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseUp(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;

private:
    int m_Dragging = 0;
    XPoint m_Last;
};

class ChatPaneWnd : public XMainWnd {
public:
    ~ChatPaneWnd() override;
    // The view is made from the resource's first child, the grip and the
    // handle from the second and third; a missing one stays null.
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    bool IsTransparent() override { return false; }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseUp(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;
    void OnEraseBkgnd(XCanvas& canvas) override;

    ChatView* GetChatView() const { return m_ChatView; }
    void SetCopyMode(int on) { m_CopyMode = on; }
    int GetCopyMode() const { return m_CopyMode; }
    void SetBackgroundAlpha(int alpha) { m_BackAlpha = alpha; }
    int* BackAlpha() { return &m_BackAlpha; }
    PaneDragButton* Grip() const { return m_Grip; }
    PaneDragButton* Handle() const { return m_Handle; }

private:
    enum class MouseKind { Press, Release, Move };
    int PassThrough(MouseKind kind, int button, int flags, XPoint pt);

    IBitmap m_Background = nullptr;    // owned
    PaneDragButton* m_Grip = nullptr;  // children of the pane
    PaneDragButton* m_Handle = nullptr;
    int m_CopyMode = 0;
    int m_Resizing = 0;
    int m_BackAlpha = 0;
    ChatView* m_ChatView = nullptr;
};
