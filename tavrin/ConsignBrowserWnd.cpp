#include "tavrin/ConsignBrowserWnd.h"

#include "tavrin/TavrinGlobals.h"

ConsignBrowserWnd::~ConsignBrowserWnd() {
    if (g_ConsignBrowser == this) g_ConsignBrowser = nullptr;
}

void ConsignBrowserWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    SetParent(parent);
    if (helper) helper->CreateStockProperty(this, res, id);
    if (parent) parent->AddWindow(this);
    if (helper && res) {
        for (int i = 0; i < res->GetChildCount(); ++i) {
            if (IResObject* child = res->GetChildObject(i))
                helper->CreateXWindow(this, child, i, nullptr);
        }
    }
    SetVisible(0);
}

void ConsignBrowserWnd::SetPage(int total, int page, const std::vector<ConsignEntry>& entries) {
    m_Total = total;
    m_Page = page;
    m_Entries = entries;
    InvalidRect();
}
