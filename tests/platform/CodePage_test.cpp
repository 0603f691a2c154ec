/*
 * Checks conversion between UTF-16, GBK and UTF-8, both through the helper functions and through
 * the desktop-style calls. The Chinese samples take two bytes each in GBK, which is what the
 * length and cutting checks build on.
 */
#include "win32/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, GbkRoundTripsChineseText) {
    std::u16string text = u"大家好, OP提示";
    std::string g = plat::WideToGbk(text);
    EXPECT_EQ(g, std::string("\xB4\xF3\xBC\xD2\xBA\xC3, OP\xCC\xE1\xCA\xBE"));
    EXPECT_EQ(plat::GbkToWide(g), text);
    EXPECT_EQ(plat::gbk(u8"大家"), std::string("\xB4\xF3\xBC\xD2"));
}

TEST(CodePage, UnmappableAndBrokenInputBecomesQuestionMarks) {
    // An emoji (a surrogate pair) has no GBK form: one '?', not two.
    EXPECT_EQ(plat::WideToGbk(u"a\U0001F600b"), "a?b");
    // A lone surrogate.
    std::u16string lone = u"x";
    // Appended as a number because a string literal cannot name a lone surrogate by its code
    // point.
    lone.push_back(char16_t(0xD800));
    lone += u"y";
    EXPECT_EQ(plat::WideToGbk(lone), "x?y");
    // A trailing lead byte and an invalid pair.
    EXPECT_EQ(plat::GbkToWide("ab\xB4"), u"ab?");
    EXPECT_EQ(plat::GbkToWide(std::string("\xB4\xF3", 2) + "\xFF" + "z"), u"大?z");
}

TEST(CodePage, CutNeverSplitsADoubleByteCharacter) {
    std::string g = plat::gbk(u8"a大家b");  // 1 + 2 + 2 + 1 bytes
    struct Case {
        std::size_t max, want;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 6}, {100, 6}};
    for (const Case& c : cases) EXPECT_EQ(plat::GbkCutLength(g, c.max), c.want) << c.max;
    // A trailing lead byte is never part of a cut.
    EXPECT_EQ(plat::GbkCutLength("ab\xB4", 3), 2u);
}

TEST(CodePage, DesktopCallsFollowTheirBufferConventions) {
    const char16_t* src = u"大家";
    // With length -1 the terminator is converted and counted: 4 bytes of text plus 1. A null
    // buffer of size 0 only asks for that size.
    EXPECT_EQ(WideCharToMultiByte(CP_GBK, 0, src, -1, nullptr, 0, nullptr, nullptr), 5);
    char buf[5];
    EXPECT_EQ(WideCharToMultiByte(CP_GBK, 0, src, -1, buf, 5, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(buf), "\xB4\xF3\xBC\xD2");
    // A buffer one byte short makes the call fail with 0 rather than report a partial length.
    EXPECT_EQ(WideCharToMultiByte(CP_GBK, 0, src, -1, buf, 4, nullptr, nullptr), 0);
    char16_t wbuf[3];
    EXPECT_EQ(MultiByteToWideChar(CP_GBK, 0, "\xB4\xF3\xBC\xD2", -1, wbuf, 3), 3);
    EXPECT_EQ(std::u16string(wbuf), u"大家");
    // An explicit length of 3 covers no terminator, so none is counted or written; only the first
    // unit may be compared.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE5\xA4\xA7", 3, wbuf, 3), 1);
    EXPECT_EQ(wbuf[0], u'大');
}

TEST(CodePage, Utf8Validation) {
    EXPECT_TRUE(plat::IsValidUtf8("plain \xE5\xA4\xA7"));
    EXPECT_FALSE(plat::IsValidUtf8("\xC0\xAF"));          // overlong
    EXPECT_FALSE(plat::IsValidUtf8("\xED\xA0\x80"));      // surrogate
    EXPECT_FALSE(plat::IsValidUtf8("\xE5\xA4"));          // cut
    EXPECT_FALSE(plat::IsValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

}  // namespace
