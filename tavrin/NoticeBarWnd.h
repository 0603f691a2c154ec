// The announcement bar (window 212): here only its list of announcements,
// which received announcements fill and remove; the marquee comes later.
#pragma once

#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/WireRecords.h"

class NoticeBarWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // passes -1 removes the announcement with the record's id; any other
    // record is added (an id already listed is replaced).
    void AddAnnouncement(const AnnounceRecord& record);
    const std::vector<AnnounceRecord>& Announcements() const { return m_Items; }

private:
    std::vector<AnnounceRecord> m_Items;
};
