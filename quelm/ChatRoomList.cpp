#include "quelm/ChatRoomList.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Vosk {

namespace {

constexpr int kStateOpened = 1;
constexpr std::size_t kCacheLine = 64;

bool CountsForUnread(int kind) {
    return kind == kMessageKindText || kind == kMessageKindFile;
}

}  // namespace

CChatRoomList::SPlace CChatRoomList::Find(std::int64_t time, const std::string& roomId) const {
    // Whether an entry is stored before the one sought (oldest first).
    const auto before = [&](const CChatRoomListItem& item) {
        const std::int64_t itemTime = item.m_lastMessage.m_nTime;
        return itemTime < time || (itemTime == time && item.m_strRoomId > roomId);
    };
    // The chunks whose first entry is stored before the one sought, or is it.
    const auto after =
        std::partition_point(m_fronts.begin(), m_fronts.end(), [&](const std::int64_t& front) {
            if (front != time) return front < time;
            const auto chunk = static_cast<std::size_t>(&front - m_fronts.data());
            return roomId <= m_chunks[chunk].front().m_strRoomId;
        });
    SPlace place;
    if (after == m_fronts.begin()) return place;
    place.chunk = static_cast<std::size_t>(after - m_fronts.begin()) - 1;
    const CChunk& chunk = m_chunks[place.chunk];
    place.index = static_cast<std::size_t>(
        std::partition_point(chunk.begin(), chunk.end(), before) - chunk.begin());
    return place;
}

const CChatRoomListItem* CChatRoomList::Lookup(const std::string& roomId) const {
    const auto it = m_times.find(roomId);
    if (it == m_times.end()) return nullptr;
    const SPlace place = Find(it->second, roomId);
    return &m_chunks[place.chunk][place.index];
}

CChatRoomListItem* CChatRoomList::Lookup(const std::string& roomId) {
    return const_cast<CChatRoomListItem*>(std::as_const(*this).Lookup(roomId));
}

void CChatRoomList::Insert(CChatRoomListItem item) {
    SPlace place;
    if (!m_chunks.empty()) place = Find(item.m_lastMessage.m_nTime, item.m_strRoomId);
    // The first entry, or a room's newest message after a full last chunk:
    // a new chunk starts there and nothing moves.
    if (m_chunks.empty() || (place.chunk + 1 == m_chunks.size() && place.index == kChunkEntries)) {
        m_fronts.push_back(item.m_lastMessage.m_nTime);
        m_chunks.emplace_back().reserve(kChunkEntries);
        m_chunks.back().push_back(std::move(item));
        return;
    }
    if (m_chunks[place.chunk].size() == kChunkEntries) {
        // A full chunk gives its second half to a new one after it.
        constexpr std::size_t kHalf = kChunkEntries / 2;
        CChunk tail;
        tail.reserve(kChunkEntries);
        CChunk& full = m_chunks[place.chunk];
        tail.assign(std::make_move_iterator(full.begin() + kHalf),
                    std::make_move_iterator(full.end()));
        full.erase(full.begin() + kHalf, full.end());
        const auto after = static_cast<std::ptrdiff_t>(place.chunk) + 1;
        m_fronts.insert(m_fronts.begin() + after, tail.front().m_lastMessage.m_nTime);
        m_chunks.insert(m_chunks.begin() + after, std::move(tail));
        if (place.index > kHalf) {
            ++place.chunk;
            place.index -= kHalf;
        }
    }
    CChunk& chunk = m_chunks[place.chunk];
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(place.index), std::move(item));
    m_fronts[place.chunk] = chunk.front().m_lastMessage.m_nTime;
}

void CChatRoomList::Erase(SPlace place) {
    CChunk& chunk = m_chunks[place.chunk];
    chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(place.index));
    const auto at = m_chunks.begin() + static_cast<std::ptrdiff_t>(place.chunk);
    const auto front = m_fronts.begin() + static_cast<std::ptrdiff_t>(place.chunk);
    if (chunk.empty()) {
        m_fronts.erase(front);
        m_chunks.erase(at);
        return;
    }
    *front = chunk.front().m_lastMessage.m_nTime;
    // A chunk that has shrunk to a quarter joins a neighbour with room for
    // it, so removals leave no trail of near-empty chunks for the copy.
    if (chunk.size() > kChunkEntries / 4) return;
    if (place.chunk > 0 && at[-1].size() + chunk.size() <= kChunkEntries) {
        at[-1].insert(at[-1].end(), std::make_move_iterator(chunk.begin()),
                      std::make_move_iterator(chunk.end()));
        m_fronts.erase(front);
        m_chunks.erase(at);
    } else if (at + 1 != m_chunks.end() && chunk.size() + at[1].size() <= kChunkEntries) {
        chunk.insert(chunk.end(), std::make_move_iterator(at[1].begin()),
                     std::make_move_iterator(at[1].end()));
        m_fronts.erase(front + 1);
        m_chunks.erase(at + 1);
    }
}

void CChatRoomList::Put(const CChatRoomListItem& item) {
    const std::int64_t time = item.m_lastMessage.m_nTime;
    const auto it = m_times.find(item.m_strRoomId);
    if (it == m_times.end()) {
        Insert(item);
        m_times.emplace(item.m_strRoomId, time);
        return;
    }
    // Most changes keep the entry's time, and with it its place.
    if (it->second == time) {
        const SPlace place = Find(time, item.m_strRoomId);
        m_chunks[place.chunk][place.index] = item;
        return;
    }
    const std::int64_t oldTime = it->second;
    Insert(item);
    Erase(Find(oldTime, item.m_strRoomId));
    it->second = time;
}

void CChatRoomList::Clear() {
    m_fronts.clear();
    m_chunks.clear();
    m_times.clear();
}

CChatRoomListItem CChatRoomList::GetItem(const std::string& roomId) const {
    const CChatRoomListItem* entry = Lookup(roomId);
    return entry ? *entry : CChatRoomListItem();
}

int CChatRoomList::Remove(const std::string& roomId) {
    const auto it = m_times.find(roomId);
    if (it == m_times.end()) return 0;
    const SPlace place = Find(it->second, roomId);
    const int unread = m_chunks[place.chunk][place.index].m_nUnread;
    Erase(place);
    m_times.erase(it);
    return unread;
}

int CChatRoomList::SetState(const std::string& roomId, int state) {
    CChatRoomListItem* entry = Lookup(roomId);
    if (!entry || entry->m_nState == state) return 0;
    entry->m_nState = state;
    if (state != kStateOpened) return 0;
    const int unread = entry->m_nUnread;
    entry->m_nUnread = 0;
    return unread;
}

std::vector<CChatRoomListItem> CChatRoomList::GetSortedList() const {
    std::vector<CChatRoomListItem> out;
    out.reserve(Size());
    // The list view wants the newest first: chunks and entries are read
    // from the end.
    for (std::size_t c = m_chunks.size(); c-- > 0;) {
        // Chunks lie apart in memory, where the processor's own fetching
        // does not follow: while an entry is copied, the entry as far from
        // the end of the next chunk to copy is fetched.
        const CChunk& chunk = m_chunks[c];
        const CChunk* next = c > 0 ? &m_chunks[c - 1] : nullptr;
        for (std::size_t k = 0; k < chunk.size(); ++k) {
            if (next && k < next->size()) {
                const char* ahead =
                    reinterpret_cast<const char*>(next->data() + (next->size() - 1 - k));
                for (std::size_t line = 0; line < sizeof(CChatRoomListItem); line += kCacheLine)
                    __builtin_prefetch(ahead + line);
            }
            out.push_back(chunk[chunk.size() - 1 - k]);
        }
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
