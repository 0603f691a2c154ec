// The channel table, the classification of a line by its channel tag, the
// channel colours and the speaking guard. The tag and the sender name in a
// line's text are for display only; nothing decided here trusts them as an
// identity.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/WPixel.h"

constexpr int kChannelNearby = 0;
constexpr int kChannelTeam = 1;
constexpr int kChannelClan = 2;
constexpr int kChannelPrivate = 3;
constexpr int kChannelWorld = 4;
constexpr int kChannelRumour = 5;
constexpr int kChannelSystem = 6;
constexpr int kChannelRose = 7;
constexpr int kChannelCount = 8;

// CheckSend results besides 0 (may send) and n > 0 (seconds still to wait).
constexpr int kSendRepeat = -1;
constexpr int kSendVitality = -2;
constexpr int kSendLevel = -3;

constexpr std::int32_t kMinWorldVitality = 3;
constexpr std::int32_t kMinRumourVitality = 10;
constexpr std::uint32_t kMinBroadcastLevel = 9;
constexpr std::int64_t kBroadcastWaitMs = 10000;
constexpr std::int64_t kBroadcastWaitStepMs = 1000;
constexpr std::uint32_t kStartLevel = 20;

const WPixel kSystemTextColor{255, 240, 0};
const WPixel kSystemBoxColor{255, 0, 0};
const WPixel kRoseTextColor{255, 242, 0};
const WPixel kRoseBoxColor{0, 174, 239};
const WPixel kOtherTagBoxColor{0, 15, 255};

class ChatLineInfo {
public:
    // The channel's tag text, GBK ("附近" ...); empty outside 0..7.
    static const std::string& ChannelTag(int channel);
    static int GetChannelOfLine(const std::string& line);
    static WPixel GetChannelColor(int channel);
    // The box behind the channel tag of a player line.
    static WPixel GetTagBoxColor(int channel);
    // Removes everything up to and including the first LF; false, and the
    // line unchanged, when it has none.
    static bool CutHeader(std::string& line);

    void SetLevel(std::uint32_t value);
    int CheckSend(const std::string& line, int channel);
    void RememberLine(const std::string& line);

    // The broadcast wait for a level value, never below 10 s.
    static std::int64_t BroadcastWaitMs(std::uint32_t level);

    const std::string& LastLine() const { return m_LastLine; }
    int RepeatCount() const { return m_RepeatCount; }
    std::uint32_t Level() const { return m_Level; }
    std::uint32_t LastBroadcastTick() const { return m_LastBroadcastTick; }

private:
    std::string m_LastLine;
    int m_RepeatCount = 0;
    std::uint32_t m_Level = kStartLevel;
    std::uint32_t m_LastBroadcastTick = 0;
    // Before the first broadcast there is nothing to wait for, whatever the
    // tick count (it may be below 10 s after the machine started or wrapped).
    bool m_HasBroadcast = false;
};
