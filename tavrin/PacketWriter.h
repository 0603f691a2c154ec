// A byte stream over a caller's buffer, bounded by its capacity.
#pragma once

#include <cstdint>

class IPacketStream {
public:
    virtual bool Write(const void* source, int n) = 0;
    virtual bool Read(void* destination, int n) = 0;
    virtual std::uint8_t* Current() = 0;
    virtual int Skip(int n) = 0;
    virtual int Seek(int position) = 0;
    virtual int GetLength() const = 0;
    virtual int Remaining() const = 0;
    virtual ~IPacketStream() = default;
};

class PacketWriter : public IPacketStream {
public:
    // The buffer is the caller's and must hold capacity bytes.
    PacketWriter(std::uint8_t* buffer, int capacity)
        : m_Buffer(buffer), m_Capacity(capacity < 0 ? 0 : capacity) {}
    virtual ~PacketWriter() = default;

    // False, and nothing written, when the bytes would not fit.
    bool Write(const void* source, int n) override;
    bool Read(void* destination, int n) override;
    std::uint8_t* Current() override { return m_Buffer + m_Position; }
    // The old position, or -1 (position unchanged) when it would pass the end.
    int Skip(int n) override;
    int Seek(int position) override;
    int GetLength() const override { return m_Position; }
    int Remaining() const override { return m_Capacity - m_Position; }

    bool WriteU16(std::uint16_t v);
    bool WriteU32(std::uint32_t v);
    bool WriteU64(std::uint64_t v);

private:
    bool Fits(int n) const { return n >= 0 && n <= m_Capacity - m_Position; }

    int m_Position = 0;
    std::uint8_t* m_Buffer;
    int m_Capacity;
};
