/*
 * Turns the rows of incoming data sets into the records the chat-room code works with. Each reader
 * takes items by fixed position, so the indexes here are the row layout and must change together
 * with the sender's. Member names pass through the service's display rule, while sender, room and
 * peer names are taken as they come. No reader keeps state between calls.
 */
#include "quelm/RowReaders.h"

#include <algorithm>

#include "quelm/ChatRoomServiceImpl.h"

namespace Vosk {

CProfile ReadMemberRow(const Tessary::CVariantList& row) {
    CProfile profile;
    profile.SetUserId(row.at(0).stringVal());
    profile.SetName(
        CChatRoomServiceImpl::SelectDisplayName(row.at(2).stringVal(), row.at(1).stringVal()));
    profile.SetImage(row.at(3).stringVal());
    profile.SetStatus(row.at(4).int32Val());
    return profile;
}

MemberChange ReadMemberChangeRow(const Tessary::CVariantList& row) {
    MemberChange change;
    change.userId = row.at(0).stringVal();
    change.operation = row.at(1).int32Val();
    // The display rule gets items 3 and 2 here, not 2 and 1 as in ReadMemberRow, because the
    // operation takes position 1 and shifts the rest by one.
    change.name =
        CChatRoomServiceImpl::SelectDisplayName(row.at(3).stringVal(), row.at(2).stringVal());
    change.image = row.at(4).stringVal();
    change.statusFlag = row.at(5).int32Val();
    return change;
}

// Items 3 and 4, the sender's name and image, are left out here; ReadSenderProfile reads them from
// the same row.
CChatMessage ReadMessageRow(const Tessary::CVariantList& row) {
    CChatMessage message;
    message.m_nId = row.at(0).int64Val();
    message.m_strText = row.at(1).stringVal();
    message.m_strSenderId = row.at(2).stringVal();
    message.m_nCount = row.at(5).int32Val();
    message.m_nKind = row.at(6).int32Val();
    // Optional data that is not a JSON object is left empty.
    message.m_optionalData.FromJson(row.at(7).stringVal());
    message.m_nTime = row.at(8).int64Val();
    return message;
}

CProfile ReadSenderProfile(const Tessary::CVariantList& row) {
    CProfile profile;
    profile.SetUserId(row.at(2).stringVal());
    profile.SetName(row.at(3).stringVal());
    profile.SetImage(row.at(4).stringVal());
    return profile;
}

RoomListRow ReadRoomListRow(const Tessary::CVariantList& row) {
    RoomListRow out;
    CChatRoomListItem& item = out.item;
    item.m_strRoomId = row.at(0).stringVal();
    item.m_nType = row.at(1).int32Val();
    item.m_strName = row.at(2).stringVal();
    item.m_nMemberCount = row.at(3).int32Val();
    item.m_strPeerId = row.at(4).stringVal();
    // Exactly 1 sets the flag; 2 or -1 reads as false.
    item.m_bFlag = row.at(7).int32Val() == 1;
    item.m_nState = row.at(8).int32Val();
    item.m_lastMessage.m_nId = row.at(9).int64Val();
    item.m_lastMessage.m_nKind = row.at(10).int32Val();
    item.m_lastMessage.m_optionalData.FromJson(row.at(11).stringVal());
    item.m_nUnread = std::max(0, row.at(12).int32Val());  // a count is never negative
    item.m_lastMessage.m_nTime = row.at(13).int64Val();
    // Without a peer id the optional stays empty and items 5 and 6 are dropped, so callers must
    // test peer before using it.
    if (item.m_strPeerId.empty()) return out;
    CProfile peer;
    peer.SetUserId(item.m_strPeerId);
    peer.SetName(item.m_strName);
    peer.SetStatus(row.at(5).int32Val());
    peer.SetImage(row.at(6).stringVal());
    out.peer = peer;
    return out;
}

CReadMark ReadReadMarkRow(const Tessary::CVariantList& row) {
    return CReadMark{row.at(0).int64Val(), VariantText(row.at(1)), row.at(2).int32Val()};
}

std::string VariantText(const Tessary::CVariant& value) {
    using Kind = Tessary::CVariant::Kind;
    switch (value.kind()) {
        case Kind::String:
            return value.stringVal();
        // Unsigned kinds are read unsigned: 18446744073709551615 keeps its digits, which a signed
        // 64-bit read could not hold.
        case Kind::UInt32:
        case Kind::UInt64:
            return std::to_string(value.uint64Val());
        // These print as signed whole numbers, so a double shows no decimal point.
        case Kind::Double:
        case Kind::Bool:
        case Kind::Int32:
        case Kind::Int64:
            return std::to_string(value.int64Val());
        default:
            return "";
    }
}

}  // namespace Vosk
