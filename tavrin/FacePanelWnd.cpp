#include "tavrin/FacePanelWnd.h"

#include "tavrin/WindowCreate.h"

void FacePanelWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    SetVisible(0);
}

void FacePanelWnd::SetLinks(XWindow* inputLine, XWindow* chatWnd, FaceImageTable* faces) {
    m_InputLine = inputLine;
    m_ChatWnd = chatWnd;
    m_Faces = faces;
}

int FacePanelWnd::OnMouseDown(int, int, XPoint) {
    return kMouseHandled;
}
