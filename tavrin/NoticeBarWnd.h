// The announcement bar (window 212): the scrolling announcement line
// (child 0) and a button that shows or hides it (child 1).
#pragma once

#include <vector>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/MarqueeCtrl.h"
#include "tavrin/WireRecords.h"

constexpr int kMarqueeHiddenButtonAlpha = 200;
constexpr int kMarqueeShownButtonAlpha = 100;

class NoticeBarWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    bool IsTransparent() override { return false; }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;

    // passes -1 withdraws the announcement with the record's id; any other
    // record joins the line at its end. A text that ends in
    // "<link>address</link>" (not at its start) carries that address.
    void AddAnnouncement(const AnnounceRecord& record);
    void ToggleMarquee();
    // The announcements on the line, as records (text without its link).
    std::vector<AnnounceRecord> Announcements() const;
    MarqueeCtrl* Marquee() const { return m_Marquee; }
    XButton* ToggleButton() const { return m_Toggle; }

private:
    MarqueeCtrl* m_Marquee = nullptr;  // children of the bar
    XButton* m_Toggle = nullptr;
    // One font serves every announcement: the library keeps each font it
    // makes until the process ends.
    ITTFont* m_Font = nullptr;
};
