// The game's host object and its services as the chat module calls them.
// The host makes every object here and keeps it alive while the module
// runs; the module never frees any of them.
#pragma once

#include <cstdint>

#include "hosts/tavrin/game/InterfaceHolder.h"
#include "hosts/tavrin/plexar/ResObject.h"
#include "platform/win32/WinTypes.h"

// The two words of a UI event: a number, or a data pointer and its length.
using UiWord = std::uintptr_t;

class ITraceSink : public IReleasable {
public:
    virtual void Write(const char* text, std::uint32_t color, int size, int a, int b, int c) = 0;
    virtual ~ITraceSink() = default;
};

class IResLoader {
public:
    virtual ~IResLoader() = default;
    // Null when the package cannot be opened. The package stays the loader's.
    virtual IResPackage* Open(const char* path, int flags, const char* key) = 0;
};

class INetSender {
public:
    virtual ~INetSender() = default;
    virtual void Send(const void* buffer, int length) = 0;
};

class IChatBubble;

class IPropertySet {
public:
    virtual ~IPropertySet() = default;
    // Property 20: *out becomes the address of the entity's chat-bubble slot
    // (an IChatBubble* word, null while it has none). False for an unknown one.
    virtual bool Query(int property, void** out, int flags) = 0;
};

class IGameEntity {
public:
    virtual ~IGameEntity() = default;
    virtual int GetKind() = 0;
    virtual IPropertySet* GetPropertySet() = 0;
};

constexpr int kEntityKindPlayer = 2;
constexpr int kPropertyBubbleSlot = 20;

class IEntityLookup {
public:
    virtual ~IEntityLookup() = default;
    virtual IGameEntity* FindEntity(std::uint64_t id) = 0;
};

class IEntityTable {
public:
    virtual ~IEntityTable() = default;
    virtual IEntityLookup* GetLookup() = 0;
};

// A subscriber of game events: the hub calls it with the payload of every
// incoming packet of the opcode it subscribed to, valid for the call only.
class IGameEventSink {
public:
    virtual void Invoke(const void* data, int length, int extra) = 0;
    virtual ~IGameEventSink() = default;
};

class IGameStateHub {
public:
    virtual ~IGameStateHub() = default;
    virtual std::uint64_t GetOwnId() = 0;
    // length counts the terminator.
    virtual void ShowSystemMessage(int kind, const char* text, int length) = 0;
    virtual const char* GetOwnName() = 0;
    virtual std::int32_t GetAttribute(int index) = 0;
    virtual void Subscribe(int gameEvent, IGameEventSink* sink) = 0;
    virtual void Unsubscribe(int gameEvent, IGameEventSink* sink) = 0;
    virtual std::uint32_t GetInviteValue() = 0;
};

constexpr int kAttrLevel = 0;
constexpr int kAttrVitality = 0x25;
constexpr int kAttrVitalityRef = 0x26;
constexpr int kAttrRebirth = 0x3b;

// The receiver of the UI events posted to one window.
class IUiEventListener {
public:
    virtual bool OnEvent(int event, UiWord word1, UiWord word2) = 0;
    virtual ~IUiEventListener() = default;
};

// A subscription to the UI events fired on one window.
class IUiEventSubscriber {
public:
    virtual void Invoke(UiWord word1, UiWord word2, int extra) = 0;
    virtual ~IUiEventSubscriber() = default;
};

class IConfirmSink {
public:
    virtual void OnConfirm(bool yes) = 0;
    virtual ~IConfirmSink() = default;
};

class IUiEventHub {
public:
    virtual ~IUiEventHub() = default;
    // Delivers to the window's listener before returning.
    virtual void Post(int window, int event, UiWord word1, UiWord word2) = 0;
    virtual void Confirm(const char* text, IConfirmSink* sink, int flags) = 0;
    virtual void Subscribe(int window, int event, IUiEventSubscriber* sub) = 0;
    virtual void Unsubscribe(int window, int event, IUiEventSubscriber* sub) = 0;
    // Delivers to every subscription of that window and event before returning.
    virtual void Fire(int window, int event, UiWord word1, UiWord word2) = 0;
    // Registers the listener of a window (null removes it). A window that
    // takes events registers itself when built and removes itself when it dies.
    virtual void SetListener(int window, IUiEventListener* listener) = 0;
};

class IItemTable {
public:
    virtual ~IItemTable() = default;
    // Null for an unknown id.
    virtual const char* GetItemName(std::uint32_t itemId) = 0;
};

// The host object. Only these fields are the module's; their order is fixed.
struct IGlobal {
    InterfaceHolder m_TraceSink;
    IResLoader* m_pResLoader = nullptr;
    HWND m_hGameWnd = nullptr;
    INetSender* m_pNetSender = nullptr;
    IEntityTable* m_pEntityTable = nullptr;
    IGameStateHub* m_pGameState = nullptr;
    IUiEventHub* m_pUiEvents = nullptr;
    IItemTable* m_pItemTable = nullptr;
};
