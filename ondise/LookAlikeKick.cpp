#include "ondise/LookAlikeKick.h"

namespace ondise {

std::vector<KICK_ACTION> CLookAlikeKick::TakeStep(std::vector<STRU_KICK_USER>& queue) {
    if (queue.empty()) return {};
    if (queue.size() >= kBurstSize) return TakeBurst(queue);
    return {TakeSingle(queue)};
}

// The entries from the front that were queued within the burst interval of
// the front one (unsigned differences, so the tick may wrap between them).
std::vector<KICK_ACTION> CLookAlikeKick::TakeBurst(std::vector<STRU_KICK_USER>& queue) {
    const DWORD front = queue.front().dwTick;
    std::size_t k = 0;
    while (k < queue.size() && queue[k].dwTick - front <= kBurstMs) ++k;
    const EKickAction action = k >= kBurstSize ? EKickAction::Forbid : EKickAction::Prompt;
    std::vector<KICK_ACTION> actions;
    actions.reserve(k);
    for (std::size_t i = 0; i < k; ++i) actions.push_back({queue[i].i64UserID, action});
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(k));
    return actions;
}

// One entry: a prompt, unless it is the sixth or later of a pass that keeps
// arriving within the burst interval of the one before.
KICK_ACTION CLookAlikeKick::TakeSingle(std::vector<STRU_KICK_USER>& queue) {
    const STRU_KICK_USER entry = queue.front();
    queue.erase(queue.begin());
    KICK_ACTION result{entry.i64UserID, EKickAction::Prompt};
    const DWORD since = entry.dwTick - m_dwLastKickTick;
    if (m_bHasLastKick && since > kBurstMs) {
        m_nPass = 0;
        m_lastSingle = ESingleKick::Late;
    } else {
        m_lastSingle = m_bHasLastKick ? ESingleKick::Within : ESingleKick::First;
        if (m_bHasLastKick && m_nPass >= static_cast<int>(kBurstSize)) {
            result.action = EKickAction::Forbid;
            m_lastSingle = ESingleKick::WithinForbid;
        }
        ++m_nPass;
    }
    m_bHasLastKick = true;
    m_dwLastKickTick = entry.dwTick;
    return result;
}

}  // namespace ondise
