// A subscription to one UI event of one window; it unsubscribes when
// destroyed. Bound with a null hub it is inert.
#pragma once

#include <functional>

#include "hosts/tavrin/game/Global.h"

class UiEventSubscription : public IUiEventSubscriber {
public:
    UiEventSubscription() = default;
    UiEventSubscription(const UiEventSubscription&) = delete;
    UiEventSubscription& operator=(const UiEventSubscription&) = delete;
    void Invoke(UiWord word1, UiWord word2, int extra) override {
        if (m_Handler) m_Handler(word1, word2, extra);
    }
    virtual ~UiEventSubscription() { Unsubscribe(); }

    // The hub is the host's and outlives the subscription.
    template <class T>
    void Bind(IUiEventHub* hub, int window, int event, T* owner,
              void (T::*handler)(UiWord, UiWord, int)) {
        Unsubscribe();
        m_Handler = [owner, handler](UiWord a, UiWord b, int e) { (owner->*handler)(a, b, e); };
        m_Window = window;
        m_Event = event;
        m_Hub = hub;
        if (hub) hub->Subscribe(window, event, this);
    }
    void Unsubscribe() {
        if (!m_Hub) return;
        m_Hub->Unsubscribe(m_Window, m_Event, this);
        m_Hub = nullptr;
    }
    bool IsSubscribed() const { return m_Hub != nullptr; }

private:
    std::function<void(UiWord, UiWord, int)> m_Handler;
    IUiEventHub* m_Hub = nullptr;
    int m_Window = 0;
    int m_Event = 0;
};
