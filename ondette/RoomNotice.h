// The older host's room notice (id 150): the room background record with the
// room's links after it. Built by the host for the call only.
#pragma once

#include "ondise/MsgRecords.h"

// One room link. The three leading words are the host's and are not read.
struct STRU_ROOM_LINK_INFO {
    DWORD dwReserved0 = 0;
    DWORD dwReserved4 = 0;
    DWORD dwReserved8 = 0;
    CString strText;
    CString strUrl;
};

struct STRU_ROOM_NOTICE : STRU_ROOM_BACKGROUND {
    WORD wLinkCount = 0;
    STRU_ROOM_LINK_INFO* pLinks = nullptr;  // wLinkCount records, owned by the host
};
