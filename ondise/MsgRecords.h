// The payload records that message blocks carry between the host and the
// module. Each is built by its sender on its own stack and lives for the
// call only; a receiver copies what it keeps. Fields keep the names and order
// of the host contract; unnamed words of that contract are named after their
// byte offset and keep the values the host expects.
#pragma once

#include <vector>

#include "mfc/String.h"
#include "win32/WinTypes.h"

// Polymorphic base of the chat, operation, microphone and programme records.
struct STRU_MSGDLL_BASE {
    STRU_MSGDLL_BASE() = default;
    STRU_MSGDLL_BASE(const STRU_MSGDLL_BASE&) = default;
    STRU_MSGDLL_BASE& operator=(const STRU_MSGDLL_BASE&) = default;
    virtual void Reserved() {}
    virtual ~STRU_MSGDLL_BASE() = default;

    DWORD dwReserved4 = 0;
    DWORD dwReserved8 = 0;
};

// One chat line (id 540 both ways, and the local echo).
struct STRU_CHAT_INFO : STRU_MSGDLL_BASE {
    int nRoomID = 0;
    BYTE byType = 0;    // line type, see ChatLineTypes.h
    CString strPrefix;  // prefix template, for example "%1对%2说："
    CString strFormat;  // rich-text format code of strText
    CString strText;
};

// A user operation: flower (539), refusal (541), contest request (543),
// announcement (544), gift or wink (554).
struct _STRU_USER_OPERATE : STRU_MSGDLL_BASE {
    int nRoomID = 0;
    BYTE byKind = 0;     // 1 gift, 2 wink
    BYTE byPrivate = 0;  // 1 when the item goes privately to one user
    int nValue = 0;      // refusal code, or flower index 0 to 40
    CString strText;     // item file name, announcement or refusal text
};

constexpr BYTE kItemKindGift = 1;
constexpr BYTE kItemKindWink = 2;

// A microphone operation (520 out, 574 in).
struct _STRU_MIC_OPERATE : STRU_MSGDLL_BASE {
    BYTE byReserved12 = 0;
    BYTE byOperate = 0;  // 12 forbid the user's speech, 13 allow it
    BYTE byPlace = 0;    // place in the microphone queue
    DWORD dwReserved16 = 0;
    CString strText;
};

constexpr BYTE kMicForbidSpeech = 12;
constexpr BYTE kMicAllowSpeech = 13;

// One programme of the contest list (561 carries an array of them).
struct _STRU_PLAYBILL_INFO : STRU_MSGDLL_BASE {
    int nProgramID = 0;
    INT64 i64ActorID = 0;
    CString strActorName;
    int nParam = 0;
    CString strProgramName;
    CString strParam;
};

// A download request (500 out) and its answer (500 in).
struct STRU_DOWNLOAD_INFO {
    char chKind = 0;   // 'e' emotion, 'f' gift, 'g' wink, 'h' auto-reply emotion
    int nUse = 0;      // 1 when the item is used as soon as it arrives
    int nRequest = 0;  // 1 in a request; an answer is acted on only when 0
    int nReserved12 = 2;
    CString strUrl;
    CString strLocalPath;
    int nReserved24 = 1;
    int nReserved28 = 0;
    int nReserved32 = 3;
    int nReserved36 = 0;
};

// One chat target (1003, 1004 and 1503 to the own command handler).
struct STRU_CHAT_TARGET {
    INT64 i64UserID = 0;  // 0 is everyone
    CString strNickName;
    BYTE byFlag = 0;   // the private (whisper) flag
    int nPrivate = 0;  // 1 when built from a private-chat request (1004)
};

// One entry of the jump record's list.
struct STRU_JUMP_ITEM {
    DWORD dwReserved0 = 0;
    CString strText;
};

// The payload of 3038, built from a "jump" link of the chat view.
struct STRU_JUMP_INFO {
    int nJumpType = 0;
    INT64 i64JumpID = 0;  // a 32-bit link number, sign-extended
    CString strJumpText3;
    int nJumpParam = 0;
    CString strJumpText2;
    CString strReserved28;
    int nReserved32 = 0;
    CString strJumpText1;
    int nReserved40 = 0;
    WORD wReserved44 = 0;
    WORD wReserved46 = 0;
    std::vector<STRU_JUMP_ITEM> vItems;
};

// One entry of the look-alike watch queue.
struct STRU_KICK_USER {
    INT64 i64UserID = 0;
    DWORD dwTick = 0;      // GetTickCount when queued
    DWORD dwReserved = 0;  // copied, not used
};

// Usage report (4502): {40, report code, value, -1}.
struct STRU_CLICK_REPORT {
    int nKind = 40;
    int nCode = 0;
    int nValue = 0;
    int nEnd = -1;
};

// A line composed by the host (1512, 1527).
struct STRU_TYPED_LINE {
    int nLineType = 0;
    CString strText;
    CString strExtraText;
    BYTE byExtraFlag = 0;  // set: a type 17 or 20 line is followed by strExtraText
};

// Room background (550).
struct STRU_ROOM_BACKGROUND : STRU_MSGDLL_BASE {
    CString strImageName;
};

// XML notice (569). The text is allocated by the host with array new; the
// module owns it from arrival and releases it with array delete.
struct STRU_XML_NOTICE : STRU_MSGDLL_BASE {
    char* pszXml = nullptr;  // zero-terminated, code page 936
};

// The older host's XML notice: the text as a wide string, the host's for the
// call only.
struct STRU_XML_NOTICE_W : STRU_MSGDLL_BASE {
    CString strXml;
};

// Host-composed line (3513, 3514).
struct STRU_HOST_LINE {
    int nReserved0 = 0;
    CString strText;
    CString strFormat;
};

// Contest programmes (561).
struct STRU_PLAYBILL_LIST : STRU_MSGDLL_BASE {
    int nCount = 0;
    _STRU_PLAYBILL_INFO* pPlaybill = nullptr;  // nCount records, owned by the sender
};

// Microphone change (528): the host's operation record; only the change byte is read.
struct STRU_MIC_CHANGE : STRU_MSGDLL_BASE {
    int nRoomID = 0;
    BYTE byChange = 0;  // 10 or 11
};

constexpr BYTE kMicChangeUp = 10;
constexpr BYTE kMicChangeDown = 11;

// A click on a user (3502 out).
struct STRU_USER_CLICK {
    int nScreenX = 0;
    int nScreenY = 0;
    void* pView = nullptr;  // the chat view clicked in; only passed on
    int nReserved = 0;
    INT64 i64UserID = 0;
    CString strReserved;
    int nReserved1 = 1;
};
