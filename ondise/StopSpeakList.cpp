/*
 * Keeps one entry per stopped user in order of first stop, and lifts the expired ones in a single
 * sweep that also collects their ids.
 */
#include "ondise/StopSpeakList.h"

#include <algorithm>

void CStopSpeakList::Stop(INT64 user, DWORD now) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [user](const STRU_STOP_ENTRY& e) { return e.i64UserID == user; });
    if (it != m_entries.end()) {
        it->dwTick = now;
        return;
    }
    m_entries.push_back({user, now});
}

std::vector<INT64> CStopSpeakList::TakeExpired(DWORD now) {
    std::vector<INT64> lifted;
    auto expired = [&](const STRU_STOP_ENTRY& e) {
        // The unsigned difference survives the wrap: a stop at 0xFFFFFFF0 seen at 0x10 is 32 ms
        // old.
        if (now - e.dwTick < kStopSpeakMs) return false;
        lifted.push_back(e.i64UserID);
        return true;
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), expired), m_entries.end());
    return lifted;
}
