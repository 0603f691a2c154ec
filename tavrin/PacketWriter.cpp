/*
 * Copies bytes to and from a fixed buffer through one position that reading and writing share.
 * Write, Read and Skip check the room left before they act, so a refused call changes neither
 * buffer nor position. The integer writers go through Write, so a value is stored whole or not at
 * all.
 */
#include "tavrin/PacketWriter.h"

#include <cstring>

bool PacketWriter::Write(const void* source, int n) {
    if (!Fits(n) || (n > 0 && !source)) return false;
    if (n > 0) std::memcpy(m_Buffer + m_Position, source, static_cast<std::size_t>(n));
    m_Position += n;
    return true;
}

bool PacketWriter::Read(void* destination, int n) {
    if (!Fits(n) || (n > 0 && !destination)) return false;
    if (n > 0) std::memcpy(destination, m_Buffer + m_Position, static_cast<std::size_t>(n));
    m_Position += n;
    return true;
}

int PacketWriter::Skip(int n) {
    if (!Fits(n)) return -1;
    int old = m_Position;
    m_Position += n;
    return old;
}

int PacketWriter::Seek(int position) {
    if (position < 0 || position > m_Capacity) return -1;
    int old = m_Position;
    // GetLength reports this position, so seeking back also lowers the length.
    m_Position = position;
    return old;
}

bool PacketWriter::WriteU16(std::uint16_t v) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    return Write(b, 2);
}

// Low byte first on any host: 0x11223344 is stored as 44 33 22 11.
bool PacketWriter::WriteU32(std::uint32_t v) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return Write(b, 4);
}

bool PacketWriter::WriteU64(std::uint64_t v) {
    std::uint8_t b[8];
    for (int i = 0; i < 8; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    return Write(b, 8);
}
