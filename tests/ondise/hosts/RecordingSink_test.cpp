// The recording sink copies blocks while they exist.
#include "hosts/ondise/RecordingSink.h"

#include <gtest/gtest.h>

#include "hosts/ondise/MsgIds.h"
#include "win32/CodePage.h"

// Hands CRecordingSink channel messages whose payloads live in short scopes, then reads the
// recorded blocks after those scopes have ended. The message id decides how the untyped pData is
// read: as a chat record, an int, a string or a room record. The copies sit in a variant, so a
// test names the expected type with std::get, and Describe turns a block into one line of text.
TEST(RecordingSink, KeepsDeepCopiesAfterTheSendersStackIsGone) {
    CRecordingSink sink;
    {
        STRU_CHAT_INFO info;
        info.byType = 2;
        info.strPrefix = u"%1对%2说：";
        info.strText = u"悄悄话";
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_CHAT;
        msg.i64FromUser = 7;
        msg.i64ToUser = 8;
        msg.pData = &info;
        msg.ChannelTag = kModuleChannelTag;
        sink.OnChannelMessage(0, 0, &msg);
        // Changing the source after the call shows that the sink holds its own text.
        info.strText = u"changed after the call";
    }
    {
        int roomId = 4321;
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_ENTER_ROOM;
        msg.pData = &roomId;
        sink.OnChannelMessage(-1, -1, &msg);
    }
    {
        char16_t url[] = u"http://x/";
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_OPEN_URL;
        msg.pData = url;
        sink.OnChannelMessage(0, 0, &msg);
    }
    // A null message is ignored, so three blocks remain from four calls.
    sink.OnChannelMessage(0, 0, nullptr);
    ASSERT_EQ(sink.Blocks().size(), 3u);
    const auto& chat = std::get<STRU_CHAT_INFO>(sink.Blocks()[0].payload);
    EXPECT_EQ(chat.strText, u"悄悄话");
    EXPECT_EQ(chat.byType, 2);
    EXPECT_EQ(std::get<int>(sink.Blocks()[1].payload), 4321);
    // Field a keeps the first argument of the call.
    EXPECT_EQ(sink.Blocks()[1].a, -1);
    EXPECT_EQ(std::get<CString>(sink.Blocks()[2].payload), u"http://x/");
    EXPECT_EQ(plat::WideToUtf8(sink.Blocks()[0].Describe()),
              "540 from=7 to=8 tag=0,0,300,0 type=2 prefix=\"%1对%2说：\" format=\"\" "
              "text=\"悄悄话\"");
    EXPECT_EQ(sink.BlocksWithId(MSG_ENTER_ROOM).size(), 1u);
}

// For an id the sink does not know, the type behind pData is unknown too. The block only notes
// that a payload was there, and the variant stays at its first alternative, index 0.
TEST(RecordingSink, UnknownPayloadsAreNotedNotRead) {
    CRecordingSink sink;
    int opaque = 1;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = 9999;
    msg.pData = &opaque;
    sink.OnChannelMessage(0, 0, &msg);
    ASSERT_EQ(sink.Blocks().size(), 1u);
    EXPECT_TRUE(sink.Blocks()[0].bHasPayload);
    EXPECT_EQ(sink.Blocks()[0].payload.index(), 0u);
    EXPECT_NE(sink.Blocks()[0].Describe().find(u"payload=(not copied)"), std::u16string::npos);
}

TEST(RecordingSink, ReadsTheRoomInformationRecord) {
    CRecordingSink sink;
    ROOM_INFO_FIELDS fields;
    fields.i64SelfID = 20001;
    fields.nRoomID = 88;
    fields.strHallNameGbk = RoomInfoName(u"大厅");
    // The record is the form that travels in the message; the sink turns it back into fields, with
    // the name still in GBK.
    STRU_ROOM_INFO_RECORD record = WriteRoomInfoRecord(fields);
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_ROOM_INFO;
    msg.i64FromUser = 20001;
    msg.pData = &record;
    sink.OnChannelMessage(0, 0, &msg);
    ASSERT_EQ(sink.Blocks().size(), 1u);
    const auto& copy = std::get<ROOM_INFO_FIELDS>(sink.Blocks()[0].payload);
    EXPECT_EQ(copy.nRoomID, 88);
    EXPECT_EQ(copy.strHallNameGbk, plat::gbk(u8"大厅"));
    EXPECT_NE(sink.Blocks()[0].Describe().find(u"hall=\"大厅\""), std::u16string::npos);
}
