#include "tavrin/ImeSelectWnd.h"

#include "platform/win32/Clock.h"
#include "tavrin/WindowCreate.h"

void ImeSelectWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    SetVisible(0);
}

void ImeSelectWnd::SetLinks(CPlexarHelper* helper, XWindow* inputLine) {
    m_Helper = helper;
    m_InputLine = inputLine;
}

IBitmap ImeSelectWnd::GetLayoutBitmap(std::uintptr_t layout) const {
    for (const Entry& e : m_Entries) {
        if (e.layout == layout) return e.picture;
    }
    return m_Entries.empty() ? nullptr : m_Entries.front().picture;
}

void ImeSelectWnd::OnActivate(int active) {
    if (active == 0 && IsVisible()) {
        SetVisible(0);
        m_LastDeactivate = GetTickCount();
        m_ClosedByChoice = false;
    }
    XMainWnd::OnActivate(active);
}
