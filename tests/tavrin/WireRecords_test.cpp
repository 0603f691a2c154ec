/*
 * Pins the byte layout of the chat, filter, invite, consignment and announcement records and of
 * the packet around them. Encoded bytes are compared with literals at fixed offsets, numbers low
 * byte first, so an encoder and decoder that share a mistake cannot pass by agreeing with each
 * other. Decoders are then given shortened or altered bytes to fix which lengths and terminators
 * they accept.
 */
#include "tavrin/WireRecords.h"

#include <gtest/gtest.h>

#include "tests/tavrin/TavrinTestFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(WireRecords, ChatRecordLayout) {
    ChatRecord r;
    r.channel = 4;
    // Each byte differs, so a swapped order shows: the low byte 8 lands at offset 4 and the high
    // byte 1 at offset 11.
    r.sender = 0x0102030405060708ull;
    r.sendTick = 0xA1B2C3D4;
    r.text = "hi";
    Bytes b = r.Encode();
    ASSERT_EQ(b.size(), 35u);  // 33 + text length
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 12), (Bytes{4, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1}));
    // The test sets no field for offsets 12 to 23, and they must go out as zeros.
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 24), Bytes(12, 0));
    EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 32), (Bytes{0xD4, 0xC3, 0xB2, 0xA1, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(b.begin() + 32, b.end()), (Bytes{'h', 'i', 0}));

    auto back = ChatRecord::Decode(b.data(), static_cast<int>(b.size()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channel, 4u);
    EXPECT_EQ(back->sender, r.sender);
    EXPECT_EQ(back->sendTick, r.sendTick);
    EXPECT_EQ(back->text, "hi");
}

TEST(WireRecords, ChatRecordDecodeStaysInsideTheRecord) {
    Bytes head(32, 0);
    // The buffer really holds 32 bytes; the length passed in decides, and 31 is one short of the
    // fixed head.
    EXPECT_FALSE(ChatRecord::Decode(head.data(), 31));
    EXPECT_FALSE(ChatRecord::Decode(nullptr, 40));
    // A bare head is accepted even without a terminator and gives an empty text.
    auto empty = ChatRecord::Decode(head.data(), 32);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->text, "");
    // No terminator: the text ends with the record.
    Bytes open = head;
    open.insert(open.end(), {'a', 'b', 'c'});
    EXPECT_EQ(ChatRecord::Decode(open.data(), 35)->text, "abc");
    Bytes early = open;
    // Offset 33 is the second text byte, so 'b' becomes the terminator and the 'c' after it is
    // ignored.
    early[33] = 0;
    EXPECT_EQ(ChatRecord::Decode(early.data(), 35)->text, "a");
}

TEST(WireRecords, FilterAndInviteRecords) {
    auto f = FilterRecord{0x1122334455667788ull, 0x3F}.Encode();
    EXPECT_EQ(Bytes(f.begin(), f.end()),
              (Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x3F, 0, 0, 0}));
    // Eight bytes of id and four of mask make 12; 11 is refused although the byte cut off is only
    // a zero.
    EXPECT_FALSE(FilterRecord::Decode(f.data(), 11));
    EXPECT_EQ(FilterRecord::Decode(f.data(), 12)->mask, 0x3Fu);

    InviteRecord inv{"Bob", 7};
    auto i = inv.Encode();
    EXPECT_EQ(i[0], 'B');
    EXPECT_EQ(i[3], 0);
    // The name field takes offsets 0 to 31, so the number starts at 32 however short the name is.
    EXPECT_EQ(i[32], 7);
    // A name too long for its field is cut, terminated, and never split inside
    // a double-byte character.
    std::string longName = "ab" + G(u8"中文中文中文中文中文中文中文中文中文");
    auto cut = InviteRecord{longName, 1}.Encode();
    EXPECT_EQ(cut[31], 0);
    EXPECT_EQ(cut[30], 0);  // "ab" + 14 whole characters = 30 bytes
    // Filling all 31 bytes before the terminator would leave half a character at offset 30. A zero
    // there and a nonzero byte here show that just that half was dropped.
    EXPECT_NE(cut[29], 0);
}

TEST(WireRecords, ConsignRequests) {
    EXPECT_EQ(ConsignRequest::ShowPage(3), (Bytes{2, 0, 3, 0, 0, 0}));
    std::array<std::uint8_t, 16> id{};
    // Marking both ends of the id shows that all 16 bytes are copied: they follow a two-byte code
    // and a four-byte number, so they run from offset 6 to 21.
    id[0] = 0xEE;
    id[15] = 0xFF;
    Bytes buy = ConsignRequest::Buy(45, id);
    ASSERT_EQ(buy.size(), 22u);
    EXPECT_EQ(Bytes(buy.begin(), buy.begin() + 7), (Bytes{3, 0, 45, 0, 0, 0, 0xEE}));
    EXPECT_EQ(buy[21], 0xFF);
}

