// The feeding side of the look-alike watch: users whose nicknames imitate the
// own one are queued with the tick at which they were seen.
#include "ondise/ChatCtrl.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "win32/Clock.h"

namespace {

constexpr BYTE kWatchLevel = 4;        // the scan on 3521 needs at least this level
constexpr BYTE kUpdateWatchLevel = 5;  // updates (548) need more than level 4
constexpr BYTE kServiceLevel = 254;
constexpr int kImitatedChars = 2;

// A user below manager level whose nickname holds the first two characters
// of the own nickname.
bool IsLookAlike(const _STRU_USERE_ENTER_INFO& user, const _STRU_USERE_ENTER_INFO& own) {
    if (user.byLevel >= kWatchLevel) return false;
    return user.strNickName.Find(own.strNickName.Left(kImitatedChars)) >= 0;
}

}  // namespace

void CChatCtrl::OnStartUserCompare(int, int, STRU_CHANNEL_MSG*) {
    CConfigInfo* config = ondise::Config();
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!config || !config->byte9 || !own || own->byLevel < kWatchLevel) return;
    std::lock_guard<std::mutex> lock(m_kickLock);
    for (const _STRU_USERE_ENTER_INFO* user :
         g_pRoomDataMgr->GetUserInfoList()->GetUserInfoList(0)) {
        if (user && IsLookAlike(*user, *own))
            m_vKickUser.push_back(STRU_KICK_USER{user->i64UserID, ::GetTickCount(), 0});
    }
}

void CChatCtrl::OnUserUpdate(int, int, STRU_CHANNEL_MSG* msg) {
    auto* user = static_cast<_STRU_USERE_ENTER_INFO*>(msg->pData);
    CConfigInfo* config = ondise::Config();
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!user || !own || !config || !config->byte9) return;
    if (user->i64UserID == own->i64UserID) return;
    if (own->byLevel < kUpdateWatchLevel || own->byLevel == kServiceLevel) return;
    if (HasUserRight(own, kRightInvisible)) return;
    if (!IsLookAlike(*user, *own)) return;
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.push_back(STRU_KICK_USER{user->i64UserID, ::GetTickCount(), 0});
}
