/*
 * Checks a rights lookup on a user record and a conversion of UTF-16 text into a caller's buffer,
 * each called directly without a module or window. Both report failure through their return value,
 * 0 or null, so the refused inputs are tested beside the good ones.
 */
#include "ondise/ModuleHelpers.h"

#include <gtest/gtest.h>

#include <string>

#include "win32/CodePage.h"

TEST(HasUserRight, EachRightTestsItsOwnBit) {
    // The bits do not follow the index: rights 0 to 3 are 0x2, 0x8, 0x4 and 0x1, so a shift by the
    // index would be wrong.
    const DWORD bits[14] = {0x2,  0x8,   0x4,   0x1,   0x10,  0x20,   0x40,
                            0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
    for (int right = 0; right < 14; ++right) {
        _STRU_USERE_ENTER_INFO only;
        only.dwRight = bits[right];
        _STRU_USERE_ENTER_INFO allButOne;
        // Every other bit is set, which catches a mask that is too wide.
        allButOne.dwRight = 0xFFFFFFFFu & ~bits[right];
        EXPECT_EQ(HasUserRight(&only, right), bits[right]) << right;
        EXPECT_EQ(HasUserRight(&allButOne, right), 0u) << right;
    }
}

TEST(HasUserRight, NullRecordAndRightsOutsideTheTableHoldNothing) {
    _STRU_USERE_ENTER_INFO all;
    all.dwRight = 0xFFFFFFFFu;
    EXPECT_EQ(HasUserRight(nullptr, 0), 0u);
    EXPECT_EQ(HasUserRight(&all, -1), 0u);
    // 14 is the first index past the table.
    EXPECT_EQ(HasUserRight(&all, 14), 0u);
    EXPECT_EQ(HasUserRight(&all, 31), 0u);
}

TEST(WideToMultiByte, ConvertsTheWholeTextWithItsTerminator) {
    char buffer[32];
    // Filled with x so that a terminator can only come from the conversion.
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(WideToMultiByte(u"大家hi", buffer, sizeof buffer, CP_GBK), buffer);
    EXPECT_EQ(std::string(buffer), plat::gbk(u8"大家hi"));
    EXPECT_EQ(std::string(buffer).size(), 6u);
    ASSERT_EQ(WideToMultiByte(u"", buffer, sizeof buffer, CP_GBK), buffer);
    EXPECT_EQ(buffer[0], '\0');
}

TEST(WideToMultiByte, RefusesNullPointersAndTooSmallBuffers) {
    char buffer[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(WideToMultiByte(nullptr, buffer, sizeof buffer, CP_GBK), nullptr);
    EXPECT_EQ(WideToMultiByte(u"x", nullptr, 4, CP_GBK), nullptr);
    EXPECT_EQ(WideToMultiByte(u"x", buffer, 0, CP_GBK), nullptr);
    // "大家" needs five bytes with the terminator; the buffer is left empty.
    EXPECT_EQ(WideToMultiByte(u"大家", buffer, sizeof buffer, CP_GBK), nullptr);
    EXPECT_EQ(buffer[0], '\0');
}
