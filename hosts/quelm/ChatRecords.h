// Value records that the chat-room service and the messenger exchange. Both
// sides copy them; nothing in them points elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/quelm/DataSet.h"
#include "hosts/quelm/Utf8.h"

namespace Vosk {

// A member's profile. The wide name is always the UTF-8 name converted.
class CProfile {
public:
    CProfile() { Clear(); }

    void Clear() {
        m_strUserId.clear();
        m_strName.clear();
        m_wstrName.clear();
        m_strImage.clear();
        m_nStatus = 0;
    }

    void SetUserId(const char* id) {
        if (id) m_strUserId = id;
    }
    void SetUserId(const std::string& id) { m_strUserId = id; }
    const std::string& GetUserId() const { return m_strUserId; }

    void SetName(const char* name) {
        if (!name) return;
        SetName(std::string(name));
    }
    void SetName(const std::string& name) {
        m_strName = name;
        m_wstrName = Tessary::utf8_to_wcs(m_strName);
    }
    const std::string& GetName() const { return m_strName; }
    const std::u16string& GetWideName() const { return m_wstrName; }

    void SetImage(const char* image) {
        if (image) m_strImage = image;
    }
    void SetImage(const std::string& image) { m_strImage = image; }
    const std::string& GetImage() const { return m_strImage; }

    void SetStatus(int status) { m_nStatus = status; }
    int GetStatus() const { return m_nStatus; }

private:
    std::string m_strUserId;
    std::string m_strName;
    std::u16string m_wstrName;
    std::string m_strImage;
    int m_nStatus = 0;
};

// Message kinds the service interprets; other kinds are carried as they come.
constexpr int kMessageKindText = 0;
constexpr int kMessageKindFile = 10;

struct CChatMessage {
    std::int64_t m_nId = 0;
    std::string m_strText;  // the JSON body for text and file messages
    std::string m_strSenderId;
    int m_nKind = 0;
    Tessary::CDataSet m_optionalData;
    int m_nCount = 0;
    std::int64_t m_nTime = 0;
};

struct CReadMark {
    std::int64_t m_nFirst = 0;
    std::string m_strText;
    int m_nThird = 0;

    bool operator==(const CReadMark&) const = default;
};

// Type of a list entry that no room or row has described yet.
constexpr int kRoomTypeUnknown = 2;
constexpr int kRoomTypePeer = 0;
constexpr int kRoomTypeGroup = 1;

struct CChatRoomListItem {
    std::string m_strRoomId;
    int m_nType = kRoomTypeUnknown;
    std::string m_strName;
    int m_nMemberCount = 0;
    bool m_bFlag = true;
    int m_nState = 0;
    std::string m_strPeerId;
    int m_nUnread = 0;
    CChatMessage m_lastMessage;

    // Newest conversation first.
    bool operator<(const CChatRoomListItem& other) const {
        return m_lastMessage.m_nTime > other.m_lastMessage.m_nTime;
    }
};

struct CFileInfo {
    std::string m_strName;
    int m_nSize = 0;
    std::string m_strFileKey;
    std::string m_strUrl;
    std::string m_strThumbUrl;
    int m_nType = 0;
};

}  // namespace Vosk
