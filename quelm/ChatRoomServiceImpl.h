// The chat-room service (id 400): requests to the chat session, incoming
// data sets turned into rooms, records, list entries and notifications.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRecords.h"
#include "hosts/quelm/ChatRoomService.h"
#include "hosts/quelm/CoreServices.h"
#include "quelm/ChatRoomList.h"
#include "quelm/Observed.h"
#include "quelm/ProfileCollector.h"
#include "quelm/Singleton.h"

namespace Vosk {

class CChatRoomServiceImpl : public IChatRoomService,
                             public ISessionEvent,
                             public Observed<IChatRoomServiceObserver>,
                             public CSingletonT<CChatRoomServiceImpl>,
                             public IRtBuddyEventListener,
                             public IBuddyEventListener {
public:
    static constexpr int kDefaultListLimit = 100;
    static constexpr int kDefaultPageSize = 50;
    static constexpr const char* kRequestDataKey = "optionalDataForChatService";
    // The answer code of a room that no longer exists for the user.
    static constexpr int kCodeRoomGone = 608;

    // Registers with the session, the profile store and the buddy list.
    CChatRoomServiceImpl();
    // Unregisters in the same order; the rooms are left to the host.
    ~CChatRoomServiceImpl() override;
    // The module's core is about to change: close the rooms of the old core
    // and leave its services while they are still reachable. JoinHostServices
    // registers with the services of the core the module has now.
    void LeaveHostServices();
    void JoinHostServices();
    CChatRoomServiceImpl(const CChatRoomServiceImpl&) = delete;
    CChatRoomServiceImpl& operator=(const CChatRoomServiceImpl&) = delete;

    // IChatRoomService
    void AddObserver(IChatRoomServiceObserver* observer) override;
    void RemoveObserver(IChatRoomServiceObserver* observer) override;
    void Reset() override;
    void SetListLimit(int limit) override { m_nListLimit = limit; }
    void SetPageSize(int size) override { m_nPageSize = size; }
    IChatRoom* FindRoom(const std::string& roomId) override;
    IChatRoom* FindPeerRoom(const std::string& userId) override;
    void CloseAllRooms() override;
    const std::vector<IChatRoom*>* GetRooms() override { return &m_rooms; }
    void RemoveRoom(IChatRoom* room) override;
    std::vector<CChatRoomListItem> GetRoomList() override { return m_roomList.GetSortedList(); }
    CChatRoomListItem GetRoomListItem(const std::string& roomId) override;
    bool HasMoreRooms() override { return m_bHasMore; }
    int GetUnreadTotal() override { return m_nUnreadTotal; }
    std::string NewMessageKey() override;
    bool CheckPeerRoom(std::string userId) override;
    std::uint16_t CreateRoom(const std::vector<std::string>& members, std::string name) override;
    std::uint16_t OpenPeerRoom(const std::string& userId, std::string name) override;
    std::uint16_t EnterRoom(const std::string& roomId) override;
    std::uint16_t SyncRoom(const std::string& roomId) override;
    std::uint16_t InviteMembers(const std::string& roomId,
                                const std::vector<std::string>& members) override;
    std::uint16_t SetRoomFlag(const std::string& roomId, bool flag) override;
    std::uint16_t RequestRoomList(int unused, bool restart) override;
    std::uint16_t RequestRoomSince(const std::string& roomId) override;
    std::uint16_t LeaveRoom(const std::string& roomId) override;
    std::uint16_t RequestUnreadTotal() override;
    std::uint16_t SendText(const std::string& roomId, const std::string& text,
                           const std::string& key) override;
    std::uint16_t SendFile(const std::string& roomId, const CFileInfo& file,
                           const std::string& key) override;
    std::uint16_t SendNumberRequest(const std::string& first, const std::string& second) override;
    std::uint16_t SendPlainRequest() override;
    std::uint16_t SendActiveRoomRequest(const std::string& roomId, int a, int b) override;
    std::uint16_t SendTyping(const std::string& roomId) override;
    std::uint16_t SendRoomValues(const std::string& roomId, int x, int y, int z) override;
    void AttachRequestData(std::uint16_t number, int value) override;
    int GetAnsweredRequestData() override;

    // ISessionEvent
    bool OnReceive(CDataSet* data) override;
    void OnLoggedIn() override;
    void OnLoggedOut(int reason) override;

    // IRtBuddyEventListener, IBuddyEventListener
    void OnProfilesChanged(std::vector<CProfile> profiles) override;
    void OnBuddyListChanged(int reason) override;

    // Room status rules of one-to-one rooms.
    void SetRoomStatus(IChatRoom* room, int requested);
    void ApplyResultCode(int code, IChatRoom* room);
    void RefreshRoomStatus();

    // "p:t:b:m": only the first letter is looked at; "p" prefers the preferred name.
    static const std::string& GetDisplayNameOrder();
    static std::string SelectDisplayName(const std::string& preferred, const std::string& fallback);

    // Read-only views for the host program and tests.
    int GetListLimit() const { return m_nListLimit; }
    int GetPageSize() const { return m_nPageSize; }
    std::int64_t GetCursor() const { return m_nCursor; }
    const std::set<std::string>& GetInvitedRooms() const { return m_invitedRooms; }
    const CDataSet& GetLastDataSet() const { return m_lastDataSet; }

private:
    void UnregisterListeners();
    // Requests (ChatRoomServiceImpl.cpp).
    static std::int64_t RoomTime(IChatRoom* room);
    bool IsOpen(const IChatRoom* room) const;
    std::optional<std::string> OwnUserId() const;
    void AddToUnreadTotal(std::int64_t delta);

    // Incoming sets (ChatRoomServiceReceive.cpp).
    std::optional<CDataSet> Prologue(const CDataSet& data);
    void OnCreateAnswer(const CDataSet& data);
    void OnEnterAnswer(const CDataSet& data);
    void OnOpenAnswer(const CDataSet& data);
    void OnLeaveAnswer(const CDataSet& data);
    void OnMembersAnswer(const CDataSet& data);
    void OnFlagAnswer(const CDataSet& data);
    void OnRoomListPage(const CDataSet& data);
    void OnUnreadTotalAnswer(const CDataSet& data);
    void OnSendAnswer(const CDataSet& data);
    void OnRoomResultAnswer(const CDataSet& data);
    void OnServiceNoticeAnswer(const CDataSet& data);
    void OnInvitationPush(const CDataSet& data);
    void OnSyncAnswer(const CDataSet& data);
    void OnMessageListAnswer(const CDataSet& data);
    void OnTypingPush(const CDataSet& data);
    void OnRoomStatePush(const CDataSet& data);
    void OnReadAnswer(const CDataSet& data);
    void OnSettingAnswer(const CDataSet& data, std::size_t settingItem, bool needsCode);

    // Applying room data (ChatRoomServiceApply.cpp).
    IChatRoom* OpenNewRoom(int type, const std::string& roomId);
    void ApplyRoomInfo(IChatRoom* room, const CDataSet& data, std::size_t base, int count);
    void ApplySync(IChatRoom* room, const CDataSet& data, std::size_t base);
    bool AnnounceInvitation(const std::string& roomId, const std::vector<CChatMessage>& messages);
    std::vector<CChatMessage> ReadMessages(const Tessary::CVariantList& rows);
    void StoreCollected();
    void FinishRoomUpdate(const std::string& roomId, const std::vector<CChatMessage>& messages,
                          std::int64_t previousNewestId);
    void DropListEntry(const std::string& roomId);

    // Open rooms, in the order they were added. The host owns each room;
    // a room may be freed once it is closed, so it leaves this list first.
    std::vector<IChatRoom*> m_rooms;
    CChatRoomList m_roomList;
    std::set<std::string> m_invitedRooms;
    bool m_bHasMore = false;
    int m_nListLimit = kDefaultListLimit;
    int m_nPageSize = kDefaultPageSize;
    std::int64_t m_nCursor = 0;
    int m_nUnreadTotal = 0;
    CDataSet m_lastDataSet;
    CProfileCollector m_collector;
};

}  // namespace Vosk
