#include "quelm/ChatRoomList.h"

#include <algorithm>

namespace Vosk {

namespace {

constexpr int kStateOpened = 1;
constexpr std::size_t kFetchAhead = 12;
constexpr std::size_t kCacheLine = 64;

bool CountsForUnread(int kind) {
    return kind == kMessageKindText || kind == kMessageKindFile;
}

}  // namespace

// The entry must not have changed since it was listed: the search reads it.
void CChatRoomList::Unlist(const CChatRoomListItem* item) {
    const auto at = std::lower_bound(m_order.begin(), m_order.end(), item, SNewestFirst());
    if (at != m_order.end() && *at == item) m_order.erase(at);
}

void CChatRoomList::List(const CChatRoomListItem* item) {
    m_order.insert(std::upper_bound(m_order.begin(), m_order.end(), item, SNewestFirst()), item);
}

void CChatRoomList::Put(const CChatRoomListItem& item) {
    const auto [it, inserted] = m_items.try_emplace(item.m_strRoomId);
    CChatRoomListItem& entry = it->second;
    // Most changes keep the entry's time, and with it its place.
    const bool moves = inserted || entry.m_lastMessage.m_nTime != item.m_lastMessage.m_nTime;
    if (moves && !inserted) Unlist(&entry);
    entry = item;
    if (moves) List(&entry);
}

void CChatRoomList::Clear() {
    m_order.clear();
    m_items.clear();
}

CChatRoomListItem CChatRoomList::GetItem(const std::string& roomId) const {
    const auto it = m_items.find(roomId);
    return it == m_items.end() ? CChatRoomListItem() : it->second;
}

int CChatRoomList::Remove(const std::string& roomId) {
    const auto it = m_items.find(roomId);
    if (it == m_items.end()) return 0;
    const int unread = it->second.m_nUnread;
    Unlist(&it->second);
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
    std::vector<CChatRoomListItem> out;
    out.reserve(m_order.size());
    const std::size_t count = m_order.size();
    for (std::size_t k = 0; k < count; ++k) {
        // The entries lie apart in memory; fetching a few ahead spares a
        // long list the wait for each entry in turn.
        if (k + kFetchAhead < count) {
            const char* ahead = reinterpret_cast<const char*>(m_order[k + kFetchAhead]);
            for (std::size_t line = 0; line < sizeof(CChatRoomListItem); line += kCacheLine)
                __builtin_prefetch(ahead + line);
        }
        out.push_back(*m_order[k]);
    }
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
