// A headless messenger core for tests and the host program: it serves the
// session, chat-session, buddy, profile, chat-room factory and setting
// services, pairs requests with answers, and records every call the module
// makes, in order, in one log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hosts/quelm/CoreServices.h"

#define QUELM_CORE_API __attribute__((visibility("default")))

namespace Vosk {

class FakeCore;

// One line per call, "<service>.<operation>(<args>)", shared by all services.
using CallLog = std::vector<std::string>;

class QUELM_CORE_API FakeSessionService : public ISessionService {
public:
    explicit FakeSessionService(FakeCore& core) : m_core(core) {}

    void AddSessionEvent(ISessionEvent* listener) override;
    void RemoveSessionEvent(ISessionEvent* listener) override;
    const COwnUser* GetOwnUser() override;
    CDataSet* GetRequestFor(const CDataSet* response) override;
    CDataSet* GetRequest(std::uint16_t number) override;

    // Test controls.
    COwnUser m_ownUser{"me", 2};
    bool m_bLoggedIn = true;       // false: GetOwnUser gives null
    bool m_bNullRequests = false;  // true: request lookups give null instead of an empty set
    const std::vector<ISessionEvent*>& Listeners() const { return m_listeners; }
    // Hands a data set to every listener, as the network layer does.
    void Deliver(CDataSet& data);
    void FireLoggedIn();
    void FireLoggedOut(int reason);

private:
    FakeCore& m_core;
    std::vector<ISessionEvent*> m_listeners;
    CDataSet m_empty;
};

// One recorded request: its operation position, its arguments as texts and
// the number it was given.
struct FakeRequest {
    int op = 0;
    std::vector<std::string> args;
    std::uint16_t number = 0;
};

class QUELM_CORE_API FakeChatSession : public IChatSessionService {
public:
    explicit FakeChatSession(FakeCore& core) : m_core(core) {}

    std::uint16_t RequestCreateRoom(int type, const char* name, const CVariantList* members,
                                    int option) override;
    std::uint16_t RequestEnterRoom(const char* roomId, int option) override;
    std::uint16_t RequestRoomSince(const char* roomId, std::int64_t time) override;
    std::uint16_t RequestLeaveRoom(const char* roomId) override;
    std::uint16_t RequestInvite(const char* roomId, const CVariantList* members,
                                std::int64_t time) override;
    std::uint16_t RequestSetFlag(const char* roomId, bool flag) override;
    std::uint16_t RequestRoomList(int pageSize, std::int64_t cursor) override;
    std::uint16_t RequestUnreadTotal() override;
    std::uint16_t RequestSendMessage(const char* roomId, const char* key, int kind,
                                     const char* body, std::int64_t time) override;
    std::uint16_t RequestActiveRoom(const char* roomId, int a, int b) override;
    std::uint16_t RequestNumber(const char* first, const char* second) override;
    std::uint16_t RequestPlain() override;
    std::uint16_t RequestSyncRoom(const char* roomId, std::int64_t time) override;
    std::uint16_t RequestRoomValues(const char* roomId, int z, int x, int y) override;
    std::uint16_t RequestTyping(const char* roomId, const char* body) override;

    // Numbers are non-zero and wrap from 65535 to 1.
    void SetNextNumber(std::uint16_t number) { m_next = number == 0 ? 1 : number; }
    const std::vector<FakeRequest>& Requests() const { return m_requests; }
    const FakeRequest* Last() const { return m_requests.empty() ? nullptr : &m_requests.back(); }
    void ClearRequests() { m_requests.clear(); }
    // The stored request set of a number: item 0 is the operation position,
    // items 1.. are the arguments. Null when none.
    CDataSet* Find(std::uint16_t number);

private:
    std::uint16_t Record(int op, std::vector<std::string> texts, Tessary::CVariantList items);

    FakeCore& m_core;
    std::uint16_t m_next = 1;
    std::vector<FakeRequest> m_requests;
    std::map<std::uint16_t, CDataSet> m_sent;
};

class QUELM_CORE_API FakeBuddyService : public IBuddyService {
public:
    explicit FakeBuddyService(FakeCore& core) : m_core(core) {}
    void AddBuddyEventListener(IBuddyEventListener* listener) override;
    void RemoveBuddyEventListener(IBuddyEventListener* listener) override;
    bool IsBuddy(const char* userId) override;

    std::set<std::string> m_buddies;
    void FireListChanged();

private:
    FakeCore& m_core;
    std::vector<IBuddyEventListener*> m_listeners;
};

class QUELM_CORE_API FakeProfileService : public IProfileService {
public:
    explicit FakeProfileService(FakeCore& core) : m_core(core) {}
    void AddRtBuddyEventListener(IRtBuddyEventListener* listener) override;
    void RemoveRtBuddyEventListener(IRtBuddyEventListener* listener) override;
    void StoreProfiles(std::vector<CProfile>& profiles) override;
    CProfile GetProfile(const char* userId) override;
    bool HasProfile(const char* userId) override;

    std::map<std::string, CProfile> m_profiles;
    // Every batch handed to StoreProfiles, in order.
    std::vector<std::vector<CProfile>> m_stored;
    void FireProfilesChanged(const std::vector<CProfile>& profiles);

private:
    FakeCore& m_core;
    std::vector<IRtBuddyEventListener*> m_listeners;
};

class FakeChatRoomFactory;

// A room that keeps what the service sets and records every call. Its room
// time is ((base + 1) * scale) + 7, so each step of the chain shows; each
// step saturates at the ends of the 64-bit range.
class QUELM_CORE_API FakeChatRoom : public IChatRoom {
public:
    FakeChatRoom(FakeChatRoomFactory& factory, int type);

