// The delayed message queue: requests wait in arrival order and a 1,500-ms
// timer shows one per tick through the owning proxy's display slots.
#pragma once

#include <deque>
#include <memory>

#include "hosts/merrowin/orrinet/UiTimer.h"
#include "merrowin/QueuedMessage.h"

class CMessageQueue : public IUiTimerListener {
public:
    static constexpr int kTimerId = 1;
    static constexpr UINT kIntervalMs = 1500;

    // target is the proxy that owns this queue.
    explicit CMessageQueue(IMessageProxy* target);
    ~CMessageQueue() override;
    CMessageQueue(const CMessageQueue&) = delete;
    CMessageQueue& operator=(const CMessageQueue&) = delete;

    void OnTimer(int timerId) override;

    virtual bool QueueSystemMessage(const char* text);
    virtual bool QueueTextLine(const char* text, BOOL endLine, BOOL filter, BOOL emotions);
    virtual bool QueueChatLine(const char* from, ULONG fromId, const char* to, ULONG toId,
                               const char* text);
    virtual bool QueueChatLine(const char* from, ULONG fromId, const char* text);
    virtual bool QueueScreenshotSaved(const char* path, const char* label);
    bool QueueSmallHorn(const char* name, const ULONG& id, const char* text);
    bool QueueBigHorn(const char* name, const ULONG& id, const char* text);
    bool QueueIngotHorn(const char* name, const ULONG& id, const char* text);
    bool QueueBlessing(const char* from, const char* to1, const char* to2, const char* text,
                       const UINT& kind);
    bool QueueLuckyBonus(const char& card, const int& multiple, const LONG& coins,
                         const int& fourth, const char* player);
    bool QueueLuckyDoor(const int& roses, const int& second, const char* player);

    std::size_t PendingCount() const { return m_messages.size(); }
    bool IsRunning() const { return m_running; }
    const CUiTimer& Timer() const { return m_timer; }

private:
    bool Enqueue(std::unique_ptr<CQueuedMessage> message);
    void Tick();

    std::deque<std::unique_ptr<CQueuedMessage>> m_messages;
    IMessageProxy* m_target;  // the owner; it outlives the queue
    bool m_running = false;
    CUiTimer m_timer;
    // Cleared by the destructor, so that a tick whose display call released
    // the proxy (and with it this queue) stops at once.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
