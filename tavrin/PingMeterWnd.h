// The ping meter (window 211): a bar that grows and changes colour with the
// round trip of the player's own chat lines, and a box with the exact value
// while the mouse is over it.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kPingMeterId = 211;
constexpr int kPingLevels = 7;
constexpr int kPingBarSteps = 6;
const WPixel kPingBoxColor{50, 50, 50};
const WPixel kPingTextColor{255, 255, 0};
constexpr int kPingBoxX = 20;
constexpr int kPingBoxY = 15;
constexpr int kPingBoxWidth = 150;
constexpr int kPingBoxHeight = 15;

class PingMeterWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    bool IsTransparent() override { return false; }
    void OnMouseEnter() override { m_Hovering = 1; }
    void OnMouseExit() override { m_Hovering = 0; }
    void OnDraw(XCanvas& canvas) override;

    void SetPing(std::uint32_t ms);
    std::uint32_t GetPing() const { return m_Ping; }
    const std::string& HoverText() const { return m_HoverText; }
    static int GetLevel(std::uint32_t ms);
    static WPixel GetLevelColor(int level);
    // Pixels of the bar for a delay: a sixth of the width per level, never
    // shorter for a longer delay and never wider than the window.
    int GetBarLength(std::uint32_t ms);

private:
    std::uint32_t m_Ping = 0;
    std::string m_HoverText;
    int m_Hovering = 0;
};
