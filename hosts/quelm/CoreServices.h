// The messenger core and the services it hands to its service modules, as
// the chat-room service calls them. The core and every service belong to the
// host; a module only borrows them for the length of a call.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRecords.h"
#include "hosts/quelm/DataSet.h"
#include "hosts/quelm/Variant.h"

namespace Vosk {

using Tessary::CDataSet;
using Tessary::CVariantList;

// Service addresses: a category and an id.
struct ServiceAddress {
    int category;
    int id;
};
constexpr ServiceAddress kSessionService{2, 18};
constexpr ServiceAddress kChatSessionService{2, 19};
constexpr ServiceAddress kBuddyService{4, 300};
constexpr ServiceAddress kProfileService{4, 302};
constexpr ServiceAddress kChatRoomFactory{16, 401};
constexpr ServiceAddress kSettingService{64, 48};

class IService {
public:
    virtual ~IService() = default;
};

class ICoreEventListener {
public:
    virtual ~ICoreEventListener() = default;
    virtual bool OnCoreEvent() = 0;
};

class ICore {
public:
    virtual ~ICore() = default;
    // The service at the address, or null when the core has none.
    virtual IService* GetService(int category, const int* id) = 0;
    virtual void AddCoreEventListener(ICoreEventListener* listener) = 0;
    virtual void RemoveCoreEventListener(ICoreEventListener* listener) = 0;
};

// The data-set library's observer of incoming sets.
template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual bool OnReceive(T* data) = 0;
};

class ITessaryEvent : public IObserver<CDataSet> {
public:
    virtual void OnTessaryError(int /*code*/, int /*detail*/) {}
    virtual void OnTessaryState(int /*state*/) {}
};

class ISessionEvent : public ITessaryEvent {
public:
    virtual void OnSessionNotice(int /*kind*/, int /*value*/) {}
    // The session is (again) connected and logged in.
    virtual void OnLoggedIn() {}
    // The session ended; everything the server told is stale.
    virtual void OnLoggedOut(int /*reason*/) {}
    virtual void OnKickedOut(int /*reason*/) {}
    virtual void OnPresenceChanged(int /*presence*/) {}
};

// The own user as the session knows it.
struct COwnUser {
    std::string m_strUserId;
    std::uint16_t m_wAccountState = 0;  // 2: fully logged in
};

class ISessionService : public IService {
public:
    virtual void AddSessionEvent(ISessionEvent* listener) = 0;
    virtual void RemoveSessionEvent(ISessionEvent* listener) = 0;
    // Null while nobody is logged in.
    virtual const COwnUser* GetOwnUser() = 0;
    // The request that a response answers; an empty set (or null) when none.
    virtual CDataSet* GetRequestFor(const CDataSet* response) = 0;
    // The request sent under a number; an empty set (or null) when none.
    virtual CDataSet* GetRequest(std::uint16_t number) = 0;
};

// Every chat-room request; each returns the request's number, 0 when nothing was sent.
class IChatSessionService : public IService {
public:
    virtual std::uint16_t RequestCreateRoom(int type, const char* name, const CVariantList* members,
                                            int option) = 0;
    virtual std::uint16_t RequestEnterRoom(const char* roomId, int option) = 0;
    virtual std::uint16_t RequestRoomSince(const char* roomId, std::int64_t time) = 0;
    virtual std::uint16_t RequestLeaveRoom(const char* roomId) = 0;
    virtual std::uint16_t RequestInvite(const char* roomId, const CVariantList* members,
                                        std::int64_t time) = 0;
    virtual std::uint16_t RequestSetFlag(const char* roomId, bool flag) = 0;
    virtual std::uint16_t RequestRoomList(int pageSize, std::int64_t cursor) = 0;
    virtual std::uint16_t RequestUnreadTotal() = 0;
    virtual std::uint16_t RequestSendMessage(const char* roomId, const char* key, int kind,
                                             const char* body, std::int64_t time) = 0;
    virtual std::uint16_t RequestActiveRoom(const char* roomId, int a, int b) = 0;
    virtual std::uint16_t RequestNumber(const char* first, const char* second) = 0;
    virtual std::uint16_t RequestPlain() = 0;
    virtual std::uint16_t RequestSyncRoom(const char* roomId, std::int64_t time) = 0;
    virtual std::uint16_t RequestRoomValues(const char* roomId, int z, int x, int y) = 0;
    virtual std::uint16_t RequestTyping(const char* roomId, const char* body) = 0;
};

