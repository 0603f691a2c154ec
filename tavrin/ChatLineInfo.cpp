/*
 * Sorts and colours chat lines by channel and decides whether a new line may be sent. The static
 * functions need only their arguments and the fixed tables, while CheckSend combines the
 * remembered state with attributes from the game state. CheckSend does not record the line itself,
 * so RememberLine must follow each sent line for the repeat check to work. World and rumour share
 * one broadcast wait.
 */
#include "tavrin/ChatLineInfo.h"

#include <algorithm>
#include <array>

#include "hosts/tavrin/game/Global.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/TavrinGlobals.h"

namespace {

// Converted once, on first use, so the tags are ready even for a call made during static
// initialisation.
const std::array<std::string, kChannelCount>& Tags() {
    static const std::array<std::string, kChannelCount> tags = {
        plat::gbk(u8"附近"), plat::gbk(u8"团队"), plat::gbk(u8"氏族"),     plat::gbk(u8"私聊"),
        plat::gbk(u8"世界"), plat::gbk(u8"传闻"), plat::gbk(u8"系统消息"), plat::gbk(u8"玫瑰消息")};
    return tags;
}

const std::array<WPixel, 6> kChannelColors = {WPixel(193, 193, 193), WPixel(234, 107, 72),
                                              WPixel(245, 159, 188), WPixel(136, 201, 157),
                                              WPixel(254, 246, 104), WPixel(141, 207, 244)};

}  // namespace

const std::string& ChatLineInfo::ChannelTag(int channel) {
    static const std::string kNone;
    if (channel < 0 || channel >= kChannelCount) return kNone;
    return Tags()[static_cast<std::size_t>(channel)];
}

int ChatLineInfo::GetChannelOfLine(const std::string& line) {
    const std::string& systemWord = Tags()[kChannelSystem];
    if (line.empty() || line[0] != '(') {
        bool system =
            line.size() > systemWord.size() && line.compare(0, systemWord.size(), systemWord) == 0;
        return system ? kChannelSystem : kChannelNearby;
    }
    std::size_t close = line.find(')');
    if (close == std::string::npos) return kChannelNearby;
    std::string tag = line.substr(1, close - 1);
    for (int c = 0; c < kChannelCount; ++c) {
        if (tag == Tags()[static_cast<std::size_t>(c)]) return c;
    }
    // A closed bracket with an unknown tag counts as system, whereas a bracket that never closes
    // counts as nearby.
    return kChannelSystem;
}

WPixel ChatLineInfo::GetChannelColor(int channel) {
    // The table ends at rumour, so system and rose (6 and 7) get the system colour, as do numbers
    // out of range.
    if (channel < 0 || channel >= static_cast<int>(kChannelColors.size())) return kSystemTextColor;
    return kChannelColors[static_cast<std::size_t>(channel)];
}

WPixel ChatLineInfo::GetTagBoxColor(int channel) {
    static const std::array<WPixel, 6> kBoxes = {WPixel{68, 7, 178}, WPixel{56, 0, 118},
                                                 WPixel{106, 12, 0}, WPixel{9, 0, 94},
                                                 WPixel{200, 0, 0},  WPixel{0, 94, 41}};
    if (channel < 0 || channel >= static_cast<int>(kBoxes.size())) return kOtherTagBoxColor;
    return kBoxes[static_cast<std::size_t>(channel)];
}

bool ChatLineInfo::CutHeader(std::string& line) {
    std::size_t lf = line.find('\n');
    if (lf == std::string::npos) return false;
    line.erase(0, lf + 1);
    return true;
}

void ChatLineInfo::SetLevel(std::uint32_t value) {
    if (value != 0) m_Level = value;
}

std::int64_t ChatLineInfo::BroadcastWaitMs(std::uint32_t level) {
    // Signed 64-bit: higher levels would wrap below zero in 32-bit unsigned
    // arithmetic and never be allowed to broadcast.
    std::int64_t wait =
        kBroadcastWaitMs - kBroadcastWaitStepMs * (static_cast<std::int64_t>(level) / 5);
    return std::max(wait, kBroadcastWaitMs);
}

int ChatLineInfo::CheckSend(const std::string& line, int channel) {
    // The count is 0 after a line is first remembered and 2 after the third time in a row, so the
    // fourth is refused.
    if (m_RepeatCount > 1 && line == m_LastLine) return kSendRepeat;
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    // Without the game state only the repeat check applies.
    if (!hub) return 0;
    std::int32_t vitality = hub->GetAttribute(kAttrVitality);
    if (channel == kChannelWorld && vitality < kMinWorldVitality) return kSendVitality;
    if (channel == kChannelRumour && vitality < kMinRumourVitality) return kSendVitality;
    // The level is refreshed on every channel that gets this far, replacing any value from
    // SetLevel.
    m_Level = static_cast<std::uint32_t>(hub->GetAttribute(kAttrLevel));
    if (channel != kChannelWorld && channel != kChannelRumour) return 0;
    if (m_Level < kMinBroadcastLevel) return kSendLevel;
    std::uint32_t now = GetTickCount();
    // Subtracting in 32 unsigned bits survives a wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    std::int64_t elapsed = static_cast<std::uint32_t>(now - m_LastBroadcastTick);
    std::int64_t wait = BroadcastWaitMs(m_Level);
    if (!m_HasBroadcast || elapsed > wait) {
        // Permission itself starts the wait, so call this only when the line is really about to go
        // out.
        m_LastBroadcastTick = now;
        m_HasBroadcast = true;
        return 0;
    }
    // Both parts are cut to whole seconds first: a wait of 10000 with 3500 elapsed gives 10 - 3 =
    // 7.
    return static_cast<int>(wait / 1000 - elapsed / 1000);
}

void ChatLineInfo::RememberLine(const std::string& line) {
    m_RepeatCount = line == m_LastLine ? m_RepeatCount + 1 : 0;
    m_LastLine = line;
}
