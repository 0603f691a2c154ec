/*
 * Decides whether an incoming line gets an automatic reply and builds that reply from the
 * configuration.
 */
#include "ondise/AutoReply.h"

#include "ondise/ChatLineTypes.h"

bool ShouldAutoReply(const STRU_INCOMING_LINE& line, const STRU_RECEIVE_FACTS& facts) {
    // A missing configuration counts as switched off.
    if (!facts.pConfig || !facts.pConfig->byte12) return false;
    if (line.nType != kLinePrivate) return false;
    if (IsSystemSender(line.i64Sender) || line.i64Sender == facts.i64OwnId) return false;
    // Only a line meant for the own user gets the own user's reply.
    if (line.i64Addressee != facts.i64OwnId) return false;
    // Replies built below carry this mark in their prefix; without the test, two users with the
    // reply on would answer each other endlessly.
    return line.strPrefix.find(kAutoReplyMark) == std::u16string_view::npos;
}

STRU_CHAT_INFO MakeAutoReply(int roomId, const CConfigInfo& config) {
    STRU_CHAT_INFO info;
    info.nRoomID = roomId;
    info.byType = kLinePrivate;
    info.strPrefix = kAutoReplyPrefix;
    info.strText = config.string16;
    info.strFormat = config.string20;
    return info;
}
