/*
 * Checks how a link is written as RTF and how it is read back. Build is first held to one exact
 * byte string, then its two escaping rules are checked alone on text with markup, quotes and
 * double-byte characters. Built links then go through RtfLinkReader, which has to return the same
 * target and label, and the reader is lastly given strings that are not links.
 */
#include "merrowin/RtfLink.h"

#include "hosts/merrowin/veskel/RtfLinkReader.h"
#include "tests/merrowin/MerrowinFixture.h"

// The colour table opens with an empty default entry, so \cf1 picks the blue used for the link and
// \cf2 the colour set after it.
TEST(RtfLink, FrameIsTheLinkRunShape) {
    const std::string rtf = RtfLink::Build("<12", "Tom");
    const std::string expected =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052 {\\fonttbl{\\f0\\fmodern"
        "\\fprq6\\fcharset134 " +
        plat::gbk(u8"宋体") +
        ";}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue255;"
        "\\red255\\green0\\blue255;}\\viewkind4\\uc1\\pard{\\cf1\\ul\\f0\\fs18\\lang2052{\\field{"
        "\\*\\fldinst{HYPERLINK \"<12\"}}{\\fldrslt{Tom}}}}\\cf2\\f0\\fs20\\lang1033}";
    EXPECT_EQ(rtf, expected);
}

TEST(RtfLink, MarkupBytesAreEscaped) {
    const struct {
        std::string text;
        std::string label;   // as text
        // A target is escaped twice, first for the quoted field argument and then for RTF. A quote
        // becomes \" and then \\", and one backslash ends up as four.
        std::string target;  // as quoted field target
    } cases[] = {
        {"a{b}c\\", "a\\{b\\}c\\\\", "a\\{b\\}c\\\\\\\\"},
        {"say \"hi\"", "say \"hi\"", "say \\\\\"hi\\\\\""},
        {plat::gbk(u8"王"), "\\'cd\\'f5", "\\'cd\\'f5"},
        // Double-byte characters whose trail bytes are "\", "{" and "}".
        {"\x95\x5c\x95\x7b\x95\x7d", "\\'95\\'5c\\'95\\'7b\\'95\\'7d",
         "\\'95\\'5c\\'95\\'7b\\'95\\'7d"},
        // A lead byte without its trail byte is no character.
        {"\x81\"", "?\"", "?\\\\\""},
        {"a\xfe", "a?", "a?"},
        {"tab\there\r\n", "tab\\'09here\\'0d\\'0a", "tab\\'09here\\'0d\\'0a"},
        {"\x80\xff", "\\'80\\'ff", "\\'80\\'ff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RtfLink::EscapeText(c.text), c.label);
        EXPECT_EQ(RtfLink::EscapeFieldTarget(c.text), c.target);
    }
}

TEST(RtfLink, WhatIsWrittenReadsBackWithBalancedBraces) {
    const std::pair<std::string, std::string> cases[] = {
        {"<12", "Tom"},
        {"<\"}}{\\field{\\*\\fldinst{HYPERLINK \"x\"}}}", "}{\\v hidden}{"},
        {plat::gbk(u8"<王五"), plat::gbk(u8"王五")},
        {"\x95\x5c\"\x95\x7d", "\x95\x7b\\"},
        {"\x81\"x", "\xfe"},
        {"\x81\\\"", "\x81"},
        {"<", ""},
    };
    for (const auto& [target, label] : cases) {
        SCOPED_TRACE(target);
        const std::string rtf = RtfLink::Build(target, label);
        EXPECT_TRUE(RtfLinkReader::BracesBalance(rtf));
        RtfLinkFields read;
        ASSERT_TRUE(RtfLinkReader::Read(rtf, read));
        // The input is compared in its WholeCharacters form, because a lone lead byte is written
        // as a question mark and cannot read back as itself.
        EXPECT_EQ(read.target, RtfLink::WholeCharacters(target));
        EXPECT_EQ(read.label, RtfLink::WholeCharacters(label));
    }
}

TEST(RtfLinkReader, OtherShapesAreNotLinks) {
    RtfLinkFields read;
    // Near misses include a target without quotes, a missing last brace and a quote that is never
    // closed.
    for (const char* rtf :
         {"", "plain", "{\\rtf1 no field}", "{\\field{\\*\\fldinst{HYPERLINK x}}}",
          "{\\field{\\*\\fldinst{HYPERLINK \"x\"}}{\\fldrslt{y}}", "}{",
          "{\\field{\\*\\fldinst{HYPERLINK \"x}}}}"}) {
        SCOPED_TRACE(rtf);
        EXPECT_FALSE(RtfLinkReader::Read(rtf, read));
    }
}
