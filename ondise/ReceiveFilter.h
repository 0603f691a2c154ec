// What the chat window does with a line before it is shown: the hidden
// types, the broadcasts a user does not want, and the receive filter with its
// refusal codes and the automatic reply.
#pragma once

#include <string_view>

#include "hosts/ondise/ConfigInfo.h"
#include "hosts/ondise/UserInfoList.h"
#include "win32/WinTypes.h"

// One line as the filter sees it.
struct STRU_INCOMING_LINE {
    int nType = 0;
    INT64 i64Sender = 0;
    INT64 i64Addressee = 0;
    std::u16string_view strPrefix;  // the prefix template
    BYTE byItemKind = 0;            // 0 a line, 1 a gift, 2 a wink
};

// What the filter reads of the room. The records are null when missing; the
// sender's record is null for the system senders, which have none.
struct STRU_RECEIVE_FACTS {
    INT64 i64OwnId = 0;
    const _STRU_USERE_ENTER_INFO* pOwn = nullptr;
    const _STRU_USERE_ENTER_INFO* pSender = nullptr;
    const CConfigInfo* pConfig = nullptr;  // null: every setting off
};

struct STRU_RECEIVE_VERDICT {
    bool bShow = true;
    WORD wRefusal = 0;        // nonzero: tell the sender with this code (541)
    bool bAutoReply = false;  // answer the sender with the automatic reply
};

// Refusal codes of the filter.
constexpr WORD kRefuseIgnored = 4103;
constexpr WORD kRefusePublic = 4109;
constexpr WORD kRefusePrivate = 4102;
constexpr WORD kRefuseGift = 4110;
constexpr WORD kRefuseWink = 4111;

STRU_RECEIVE_VERDICT JudgeIncomingLine(const STRU_INCOMING_LINE& line,
                                       const STRU_RECEIVE_FACTS& facts);
