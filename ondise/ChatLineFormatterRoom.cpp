/*
 * Answers the line renderer's questions from the room data manager and the disk. Without a manager
 * the answers are 0, false or an empty path.
 */
#include "ChatLineFormatterRoom.h"

#include "hosts/ondise/RoomDataMgr.h"
#include "ondise/VariantProfile.h"
#include "win32/Files.h"

INT64 CRoomLineContext::GetSelfID() const {
    return m_pManager ? m_pManager->GetUserInfoList()->GetSelfID() : 0;
}

bool CRoomLineContext::FindNickName(INT64 id, std::u16string& nick) const {
    // Id 0 would give the own record: it is everyone here, never a user.
    if (m_pManager == nullptr || id == 0) return false;
    const _STRU_USERE_ENTER_INFO* user = m_pManager->GetUserInfoList()->GetUserInfo(id);
    // An unknown user leaves nick untouched, so the caller may read it only after true.
    if (user == nullptr) return false;
    nick = user->strNickName.Str();
    return true;
}

std::u16string CRoomLineContext::GetAppPath() const {
    return m_pManager ? m_pManager->GetAppPath().Str() : std::u16string();
}

bool CRoomLineContext::EscapeRoomCasts() const {
    return m_pManager && ondise::CoreConfig(m_pManager->GetConfigInfo())->byte10 != 0;
}

// Asks the disk directly, so it works without a manager too.
bool CRoomLineContext::ItemFileExists(const std::u16string& path) const {
    return plat::FileExists(path);
}
