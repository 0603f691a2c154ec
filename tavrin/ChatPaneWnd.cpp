#include "tavrin/ChatPaneWnd.h"

#include "tavrin/WindowCreate.h"

void ChatPaneWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    IResObject* viewRes = res && res->GetChildCount() > 0 ? res->GetChildObject(0) : nullptr;
    if (!viewRes || !helper) return;
    m_ChatView = static_cast<XChat*>(helper->CreateXWindow(this, viewRes, 0, new XChat));
    if (m_ChatView) m_ChatView->SetAutoWrap(1);
}
