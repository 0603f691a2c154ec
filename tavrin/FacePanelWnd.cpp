#include "tavrin/FacePanelWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/FaceImageTable.h"
#include "tavrin/WindowCreate.h"

FacePanelWnd::~FacePanelWnd() {
    if (m_TimeAxis) m_TimeAxis->RemoveSink(this);
}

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

void FacePanelWnd::StartTimer() {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    m_TimeAxis = &desktop->TimeAxis();
    m_TimeAxis->AddTimer(kFaceTimerId, this, kFaceTimerMs);
}

void FacePanelWnd::OnTimer(int) {
    if (m_Faces && IsVisible()) m_Faces->AdvanceFrames();
}

void FacePanelWnd::OnActivate(int active) {
    if (active == 0) {
        SetVisible(0);
        if (m_TimeAxis) m_TimeAxis->RemoveTimer(kFaceTimerId, this);
        XDesktop* desktop = GetDesktop();
        if (desktop && desktop->GetCaptureWindow() == this) desktop->SetCaptureWindow(nullptr);
        m_LastDeactivate = GetTickCount();
    }
    XMainWnd::OnActivate(active);
}
