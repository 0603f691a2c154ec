// The chat pane (window 206) that holds the chat view, its copy mode and
// its background alpha.
#pragma once

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kChatPaneId = 206;

class ChatPaneWnd : public XMainWnd {
public:
    // The view is made from the resource's first child; without one the pane has no view.
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    XChat* GetChatView() const { return m_ChatView; }
    void SetCopyMode(int on) { m_CopyMode = on; }
    int GetCopyMode() const { return m_CopyMode; }
    int* BackAlpha() { return &m_BackAlpha; }

private:
    XChat* m_ChatView = nullptr;  // this window's child
    int m_CopyMode = 0;
    int m_BackAlpha = 0;
};
