/*
 * Plays the game's side of the module's interfaces in memory. What the module sends, such as
 * traces, packets, messages and UI events, is kept in lists, and what it asks for is looked up in
 * tables. InjectPacket and Fire work the other way, calling the subscribers that match an event.
 * The GameHost constructor ties the pieces together by pointing global at them.
 */
#include "hosts/tavrin/game/GameHost.h"

#include <algorithm>

#include "hosts/tavrin/game/ChatBubble.h"

void RecordingTraceSink::Write(const char* text, std::uint32_t color, int size, int a, int b,
                               int c) {
    lines.push_back({text ? text : "", color, size, a, b, c});
}

// The call is recorded before the lookup, so null and unknown paths show up in calls too. The
// loader keeps ownership of the package returned.
IResPackage* MemResLoader::Open(const char* path, int flags, const char* key) {
    calls.push_back({path ? path : "", flags, key ? key : ""});
    if (!path) return nullptr;
    auto it = m_Packages.find(path);
    return it == m_Packages.end() ? nullptr : it->second.get();
}

// The raw pointer is taken first because the move empties package. Adding a path again destroys
// the earlier package, and pointers to it that Open gave out go stale.
ResPackage* MemResLoader::Add(const std::string& path, std::unique_ptr<ResPackage> package) {
    ResPackage* p = package.get();
    m_Packages[path] = std::move(package);
    return p;
}

void RecordingNetSender::Send(const void* buffer, int length) {
    // A length of 0 with a valid buffer passes and records an empty packet.
    if (!buffer || length < 0) return;
    auto* bytes = static_cast<const std::uint8_t*>(buffer);
    packets.emplace_back(bytes, bytes + length);
}

// A set still in the slot goes through ReleaseSet, which deletes it; IChatBubble's protected
// destructor rules out a plain delete.
PropertySet::~PropertySet() {
    if (bubbleSlot) bubbleSlot->ReleaseSet();
}

// Hands out the address of the slot, not the bubble in it, so the caller can install or clear one.
// The address dies with this PropertySet.
bool PropertySet::Query(int property, void** out, int) {
    if (property != kPropertyBubbleSlot || !out) return false;
    *out = &bubbleSlot;
    return true;
}

IGameEntity* EntityTable::FindEntity(std::uint64_t id) {
    auto it = m_Entities.find(id);
    return it == m_Entities.end() ? nullptr : it->second.get();
}

// Reusing an id destroys the entity stored there, so pointers from earlier FindEntity calls must
// be dropped.
GameEntity* EntityTable::Add(std::uint64_t id, int kind, bool withProperties) {
    m_Entities[id] = std::make_unique<GameEntity>(kind, withProperties);
    return m_Entities[id].get();
}

void GameStateHub::ShowSystemMessage(int kind, const char* text, int length) {
    systemMessages.push_back({kind, text ? text : "", length});
}

std::int32_t GameStateHub::GetAttribute(int index) {
    auto it = attributes.find(index);
    return it == attributes.end() ? 0 : it->second;
}

// Duplicates are kept: a sink subscribed twice is called twice per packet, and Unsubscribe removes
// one entry at a time.
void GameStateHub::Subscribe(int gameEvent, IGameEventSink* sink) {
    if (!sink) return;
    m_Subs.push_back({gameEvent, sink});
}

void GameStateHub::Unsubscribe(int gameEvent, IGameEventSink* sink) {
    auto it = std::find_if(m_Subs.begin(), m_Subs.end(),
                           [&](const Sub& s) { return s.event == gameEvent && s.sink == sink; });
    if (it != m_Subs.end()) m_Subs.erase(it);
}

int GameStateHub::SubscriberCount(int gameEvent) const {
    return static_cast<int>(std::count_if(m_Subs.begin(), m_Subs.end(),
                                          [&](const Sub& s) { return s.event == gameEvent; }));
}

