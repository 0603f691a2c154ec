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
    void Clear() { m_items.clear(); }
    std::size_t Size() const { return m_items.size(); }
    // Copies of all entries, newest conversation first.
    std::vector<CChatRoomListItem> GetSortedList() const;

    // Refreshes the room's entry from the room and the messages just received
    // (newest first) and gives the number of them that count as unread:
    // text and file messages above the previous newest id, from someone
    // other than the own user, down to the entry's last known message. No own
    // user id (no session) counts nothing.
    int UpdateFromRoom(IChatRoom* room, const std::vector<CChatMessage>& messages,
                       std::int64_t previousNewestId, const std::optional<std::string>& ownUserId);

private:
    std::map<std::string, CChatRoomListItem> m_items;
};

}  // namespace Vosk
