/*
 * Writes the room's fields into a fixed byte layout, one byte at a time, so neither struct padding
 * nor the machine's byte order affects the result. RoomInfoName prepares the GBK names that
 * WriteRoomInfoRecord stores.
 */
#include "ondise/RoomInfoRecord.h"

#include <cstring>

#include "win32/CodePage.h"

namespace {

using Bytes = std::array<BYTE, kRoomInfoRecordSize>;

template <class T>
void PutLittleEndian(Bytes& out, std::size_t offset, T value) {
    auto raw = static_cast<std::uint64_t>(value);
    // The width comes from T, so a field's type decides how many bytes it fills. Port 8080
    // (0x1F90) is stored as 90 1F.
    for (std::size_t i = 0; i < sizeof(T); ++i) out[offset + i] = static_cast<BYTE>(raw >> (8 * i));
}

void PutName(Bytes& out, std::size_t offset, const std::string& gbk) {
    // At most 256 bytes and the NUL fit: the first name ends by 284, just before the second at
    // 285.
    const std::size_t length = plat::GbkCutLength(gbk, kRoomInfoNameMaxBytes);
    std::memcpy(out.data() + offset, gbk.data(), length);
    out[offset + length] = 0;
}

}  // namespace

std::string RoomInfoName(const CString& name) {
    std::string gbk = plat::WideToGbk(name.View());
    // 255 single bytes followed by a two-byte character are cut to 255.
    gbk.resize(plat::GbkCutLength(gbk, kRoomInfoNameMaxBytes));
    return gbk;
}

STRU_ROOM_INFO_RECORD WriteRoomInfoRecord(const ROOM_INFO_FIELDS& fields) {
    STRU_ROOM_INFO_RECORD record;
    PutLittleEndian(record.bytes, kRoomInfoSelfId, fields.i64SelfID);
    PutLittleEndian(record.bytes, kRoomInfoIp, fields.dwRoomIP);
    PutLittleEndian(record.bytes, kRoomInfoPort, fields.wRoomPort);
    PutLittleEndian(record.bytes, kRoomInfoRoomId, fields.nRoomID);
    PutName(record.bytes, kRoomInfoFunName, fields.strFunNameGbk);
    PutName(record.bytes, kRoomInfoHallName, fields.strHallNameGbk);
    PutLittleEndian(record.bytes, kRoomInfoProperty0, fields.dwProperty0);
    return record;
}
