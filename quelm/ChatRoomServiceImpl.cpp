#include "quelm/ChatRoomServiceImpl.h"

#include <algorithm>
#include <climits>

#include "hosts/quelm/Utf8.h"
#include "quelm/MessageKey.h"
#include "quelm/Quelm.h"

namespace Vosk {

namespace {

using Tessary::CVariant;
using Tessary::CVariantMap;

constexpr int kCreateGroup = 1;
constexpr int kCreatePeer = 0;
constexpr int kGroupOption = 0;
constexpr int kPeerOption = 10;
constexpr int kEnterOption = 10;
constexpr int kTimeScale = 1000;
constexpr const char* kNumberPrefix = "82,";
constexpr const char* kTypingKind = "input";

CVariantList ToVariantList(const std::vector<std::string>& ids) {
    CVariantList list;
    for (const auto& id : ids) list.push_back(CVariant(id));
    return list;
}

IChatSessionService* ChatSession() {
    return LookUpService<IChatSessionService>(kChatSessionService);
}

// The JSON form of a body; nothing when a text is not valid UTF-8.
std::optional<std::string> BodyJson(const CDataSet& body) {
    std::string json;
    if (!body.ToJson(json)) return std::nullopt;
    return json;
}

}  // namespace

CChatRoomServiceImpl::CChatRoomServiceImpl() {
    JoinHostServices();
}

CChatRoomServiceImpl::~CChatRoomServiceImpl() {
    UnregisterListeners();
}

void CChatRoomServiceImpl::JoinHostServices() {
    if (auto* session = LookUpService<ISessionService>(kSessionService)) {
        session->AddSessionEvent(this);
    }
    if (auto* profiles = LookUpService<IProfileService>(kProfileService)) {
        profiles->AddRtBuddyEventListener(this);
    }
    if (auto* buddies = LookUpService<IBuddyService>(kBuddyService)) {
        buddies->AddBuddyEventListener(this);
    }
}

void CChatRoomServiceImpl::LeaveHostServices() {
    // The rooms were made by the old core's factory and die with it.
    Reset();
    UnregisterListeners();
}

void CChatRoomServiceImpl::UnregisterListeners() {
    if (auto* session = LookUpService<ISessionService>(kSessionService)) {
        session->RemoveSessionEvent(this);
    }
    if (auto* profiles = LookUpService<IProfileService>(kProfileService)) {
        profiles->RemoveRtBuddyEventListener(this);
    }
    if (auto* buddies = LookUpService<IBuddyService>(kBuddyService)) {
        buddies->RemoveBuddyEventListener(this);
    }
}

void CChatRoomServiceImpl::AddObserver(IChatRoomServiceObserver* observer) {
    if (observer) Observed<IChatRoomServiceObserver>::AddObserver(observer);
}

void CChatRoomServiceImpl::RemoveObserver(IChatRoomServiceObserver* observer) {
    Observed<IChatRoomServiceObserver>::RemoveObserver(observer);
}

void CChatRoomServiceImpl::Reset() {
    CloseAllRooms();
    m_roomList.Clear();
    m_bHasMore = false;
    m_nPageSize = kDefaultPageSize;
    m_nListLimit = kDefaultListLimit;
    m_nCursor = 0;
    m_nUnreadTotal = 0;
}

IChatRoom* CChatRoomServiceImpl::FindRoom(const std::string& roomId) {
    for (IChatRoom* room : m_rooms) {
        if (room->GetId() == roomId) return room;
    }
    return nullptr;
}

IChatRoom* CChatRoomServiceImpl::FindPeerRoom(const std::string& userId) {
    for (IChatRoom* room : m_rooms) {
        if (room->GetType() != kRoomTypePeer) continue;
        const std::set<std::string>* members = room->GetMembers();
        if (members && members->count(userId)) return room;
    }
    return nullptr;
}

void CChatRoomServiceImpl::CloseAllRooms() {
    // The vector is emptied first: a room's Close may call back into the
    // service, and a closed room may be freed at once.
    std::vector<IChatRoom*> closing;
    closing.swap(m_rooms);
    for (IChatRoom* room : closing) room->Close();
}

void CChatRoomServiceImpl::RemoveRoom(IChatRoom* room) {
    const auto it = std::find(m_rooms.begin(), m_rooms.end(), room);
    if (it != m_rooms.end()) m_rooms.erase(it);
}

CChatRoomListItem CChatRoomServiceImpl::GetRoomListItem(const std::string& roomId) {
    return m_roomList.GetItem(roomId);
}

std::string CChatRoomServiceImpl::NewMessageKey() {
    return CreateUuidText();
}

bool CChatRoomServiceImpl::CheckPeerRoom(std::string userId) {
    for (IChatRoom* room : m_rooms) {
        if (room->GetType() == kRoomTypePeer && room->GetPeerId() == userId) {
            return room->CheckPeer();
        }
    }
    return true;
}

std::uint16_t CChatRoomServiceImpl::CreateRoom(const std::vector<std::string>& members,
                                               std::string name) {
    IChatSessionService* chat = ChatSession();
    if (!chat) return 0;
    const CVariantList list = ToVariantList(members);
    return chat->RequestCreateRoom(kCreateGroup, name.c_str(), &list, kGroupOption);
}

std::uint16_t CChatRoomServiceImpl::OpenPeerRoom(const std::string& userId, std::string name) {
    if (IChatRoom* room = FindPeerRoom(userId)) {
        room->Activate();
        return 0;
    }
    IChatSessionService* chat = ChatSession();
    if (!chat) return 0;
    const CVariantList list = ToVariantList({userId});
    return chat->RequestCreateRoom(kCreatePeer, name.c_str(), &list, kPeerOption);
}

std::uint16_t CChatRoomServiceImpl::EnterRoom(const std::string& roomId) {
    if (roomId.empty()) return 0;
    if (IChatRoom* room = FindRoom(roomId)) {
        room->Activate();
        return 0;
    }
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestEnterRoom(roomId.c_str(), kEnterOption) : 0;
}

std::uint16_t CChatRoomServiceImpl::SyncRoom(const std::string& roomId) {
    IChatRoom* room = FindRoom(roomId);
    IChatSessionService* chat = ChatSession();
    if (!room || !chat) return 0;
    return chat->RequestSyncRoom(roomId.c_str(), RoomTime(room));
}

std::uint16_t CChatRoomServiceImpl::InviteMembers(const std::string& roomId,
                                                  const std::vector<std::string>& members) {
    IChatRoom* room = FindRoom(roomId);
    IChatSessionService* chat = ChatSession();
    if (!room || !chat) return 0;
    const CVariantList list = ToVariantList(members);
    return chat->RequestInvite(roomId.c_str(), &list, RoomTime(room));
}

std::uint16_t CChatRoomServiceImpl::SetRoomFlag(const std::string& roomId, bool flag) {
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestSetFlag(roomId.c_str(), flag) : 0;
}

std::uint16_t CChatRoomServiceImpl::RequestRoomList(int /*unused*/, bool restart) {
    if (restart) {
        m_nCursor = 0;
        m_roomList.Clear();
    }
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestRoomList(m_nPageSize, m_nCursor) : 0;
}

std::uint16_t CChatRoomServiceImpl::RequestRoomSince(const std::string& roomId) {
    IChatSessionService* chat = ChatSession();
    if (!chat) return 0;
    IChatRoom* room = FindRoom(roomId);
    return chat->RequestRoomSince(roomId.c_str(), room ? RoomTime(room) : 0);
}

std::uint16_t CChatRoomServiceImpl::LeaveRoom(const std::string& roomId) {
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestLeaveRoom(roomId.c_str()) : 0;
}

std::uint16_t CChatRoomServiceImpl::RequestUnreadTotal() {
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestUnreadTotal() : 0;
}

std::uint16_t CChatRoomServiceImpl::SendText(const std::string& roomId, const std::string& text,
                                             const std::string& key) {
    CDataSet body;
    body.Set("msg", CVariant(text));
    const auto json = BodyJson(body);
    IChatRoom* room = FindRoom(roomId);
    IChatSessionService* chat = ChatSession();
    if (!json || !room || !chat) return 0;
    return chat->RequestSendMessage(roomId.c_str(), key.c_str(), kMessageKindText, json->c_str(),
                                    RoomTime(room));
}

std::uint16_t CChatRoomServiceImpl::SendFile(const std::string& roomId, const CFileInfo& file,
                                             const std::string& key) {
    CVariantMap fileMap;
    fileMap.set("name", CVariant(file.m_strName));
    fileMap.set("size", CVariant(static_cast<std::int32_t>(file.m_nSize)));
    fileMap.set("filekey", CVariant(file.m_strFileKey));
    fileMap.set("url", CVariant(file.m_strUrl));
    fileMap.set("thumburl", CVariant(file.m_strThumbUrl));
    fileMap.set("type", CVariant(static_cast<std::int32_t>(file.m_nType)));
    CDataSet body;
    body.Set("file", CVariant(std::move(fileMap)));
    const auto json = BodyJson(body);
    IChatRoom* room = FindRoom(roomId);
    IChatSessionService* chat = ChatSession();
    if (!json || !room || !chat) return 0;
    return chat->RequestSendMessage(roomId.c_str(), key.c_str(), kMessageKindFile, json->c_str(),
                                    RoomTime(room));
}

std::uint16_t CChatRoomServiceImpl::SendNumberRequest(const std::string& first,
                                                      const std::string& second) {
    IChatSessionService* chat = ChatSession();
    if (!chat) return 0;
    std::string copy = first;
    const std::string prefix = kNumberPrefix;
    // Only a leading prefix is stripped; the same characters inside the text are data.
    if (copy.rfind(prefix, 0) == 0) copy.erase(0, prefix.size());
    return chat->RequestNumber(copy.c_str(), second.c_str());
}

std::uint16_t CChatRoomServiceImpl::SendPlainRequest() {
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestPlain() : 0;
}

std::uint16_t CChatRoomServiceImpl::SendActiveRoomRequest(const std::string& roomId, int a, int b) {
    IChatRoom* room = FindRoom(roomId);
    IChatSessionService* chat = ChatSession();
    if (!room || room->GetStatus() != 0 || !chat) return 0;
    return chat->RequestActiveRoom(roomId.c_str(), a, b);
}

std::uint16_t CChatRoomServiceImpl::SendTyping(const std::string& roomId) {
    const auto own = OwnUserId();
    IChatSessionService* chat = ChatSession();
    // A notice without a sender would name nobody.
    if (!own || own->empty() || !chat) return 0;
    CDataSet body;
    body.Set("type", CVariant(kTypingKind));
    body.Set("userid", CVariant(*own));
    const auto json = BodyJson(body);
    if (!json) return 0;
    return chat->RequestTyping(roomId.c_str(), json->c_str());
}

std::uint16_t CChatRoomServiceImpl::SendRoomValues(const std::string& roomId, int x, int y, int z) {
    IChatSessionService* chat = ChatSession();
    return chat ? chat->RequestRoomValues(roomId.c_str(), z, x, y) : 0;
}

void CChatRoomServiceImpl::AttachRequestData(std::uint16_t number, int value) {
    auto* session = LookUpService<ISessionService>(kSessionService);
    CDataSet* request = session ? session->GetRequest(number) : nullptr;
    if (!request || request->IsEmpty()) return;
    // Widened with its sign: -1 is stored with all 64 bits set.
    const auto widened = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
    request->AddOptionalData(kRequestDataKey, CVariant(widened));
}

int CChatRoomServiceImpl::GetAnsweredRequestData() {
    auto* session = LookUpService<ISessionService>(kSessionService);
    CDataSet* request = session ? session->GetRequestFor(&m_lastDataSet) : nullptr;
    if (!request || request->IsEmpty()) return 0;
    const auto value =
        static_cast<std::uint64_t>(request->GetOptionalData(kRequestDataKey).int64Val());
    return static_cast<int>(static_cast<std::uint32_t>(value & 0xFFFFFFFFu));
}

std::int64_t CChatRoomServiceImpl::RoomTime(IChatRoom* room) {
    const std::int64_t adjusted = room->GetTimeAdjusted(room->GetTimeBase());
    return room->GetTimeFinal(room->GetTimeScaled(kTimeScale, adjusted));
}

bool CChatRoomServiceImpl::IsOpen(const IChatRoom* room) const {
    return room && std::find(m_rooms.begin(), m_rooms.end(), room) != m_rooms.end();
}

std::optional<std::string> CChatRoomServiceImpl::OwnUserId() const {
    auto* session = LookUpService<ISessionService>(kSessionService);
    if (!session) return std::nullopt;
    const COwnUser* own = session->GetOwnUser();
    return own ? own->m_strUserId : std::string();
}

void CChatRoomServiceImpl::AddToUnreadTotal(std::int64_t delta) {
    const std::int64_t total = static_cast<std::int64_t>(m_nUnreadTotal) + delta;
    // Server totals minus local counts can undershoot; a count is never negative.
    m_nUnreadTotal = static_cast<int>(std::clamp<std::int64_t>(total, 0, INT_MAX));
}

const std::string& CChatRoomServiceImpl::GetDisplayNameOrder() {
    static const std::string order = "p:t:b:m";
    return order;
}

std::string CChatRoomServiceImpl::SelectDisplayName(const std::string& preferred,
                                                    const std::string& fallback) {
    const std::string& order = GetDisplayNameOrder();
    if (!order.empty() && order[0] == 'p' && !preferred.empty()) return preferred;
    return fallback;
}

}  // namespace Vosk
