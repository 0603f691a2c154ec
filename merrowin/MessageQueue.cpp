/*
 * Holds display requests until a timer tick shows them. The public Queue methods each wrap their
 * arguments in a record and hand it to Enqueue, which appends it and starts the timer if none is
 * running. OnTimer passes the tick to Tick, which takes the oldest record and lets its Show call
 * the target. The tick that leaves the deque empty stops the timer, and the next Enqueue starts it
 * again.
 */
#include "merrowin/MessageQueue.h"

// The kind given at construction picks the slot; QueueIngotHorn's 6 is the one that reaches the
// default branch.
void CQueuedHorn::Show(IMessageProxy& target) const {
    switch (Kind()) {
        case 4:
            target.SmallHorn(TextOf(m_name), m_id, text());
            break;
        case 5:
            target.BigHorn(TextOf(m_name), m_id, text());
            break;
        default:
            target.IngotHorn(TextOf(m_name), m_id, text());
            break;
    }
}

CMessageQueue::CMessageQueue(IMessageProxy* target) : m_target(target), m_timer(this) {}

CMessageQueue::~CMessageQueue() {
    *m_alive = false;
    m_timer.KillTimer(kTimerId);
    m_running = false;
    m_messages.clear();
}

bool CMessageQueue::Enqueue(std::unique_ptr<CQueuedMessage> message) {
    m_messages.push_back(std::move(message));
    // Only the first record starts the timer, and a later one must not restart it, or steady
    // arrivals would keep pushing the tick back. Records queued at 0 and 1000 ms are shown at
    // about 1500 and 3000 ms.
    if (!m_running) {
        m_running = true;
        m_timer.SetTimer(kTimerId, kIntervalMs, false);
    }
    return true;
}

void CMessageQueue::OnTimer(int timerId) {
    if (timerId == kTimerId) Tick();
}

void CMessageQueue::Tick() {
    if (m_messages.empty()) return;
    // The record leaves the queue before the call, so that nothing the call
    // does to the queue can free it under us.
    std::unique_ptr<CQueuedMessage> message = std::move(m_messages.front());
    m_messages.pop_front();
    // A local copy of the pointer keeps the flag readable even when Show destroys this queue and
    // its members.
    const std::shared_ptr<bool> alive = m_alive;
    if (m_target != nullptr) message->Show(*m_target);
    // No member may be touched between Show and this check.
    if (!*alive) return;
    // Tested after Show, so a record that Show itself queued keeps the timer going.
    if (m_messages.empty()) {
        m_timer.KillTimer(kTimerId);
        m_running = false;
    }
}

bool CMessageQueue::QueueSystemMessage(const char* text) {
    return Enqueue(std::make_unique<CQueuedSystemMessage>(text));
}

bool CMessageQueue::QueueTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions) {
    return Enqueue(std::make_unique<CQueuedTextLine>(text, endLine, filter, emotions));
}

bool CMessageQueue::QueueChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                                  const char* text) {
    return Enqueue(std::make_unique<CQueuedChatLine>(from, fromId, to, toId, text));
}

bool CMessageQueue::QueueChatLine(const char* from, ULONG fromId, const char* text) {
    return Enqueue(std::make_unique<CQueuedChatLine>(from, fromId, "", 0, text));
}

bool CMessageQueue::QueueScreenshotSaved(const char* path, const char* label) {
    return Enqueue(std::make_unique<CQueuedScreenshot>(path, label));
}

bool CMessageQueue::QueueSmallHorn(const char* name, const ULONG& id, const char* text) {
    return Enqueue(std::make_unique<CQueuedHorn>(4, name, id, text));
}

bool CMessageQueue::QueueBigHorn(const char* name, const ULONG& id, const char* text) {
    return Enqueue(std::make_unique<CQueuedHorn>(5, name, id, text));
}

bool CMessageQueue::QueueIngotHorn(const char* name, const ULONG& id, const char* text) {
    return Enqueue(std::make_unique<CQueuedHorn>(6, name, id, text));
}

bool CMessageQueue::QueueBlessing(const char* from, const char* to1, const char* to2,
                                  const char* text, const UINT& kind) {
    return Enqueue(std::make_unique<CQueuedBlessing>(from, to1, to2, text, kind));
}

bool CMessageQueue::QueueLuckyBonus(const char& card, const int& multiple, const LONG& coins,
                                    const int& fourth, const char* player) {
    return Enqueue(std::make_unique<CQueuedLuckyBonus>(player, card, multiple, coins, fourth));
}

bool CMessageQueue::QueueLuckyDoor(const int& roses, const int& second, const char* player) {
    return Enqueue(std::make_unique<CQueuedLuckyDoor>(player, roses, second));
}
