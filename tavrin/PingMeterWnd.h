// The ping meter (window 211): here it keeps the last round trip of an own
// chat line and its hover text; the bars come with a later change.
#pragma once

#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kPingMeterId = 211;

class PingMeterWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    void SetPing(int ms);
    int GetPing() const { return m_Ping; }
    const std::string& HoverText() const { return m_HoverText; }

private:
    int m_Ping = 0;
    std::string m_HoverText;
};
