#include "tavrin/ChatHistoryWnd.h"

#include "platform/win32/Clock.h"
#include "tavrin/WindowCreate.h"

void ChatHistoryWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    SetMovable(1);
    SetVisible(0);
}

void ChatHistoryWnd::OnActivate(int active) {
    if (active == 0) {
        SetVisible(0);
        m_LastDeactivate = GetTickCount();
    }
    XMainWnd::OnActivate(active);
}
