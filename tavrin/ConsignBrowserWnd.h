// The consignment-shop browser (window 213): here only its page model, which
// the consignment observer fills; its buttons and drawing come later.
#pragma once

#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/WireRecords.h"

class ConsignBrowserWnd : public XMainWnd {
public:
    ~ConsignBrowserWnd() override;
    // The shared creation sequence; the window ends hidden.
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    void SetPage(int total, int page, const std::vector<ConsignEntry>& entries);

    int GetTotal() const { return m_Total; }
    int GetPage() const { return m_Page; }
    const std::vector<ConsignEntry>& GetEntries() const { return m_Entries; }

private:
    int m_Total = 0;
    int m_Page = 0;
    std::vector<ConsignEntry> m_Entries;
};
