// The room-information record (id 1518) that the host's invite-a-friend
// function reads: 552 bytes, little-endian, names in GBK, each at most 256
// bytes and NUL-terminated in a 257-byte field.
#pragma once

#include <array>
#include <string>

#include "mfc/String.h"
#include "win32/WinTypes.h"

constexpr std::size_t kRoomInfoRecordSize = 552;
constexpr std::size_t kRoomInfoNameField = 257;
constexpr std::size_t kRoomInfoNameMaxBytes = kRoomInfoNameField - 1;

// Byte offsets of the record's fields; every byte not named is 0.
constexpr std::size_t kRoomInfoSelfId = 0;
constexpr std::size_t kRoomInfoIp = 16;
constexpr std::size_t kRoomInfoPort = 20;
constexpr std::size_t kRoomInfoRoomId = 24;
constexpr std::size_t kRoomInfoFunName = 28;
constexpr std::size_t kRoomInfoHallName = 285;
constexpr std::size_t kRoomInfoProperty0 = 544;

// The record as the host receives it: pData of a 1518 block points here.
struct STRU_ROOM_INFO_RECORD {
    std::array<BYTE, kRoomInfoRecordSize> bytes{};
};

// The values the record carries.
struct ROOM_INFO_FIELDS {
    INT64 i64SelfID = 0;
    DWORD dwRoomIP = 0;
    WORD wRoomPort = 0;
    int nRoomID = 0;
    std::string strFunNameGbk;   // at most 256 bytes
    std::string strHallNameGbk;  // at most 256 bytes
    DWORD dwProperty0 = 0;       // low 32 bits of room property 0
};

// Converts a name to GBK and cuts it to 256 bytes without splitting a character.
std::string RoomInfoName(const CString& name);

STRU_ROOM_INFO_RECORD WriteRoomInfoRecord(const ROOM_INFO_FIELDS& fields);
