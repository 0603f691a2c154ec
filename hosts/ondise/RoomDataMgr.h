// The show client's room data manager: every room, user and setting question
// of the module goes here. This in-memory one is configured by the host
// program and the tests.
#pragma once

#include <vector>

#include "hosts/ondise/ConfigInfo.h"
#include "hosts/ondise/HostApi.h"
#include "hosts/ondise/MicInfo.h"
#include "hosts/ondise/RoomInfo.h"
#include "hosts/ondise/UserInfoList.h"

class HOST_API CRoomDataMgr {
public:
    CRoomDataMgr();
    ~CRoomDataMgr();
    CRoomDataMgr(const CRoomDataMgr&) = delete;
    CRoomDataMgr& operator=(const CRoomDataMgr&) = delete;

    CUserInfoList* GetUserInfoList() { return &m_users; }
    CRoomInfo* GetRoomInfo() { return &m_room; }
    CConfigInfo* GetConfigInfo() { return &m_config; }
    CMicInfo* GetMicInfo() { return &m_mic; }
    // Folders without a trailing backslash.
    CString GetAppPath() const { return m_strAppPath; }
    CString GetUserPath() const { return m_strUserPath; }
    // True when the text passes the host's check (contains no listed word).
    bool CheckIllegal(const CString& text) const;

    void SetAppPath(const CString& path) { m_strAppPath = path; }
    void SetUserPath(const CString& path) { m_strUserPath = path; }
    void AddIllegalWord(const CString& word);

private:
    CUserInfoList m_users;
    CRoomInfo m_room;
    CConfigInfo m_config;
    CMicInfo m_mic;
    CString m_strAppPath;
    CString m_strUserPath;
    std::vector<CString> m_illegalWords;
};
