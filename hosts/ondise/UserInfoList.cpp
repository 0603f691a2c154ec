/*
 * Owns one heap record per user and hands out raw pointers to them. Lookups scan in order of
 * entry, and adding a known id overwrites its record in place, so pointers obtained earlier see
 * the new data. Such a pointer dangles once its user is removed or the list is cleared.
 */
#include "hosts/ondise/UserInfoList.h"

#include <algorithm>

CUserInfoList::CUserInfoList() = default;
CUserInfoList::~CUserInfoList() = default;

_STRU_USERE_ENTER_INFO* CUserInfoList::GetUserInfo(INT64 id) {
    // While no self id is set, 0 stays 0 and finds only a user stored under id 0.
    const INT64 wanted = id == 0 ? m_i64SelfID : id;
    for (auto& user : m_users) {
        if (user->i64UserID == wanted) return user.get();
    }
    return nullptr;
}

std::vector<_STRU_USERE_ENTER_INFO*> CUserInfoList::GetUserInfoList(int list) {
    std::vector<_STRU_USERE_ENTER_INFO*> out;
    if (list != 0 && list != 1) return out;
    for (auto& user : m_users) out.push_back(user.get());
    return out;
}

_STRU_USERE_ENTER_INFO* CUserInfoList::AddUser(const _STRU_USERE_ENTER_INFO& user) {
    for (auto& known : m_users) {
        if (known->i64UserID == user.i64UserID) {
            *known = user;
            return known.get();
        }
    }
    m_users.push_back(std::make_unique<_STRU_USERE_ENTER_INFO>(user));
    return m_users.back().get();
}

bool CUserInfoList::RemoveUser(INT64 id) {
    auto it = std::find_if(m_users.begin(), m_users.end(),
                           [id](const auto& user) { return user->i64UserID == id; });
    if (it == m_users.end()) return false;
    m_users.erase(it);
    return true;
}

void CUserInfoList::Clear() {
    m_users.clear();
}
