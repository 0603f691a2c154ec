// Dispatch of incoming data sets: answers to the service's requests and
// pushes from the server. Every item is read through the variant's safe
// accessors, since the sets come from the network.
#include <algorithm>

#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/Quelm.h"
#include "quelm/RowReaders.h"

namespace Vosk {

namespace {

using Tessary::CVariant;

// Command ids of incoming sets.
enum Command : int {
    kCreateAnswer = 14001,
    kEnterAnswer = 14002,
    kOpenAnswer = 14004,
    kLeaveAnswer = 14005,
    kMembersAnswer = 14003,
    kFlagAnswer = 14006,
    kRoomListAnswer = 14008,
    kUnreadTotalAnswer = 14202,
    kSendAnswer = 14101,
    kRoomResultAnswer = 14203,
    kServiceNotice = 11014,
    kInvitePush = 14901,
    kSyncAnswer = 14102,
    kMessageListAnswer = 14107,
    kTypingPush = 14921,
    kRoomStatePush = 14911,
    kStoreOnlyAnswer = 14201,
    kReadAnswer = 14103,
    kSettingAnswer = 11012,
    kSettingPush = 11906,
};

constexpr int kCodeOk = 0;
constexpr int kCodeAlreadyMember = 604;
constexpr int kStatusOpened = 1;
constexpr int kStateOpened = 1;
constexpr int kAccountStateOnline = 2;
constexpr int kInviteKindGroup = 0;
constexpr int kInviteKindPeer = 10;
constexpr std::size_t kCreateInfoBase = 3;
constexpr std::size_t kEnterInfoBase = 1;
constexpr std::size_t kOpenSyncBase = 1;
constexpr std::size_t kMembersSyncBase = 2;
constexpr std::size_t kSendSyncBase = 2;
constexpr std::size_t kSyncBase = 1;
constexpr std::size_t kCreateSettingItem = 9;
constexpr std::size_t kPushSettingItem = 8;
constexpr const char* kTypingKind = "input";

int Code(const CDataSet& data) {
    return data.GetAt(0).int32Val();
}
std::string RoomIdOf(const CDataSet& request) {
    return request.GetAt(1).stringVal();
}

int CountOfFirstList(const CVariant& item) {
    return static_cast<int>(item.listVal().at(0).listVal().size());
}

}  // namespace

bool CChatRoomServiceImpl::OnReceive(CDataSet* data) {
    if (!data) return true;
    // A handler may replace the last data set; it works on its own copy.
    const CDataSet set = *data;
    switch (set.GetCmdId()) {
        case kCreateAnswer:
            OnCreateAnswer(set);
            break;
        case kEnterAnswer:
            OnEnterAnswer(set);
            break;
        case kOpenAnswer:
            OnOpenAnswer(set);
            break;
        case kLeaveAnswer:
            OnLeaveAnswer(set);
            break;
        case kMembersAnswer:
            OnMembersAnswer(set);
            break;
        case kFlagAnswer:
            OnFlagAnswer(set);
            break;
        case kRoomListAnswer:
            OnRoomListPage(set);
            break;
        case kUnreadTotalAnswer:
            OnUnreadTotalAnswer(set);
            break;
        case kSendAnswer:
            OnSendAnswer(set);
            break;
        case kRoomResultAnswer:
            OnRoomResultAnswer(set);
            break;
        case kServiceNotice:
            OnServiceNoticeAnswer(set);
            break;
        case kInvitePush:
            OnInvitationPush(set);
            break;
        case kSyncAnswer:
            OnSyncAnswer(set);
            break;
        case kMessageListAnswer:
            OnMessageListAnswer(set);
            break;
        case kTypingPush:
            OnTypingPush(set);
            break;
        case kRoomStatePush:
            OnRoomStatePush(set);
            break;
        case kStoreOnlyAnswer:
            m_lastDataSet = set;
            break;
        case kReadAnswer:
            OnReadAnswer(set);
            break;
        case kSettingAnswer:
            OnSettingAnswer(set, kCreateSettingItem, true);
            break;
        case kSettingPush:
            OnSettingAnswer(set, kPushSettingItem, false);
            break;
        default:
            break;
    }
    return true;
}

void CChatRoomServiceImpl::OnLoggedIn() {
    std::vector<std::string> ids;
    for (IChatRoom* room : m_rooms) ids.push_back(room->GetId());
    for (const auto& id : ids) SyncRoom(id);
}

void CChatRoomServiceImpl::OnLoggedOut(int /*reason*/) {
    Reset();
}

std::optional<CDataSet> CChatRoomServiceImpl::Prologue(const CDataSet& data) {
    m_lastDataSet = data;
    auto* session = LookUpService<ISessionService>(kSessionService);
    const CDataSet* request = session ? session->GetRequestFor(&data) : nullptr;
    if (!request || request->IsEmpty()) return std::nullopt;
    // A copy: the session may reuse its storage while the handler sends more.
    return *request;
}

void CChatRoomServiceImpl::OnCreateAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = data.GetAt(1).stringVal();
    if (roomId.empty() || FindRoom(roomId)) return;
    if (code == kCodeOk || code == kCodeAlreadyMember) {
        IChatRoom* room = OpenNewRoom(request->GetAt(1).int32Val(), roomId);
        if (!room) return;
        ApplyRoomInfo(room, data, kCreateInfoBase, CountOfFirstList(data.GetAt(2)));
    }
    Notify(&IChatRoomServiceObserver::OnRoomCreated, code, roomId);
    if (code == kCodeRoomGone) DropListEntry(roomId);
}

