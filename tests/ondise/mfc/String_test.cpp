/*
 * Pins down how the UTF-16 string class formats, edits and searches text. The format tests compare
 * whole results, including those for arguments that do not fit their conversion, and the editing
 * test covers out-of-range positions and null input.
 */
#include "mfc/String.h"

#include <gtest/gtest.h>

namespace {
// Arguments keep their own types on the way to Format, so %s can be given a literal or a CString.
template <class... Args>
CString Formatted(const char16_t* format, const Args&... args) {
    CString s;
    s.Format(format, args...);
    return s;
}
}  // namespace

TEST(CStringFormat, ConversionsTheModulesUse) {
    EXPECT_EQ(Formatted(u"%d", 42), u"42");
    EXPECT_EQ(Formatted(u"[%5d]", 42), u"[   42]");
    EXPECT_EQ(Formatted(u"[%-5d]", -42), u"[-42  ]");
    // The sign counts towards the width and comes before the zeros.
    EXPECT_EQ(Formatted(u"[%05d]", -42), u"[-0042]");
    // Precision on an integer is a minimum number of digits, so 7 becomes 07.
    EXPECT_EQ(Formatted(u"%.2d:%.2d", 7, 42), u"07:42");
    EXPECT_EQ(Formatted(u"%I64d", -1234567890123LL), u"-1234567890123");
    // The lowest 64-bit value has no positive counterpart, so it cannot be printed by negating it
    // first.
    EXPECT_EQ(Formatted(u"%I64d", static_cast<INT64>(INT64_MIN)), u"-9223372036854775808");
    EXPECT_EQ(Formatted(u"#%.2x%.2x%.2x", 10, 42, 255), u"#0a2aff");
    EXPECT_EQ(Formatted(u"%X", 0xBEEFu), u"BEEF");
    EXPECT_EQ(Formatted(u"%s对%s说", u"甲", CString(u"乙")), u"甲对乙说");
    EXPECT_EQ(Formatted(u"[%.1s]", u"甲乙"), u"[甲]");
    EXPECT_EQ(Formatted(u"100%%"), u"100%");
    EXPECT_EQ(Formatted(u"%u", 0xFFFFFFFFu), u"4294967295");
    EXPECT_EQ(Formatted(u"%c", u'A'), u"A");
}

TEST(CStringFormat, MismatchedArgumentsNeverReachPastWhatWasGiven) {
    CString s;
    s.Format(u"%s and %d and %s", 5);  // a number for %s, nothing for the rest
    EXPECT_EQ(s, u" and  and ");
    // Text given for %d yields nothing, %% yields a percent sign, the s after it is plain text and
    // %n yields nothing.
    s.Format(u"%d%%s%n", u"text");
    EXPECT_EQ(s, u"%s");
    s.Format(u"tail %");
    EXPECT_EQ(s, u"tail ");
    // Outside text used as the format is only ever text here.
    s.Format(u"%s", u"%s%d%n");
    EXPECT_EQ(s, u"%s%d%n");
}

TEST(CString, EditingAndSearching) {
    CString s(u"%1对%2说：%1");
    EXPECT_EQ(s.Replace(u"%1", u"<a>"), 2);
    EXPECT_EQ(s, u"<a>对%2说：<a>");
    // Positions count UTF-16 units: <a> takes 0 to 2 and 对 is 3, so %2 starts at 4.
    EXPECT_EQ(s.Find(u"%2"), 4);
    EXPECT_EQ(s.Find(u'x'), -1);
    EXPECT_EQ(s.ReverseFind(u'<'), 8);
    EXPECT_EQ(CString(u"http://a/b/c.gif").Mid(CString(u"http://a/b/c.gif").ReverseFind(u'/') + 1),
              u"c.gif");
    EXPECT_EQ(CString(u"abc").Left(10), u"abc");
    EXPECT_EQ(CString(u"abc").Right(2), u"bc");
    EXPECT_EQ(CString(u"abc").Mid(5), u"");
    // A negative start is taken as 0, while a start past the end gives an empty string.
    EXPECT_EQ(CString(u"abc").Mid(-3, 2), u"ab");
    // The index equal to the length reads as the terminator.
    EXPECT_EQ(CString(u"ab").GetAt(2), 0);
    EXPECT_EQ(CString(u"  x \r\n").Trim(), u"x");
    EXPECT_EQ(CString(u"AbC").CompareNoCase(u"aBc"), 0);
    EXPECT_EQ(CString(nullptr).GetLength(), 0);
    EXPECT_EQ(CString(u"ab").Find(u""), 0);
}