void GameStateHub::InjectPacket(int opcode, const std::vector<std::uint8_t>& payload) {
    // A heap copy of exactly the payload, so a read past it is caught.
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[payload.size() ? payload.size() : 1]);
    std::copy(payload.begin(), payload.end(), data.get());
    // A sink may subscribe or unsubscribe while it runs, which would upset a loop over m_Subs
    // itself. With the copy, a sink added during delivery waits for the next packet.
    auto subs = m_Subs;
    for (const Sub& s : subs) {
        if (s.event != opcode) continue;
        // The copy may still name a sink that an earlier one removed and perhaps destroyed, so the
        // live list is asked before each call.
        bool still = std::any_of(m_Subs.begin(), m_Subs.end(), [&](const Sub& live) {
            return live.event == s.event && live.sink == s.sink;
        });
        if (still) s.sink->Invoke(data.get(), static_cast<int>(payload.size()), 0);
    }
}

// Post reaches the window's one listener, while Fire reaches subscribers. The record is made
// first, so a post nested inside OnEvent is logged after its cause.
void UiEventHub::Post(int window, int event, UiWord word1, UiWord word2) {
    log.push_back({UiEventRecord::Post, window, event, word1, word2});
    auto it = m_Listeners.find(window);
    if (it != m_Listeners.end()) it->second->OnEvent(event, word1, word2);
}

void UiEventHub::Confirm(const char* text, IConfirmSink* sink, int) {
    confirmTexts.emplace_back(text ? text : "");
    // The answer arrives before Confirm returns, so the asker must be ready for OnConfirm during
    // its own call.
    if (sink) sink->OnConfirm(confirmAnswer);
}

void UiEventHub::Subscribe(int window, int event, IUiEventSubscriber* sub) {
    if (!sub) return;
    m_Subs.push_back({window, event, sub});
}

void UiEventHub::Unsubscribe(int window, int event, IUiEventSubscriber* sub) {
    auto it = std::find_if(m_Subs.begin(), m_Subs.end(), [&](const Sub& s) {
        return s.window == window && s.event == event && s.sub == sub;
    });
    if (it != m_Subs.end()) m_Subs.erase(it);
}

void UiEventHub::Fire(int window, int event, UiWord word1, UiWord word2) {
    log.push_back({UiEventRecord::Fire, window, event, word1, word2});
    // Delivery may nest and a handler may unsubscribe: work on a copy and
    // skip whoever left meanwhile.
    auto subs = m_Subs;
    for (const Sub& s : subs) {
        if (s.window != window || s.event != event) continue;
        bool still = std::any_of(m_Subs.begin(), m_Subs.end(), [&](const Sub& live) {
            return live.window == s.window && live.event == s.event && live.sub == s.sub;
        });
        if (still) s.sub->Invoke(word1, word2, 0);
    }
}

// A window has one listener, and a second replaces the first. Null erases the entry, so Post finds
// no null pointer in the map.
void UiEventHub::SetListener(int window, IUiEventListener* listener) {
    if (listener) {
        m_Listeners[window] = listener;
    } else {
        m_Listeners.erase(window);
    }
}

int UiEventHub::SubscriberCount(int window, int event) const {
    return static_cast<int>(std::count_if(m_Subs.begin(), m_Subs.end(), [&](const Sub& s) {
        return s.window == window && s.event == event;
    }));
}

// The text belongs to the names table and holds only until that entry changes; an unknown id gives
// null, not "".
const char* ItemTable::GetItemName(std::uint32_t itemId) {
    auto it = names.find(itemId);
    return it == names.end() ? nullptr : it->second.c_str();
}

GameHost::GameHost() {
    global.m_TraceSink.Attach(&trace);
    global.m_pResLoader = &resLoader;
    global.m_pNetSender = &net;
    global.m_pEntityTable = &entities;
    global.m_pGameState = &state;
    global.m_pUiEvents = &ui;
    global.m_pItemTable = &items;
}
