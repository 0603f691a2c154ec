// The automatic reply: which incoming lines it answers and the record it
// sends back.
#pragma once

#include "hosts/ondise/ConfigInfo.h"
#include "ondise/MsgRecords.h"
#include "ondise/ReceiveFilter.h"

// The prefix of an automatic reply; a line whose prefix holds its first part
// is a reply itself and is never answered.
inline constexpr char16_t kAutoReplyPrefix[] = u"%1自动回复%2说：";
inline constexpr char16_t kAutoReplyMark[] = u"%1自动回复%2说";

// True when the line gets the automatic reply: the reply is on, the line is
// a private line from a real user addressed to the own user, and it is not
// an automatic reply itself.
bool ShouldAutoReply(const STRU_INCOMING_LINE& line, const STRU_RECEIVE_FACTS& facts);

// The reply record (type 2) with the configured text and format code.
STRU_CHAT_INFO MakeAutoReply(int roomId, const CConfigInfo& config);
