#include "quelm/ChatRoomList.h"

#include <algorithm>

namespace Vosk {

namespace {

constexpr int kStateOpened = 1;

bool CountsForUnread(int kind) {
    return kind == kMessageKindText || kind == kMessageKindFile;
}

}  // namespace

void CChatRoomList::Put(const CChatRoomListItem& item) {
    m_items[item.m_strRoomId] = item;
}

CChatRoomListItem CChatRoomList::GetItem(const std::string& roomId) const {
    const auto it = m_items.find(roomId);
    return it == m_items.end() ? CChatRoomListItem() : it->second;
}

int CChatRoomList::Remove(const std::string& roomId) {
    const auto it = m_items.find(roomId);
    if (it == m_items.end()) return 0;
    const int unread = it->second.m_nUnread;
    m_items.erase(it);
    return unread;
}

int CChatRoomList::SetState(const std::string& roomId, int state) {
    const auto it = m_items.find(roomId);
    if (it == m_items.end() || it->second.m_nState == state) return 0;
    it->second.m_nState = state;
    if (state != kStateOpened) return 0;
    const int unread = it->second.m_nUnread;
    it->second.m_nUnread = 0;
    return unread;
}

std::vector<CChatRoomListItem> CChatRoomList::GetSortedList() const {
    // Entries are large; sort pointers and copy each entry once.
    std::vector<const CChatRoomListItem*> order;
    order.reserve(m_items.size());
    for (const auto& [id, item] : m_items) order.push_back(&item);
    std::sort(order.begin(), order.end(),
              [](const CChatRoomListItem* a, const CChatRoomListItem* b) { return *a < *b; });
    std::vector<CChatRoomListItem> out;
    out.reserve(order.size());
    for (const CChatRoomListItem* item : order) out.push_back(*item);
    return out;
}

int CChatRoomList::UpdateFromRoom(IChatRoom* room, const std::vector<CChatMessage>& messages,
                                  std::int64_t previousNewestId,
                                  const std::optional<std::string>& ownUserId) {
    if (!room || !ownUserId) return 0;
    const std::string roomId = room->GetId();
    const bool existed = Has(roomId);
    CChatRoomListItem item = GetItem(roomId);
    item.m_strRoomId = roomId;  // a new entry is keyed by the room it describes
    const CChatMessage* newest = nullptr;
    int count = 0;
    const auto previous = static_cast<std::uint64_t>(previousNewestId);
    for (const auto& message : messages) {
        if (!CountsForUnread(message.m_nKind)) continue;
        if (message.m_nId == item.m_lastMessage.m_nId) break;
        if (!newest) newest = &message;
        if (static_cast<std::uint64_t>(message.m_nId) > previous &&
            message.m_strSenderId != *ownUserId && !room->IsUnreadSuppressed()) {
            ++item.m_nUnread;
            ++count;
        }
    }
    if (existed && !newest) return 0;
    item.m_nType = room->GetType();
    if (item.m_nType == kRoomTypePeer) item.m_strPeerId = room->GetPeerId();
    item.m_strName = room->GetName();
    const std::set<std::string>* members = room->GetMembers();
    item.m_nMemberCount = members ? static_cast<int>(members->size()) : 0;
    item.m_bFlag = room->GetFlag();
    item.m_nState = room->GetStatus();
    if (newest) item.m_lastMessage = *newest;
    Put(item);
    return count;
}

}  // namespace Vosk
