/*
 * Checks a writer over a caller's fixed buffer whose single position is shared by writes, reads,
 * skips and seeks. Requests that are negative or would pass the end are refused whole and leave
 * the position alone.
 */
#include "tavrin/PacketWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PacketWriter, WritesUpToCapacityAndRefusesPastIt) {
    std::vector<std::uint8_t> buffer(1024, 0);
    std::vector<std::uint8_t> data(1024, 0xAB);
    PacketWriter w(buffer.data(), 1024);
    EXPECT_TRUE(w.Write(data.data(), 1000));
    EXPECT_FALSE(w.Write(data.data(), 25));  // would end at 1025
    EXPECT_EQ(w.GetLength(), 1000);
    EXPECT_EQ(buffer[1000], 0);             // nothing of the refused write landed
    EXPECT_TRUE(w.Write(data.data(), 24));  // ends exactly at 1024
    EXPECT_EQ(w.GetLength(), 1024);
    EXPECT_EQ(w.Remaining(), 0);
    EXPECT_FALSE(w.Write(data.data(), 1));
    EXPECT_TRUE(w.Write(data.data(), 0));
}

TEST(PacketWriter, SkipSeekAndRead) {
    std::uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    PacketWriter w(buffer, 8);
    EXPECT_EQ(w.Skip(3), 0);
    EXPECT_EQ(w.Current(), buffer + 3);
    EXPECT_EQ(w.Skip(6), -1);
    EXPECT_EQ(w.GetLength(), 3);
    std::uint8_t out[2] = {};
    EXPECT_TRUE(w.Read(out, 2));
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    // The position is 5 after the two-byte read, so 3 bytes are left and a read of 4 is refused.
    EXPECT_FALSE(w.Read(out, 4));
    EXPECT_EQ(w.Seek(9), -1);
    // The 5 returned is the position before the seek.
    EXPECT_EQ(w.Seek(8), 5);
    EXPECT_EQ(w.Remaining(), 0);
    EXPECT_EQ(w.Seek(-1), -1);
    EXPECT_FALSE(w.Write(out, -1));
    EXPECT_EQ(w.Skip(-1), -1);
}

}  // namespace
