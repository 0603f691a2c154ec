// The room-information record, byte for byte.
#include "ondise/RoomInfoRecord.h"

#include <gtest/gtest.h>

#include "hosts/ondise/RoomInfoReader.h"
#include "win32/CodePage.h"

namespace {

// Pins down the byte layout of a fixed 552-byte record and checks that the reader recovers what
// the writer stored. Sample fields go through WriteRoomInfoRecord, and the bytes are compared
// directly or handed to ReadRoomInfoRecord. Names have to pass through RoomInfoName first, which
// turns them into GBK and cuts them to 256 bytes. Each name field is 257 bytes long, leaving room
// for a closing zero: the first starts at 28, the second at 28 + 257 = 285.
ROOM_INFO_FIELDS SampleFields() {
    ROOM_INFO_FIELDS fields;
    fields.i64SelfID = 0x0102030405060708LL;
    fields.dwRoomIP = 0xC0A80001u;
    fields.wRoomPort = 0x1F90;
    fields.nRoomID = -2;
    fields.strFunNameGbk = RoomInfoName(u"唱歌");
    fields.strHallNameGbk = RoomInfoName(u"Hall");
    fields.dwProperty0 = 0xAABBCCDDu;
    return fields;
}

}  // namespace

TEST(RoomInfoRecord, FieldsSitAtTheirOffsetsLittleEndianAndTheRestIsZero) {
    const STRU_ROOM_INFO_RECORD record = WriteRoomInfoRecord(SampleFields());
    const auto& b = record.bytes;
    ASSERT_EQ(b.size(), 552u);
    const std::pair<std::size_t, std::vector<BYTE>> expected[] = {
        {0, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {16, {0x01, 0x00, 0xA8, 0xC0}},
        {20, {0x90, 0x1F}},
        {24, {0xFE, 0xFF, 0xFF, 0xFF}},
        {28, {0xB3, 0xAA, 0xB8, 0xE8, 0x00}},  // 唱歌 in GBK
        {285, {'H', 'a', 'l', 'l', 0x00}},
        {544, {0xDD, 0xCC, 0xBB, 0xAA}},
    };
    // Marks the bytes the table accounts for, so that the second loop can demand zero everywhere
    // else, including the gaps at 22 and 542 and the unused tails of the names.
    std::vector<bool> named(b.size(), false);
    for (const auto& [offset, bytes] : expected) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_EQ(b[offset + i], bytes[i]) << "offset " << offset + i;
            named[offset + i] = true;
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (named[i]) continue;
        EXPECT_EQ(b[i], 0) << "offset " << i;
    }
}

TEST(RoomInfoRecord, LongNamesAreCutTo256BytesWithoutSplittingACharacter) {
    CString hall;
    hall += u"x";  // one byte, so that the double-byte characters end at 257
    for (int i = 0; i < 200; ++i) hall += u"厅";
    ROOM_INFO_FIELDS fields = SampleFields();
    fields.strHallNameGbk = RoomInfoName(hall);
    // One byte for the x plus 127 characters of two bytes makes 255. The next character would end
    // at 257, so it is left out whole.
    EXPECT_EQ(fields.strHallNameGbk.size(), 255u);
    fields.strFunNameGbk = RoomInfoName(CString(u'a', 300));
    EXPECT_EQ(fields.strFunNameGbk.size(), 256u);
    const STRU_ROOM_INFO_RECORD record = WriteRoomInfoRecord(fields);
    EXPECT_EQ(record.bytes[28 + 256], 0);
    EXPECT_EQ(record.bytes[285 + 255], 0);
    EXPECT_EQ(record.bytes[285 + 256], 0);
    const ROOM_INFO_FIELDS back = ReadRoomInfoRecord(record);
    EXPECT_EQ(back.strHallNameGbk, fields.strHallNameGbk);
    EXPECT_EQ(back.strFunNameGbk, std::string(256, 'a'));
    // 128 wide characters are the x and the 127 that fitted.
    EXPECT_EQ(plat::GbkToWide(back.strHallNameGbk), hall.Left(128).Str());
}

TEST(RoomInfoRecord, ReaderGivesBackWhatWasWrittenAndStopsAtTheFieldEnd) {
    const ROOM_INFO_FIELDS fields = SampleFields();
    const ROOM_INFO_FIELDS back = ReadRoomInfoRecord(WriteRoomInfoRecord(fields));
    EXPECT_EQ(back.i64SelfID, fields.i64SelfID);
    EXPECT_EQ(back.dwRoomIP, fields.dwRoomIP);
    EXPECT_EQ(back.wRoomPort, fields.wRoomPort);
    EXPECT_EQ(back.nRoomID, fields.nRoomID);
    EXPECT_EQ(back.strFunNameGbk, fields.strFunNameGbk);
    EXPECT_EQ(back.dwProperty0, fields.dwProperty0);
    STRU_ROOM_INFO_RECORD unterminated;
    // No zero ends the name here, so the field's own length has to stop the reader: it returns all
    // 257 bytes, one more than the writer would ever fill.
    unterminated.bytes.fill('z');
    EXPECT_EQ(ReadRoomInfoRecord(unterminated).strHallNameGbk, std::string(257, 'z'));
}
