/*
 * Turns a delay into one of seven levels, and the level into the colour and length of a bar.
 * SetPing stores the delay and builds the hover text; OnDraw paints nothing while that text is
 * empty, so no bar shows before the first SetPing. The length is linear within a level and the
 * levels join end to end, with kLevels supplying the limits.
 */
#include "tavrin/PingMeterWnd.h"

#include <algorithm>
#include <array>

#include "platform/win32/CodePage.h"
#include "tavrin/WindowCreate.h"

namespace {

// GetLevel searches the table from its end, so the entries must stay in rising order of their
// first delay.
struct Level {
    std::uint32_t from;  // first delay of the level, ms
    std::uint32_t span;  // delays the level covers, ms
    WPixel color;
};
// Level 0 is exactly 0 ms; level 6 has no end and grows over 5000 ms.
const std::array<Level, kPingLevels> kLevels = {{{0, 1, WPixel(0, 255, 0)},
                                                 {1, 149, WPixel(0, 255, 0)},
                                                 {150, 150, WPixel(0, 255, 0)},
                                                 {300, 700, WPixel(0, 0, 255)},
                                                 {1000, 1000, WPixel(0, 0, 255)},
                                                 {2000, 3000, WPixel(255, 255, 0)},
                                                 {5000, 5000, WPixel(255, 0, 0)}}};

}  // namespace

void PingMeterWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
}

void PingMeterWnd::SetPing(std::uint32_t ms) {
    static const std::string kPrefix = plat::gbk(u8"服务器Ping值:");
    m_Ping = ms;
    m_HoverText = kPrefix + std::to_string(ms) + "ms";
}

int PingMeterWnd::GetLevel(std::uint32_t ms) {
    // The highest level whose start is reached wins: 299 ms gives level 2 and 300 ms gives level
    // 3. Only 0 ms falls through to level 0.
    for (int level = kPingLevels - 1; level > 0; --level) {
        if (ms >= kLevels[static_cast<std::size_t>(level)].from) return level;
    }
    return 0;
}

WPixel PingMeterWnd::GetLevelColor(int level) {
    level = std::clamp(level, 0, kPingLevels - 1);
    return kLevels[static_cast<std::size_t>(level)].color;
}

// With a width of 120, s is 20. A delay of 650 ms is level 3, so the bar is (650 - 300) * 20 / 700
// = 10 pixels into that level plus 40 for the two levels below, 50 in all.
int PingMeterWnd::GetBarLength(std::uint32_t ms) {
    int level = GetLevel(ms);
    if (level == 0) return 0;
    std::uint64_t w = static_cast<std::uint64_t>(std::max(0, GetWidth()));
    // Rounds down, so a window narrower than 6 pixels has no bar at any delay.
    std::uint64_t s = w / kPingBarSteps;
    const Level& l = kLevels[static_cast<std::size_t>(level)];
    // The first level counts from 0 ms, so 150 ms ends exactly at s.
    std::uint64_t base = level == 1 ? 0 : l.from;
    std::uint64_t span = level == 1 ? 150 : l.span;
    // 64-bit, so that a very long delay cannot wrap to a short bar.
    std::uint64_t length = (ms - base) * s / span + s * static_cast<std::uint64_t>(level - 1);
    // Level 6 goes on growing past its span, so the window's width has to cap it.
    return static_cast<int>(std::min(length, w));
}

void PingMeterWnd::OnDraw(XCanvas& canvas) {
    if (m_HoverText.empty()) return;
    XRect r = GetWindowRect();
    XRect bar{r.left, r.top, r.left + GetBarLength(m_Ping), r.bottom};
    canvas.FillRect(bar, GetLevelColor(GetLevel(m_Ping)), 255);
    if (!m_Hovering) return;
    XRect box{r.left + kPingBoxX, r.top + kPingBoxY, r.left + kPingBoxX + kPingBoxWidth,
              r.top + kPingBoxY + kPingBoxHeight};
    canvas.FillRect(box, kPingBoxColor, 255);
    canvas.DrawText(box.left, box.top, m_HoverText, kPingTextColor, box);
}
