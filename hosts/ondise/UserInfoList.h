// The host's list of the users in the room, and the user record it hands out.
#pragma once

#include <memory>
#include <vector>

#include "hosts/ondise/HostApi.h"
#include "mfc/String.h"

// One user of the room, as the host keeps it.
struct _STRU_USERE_ENTER_INFO {
    INT64 i64UserID = 0;
    CString strNickName;
    BYTE byLevel = 0;   // compared with 4, 5, 6 and 254
    DWORD dwRight = 0;  // right word, read through HasUserRight
    int nUserFlag = 0;
    BYTE byTalkState = 0;  // 2 on the microphone, 3 in a 1:1 talk
};

constexpr BYTE kTalkStateOnMic = 2;
constexpr BYTE kTalkStateInTalk = 3;

class HOST_API CUserInfoList {
public:
    CUserInfoList();
    ~CUserInfoList();
    CUserInfoList(const CUserInfoList&) = delete;
    CUserInfoList& operator=(const CUserInfoList&) = delete;

    INT64 GetSelfID() const { return m_i64SelfID; }
    // The user's record, or null. Id 0 gives the own user's record, as the
    // host has always done; callers that look up a sender must not pass 0.
    _STRU_USERE_ENTER_INFO* GetUserInfo(INT64 id);
    // List 0 (look-alike scan) and list 1 (probe): every user in entry order.
    std::vector<_STRU_USERE_ENTER_INFO*> GetUserInfoList(int list);

    // Set-up by the host program and tests.
    void SetSelfID(INT64 id) { m_i64SelfID = id; }
    // Adds the user, or replaces the record of a user with the same id.
    _STRU_USERE_ENTER_INFO* AddUser(const _STRU_USERE_ENTER_INFO& user);
    bool RemoveUser(INT64 id);
    void Clear();
    std::size_t Count() const { return m_users.size(); }

private:
    INT64 m_i64SelfID = 0;
    std::vector<std::unique_ptr<_STRU_USERE_ENTER_INFO>> m_users;  // stable addresses
};
