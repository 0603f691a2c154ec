// A host sink that keeps a deep copy of every block it is handed. Blocks and
// payloads live only for the call, so the copy is made during it, by the
// record type that the block's id carries.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/HostApi.h"
#include "ondise/MsgRecords.h"
#include "ondise/RoomInfoRecord.h"

struct HOST_API SENT_BLOCK {
    int a = 0;
    int b = 0;
    WORD wMsgID = 0;
    INT64 i64FromUser = 0;
    INT64 i64ToUser = 0;
    STRU_CHANNEL_TAG ChannelTag;
    bool bHasPayload = false;
    // The copied payload; monostate for ids without a known record.
    std::variant<std::monostate, STRU_CHAT_INFO, _STRU_USER_OPERATE, _STRU_MIC_OPERATE,
                 STRU_DOWNLOAD_INFO, STRU_CHAT_TARGET, STRU_CLICK_REPORT, ROOM_INFO_FIELDS, CString,
                 int, BYTE, std::array<int, 2>>
        payload;

    // One line, for the host program's output: "560 from=1 to=0 tag=0,0,300,0".
    std::u16string Describe() const;
};

class HOST_API CRecordingSink final : public IChannelModuleSink {
public:
    CRecordingSink() = default;
    virtual ~CRecordingSink() = default;

    void OnChannelMessage(int a, int b, STRU_CHANNEL_MSG* msg) override;
    // For a host that numbers its blocks otherwise: the show-room id of a
    // block's id, which says what record its payload is.
    void SetNumbering(WORD (*showRoomIdOf)(WORD hostId)) { m_pfnShowRoomId = showRoomIdOf; }
    // The older host's 4502 is two 32-bit numbers, not a four-number report.
    void SetTwoNumberReports(bool on) { m_bTwoNumberReports = on; }

    const std::vector<SENT_BLOCK>& Blocks() const { return m_blocks; }
    std::vector<SENT_BLOCK> BlocksWithId(WORD id) const;
    void Clear() { m_blocks.clear(); }

private:
    std::vector<SENT_BLOCK> m_blocks;
    WORD (*m_pfnShowRoomId)(WORD) = nullptr;
    bool m_bTwoNumberReports = false;
};
