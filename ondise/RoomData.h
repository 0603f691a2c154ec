// The host's room data manager as the module reaches it, and the lookups the
// module's rules share.
#pragma once

#include "hosts/ondise/RoomDataMgr.h"

// Set by CreateModule and replaced by host message 3012; kept alive by the host.
extern CRoomDataMgr* g_pRoomDataMgr;

namespace ondise {

// The own user's id, or 0 while there is no room data manager.
INT64 OwnId();
// The own user's record, or null.
_STRU_USERE_ENTER_INFO* OwnRecord();
// The record of another user named in a block. The system senders (0 and
// all-ones) have no record: the host answers id 0 with the own record, which
// must never lend its rights or level to a block from sender 0.
_STRU_USERE_ENTER_INFO* PeerRecord(INT64 id);
// Configuration (as the core numbers its bytes), room and microphone of the
// manager; null while there is none.
CConfigInfo* Config();
// The host's own configuration record, for writing: Config() may be a copy.
CConfigInfo* HostConfig();
CRoomInfo* Room();
CMicInfo* Mic();
// The room id, or 0.
int RoomId();
// The program folder as the manager gives it (no final backslash), or empty.
CString AppPath();

// The level from which a manager is served by the look-alike watch.
constexpr BYTE kWatchManagerLevel = 4;
// True while the own user is a manager of that level or more and not
// invisible: only then are look-alikes offered, stopped or kicked.
bool OwnIsVisibleManager();

}  // namespace ondise
