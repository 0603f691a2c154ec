// Applying room-info and sync sets to a room: its settings, members,
// messages, read marks, status and list entry.
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/Quelm.h"
#include "quelm/RowReaders.h"

namespace Vosk {

namespace {

constexpr int kMemberAdd = 1;
constexpr int kMemberRemove = 2;
constexpr int kProfileStatusMarked = 1;

// Item offsets from the base of a room-info set.
constexpr std::size_t kInfoSyncValue = 1;
constexpr std::size_t kInfoMembers = 2;
constexpr std::size_t kInfoMessages = 4;
// Item offsets from the base of a sync set.
constexpr std::size_t kSyncValue = 1;
constexpr std::size_t kSyncMembers = 2;
constexpr std::size_t kSyncMessages = 5;
constexpr std::size_t kSyncNewestTime = 6;
constexpr std::size_t kSyncReadMarks = 7;

std::size_t MemberCount(IChatRoom* room) {
    const std::set<std::string>* members = room->GetMembers();
    return members ? members->size() : 0;
}

}  // namespace

IChatRoom* CChatRoomServiceImpl::OpenNewRoom(int type, const std::string& roomId) {
    auto* factory = LookUpService<IChatRoomFactory>(kChatRoomFactory);
    IChatRoom* room = factory ? factory->CreateRoom(type) : nullptr;
    if (!room) return nullptr;
    room->SetId(roomId);
    m_rooms.push_back(room);
    return room;
}

std::vector<CChatMessage> CChatRoomServiceImpl::ReadMessages(const Tessary::CVariantList& rows) {
    auto* profiles = LookUpService<IProfileService>(kProfileService);
    std::vector<CChatMessage> messages;
    messages.reserve(rows.size());
    for (const auto& rowItem : rows.items()) {
        const CVariantList& row = rowItem.listVal();
        messages.push_back(ReadMessageRow(row));
        const std::string& sender = messages.back().m_strSenderId;
        if (!profiles || profiles->HasProfile(sender.c_str())) continue;
        m_collector.Add(ReadSenderProfile(row));
    }
    return messages;
}

void CChatRoomServiceImpl::StoreCollected() {
    if (m_collector.IsEmpty()) return;
    std::vector<CProfile> gathered = m_collector.Export();
    m_collector.Clear();
    if (auto* profiles = LookUpService<IProfileService>(kProfileService)) {
        profiles->StoreProfiles(gathered);
    }
}

void CChatRoomServiceImpl::ApplyRoomInfo(IChatRoom* room, const CDataSet& data, std::size_t base,
                                         int count) {
    const std::string roomId = room->GetId();
    const std::int64_t previousNewestId = room->GetNewestMessageId();
    const CVariantList& row = data.GetAt(base).listVal();
    room->SetName(row.at(2).stringVal());
    room->SetFlag(row.at(5).int32Val() == 1);
    room->SetRoomValue(row.at(6).int64Val());
    room->SetSyncValue(data.GetAt(base + kInfoSyncValue).int64Val());

    std::set<std::string>* members = room->GetMembers();
    for (const auto& memberItem : data.GetAt(base + kInfoMembers).listVal().items()) {
        const CProfile profile = ReadMemberRow(memberItem.listVal());
        if (profile.GetUserId().empty()) continue;
        m_collector.Add(profile);
        if (members) members->insert(profile.GetUserId());
    }
    StoreCollected();

    const std::vector<CChatMessage> messages =
        ReadMessages(data.GetAt(base + kInfoMessages).listVal());
    StoreCollected();
    if (!messages.empty()) {
        room->SetNewestMessageId(messages.front().m_nId);
        room->SetOldestMessageId(messages.back().m_nId);
        room->SetNewestMessageTime(messages.front().m_nTime);
    }

    const bool invited = AnnounceInvitation(roomId, messages);
    // An observer may have closed the room.
    if (invited && !(room = FindRoom(roomId))) return;
    room->SetInfoLoaded(!invited, count);
    SetRoomStatus(room, row.at(3).int32Val());
    const std::vector<CReadMark> noMarks;
    room->AddMessages(0, &messages, &noMarks);
    FinishRoomUpdate(roomId, messages, previousNewestId);
}

// An invited room's first info names the inviter; true when the room was
// one the user had been invited to.
bool CChatRoomServiceImpl::AnnounceInvitation(const std::string& roomId,
                                              const std::vector<CChatMessage>& messages) {
    if (!m_invitedRooms.count(roomId) || messages.empty()) return false;
    const CChatMessage first = messages.front();
    m_invitedRooms.erase(roomId);
    const auto own = OwnUserId();
    if (own && first.m_strSenderId == *own) return true;
    auto* profiles = LookUpService<IProfileService>(kProfileService);
    const CProfile inviter =
        profiles ? profiles->GetProfile(first.m_strSenderId.c_str()) : CProfile();
    Notify(&IChatRoomServiceObserver::OnInvitedRoomReady, roomId, inviter.GetName(), first);
    return true;
}

void CChatRoomServiceImpl::ApplySync(IChatRoom* room, const CDataSet& data, std::size_t base) {
    const std::int64_t syncValue = data.GetAt(base + kSyncValue).int64Val();
    if (syncValue == 0) return;
    const std::string roomId = room->GetId();
    const std::int64_t previousNewestId = room->GetNewestMessageId();
    const CVariantList& row = data.GetAt(base).listVal();
    const std::string& name = row.at(1).stringVal();
    if (!name.empty()) room->SetName(name);
    room->SetFlag(row.at(4).int32Val() == 1);
    room->SetRoomValue(row.at(5).int64Val());
    room->SetSyncValue(syncValue);
    room->SetNewestMessageTime(data.GetAt(base + kSyncNewestTime).int64Val());
    const std::size_t countBefore = MemberCount(room);

    auto* profiles = LookUpService<IProfileService>(kProfileService);
    std::set<std::string>* members = room->GetMembers();
    for (const auto& changeItem : data.GetAt(base + kSyncMembers).listVal().items()) {
        const MemberChange change = ReadMemberChangeRow(changeItem.listVal());
        if (change.userId.empty()) continue;
        if (members && change.operation == kMemberAdd) members->insert(change.userId);
        if (members && change.operation == kMemberRemove) members->erase(change.userId);
        CProfile profile = profiles ? profiles->GetProfile(change.userId.c_str()) : CProfile();
        profile.SetUserId(change.userId);
        if (!change.name.empty()) profile.SetName(change.name);
        if (!change.image.empty()) profile.SetImage(change.image);
        if (change.statusFlag == 1) profile.SetStatus(kProfileStatusMarked);
        m_collector.Add(profile);
    }
    StoreCollected();
    if (room->GetType() == kRoomTypeGroup && MemberCount(room) != countBefore) {
        room->SetStatus(room->GetStatus());
    }

    const std::vector<CChatMessage> messages =
        ReadMessages(data.GetAt(base + kSyncMessages).listVal());
    StoreCollected();
    std::vector<CReadMark> marks;
    for (const auto& markItem : data.GetAt(base + kSyncReadMarks).listVal().items()) {
        marks.push_back(ReadReadMarkRow(markItem.listVal()));
    }
    if (!messages.empty() && room->GetNewestMessageId() < messages.front().m_nId) {
        room->SetNewestMessageId(messages.front().m_nId);
    }
    SetRoomStatus(room, row.at(2).int32Val());
    room->AddMessages(0, &messages, &marks);
    FinishRoomUpdate(roomId, messages, previousNewestId);
}

void CChatRoomServiceImpl::FinishRoomUpdate(const std::string& roomId,
                                            const std::vector<CChatMessage>& messages,
                                            std::int64_t previousNewestId) {
    IChatRoom* room = FindRoom(roomId);
    AddToUnreadTotal(m_roomList.UpdateFromRoom(room, messages, previousNewestId, OwnUserId()));
    Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
    Notify(&IChatRoomServiceObserver::OnRoomListOrderChanged);
}

void CChatRoomServiceImpl::DropListEntry(const std::string& roomId) {
    // The total keeps the entry's unread count.
    if (m_roomList.Remove(roomId) != 0) Notify(&IChatRoomServiceObserver::OnRoomListChanged, 0);
}

}  // namespace Vosk
