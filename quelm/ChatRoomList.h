// The list of every room the user belongs to, keyed by room id, with each
// room's last message and unread count.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRecords.h"
#include "hosts/quelm/CoreServices.h"

namespace Vosk {

class CChatRoomList {
public:
    // Inserts the item or replaces the whole entry of its room id.
    void Put(const CChatRoomListItem& item);
    // A copy of the entry, or a default item when there is none.
    CChatRoomListItem GetItem(const std::string& roomId) const;
    bool Has(const std::string& roomId) const { return m_items.count(roomId) > 0; }
    // Removes the entry and gives its unread count; 0 when absent.
    int Remove(const std::string& roomId);
    // Sets the entry's state; moving to state 1 (opened) gives and clears its
    // unread count. 0 when absent, unchanged or another state.
    int SetState(const std::string& roomId, int state);
    void Clear();
    std::size_t Size() const { return m_items.size(); }
    // Copies of all entries, newest conversation first (equal times by room
    // id); the order is kept as entries change, so this is one copy.
    std::vector<CChatRoomListItem> GetSortedList() const;

    // Refreshes the room's entry from the room and the messages just received
    // (newest first) and gives the number of them that count as unread:
    // text and file messages above the previous newest id, from someone
    // other than the own user, down to the entry's last known message. No own
    // user id (no session) counts nothing.
    int UpdateFromRoom(IChatRoom* room, const std::vector<CChatMessage>& messages,
                       std::int64_t previousNewestId, const std::optional<std::string>& ownUserId);

private:
    // The order the list view shows: newest first, equal times by room id.
    struct SNewestFirst {
        bool operator()(const CChatRoomListItem* a, const CChatRoomListItem* b) const {
            if (*a < *b) return true;
            if (*b < *a) return false;
            return a->m_strRoomId < b->m_strRoomId;
        }
    };

    void Unlist(const CChatRoomListItem* item);
    void List(const CChatRoomListItem* item);

    std::map<std::string, CChatRoomListItem> m_items;
    // Every entry of m_items (whose nodes never move) in the list view's
    // order, kept as entries change: a change moves pointers, a call copies.
    std::vector<const CChatRoomListItem*> m_order;
};

}  // namespace Vosk
