// The list of every room the user belongs to, keyed by room id, with each
// room's last message and unread count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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
    bool Has(const std::string& roomId) const { return m_times.count(roomId) > 0; }
    // Removes the entry and gives its unread count; 0 when absent.
    int Remove(const std::string& roomId);
    // Sets the entry's state; moving to state 1 (opened) gives and clears its
    // unread count. 0 when absent, unchanged or another state.
    int SetState(const std::string& roomId, int state);
    void Clear();
    std::size_t Size() const { return m_times.size(); }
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
    // The entries themselves in the list view's order read backwards (oldest
    // first, equal times by room id from the last), in chunks of at most
    // kChunkEntries: a change shifts entries within one chunk, a room's new
    // message goes to the end, where nothing needs to move, and a call
    // copies the chunks in turn, each one contiguous block.
    using CChunk = std::vector<CChatRoomListItem>;
    static constexpr std::size_t kChunkEntries = 64;

    struct SPlace {
        std::size_t chunk = 0;
        std::size_t index = 0;
    };

    // Where an entry with this time and room id is, or would go.
    SPlace Find(std::int64_t time, const std::string& roomId) const;
    const CChatRoomListItem* Lookup(const std::string& roomId) const;
    CChatRoomListItem* Lookup(const std::string& roomId);
    void Insert(CChatRoomListItem item);
    void Erase(SPlace place);

    std::vector<CChunk> m_chunks;
    // The time of each chunk's first entry, so that the search of the chunks
    // reads the entries themselves only on equal times.
    std::vector<std::int64_t> m_fronts;
    // Room id to the last-message time of its entry, which finds the entry.
    std::unordered_map<std::string, std::int64_t> m_times;
};

}  // namespace Vosk
