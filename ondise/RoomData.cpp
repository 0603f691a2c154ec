/*
 * Gives the module's rules one way to the host's room data and answers null, 0 or an empty string
 * while the manager is missing. Each call reads the global pointer afresh, because the host can
 * replace the manager; a pointer obtained earlier may belong to the former one.
 */
#include "ondise/RoomData.h"

#include "ondise/ChatLineTypes.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/VariantProfile.h"

CRoomDataMgr* g_pRoomDataMgr = nullptr;

namespace ondise {

namespace {
CUserInfoList* Users() {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetUserInfoList() : nullptr;
}
}  // namespace

INT64 OwnId() {
    CUserInfoList* users = Users();
    return users ? users->GetSelfID() : 0;
}

_STRU_USERE_ENTER_INFO* OwnRecord() {
    CUserInfoList* users = Users();
    return users ? users->GetUserInfo(0) : nullptr;
}

_STRU_USERE_ENTER_INFO* PeerRecord(INT64 id) {
    if (IsSystemSender(id)) return nullptr;
    CUserInfoList* users = Users();
    return users ? users->GetUserInfo(id) : nullptr;
}

CConfigInfo* HostConfig() {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetConfigInfo() : nullptr;
}
CConfigInfo* Config() {
    // CoreConfig is called with null as well when there is no manager.
    return CoreConfig(g_pRoomDataMgr ? g_pRoomDataMgr->GetConfigInfo() : nullptr);
}
CRoomInfo* Room() {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetRoomInfo() : nullptr;
}
CMicInfo* Mic() {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetMicInfo() : nullptr;
}

int RoomId() {
    CRoomInfo* room = Room();
    return room ? room->GetRoomID() : 0;
}

CString AppPath() {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetAppPath() : CString();
}

bool OwnIsVisibleManager() {
    const _STRU_USERE_ENTER_INFO* own = OwnRecord();
    // Level 4 is enough and level 3 is not; a missing own record gives false.
    return own && own->byLevel >= kWatchManagerLevel && !HasUserRight(own, kRightInvisible);
}

}  // namespace ondise