class IBuddyEventListener {
public:
    virtual ~IBuddyEventListener() = default;
    virtual void OnBuddyListChanged(int /*reason*/) {}
    virtual void OnBuddyAdded(const char* /*userId*/) {}
    virtual void OnBuddyRemoved(const char* /*userId*/) {}
    virtual void OnBuddyMoved(const char* /*userId*/) {}
    virtual void OnGroupRenamed(int /*group*/, const char* /*name*/) {}
    virtual void OnBuddyStatus(const char* /*userId*/, int /*status*/) {}
    virtual void OnGroupAdded(int /*group*/) {}
    virtual void OnGroupRemoved(int /*group*/) {}
};

class IBuddyService : public IService {
public:
    virtual void AddBuddyEventListener(IBuddyEventListener* listener) = 0;
    virtual void RemoveBuddyEventListener(IBuddyEventListener* listener) = 0;
    virtual bool IsBuddy(const char* userId) = 0;
};

class IRtBuddyEventListener {
public:
    virtual ~IRtBuddyEventListener() = default;
    virtual void OnProfilesChanged(std::vector<CProfile> /*profiles*/) {}
    virtual void OnProfilesRemoved(std::vector<CProfile> /*profiles*/) {}
};

class IProfileService : public IService {
public:
    virtual void AddRtBuddyEventListener(IRtBuddyEventListener* listener) = 0;
    virtual void RemoveRtBuddyEventListener(IRtBuddyEventListener* listener) = 0;
    virtual void StoreProfiles(std::vector<CProfile>& profiles) = 0;
    virtual CProfile GetProfile(const char* userId) = 0;
    virtual bool HasProfile(const char* userId) = 0;
};

// A room object of the host. The service keeps pointers to open rooms and
// never deletes one: after Close the host may free it.
class IChatRoom {
public:
    virtual ~IChatRoom() = default;
    virtual int GetType() = 0;
    virtual const std::string& GetId() = 0;
    virtual const std::string& GetName() = 0;
    virtual bool GetFlag() = 0;
    virtual int GetStatus() = 0;
    // The room's member set, owned by the room; may be null.
    virtual std::set<std::string>* GetMembers() = 0;
    virtual std::string GetPeerId() = 0;
    // The room time is GetTimeFinal(GetTimeScaled(1000, GetTimeAdjusted(GetTimeBase()))).
    virtual std::int64_t GetTimeAdjusted(std::int64_t base) = 0;
    virtual std::int64_t GetNewestMessageId() = 0;
    virtual std::int64_t GetTimeScaled(int scale, std::int64_t value) = 0;
    virtual std::int64_t GetTimeBase() = 0;
    virtual std::int64_t GetTimeFinal(std::int64_t value) = 0;
    virtual bool CheckPeer() = 0;
    virtual bool IsUnreadSuppressed() = 0;
    virtual void SetInfoLoaded(bool loaded, int count) = 0;
    virtual void Activate() = 0;
    virtual void OnInvitePush() = 0;
    virtual void Close() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetId(const std::string& id) = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual void SetStatus(int status) = 0;
    virtual void SetNewestMessageTime(std::int64_t time) = 0;
    virtual void SetSyncValue(std::int64_t value) = 0;
    virtual void SetOldestMessageId(std::int64_t id) = 0;
    virtual void SetNewestMessageId(std::int64_t id) = 0;
    virtual void SetRoomValue(std::int64_t value) = 0;
    virtual void OnMessageSent(int code, std::int64_t id, const std::string* key) = 0;
    virtual void AddMessages(int code, const std::vector<CChatMessage>* messages,
                             const std::vector<CReadMark>* marks) = 0;
    virtual void OnMessageList(int code, const std::vector<CChatMessage>* messages) = 0;
    virtual void OnTyping(std::string userId) = 0;
    virtual void OnMembersSynced(int code, int count) = 0;
    virtual void OnRoomOpened(int code) = 0;
};

class IChatRoomFactory : public IService {
public:
    // A new room of the type (0 one-to-one, 1 group), or null.
    virtual IChatRoom* CreateRoom(int type) = 0;
};

class ISettingService : public IService {
public:
    // Only rooms with buddies may be talked in.
    virtual bool GetBuddiesOnly() = 0;
    virtual void SetBuddiesOnly(bool on) = 0;
};

}  // namespace Vosk
