/*
 * Turns the module's records into bytes and back. Encoders start from zeroed storage, so gaps,
 * padding and terminators need no writes of their own. Decoders that take a length test it and the
 * pointer before the first read and return nullopt on a mismatch; the wire helpers and
 * ConsignEntry::Decode check nothing and rely on their caller for enough bytes. BuildPacket puts
 * the header in front of a payload.
 */
#include "tavrin/WireRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/CodePage.h"

namespace wire {

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Starts at the highest address and shifts earlier bytes in below it, so 78 56 34 12 gives
// 0x12345678 whatever the host's byte order or the alignment of p.
std::uint32_t ReadU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::uint64_t ReadU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace wire

namespace {

// Bytes [from, end) up to the first zero byte.
std::string TextUpToZero(const std::uint8_t* from, const std::uint8_t* end) {
    // Without a zero byte, find returns end and the whole range becomes the text, so an
    // unterminated field is never read past its end.
    const std::uint8_t* stop = std::find(from, end, std::uint8_t{0});
    return std::string(reinterpret_cast<const char*>(from), static_cast<std::size_t>(stop - from));
}

}  // namespace

// Stops at the first word that does not fit; a false result can therefore leave part of the header
// written.
bool PacketHeader::Write(PacketWriter& w) const {
    return w.WriteU16(kWord0) && w.WriteU16(kWord1) && w.WriteU16(opcode);
}

// The text "hi" gives 35 bytes: channel at 0, sender at 4, tick at 24, text at 32 and a zero at
// 34. Bytes 12 to 23 and 28 to 31 stay zero.
std::vector<std::uint8_t> ChatRecord::Encode() const {
    std::vector<std::uint8_t> out(kHeadSize + text.size() + 1, 0);
    wire::PutU32(&out[0], channel);
    wire::PutU64(&out[kSenderOffset], sender);
    wire::PutU32(&out[kTickOffset], sendTick);
    std::copy(text.begin(), text.end(), out.begin() + kHeadSize);
    return out;
}

std::optional<ChatRecord> ChatRecord::Decode(const std::uint8_t* data, int length) {
    // Exactly 32 bytes are accepted and give an empty text.
    if (!data || length < kHeadSize) return std::nullopt;
    ChatRecord r;
    r.channel = wire::ReadU32(data);
    r.sender = wire::ReadU64(data + kSenderOffset);
    r.sendTick = wire::ReadU32(data + kTickOffset);
    r.text = TextUpToZero(data + kHeadSize, data + length);
    return r;
}

std::array<std::uint8_t, FilterRecord::kSize> FilterRecord::Encode() const {
    std::array<std::uint8_t, kSize> out{};
    wire::PutU64(&out[0], ownId);
    wire::PutU32(&out[8], mask);
    return out;
}

std::optional<FilterRecord> FilterRecord::Decode(const std::uint8_t* data, int length) {
    if (!data || length < kSize) return std::nullopt;
    return FilterRecord{wire::ReadU64(data), wire::ReadU32(data + 8)};
}

std::array<std::uint8_t, InviteRecord::kSize> InviteRecord::Encode() const {
    std::array<std::uint8_t, kSize> out{};
    // Cutting at 31 bytes keeps at least one zero in the 32-byte name field, ahead of the value at
    // offset 32.
    std::size_t n = plat::GbkCutLength(name, kNameSize - 1);
    std::copy_n(name.begin(), n, out.begin());
    wire::PutU32(&out[kNameSize], value);
    return out;
}

std::vector<std::uint8_t> ConsignRequest::ShowPage(std::uint32_t page) {
    std::vector<std::uint8_t> out(6, 0);
    wire::PutU16(&out[0], kShowPage);
    wire::PutU32(&out[2], page);
    return out;
}

std::vector<std::uint8_t> ConsignRequest::Buy(std::uint32_t listingIndex,
                                              const std::array<std::uint8_t, 16>& listingId) {
    // 2 bytes of request kind, 4 of index and 16 of id make 22.
    std::vector<std::uint8_t> out(22, 0);
    wire::PutU16(&out[0], kBuy);
    wire::PutU32(&out[2], listingIndex);
    std::copy(listingId.begin(), listingId.end(), out.begin() + 6);
    return out;
}

std::vector<std::uint8_t> AnnounceRecord::Encode() const {
    std::vector<std::uint8_t> out(kHeadSize + text.size() + 1, 0);
    // A passes value of -1 travels as 0xFFFFFFFF and Decode casts it back to -1.
    wire::PutU32(&out[0], static_cast<std::uint32_t>(passes));
    wire::PutU16(&out[4], color);
    wire::PutU32(&out[8], id);
    std::copy(text.begin(), text.end(), out.begin() + kHeadSize);
    return out;
}

std::optional<AnnounceRecord> AnnounceRecord::Decode(const std::uint8_t* data, int length) {
    if (!data || length < kHeadSize + 1) return std::nullopt;
    const std::uint8_t* text = data + kHeadSize;
    const std::uint8_t* end = data + length;
    const std::uint8_t* zero = std::find(text, end, std::uint8_t{0});
    // A 19-byte record with its first zero at 18 passes; with 20 bytes and the same zero it is
    // refused. A text holding a zero byte therefore encodes but does not decode.
    if (zero == end || zero + 1 != end) return std::nullopt;
    AnnounceRecord r;
    r.passes = static_cast<std::int32_t>(wire::ReadU32(data));
    r.color = wire::ReadU16(data + 4);
    r.id = wire::ReadU32(data + 8);
    r.text.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(zero - text));
    return r;
}