    int GetType() override;
    const std::string& GetId() override;
    const std::string& GetName() override;
    bool GetFlag() override;
    int GetStatus() override;
    std::set<std::string>* GetMembers() override;
    std::string GetPeerId() override;
    std::int64_t GetTimeAdjusted(std::int64_t base) override;
    std::int64_t GetNewestMessageId() override;
    std::int64_t GetTimeScaled(int scale, std::int64_t value) override;
    std::int64_t GetTimeBase() override;
    std::int64_t GetTimeFinal(std::int64_t value) override;
    bool CheckPeer() override;
    bool IsUnreadSuppressed() override;
    void SetInfoLoaded(bool loaded, int count) override;
    void Activate() override;
    void OnInvitePush() override;
    void Close() override;
    void SetName(const std::string& name) override;
    void SetId(const std::string& id) override;
    void SetFlag(bool flag) override;
    void SetStatus(int status) override;
    void SetNewestMessageTime(std::int64_t time) override;
    void SetSyncValue(std::int64_t value) override;
    void SetOldestMessageId(std::int64_t id) override;
    void SetNewestMessageId(std::int64_t id) override;
    void SetRoomValue(std::int64_t value) override;
    void OnMessageSent(int code, std::int64_t id, const std::string* key) override;
    void AddMessages(int code, const std::vector<CChatMessage>* messages,
                     const std::vector<CReadMark>* marks) override;
    void OnMessageList(int code, const std::vector<CChatMessage>* messages) override;
    void OnTyping(std::string userId) override;
    void OnMembersSynced(int code, int count) override;
    void OnRoomOpened(int code) override;

    // State, readable and settable by tests.
    int m_nType;
    std::string m_strId;
    std::string m_strName;
    bool m_bFlag = false;
    int m_nStatus = 0;
    std::set<std::string> m_members;
    bool m_bNullMembers = false;
    std::string m_strPeerId;  // empty: the first member that is not the own user
    std::int64_t m_nNewestTime = 0;
    std::int64_t m_nNewestId = 0;
    std::int64_t m_nOldestId = 0;
    std::int64_t m_nSyncValue = 0;
    std::int64_t m_nRoomValue = 0;
    bool m_bCheckPeer = true;
    bool m_bUnreadSuppressed = false;
    std::vector<CChatMessage> m_messages;  // every message added, in order
    std::vector<CReadMark> m_marks;
    std::vector<std::string> m_calls;  // this room's own calls, without arguments of reads
    // Runs inside Close before the room is freed (a room that detaches itself).
    std::function<void(FakeChatRoom&)> m_onClose;
    // Runs after each recorded call, as a host that reacts to its room; it
    // must not free this room.
    std::function<void(const std::string& call)> m_onCall;

private:
    void Log(const std::string& call);
    FakeChatRoomFactory& m_factory;
};

class QUELM_CORE_API FakeChatRoomFactory : public IChatRoomFactory {
public:
    explicit FakeChatRoomFactory(FakeCore& core) : m_core(core) {}
    ~FakeChatRoomFactory() override;
    IChatRoom* CreateRoom(int type) override;

    bool m_bFail = false;
    // true: a closed room is freed at once, as the messenger does.
    bool m_bFreeOnClose = true;
    // Rooms still alive, in creation order.
    std::vector<FakeChatRoom*> Rooms() const;
    FakeChatRoom* Find(const std::string& id) const;
    int CreatedCount() const { return m_created; }
    // Ids of rooms closed, in order.
    std::vector<std::string> m_closed;

private:
    friend class FakeChatRoom;
    void OnClosed(FakeChatRoom* room);
    FakeCore& m_core;
    std::vector<std::unique_ptr<FakeChatRoom>> m_rooms;
    int m_created = 0;
};

class QUELM_CORE_API FakeSettingService : public ISettingService {
public:
    explicit FakeSettingService(FakeCore& core) : m_core(core) {}
    bool GetBuddiesOnly() override { return m_bBuddiesOnly; }
    void SetBuddiesOnly(bool on) override;
    bool m_bBuddiesOnly = false;

private:
    FakeCore& m_core;
};

class QUELM_CORE_API FakeCore : public ICore {
public:
    FakeCore();
    ~FakeCore() override;

    IService* GetService(int category, const int* id) override;
    void AddCoreEventListener(ICoreEventListener* listener) override;
    void RemoveCoreEventListener(ICoreEventListener* listener) override;

    // Makes a service unavailable (or available again).
    void SetAvailable(ServiceAddress address, bool available);
    const std::vector<ICoreEventListener*>& Listeners() const { return m_listeners; }
    void Log(const std::string& line) { m_log.push_back(line); }
    // Log lines that start with the prefix, in order.
    std::vector<std::string> LogOf(const std::string& prefix) const;

    CallLog m_log;
    FakeSessionService m_session;
    FakeChatSession m_chatSession;
    FakeBuddyService m_buddies;
    FakeProfileService m_profiles;
    FakeChatRoomFactory m_factory;
    FakeSettingService m_settings;

private:
    std::vector<ICoreEventListener*> m_listeners;
    std::set<std::pair<int, int>> m_unavailable;
};

}  // namespace Vosk