TEST(WireRecords, AnnouncementNeedsItsHeadAndATerminatorAtTheEnd) {
    AnnounceRecord a{3, 0xFF80, 77, "news"};
    Bytes b = a.Encode();
    // The head is 16 bytes, then come four letters and the terminator.
    ASSERT_EQ(b.size(), 21u);
    auto back = AnnounceRecord::Decode(b.data(), 21);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->passes, 3);
    EXPECT_EQ(back->color, 0xFF80);
    EXPECT_EQ(back->id, 77u);
    EXPECT_EQ(back->text, "news");

    struct Case {
        Bytes bytes;
        bool taken;
    } cases[] = {
        {Bytes(16, 0), false},  // head only: below 17 bytes
        {Bytes(17, 0), true},   // empty text
        {[] {
             Bytes x(17, 0);
             x[16] = 'a';
             return x;
         }(),
         false},  // no terminator
        {[&] {
             Bytes x = b;
             x.push_back('z');
             return x;
         }(),
         false},  // bytes after it
        {[&] {
             Bytes x = b;
             // Offset 16 holds 'n', so this zero replaces 'e' and the text would end before the
             // record does.
             x[17] = 0;
             return x;
         }(),
         false},  // terminator too early
    };
    // A failure prints the length, but 17 belongs to both the empty text and the case without a
    // terminator.
    for (const Case& c : cases) {
        EXPECT_EQ(
            AnnounceRecord::Decode(c.bytes.data(), static_cast<int>(c.bytes.size())).has_value(),
            c.taken)
            << c.bytes.size();
    }
    EXPECT_FALSE(AnnounceRecord::Decode(b.data(), 5));
    // An empty text gives the shortest accepted record, 17 bytes, and the count of passes must
    // keep its sign.
    Bytes removal = AnnounceRecord{-1, 0, 77, ""}.Encode();
    EXPECT_EQ(AnnounceRecord::Decode(removal.data(), 17)->passes, -1);
}

TEST(WireRecords, ConsignListChecksItsHeadBeforeItsCount) {
    ConsignListRecord page;
    page.total = 30;
    page.page = 1;
    page.entries.resize(2);
    page.entries[0].seller = "seller";
    page.entries[0].price = 500;
    page.entries[0].itemId = 9;
    Bytes b = page.Encode();
    // A head of 6 bytes and two entries of 88 each.
    ASSERT_EQ(b.size(), 182u);
    auto back = ConsignListRecord::Decode(b.data(), 182);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->total, 30);
    EXPECT_EQ(back->page, 1);
    ASSERT_EQ(back->entries.size(), 2u);
    EXPECT_EQ(back->entries[0].seller, "seller");
    EXPECT_EQ(back->entries[0].price, 500u);
    EXPECT_EQ(back->entries[0].itemId, 9u);
    // The count still says two entries, so a single missing byte refuses the whole page.
    EXPECT_FALSE(ConsignListRecord::Decode(b.data(), 181));
    for (int shortLength : {0, 1, 4, 5}) {
        EXPECT_FALSE(ConsignListRecord::Decode(b.data(), shortLength)) << shortLength;
    }
    // A seller field with no terminator ends with its 64 bytes.
    Bytes full = b;
    // Entry 0 starts at offset 6 and its seller 16 bytes further on, so the fill covers offsets 22
    // to 85 and leaves no zero in the field.
    std::fill(full.begin() + 6 + 16, full.begin() + 6 + 80, 'x');
    EXPECT_EQ(ConsignListRecord::Decode(full.data(), 182)->entries[0].seller, std::string(64, 'x'));
}

TEST(WireRecords, PacketIsHeaderThenPayloadOrNothing) {
    Bytes payload = {1, 2, 3};
    // The length field holds 5: two bytes for the number 88, which is 0x58, and three of payload.
    // The first four bytes are not counted in it.
    EXPECT_EQ(BuildPacket(88, payload.data(), 3, 1024), (Bytes{0x10, 0, 5, 0, 0x58, 0, 1, 2, 3}));
    Bytes big(1019, 1);
    // The limit covers the six header bytes too, so 1018 of payload fits exactly. One byte more
    // gives an empty result, not a shortened packet.
    EXPECT_TRUE(BuildPacket(88, big.data(), 1018, 1024).size() == 1024);
    EXPECT_TRUE(BuildPacket(88, big.data(), 1019, 1024).empty());
}

}  // namespace