void ConsignEntry::EncodeInto(std::uint8_t* out) const {
    // Clears the slot first, since the seller's copy leaves the rest of its 64-byte field
    // untouched and the decoder needs a zero to stop at.
    std::fill_n(out, kSize, 0);
    std::copy(id.begin(), id.end(), out);
    std::size_t n = plat::GbkCutLength(seller, 63);
    std::copy_n(seller.begin(), n, out + 16);
    wire::PutU32(out + 80, price);
    wire::PutU32(out + 84, itemId);
}

ConsignEntry ConsignEntry::Decode(const std::uint8_t* p) {
    ConsignEntry e;
    std::copy_n(p, 16, e.id.begin());
    e.seller = TextUpToZero(p + 16, p + 80);
    e.price = wire::ReadU32(p + 80);
    e.itemId = wire::ReadU32(p + 84);
    return e;
}

std::vector<std::uint8_t> ConsignListRecord::Encode() const {
    std::vector<std::uint8_t> out(kHeadSize + entries.size() * ConsignEntry::kSize, 0);
    wire::PutU16(&out[0], total);
    wire::PutU16(&out[2], page);
    wire::PutU16(&out[4], static_cast<std::uint16_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].EncodeInto(&out[kHeadSize + i * ConsignEntry::kSize]);
    }
    return out;
}

std::optional<ConsignListRecord> ConsignListRecord::Decode(const std::uint8_t* data, int length) {
    if (!data || length < kHeadSize) return std::nullopt;
    std::uint16_t count = wire::ReadU16(data + 4);
    // Two entries need exactly 182 bytes. This match is what keeps the unchecked entry reads below
    // inside data; the largest count, 65535, still fits the int arithmetic.
    if (length != count * ConsignEntry::kSize + kHeadSize) return std::nullopt;
    ConsignListRecord r;
    r.total = wire::ReadU16(data);
    r.page = wire::ReadU16(data + 2);
    for (int i = 0; i < count; ++i) {
        r.entries.push_back(ConsignEntry::Decode(data + kHeadSize + i * ConsignEntry::kSize));
    }
    return r;
}

std::vector<std::uint8_t> BuildPacket(std::uint16_t opcode, const std::uint8_t* payload, int length,
                                      int capacity) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(capacity > 0 ? capacity : 0), 0);
    PacketWriter w(buffer.data(), capacity);
    // The header goes first, and either write failing discards the buffer, so no partial packet
    // reaches the caller.
    if (!PacketHeader{opcode}.Write(w) || !w.Write(payload, length)) return {};
    // Trims the buffer to what was written: capacity is an upper limit, not the size of the
    // packet.
    buffer.resize(static_cast<std::size_t>(w.GetLength()));
    return buffer;
}
