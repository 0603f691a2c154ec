#include "tavrin/NoticeBarWnd.h"

#include <algorithm>

void NoticeBarWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    SetParent(parent);
    if (helper) helper->CreateStockProperty(this, res, id);
    if (parent) parent->AddWindow(this);
}

void NoticeBarWnd::AddAnnouncement(const AnnounceRecord& record) {
    std::erase_if(m_Items, [&](const AnnounceRecord& r) { return r.id == record.id; });
    if (record.passes == -1) return;
    m_Items.push_back(record);
    InvalidRect();
}
