#include "tavrin/ChatHistoryWnd.h"

#include "tavrin/WindowCreate.h"

void ChatHistoryWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    SetMovable(1);
    SetVisible(0);
}
