// The game client's side of the chat module, headless: every service of
// the host object, configurable by tests and by the game host program, and
// recording what the module hands to it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/tavrin/game/Global.h"
#include "hosts/tavrin/game/ResPackage.h"

struct TraceLine {
    std::string text;
    std::uint32_t color;
    int size, a, b, c;
};

class RecordingTraceSink : public ITraceSink {
public:
    void Write(const char* text, std::uint32_t color, int size, int a, int b, int c) override;
    void Release() override { ++releases; }
    std::vector<TraceLine> lines;
    int releases = 0;
};

class MemResLoader : public IResLoader {
public:
    struct OpenCall {
        std::string path;
        int flags;
        std::string key;
    };
    IResPackage* Open(const char* path, int flags, const char* key) override;
    // The package a path opens (paths compare exactly, as the game's archive does).
    ResPackage* Add(const std::string& path, std::unique_ptr<ResPackage> package);
    std::vector<OpenCall> calls;

private:
    std::map<std::string, std::unique_ptr<ResPackage>> m_Packages;
};

class RecordingNetSender : public INetSender {
public:
    void Send(const void* buffer, int length) override;
    std::vector<std::vector<std::uint8_t>> packets;
};

class PropertySet : public IPropertySet {
public:
    PropertySet() = default;
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;
    // The entity ends the bubble the module left in its slot.
    ~PropertySet() override;
    bool Query(int property, void** out, int flags) override;
    IChatBubble* bubbleSlot = nullptr;  // the entity's bubble, set by whoever shows it
};

class GameEntity : public IGameEntity {
public:
    explicit GameEntity(int kind, bool withProperties) : m_Kind(kind), m_HasProps(withProperties) {}
    int GetKind() override { return m_Kind; }
    IPropertySet* GetPropertySet() override { return m_HasProps ? &properties : nullptr; }
    PropertySet properties;

private:
    int m_Kind;
    bool m_HasProps;
};

class EntityTable : public IEntityTable, public IEntityLookup {
public:
    IEntityLookup* GetLookup() override { return this; }
    IGameEntity* FindEntity(std::uint64_t id) override;
    GameEntity* Add(std::uint64_t id, int kind, bool withProperties = true);

private:
    std::map<std::uint64_t, std::unique_ptr<GameEntity>> m_Entities;
};

class GameStateHub : public IGameStateHub {
public:
    std::uint64_t GetOwnId() override { return ownId; }
    void ShowSystemMessage(int kind, const char* text, int length) override;
    const char* GetOwnName() override { return ownName.c_str(); }
    std::int32_t GetAttribute(int index) override;
    void Subscribe(int gameEvent, IGameEventSink* sink) override;
    void Unsubscribe(int gameEvent, IGameEventSink* sink) override;
    std::uint32_t GetInviteValue() override { return inviteValue; }

    // An incoming packet of that opcode: its payload goes, in a buffer of
    // exactly its length, to every sink subscribed to the opcode.
    void InjectPacket(int opcode, const std::vector<std::uint8_t>& payload);
    int SubscriberCount(int gameEvent) const;
    int SubscriberCount() const { return static_cast<int>(m_Subs.size()); }

    struct SystemMessage {
        int kind;
        std::string text;
        int length;
    };
    std::uint64_t ownId = 0;
    std::string ownName;
    std::map<int, std::int32_t> attributes;
    std::vector<SystemMessage> systemMessages;
    std::uint32_t inviteValue = 0;

private:
    struct Sub {
        int event;
        IGameEventSink* sink;  // the module removes it before it dies
    };
    std::vector<Sub> m_Subs;
};

struct UiEventRecord {
    enum Kind { Post, Fire } kind;
    int window;
    int event;
    UiWord word1;
    UiWord word2;
};

class UiEventHub : public IUiEventHub {
public:
    void Post(int window, int event, UiWord word1, UiWord word2) override;
    void Confirm(const char* text, IConfirmSink* sink, int flags) override;
    void Subscribe(int window, int event, IUiEventSubscriber* sub) override;
    void Unsubscribe(int window, int event, IUiEventSubscriber* sub) override;
    void Fire(int window, int event, UiWord word1, UiWord word2) override;
    void SetListener(int window, IUiEventListener* listener) override;

    int SubscriberCount(int window, int event) const;
    int SubscriberCount() const { return static_cast<int>(m_Subs.size()); }
    bool HasListener(int window) const { return m_Listeners.count(window) != 0; }
    // Posts and fires in the order they were made (nested ones included).
    std::vector<UiEventRecord> log;
    std::vector<std::string> confirmTexts;
    bool confirmAnswer = true;

private:
    struct Sub {
        int window;
        int event;
        IUiEventSubscriber* sub;  // removed by its destructor
    };
    std::vector<Sub> m_Subs;
    std::map<int, IUiEventListener*> m_Listeners;
};

class ItemTable : public IItemTable {
public:
    const char* GetItemName(std::uint32_t itemId) override;
    std::map<std::uint32_t, std::string> names;
};

// Everything a game hands the chat module, wired into one host object.
class GameHost {
public:
    GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    RecordingTraceSink trace;
    MemResLoader resLoader;
    RecordingNetSender net;
    EntityTable entities;
    GameStateHub state;
    UiEventHub ui;
    ItemTable items;
    IGlobal global;
};
