// How the look-alike watch turns its queue into kick prompts or speech stops:
// a burst of five or more look-alikes within five seconds is silenced at
// once, fewer are offered to the manager one prompt each.
#pragma once

#include <vector>

#include "ondise/MsgRecords.h"

namespace ondise {

enum class EKickAction { Prompt, Forbid };

// Which rule took the last single entry: the first ever, one after a quiet
// interval, one within the interval of the one before, or one of a run long
// enough to be silenced.
enum class ESingleKick { First, Late, Within, WithinForbid };

struct KICK_ACTION {
    INT64 i64UserID = 0;
    EKickAction action = EKickAction::Prompt;

    friend bool operator==(const KICK_ACTION&, const KICK_ACTION&) = default;
};

class CLookAlikeKick {
public:
    static constexpr DWORD kBurstMs = 5000;
    static constexpr std::size_t kBurstSize = 5;

    ESingleKick LastSingle() const { return m_lastSingle; }

    // A new draining pass starts its count of single entries again.
    void StartPass() { m_nPass = 0; }

    // Takes the next step's entries off the front of queue (oldest first)
    // and says what to do with each; nothing when the queue is empty. The
    // caller holds the queue's lock.
    std::vector<KICK_ACTION> TakeStep(std::vector<STRU_KICK_USER>& queue);

private:
    std::vector<KICK_ACTION> TakeBurst(std::vector<STRU_KICK_USER>& queue);
    KICK_ACTION TakeSingle(std::vector<STRU_KICK_USER>& queue);

    // The time stamp of the last entry taken singly; none before the first.
    bool m_bHasLastKick = false;
    DWORD m_dwLastKickTick = 0;
    int m_nPass = 0;
    ESingleKick m_lastSingle = ESingleKick::First;
};

}  // namespace ondise
