#include "tavrin/ImeSelectWnd.h"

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
