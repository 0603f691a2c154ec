// The host's facts about the room the user is in.
#pragma once

#include <map>

#include "hosts/ondise/HostApi.h"
#include "mfc/String.h"

// The room topic record.
struct STRU_ROOM_SETTING_INFO {
    CString strTopic;
    CString strWelcome;  // shown to the own user on entry
};

// Room states and properties the module asks for.
constexpr int kRoomStateGiftsAllowed = 1;
constexpr int kRoomStatePublicChatAllowed = 2;
constexpr int kRoomPropertyInvite = 0;
constexpr int kRoomPropertyMode = 2;

class HOST_API CRoomInfo {
public:
    CRoomInfo();
    ~CRoomInfo();

    int GetRoomID() const { return m_nRoomID; }
    DWORD GetRoomIP() const { return m_dwRoomIP; }
    WORD GetRoomPort() const { return m_wRoomPort; }
    CString GetHallName() const { return m_strHallName; }
    CString GetFunName() const { return m_strFunName; }
    CString GetCurrUserPwd() const { return m_strUserPwd; }
    STRU_ROOM_SETTING_INFO GetRoomTopic() const { return m_topic; }
    // The room's home page as the host has it (the older client's title bar).
    CString GetRoomUrl() const { return m_strRoomUrl; }
    // Nonzero while the state holds; unknown states are 0.
    int GetRoomState(int state) const;
    // Unknown properties are 0.
    ULONGLONG GetRoomProperty(int property) const;

    void SetRoomID(int id) { m_nRoomID = id; }
    void SetRoomAddress(DWORD ip, WORD port) {
        m_dwRoomIP = ip;
        m_wRoomPort = port;
    }
    void SetHallName(const CString& name) { m_strHallName = name; }
    void SetFunName(const CString& name) { m_strFunName = name; }
    void SetCurrUserPwd(const CString& pwd) { m_strUserPwd = pwd; }
    void SetRoomTopic(const STRU_ROOM_SETTING_INFO& topic) { m_topic = topic; }
    void SetRoomUrl(const CString& url) { m_strRoomUrl = url; }
    void SetRoomState(int state, int value) { m_states[state] = value; }
    void SetRoomProperty(int property, ULONGLONG value) { m_properties[property] = value; }

private:
    int m_nRoomID = 0;
    DWORD m_dwRoomIP = 0;
    WORD m_wRoomPort = 0;
    CString m_strHallName;
    CString m_strFunName;
    CString m_strUserPwd;
    CString m_strRoomUrl;
    STRU_ROOM_SETTING_INFO m_topic;
    std::map<int, int> m_states;
    std::map<int, ULONGLONG> m_properties;
};
