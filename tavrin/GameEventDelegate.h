// A game-event callback: an owner and its handler. It remembers where it
// subscribed and leaves that hub when destroyed, so a module torn down
// early never leaves a dangling subscriber behind.
#pragma once

#include <functional>

#include "hosts/tavrin/game/Global.h"

class GameEventDelegate : public IGameEventSink {
public:
    GameEventDelegate() = default;
    GameEventDelegate(const GameEventDelegate&) = delete;
    GameEventDelegate& operator=(const GameEventDelegate&) = delete;
    virtual ~GameEventDelegate() { Unsubscribe(); }

    template <class T>
    void Bind(T* owner, void (T::*handler)(const void*, int, int)) {
        m_Handler = [owner, handler](const void* d, int n, int e) { (owner->*handler)(d, n, e); };
    }
    void Invoke(const void* data, int length, int extra) override {
        if (m_Handler) m_Handler(data, length, extra);
    }
    // The hub is the host's and outlives the module's subscription.
    void Subscribe(IGameStateHub* hub, int gameEvent) {
        Unsubscribe();
        if (!hub) return;
        m_Hub = hub;
        m_Event = gameEvent;
        hub->Subscribe(gameEvent, this);
    }
    void Unsubscribe() {
        if (!m_Hub) return;
        m_Hub->Unsubscribe(m_Event, this);
        m_Hub = nullptr;
    }
    bool IsSubscribed() const { return m_Hub != nullptr; }

private:
    std::function<void(const void*, int, int)> m_Handler;
    IGameStateHub* m_Hub = nullptr;
    int m_Event = 0;
};
