// The records the module exchanges with the game, written and read field by
// field, little-endian, with every read bounded by the record's length.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tavrin/PacketWriter.h"

namespace wire {

std::uint16_t ReadU16(const std::uint8_t* p);
std::uint32_t ReadU32(const std::uint8_t* p);
std::uint64_t ReadU64(const std::uint8_t* p);
void PutU16(std::uint8_t* p, std::uint16_t v);
void PutU32(std::uint8_t* p, std::uint32_t v);
void PutU64(std::uint8_t* p, std::uint64_t v);

}  // namespace wire

constexpr int kOpChat = 88;
constexpr int kOpInvite = 83;
constexpr int kOpConsign = 173;
constexpr int kOpFilter = 204;
constexpr int kGameEventChat = 88;
constexpr int kGameEventAnnounce = 89;
constexpr int kGameEventConsign = 173;

struct PacketHeader {
    static constexpr int kSize = 6;
    static constexpr std::uint16_t kWord0 = 16;
    static constexpr std::uint16_t kWord1 = 5;
    std::uint16_t opcode = 0;
    bool Write(PacketWriter& w) const;
};

struct ChatRecord {
    static constexpr int kHeadSize = 32;
    static constexpr int kSenderOffset = 4;
    static constexpr int kTickOffset = 24;
    std::uint32_t channel = 0;
    std::uint64_t sender = 0;
    std::uint32_t sendTick = 0;
    std::string text;  // GBK, without the terminator

    // 33 + text length bytes: head, text, terminator.
    std::vector<std::uint8_t> Encode() const;
    // Null below 32 bytes. The text ends at the first zero byte or at the
    // end of the record, whichever comes first.
    static std::optional<ChatRecord> Decode(const std::uint8_t* data, int length);
};

struct FilterRecord {
    static constexpr int kSize = 12;
    std::uint64_t ownId = 0;
    std::uint32_t mask = 0;
    std::array<std::uint8_t, kSize> Encode() const;
    static std::optional<FilterRecord> Decode(const std::uint8_t* data, int length);
};

struct InviteRecord {
    static constexpr int kSize = 36;
    static constexpr int kNameSize = 32;
    std::string name;  // cut to 31 bytes, never inside a double-byte character
    std::uint32_t value = 0;
    std::array<std::uint8_t, kSize> Encode() const;
};

struct ConsignRequest {
    static constexpr std::uint16_t kShowPage = 2;
    static constexpr std::uint16_t kBuy = 3;
    static std::vector<std::uint8_t> ShowPage(std::uint32_t page);
    static std::vector<std::uint8_t> Buy(std::uint32_t listingIndex,
                                         const std::array<std::uint8_t, 16>& listingId);
};

struct AnnounceRecord {
    static constexpr int kHeadSize = 16;
    std::int32_t passes = 0;  // -1: remove the announcement with this id
    std::uint16_t color = 0;
    std::uint32_t id = 0;
    std::string text;

    std::vector<std::uint8_t> Encode() const;
    // Taken only when the record holds its 16-byte head, a terminator at or
    // after byte 16, and ends right after that terminator.
    static std::optional<AnnounceRecord> Decode(const std::uint8_t* data, int length);
};

struct ConsignEntry {
    static constexpr int kSize = 88;
    std::array<std::uint8_t, 16> id{};
    std::string seller;  // up to the first zero byte of its 64-byte field
    std::uint32_t price = 0;
    std::uint32_t itemId = 0;
    void EncodeInto(std::uint8_t* out) const;
    static ConsignEntry Decode(const std::uint8_t* p);
};

struct ConsignListRecord {
    static constexpr int kHeadSize = 6;
    std::uint16_t total = 0;
    std::uint16_t page = 0;
    std::vector<ConsignEntry> entries;

    std::vector<std::uint8_t> Encode() const;
    // Null when shorter than its head or when the length is not count × 88 + 6.
    static std::optional<ConsignListRecord> Decode(const std::uint8_t* data, int length);
};

// A whole packet: header and payload in a zero-filled buffer of capacity
// bytes. Empty when the payload does not fit: nothing is to be sent then.
std::vector<std::uint8_t> BuildPacket(std::uint16_t opcode, const std::uint8_t* payload, int length,
                                      int capacity);
