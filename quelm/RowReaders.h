// Readers of the rows of incoming data sets. Rows come from the network:
// every missing or mistyped item reads as 0 or "".
#pragma once

#include <optional>
#include <string>

#include "hosts/quelm/ChatRecords.h"
#include "hosts/quelm/Variant.h"

namespace Vosk {

// A member row of a room-info set: {user id, name chosen by the display
// rule from items 2 and 1, image, status}.
CProfile ReadMemberRow(const Tessary::CVariantList& row);

struct MemberChange {
    std::string userId;
    int operation = 0;  // 1 add, 2 remove, others change no membership
    std::string name;   // by the display rule from items 3 and 2
    std::string image;
    int statusFlag = 0;
};
MemberChange ReadMemberChangeRow(const Tessary::CVariantList& row);

// A message row; the text is kept whole, embedded NULs included.
CChatMessage ReadMessageRow(const Tessary::CVariantList& row);
// The sender of a message row as a profile, name taken as it comes.
CProfile ReadSenderProfile(const Tessary::CVariantList& row);

// A room-list row as a list entry, and the peer's profile when the row names
// a peer (its name is the row's name).
struct RoomListRow {
    CChatRoomListItem item;
    std::optional<CProfile> peer;
};
RoomListRow ReadRoomListRow(const Tessary::CVariantList& row);

// A read-mark row; its text is the decimal of a number, or the text itself.
CReadMark ReadReadMarkRow(const Tessary::CVariantList& row);

// The text of a number variant in decimal, a string variant as it is, else "".
std::string VariantText(const Tessary::CVariant& value);

}  // namespace Vosk