void CChatRoomServiceImpl::OnEnterAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    if (roomId.empty()) return;
    if (code == kCodeOk && !FindRoom(roomId)) {
        // Without a room row there is no type to make a room of.
        const CVariant& type = data.GetAt(1).listVal().at(0);
        if (!type.isNumber()) return;
        IChatRoom* room = OpenNewRoom(type.int32Val(), roomId);
        if (!room) return;
        ApplyRoomInfo(room, data, kEnterInfoBase, 0);
    }
    Notify(&IChatRoomServiceObserver::OnRoomEntered, code, roomId);
    if (code == kCodeRoomGone) DropListEntry(roomId);
}

void CChatRoomServiceImpl::OnOpenAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    AddToUnreadTotal(-static_cast<std::int64_t>(m_roomList.SetState(roomId, kStateOpened)));
    Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
    Notify(&IChatRoomServiceObserver::OnRoomOpenResult, code, roomId);
    IChatRoom* room = FindRoom(roomId);
    if (!room) return;
    if (code != kCodeOk) {
        ApplyResultCode(code, room);
        return;
    }
    SetRoomStatus(room, kStatusOpened);
    room->OnRoomOpened(0);
    if ((room = FindRoom(roomId))) ApplySync(room, data, kOpenSyncBase);
}

void CChatRoomServiceImpl::OnLeaveAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    AddToUnreadTotal(-static_cast<std::int64_t>(m_roomList.Remove(roomId)));
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
    Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
    Notify(&IChatRoomServiceObserver::OnRoomLeft, code, roomId);
    if (code != kCodeOk) return;
    if (IChatRoom* room = FindRoom(roomId)) {
        RemoveRoom(room);
        room->Close();
    }
}

void CChatRoomServiceImpl::OnMembersAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    IChatRoom* room = FindRoom(roomId);
    if (!room) return;
    if (code != kCodeOk) {
        ApplyResultCode(code, room);
        if ((room = FindRoom(roomId))) room->OnMembersSynced(code, 0);
        return;
    }
    ApplySync(room, data, kMembersSyncBase);
    // Observers ran during the sync and may have closed the room.
    if ((room = FindRoom(roomId))) room->OnMembersSynced(0, CountOfFirstList(data.GetAt(1)));
}

void CChatRoomServiceImpl::OnFlagAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    const bool flag = request->GetAt(2).int32Val() == 1;
    Notify(&IChatRoomServiceObserver::OnRoomFlagChanged, code, roomId, flag);
    if (code != kCodeOk) return;
    if (IChatRoom* room = FindRoom(roomId)) room->SetFlag(flag);
}

void CChatRoomServiceImpl::OnRoomListPage(const CDataSet& data) {
    if (!Prologue(data)) return;
    const int code = Code(data);
    if (code != kCodeOk) {
        Notify(&IChatRoomServiceObserver::OnRoomListChanged, code);
        return;
    }
    if (m_nCursor == 0) m_roomList.Clear();
    std::vector<CProfile> peers;
    for (const auto& rowItem : data.GetAt(2).listVal().items()) {
        RoomListRow row = ReadRoomListRow(rowItem.listVal());
        if (row.item.m_strRoomId.empty()) continue;  // an entry needs its key
        m_nCursor = row.item.m_lastMessage.m_nTime;
        if (row.peer) peers.push_back(*row.peer);
        m_roomList.Put(row.item);
    }
    if (!peers.empty()) {
        if (auto* profiles = LookUpService<IProfileService>(kProfileService)) {
            profiles->StoreProfiles(peers);
        }
    }
    m_bHasMore = static_cast<std::int64_t>(m_roomList.Size()) < data.GetAt(1).int64Val();
    m_nUnreadTotal = 0;
    AddToUnreadTotal(data.GetAt(3).int64Val());
    Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, code);
}

void CChatRoomServiceImpl::OnUnreadTotalAnswer(const CDataSet& data) {
    if (Code(data) != kCodeOk) return;
    m_nUnreadTotal = 0;
    AddToUnreadTotal(data.GetAt(1).int64Val());
    Notify(&IChatRoomServiceObserver::OnUnreadTotalChanged);
}

void CChatRoomServiceImpl::OnSendAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    const std::string key = request->GetAt(2).stringVal();
    IChatRoom* room = FindRoom(roomId);
    if (!room) return;
    if (code != kCodeOk) {
        ApplyResultCode(code, room);
        if ((room = FindRoom(roomId))) room->OnMessageSent(code, 0, &key);
        return;
    }
    room->OnMessageSent(0, data.GetAt(1).int64Val(), &key);
    if ((room = FindRoom(roomId))) ApplySync(room, data, kSendSyncBase);
}

