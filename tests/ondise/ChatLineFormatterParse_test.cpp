#include <gtest/gtest.h>

#include "ChatLineFormatter.h"
#include "ChatLineFormatterTestContext.h"
#include "win32/CodePage.h"

namespace {

struct RunView {
    std::u16string text, face, size, colour;
    int style;
};

std::vector<RunView> Parse(std::u16string_view code, std::u16string_view text, int type = 0) {
    CTestLineContext room;
    room.files.insert(u"C:\\Host\\Emotions\\EmotionsImage\\43.gif");
    CChatLineFormatter f(room);
    std::vector<RunView> out;
    for (const auto& r : f.ParseFormatCode(code, text, type))
        out.push_back({r.strText, r.strFace, r.strSize, r.strColour, r.byStyle});
    return out;
}

TEST(ParseFormatCode, ReadsRunsByTheGrammar) {
    struct Case {
        const char* what;
        std::u16string code;
        std::u16string text;
        int type;
        std::vector<std::u16string> texts;  // the runs' texts, in order
    };
    const Case cases[] = {
        {"no bar", u"2:,b,,;1:,b,,", u"abc", 0, {u"ab", u"c"}},
        {"leading bar is all runs", u"|2:43.gif", u"ab", 0, {}},
        {"length 0 ends", u"0:,b,,;1:,b,,", u"ab", 0, {}},
        {"missing colon ends", u"2,b,,;1:,b,,", u"ab", 0, {}},
        {"colon first ends", u":,b,,", u"ab", 0, {}},
        {"missing comma ends", u"1:,b,;1:,b,,", u"ab", 0, {}},
        {";; ends", u"1:,b,,;;1:,b,,", u"ab", 0, {u"a"}},
        {"text after the last run is dropped", u"1:,b,,|", u"abc", 0, {u"a"}},
        {"runs longer than the text", u"5:,b,,;3:,b,,|", u"abc", 0, {u"abc", u""}},
        {"upper-case hex", u"A:,b,,|", u"0123456789xyz", 0, {u"0123456789"}},
    };
    for (const auto& c : cases) {
        const auto runs = Parse(c.code, c.text, c.type);
        std::vector<std::u16string> texts;
        for (const auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts) << c.what;
    }
}

TEST(ParseFormatCode, ReadsSizesColoursStylesAndFaces) {
    struct Case {
        std::u16string fields;
        int type;
        std::u16string face, size, colour;
        int style;
    };
    const Case cases[] = {
        {u",b,,", 0, u"宋体", u"11", u"0", 0},
        {u"Arial,c,3,FF", 0, u"Arial", u"12", u"#ff0000", 3},
        {u",9,,C0CFF", 0, u"宋体", u"9", u"#ff0c0c", 0},
        {u",14,,", 0, u"宋体", u"11", u"0", 0},   // 0x14 = 20 pt
        {u",14,,", 13, u"宋体", u"20", u"0", 0},  // a flower line keeps it
        {u",8,,", 0, u"宋体", u"11", u"0", 0},
        {u",,,", 0, u"宋体", u"11", u"0", 0},
        {u",d,8,ff0000", 0, u"宋体", u"13", u"#0000ff", 8},
    };
    for (const auto& c : cases) {
        const auto runs = Parse(u"1:" + c.fields + u"|", u"x", c.type);
        ASSERT_EQ(runs.size(), 1u) << plat::WideToUtf8(c.fields);
        EXPECT_EQ(runs[0].face, c.face) << plat::WideToUtf8(c.fields);
        EXPECT_EQ(runs[0].size, c.size) << plat::WideToUtf8(c.fields);
        EXPECT_EQ(runs[0].colour, c.colour) << plat::WideToUtf8(c.fields);
        EXPECT_EQ(runs[0].style, c.style) << plat::WideToUtf8(c.fields);
    }
}

TEST(ParseFormatCode, PlacesImagesOnBlanksOnly) {
    const std::u16string img =
        u"<IMG id = \"43.gif\" src=\" C:\\Host\\Emotions\\EmotionsImage\\43.gif\">";
    // An image at the start of a run is drawn (the run holds its position).
    auto runs = Parse(u"2:宋体,c,1,ff;1:宋体,b,,|2:43.gif", u"ab ");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, u"ab");
    EXPECT_EQ(runs[1].text, img);
    // A position on a character other than the blank is skipped.
    runs = Parse(u"3:,b,,|1:43.gif", u"abc");
    EXPECT_EQ(runs[0].text, u"abc");
    // A blank after pass 1 counts as the placeholder too; two images in one
    // run, listed in any order, each land on their own blank.
    runs = Parse(u"5:,b,,|3:43.gif;1:43.gif",
                 u"a\x02"
                 u"b\x02"
                 u"c");
    EXPECT_EQ(runs[0].text, u"a" + img + u"b" + img + u"c");
    // One blank takes one image, however often a peer's code names it.
    runs = Parse(u"3:,b,,|1:43.gif;1:43.gif", u"a b");
    EXPECT_EQ(runs[0].text, u"a" + img + u"b");
    // Past the runs, or a broken entry (which ends the back-to-front walk).
    runs = Parse(u"1:,b,,|1:43.gif", u"a ");
    EXPECT_EQ(runs[0].text, u"a");
    runs = Parse(u"3:,b,,|1:43.gif;bad", u"a b");
    EXPECT_EQ(runs[0].text, u"a b");
}

}  // namespace
