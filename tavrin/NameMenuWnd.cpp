#include "tavrin/NameMenuWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/WindowCreate.h"

void NameMenuWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    SetVisible(0);
}

void NameMenuWnd::SetName(const std::string& name) {
    m_Name = name.substr(0, plat::GbkCutLength(name, kNameMenuNameMax));
}

void NameMenuWnd::ShowAtCursor() {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    XPoint at = desktop->GetCursorPos();
    XRect r = GetWindowRect();
    SetWindowPos(m_X + at.x - r.left, m_Y + at.y - r.top);
    SetVisible(1);
    BringToTopLevel();
    desktop->SetActiveWindow(this);
}

void NameMenuWnd::Hide() {
    SetVisible(0);
    m_HideTick = GetTickCount();
}

void NameMenuWnd::OnActivate(int active) {
    if (active == 0 && IsVisible()) Hide();
    XMainWnd::OnActivate(active);
}
