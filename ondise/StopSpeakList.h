// The users whom the chat window stopped from speaking, each with the tick of
// the stop; an entry is lifted once it is five minutes old. A user is listed
// once: a repeated stop refreshes the time of the stop.
#pragma once

#include <vector>

#include "win32/WinTypes.h"

constexpr DWORD kStopSpeakMs = 300000;
constexpr DWORD kStopSpeakCheckMs = 10000;

class CStopSpeakList {
public:
    // Lists the user at tick now, or refreshes the user's entry.
    void Stop(INT64 user, DWORD now);
    // Removes and returns, in list order, every user stopped at least five
    // minutes before now (across the tick's wrap).
    std::vector<INT64> TakeExpired(DWORD now);
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    struct STRU_STOP_ENTRY {
        INT64 i64UserID = 0;
        DWORD dwTick = 0;
    };
    std::vector<STRU_STOP_ENTRY> m_entries;
};
