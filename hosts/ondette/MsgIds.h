// The older host's message numbering: the show-room host's block 500 to 574
// is 400 lower (100 to 174) in both directions; 901 to 904 and every id from
// 1000 up are the same.
#pragma once

#include "hosts/ondise/MsgIds.h"

namespace ondette {

constexpr WORD kShiftedFirst = 500;
constexpr WORD kShiftedLast = 574;
constexpr WORD kShift = 400;

// The older host's id of a show-room id.
constexpr WORD OndetteId(WORD showRoomId) {
    return showRoomId >= kShiftedFirst && showRoomId <= kShiftedLast
               ? static_cast<WORD>(showRoomId - kShift)
               : showRoomId;
}

// The show-room id of one of the older host's ids; the show-room host's own
// 500-block ids have no meaning here and stay as they are.
constexpr WORD ShowRoomId(WORD ondetteId) {
    return ondetteId >= kShiftedFirst - kShift && ondetteId <= kShiftedLast - kShift
               ? static_cast<WORD>(ondetteId + kShift)
               : ondetteId;
}

enum EOndetteMsgId : WORD {
    OMSG_DOWNLOAD = OndetteId(MSG_DOWNLOAD),                  // 100
    OMSG_ROOM_PROPERTY = OndetteId(MSG_ROOM_PROPERTY),        // 109
    OMSG_MIC_OPERATE = OndetteId(MSG_MIC_OPERATE),            // 120
    OMSG_TALK_REQUEST = OndetteId(MSG_TALK_REQUEST),          // 124
    OMSG_TALK_ANSWER = OndetteId(MSG_TALK_ANSWER),            // 125
    OMSG_MIC_CHANGE = OndetteId(MSG_MIC_CHANGE),              // 128
    OMSG_FLOWER = OndetteId(MSG_FLOWER),                      // 139
    OMSG_CHAT = OndetteId(MSG_CHAT),                          // 140
    OMSG_REFUSE = OndetteId(MSG_REFUSE),                      // 141
    OMSG_CONTEST_REFRESH = OndetteId(MSG_CONTEST_REFRESH),    // 143
    OMSG_BROADCAST = OndetteId(MSG_BROADCAST),                // 144
    OMSG_USER_UPDATE = OndetteId(MSG_USER_UPDATE),            // 148
    OMSG_ROOM_BACKGROUND = OndetteId(MSG_ROOM_BACKGROUND),    // 150
    OMSG_ITEM = OndetteId(MSG_ITEM),                          // 154
    OMSG_ROOM_ENTERED = OndetteId(MSG_ROOM_ENTERED),          // 157
    OMSG_OWN_ID = OndetteId(MSG_OWN_ID),                      // 160
    OMSG_PLAYBILL = OndetteId(MSG_PLAYBILL),                  // 161
    OMSG_REQUEST_OWN_ID = OndetteId(MSG_REQUEST_OWN_ID),      // 162
    OMSG_XML_NOTICE = OndetteId(MSG_XML_NOTICE),              // 169
    OMSG_HALL_CLOSE_CHANNEL = MSG_HALL_CLOSE_CHANNEL,         // 3016, this host's alone
};

}  // namespace ondette