void CChatRoomServiceImpl::OnRoomResultAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    Notify(&IChatRoomServiceObserver::OnRoomResult, Code(data), RoomIdOf(*request));
}

void CChatRoomServiceImpl::OnServiceNoticeAnswer(const CDataSet& data) {
    if (!Prologue(data)) return;
    Notify(&IChatRoomServiceObserver::OnServiceNotice, data.GetAt(0).int32Val(),
           data.GetAt(1).int32Val(), data.GetAt(2).int32Val());
}

void CChatRoomServiceImpl::OnInvitationPush(const CDataSet& data) {
    auto* session = LookUpService<ISessionService>(kSessionService);
    const COwnUser* own = session ? session->GetOwnUser() : nullptr;
    if (!own || own->m_wAccountState != kAccountStateOnline) return;
    const std::string invited = data.GetAt(0).stringVal();
    const std::string roomId = data.GetAt(1).stringVal();
    const int kind = data.GetAt(3).int32Val();
    if (roomId.empty() || invited != own->m_strUserId) return;
    if (IChatRoom* room = FindRoom(roomId)) {
        room->OnInvitePush();
        SyncRoom(roomId);
        return;
    }
    if (kind != kInviteKindGroup && kind != kInviteKindPeer) return;
    m_invitedRooms.insert(roomId);
    EnterRoom(roomId);
}

void CChatRoomServiceImpl::OnSyncAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    IChatRoom* room = FindRoom(RoomIdOf(*request));
    if (!room) return;
    if (code != kCodeOk) {
        ApplyResultCode(code, room);
        return;
    }
    ApplySync(room, data, kSyncBase);
}

void CChatRoomServiceImpl::OnMessageListAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request) return;
    const int code = Code(data);
    const std::string roomId = RoomIdOf(*request);
    IChatRoom* room = FindRoom(roomId);
    if (!room) return;
    std::vector<CChatMessage> messages;
    if (code != kCodeOk) {
        ApplyResultCode(code, room);
    } else {
        messages = ReadMessages(data.GetAt(1).listVal());
        StoreCollected();
    }
    if (!(room = FindRoom(roomId))) return;
    if (!messages.empty()) room->SetOldestMessageId(messages.back().m_nId);
    room->OnMessageList(code, &messages);
}

void CChatRoomServiceImpl::OnTypingPush(const CDataSet& data) {
    IChatRoom* room = FindRoom(data.GetAt(1).stringVal());
    if (!room) return;
    CDataSet notice;
    if (!notice.FromJson(data.GetAt(2).stringVal())) return;
    if (notice.Get("type").stringVal() != kTypingKind) return;
    const std::string userId = notice.Get("userid").stringVal();
    const auto own = OwnUserId();
    if (userId.empty() || (own && userId == *own)) return;
    // The sender writes the user id, so only a current member may be shown typing.
    const std::set<std::string>* members = room->GetMembers();
    if (!members || !members->count(userId)) return;
    room->OnTyping(userId);
}

void CChatRoomServiceImpl::OnRoomStatePush(const CDataSet& data) {
    const std::string roomId = data.GetAt(1).stringVal();
    const int state = data.GetAt(2).int32Val();
    if (IChatRoom* room = FindRoom(roomId)) {
        switch (state) {
            case 0:
                SetRoomStatus(room, kStatusOpened);
                break;
            case 1:
                // Out of the list before Close, since the host may free it there.
                RemoveRoom(room);
                room->Close();
                break;
            case 2:
                room->SetFlag(true);
                break;
            case 3:
                room->SetFlag(false);
                break;
            default:
                break;
        }
    }
    CChatRoomListItem item = m_roomList.GetItem(roomId);
    if (item.m_lastMessage.m_nId == 0) return;
    if (state == 0) {
        AddToUnreadTotal(-static_cast<std::int64_t>(m_roomList.SetState(roomId, kStateOpened)));
        Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
    } else if (state == 1) {
        AddToUnreadTotal(-static_cast<std::int64_t>(m_roomList.Remove(roomId)));
        Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
    } else if (state == 2 || state == 3) {
        item.m_bFlag = state == 2;
        m_roomList.Put(item);
    }
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
}

void CChatRoomServiceImpl::OnReadAnswer(const CDataSet& data) {
    const auto request = Prologue(data);
    if (!request || Code(data) != kCodeOk) return;
    const std::string roomId = RoomIdOf(*request);
    CChatRoomListItem item = m_roomList.GetItem(roomId);
    if (item.m_lastMessage.m_nId == 0) return;
    AddToUnreadTotal(-static_cast<std::int64_t>(item.m_nUnread));
    item.m_nUnread = 0;
    m_roomList.Put(item);
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
    Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
}

void CChatRoomServiceImpl::OnSettingAnswer(const CDataSet& data, std::size_t settingItem,
                                           bool needsCode) {
    if (needsCode && Code(data) != kCodeOk) return;
    if (auto* settings = LookUpService<ISettingService>(kSettingService)) {
        settings->SetBuddiesOnly(data.GetAt(settingItem).int32Val() == 1);
    }
    RefreshRoomStatus();
}

}  // namespace Vosk
