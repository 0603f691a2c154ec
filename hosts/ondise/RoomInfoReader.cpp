/*
 * Decodes the packed room-information bytes by fixed offsets, building numbers byte by byte and
 * cutting names at their NUL.
 */
#include "hosts/ondise/RoomInfoReader.h"

#include <cstring>

namespace {

using Bytes = std::array<BYTE, kRoomInfoRecordSize>;

template <class T>
T GetLittleEndian(const Bytes& in, std::size_t offset) {
    std::uint64_t raw = 0;
    // Low byte first, whatever the machine's own order: bytes 34 12 give 0x34 | 0x12 << 8 =
    // 0x1234. The shift works in 64 bits, so an eight-byte value keeps its upper half.
    for (std::size_t i = 0; i < sizeof(T); ++i) raw |= std::uint64_t{in[offset + i]} << (8 * i);
    return static_cast<T>(raw);
}

std::string GetName(const Bytes& in, std::size_t offset) {
    const char* begin = reinterpret_cast<const char*>(in.data() + offset);
    // memchr is bounded by the field, where strlen could run on into the next one.
    const void* nul = std::memchr(begin, 0, kRoomInfoNameField);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - begin) : kRoomInfoNameField;
    return std::string(begin, length);
}

}  // namespace

ROOM_INFO_FIELDS ReadRoomInfoRecord(const STRU_ROOM_INFO_RECORD& record) {
    ROOM_INFO_FIELDS fields;
    fields.i64SelfID = GetLittleEndian<INT64>(record.bytes, kRoomInfoSelfId);
    fields.dwRoomIP = GetLittleEndian<DWORD>(record.bytes, kRoomInfoIp);
    fields.wRoomPort = GetLittleEndian<WORD>(record.bytes, kRoomInfoPort);
    fields.nRoomID = GetLittleEndian<int>(record.bytes, kRoomInfoRoomId);
    fields.strFunNameGbk = GetName(record.bytes, kRoomInfoFunName);
    fields.strHallNameGbk = GetName(record.bytes, kRoomInfoHallName);
    fields.dwProperty0 = GetLittleEndian<DWORD>(record.bytes, kRoomInfoProperty0);
    return fields;
}
