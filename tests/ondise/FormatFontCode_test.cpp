/*
 * Checks how a rich edit document becomes a plain text plus a format string, and how the two
 * rebuild it. The format string lists runs as length:face,size,effects,colour, joined by
 * semicolons, then a bar, then images as position:file. Numbers inside a run's font are
 * hexadecimal, and zero effects or a zero colour are left empty. Type and TypeImage build a
 * document by appending, EncodeRichText reads it, and DecodeRichText fills a second document that
 * is compared with the first. The last test covers the rule for which file names may stand for an
 * item.
 */
#include "FormatFontCode.h"

#include <gtest/gtest.h>

#include "win32/CodePage.h"

namespace {

plat::CharFormat Font(std::u16string face, int points, DWORD effects, COLORREF color) {
    return plat::CharFormat{std::move(face), points * 20, effects, color};
}

// Types text in the given format at the end of the document.
void Type(plat::RichEditDocument& doc, std::u16string_view text, const plat::CharFormat& f) {
    // The order matters: the caret goes to the end, the format is set on that empty selection, and
    // the inserted text then takes it. Set after the insertion, the format would miss the new
    // text.
    doc.SetSel(-1, -1);
    CHARFORMAT2W cf;
    plat::FillCharFormat(f, cf);
    doc.SetSelectionCharFormat(cf);
    doc.ReplaceSel(text);
}

// The image takes up one character of the document and carries a format, so it counts towards a
// run's length just as a letter does.
void TypeImage(plat::RichEditDocument& doc, std::u16string_view file, const plat::CharFormat& f) {
    doc.SetSel(-1, -1);
    CHARFORMAT2W cf;
    plat::FillCharFormat(f, cf);
    doc.SetSelectionCharFormat(cf);
    ASSERT_TRUE(
        doc.InsertObject(file, u"C:\\Host\\Emotions\\EmotionsImage\\" + std::u16string(file)));
}

TEST(FormatFontCode, FormatsFieldsInHexAndClampsSizeInTheRecord) {
    struct Case {
        int size;
        int expectSize;
        std::u16string expect;
    };
    // Sizes 9 to 13 are kept, and 8 and 14, just outside, become 11, written as b. The clamped
    // size is also stored back into the caller's record. The 3 is bold 1 plus italic 2.
    const Case cases[] = {
        {8, 11, u"Arial,b,3,ff00"},
        {9, 9, u"Arial,9,3,ff00"},
        {13, 13, u"Arial,d,3,ff00"},
        {14, 11, u"Arial,b,3,ff00"},
    };
    for (const auto& c : cases) {
        STRU_FONT_STYLE f{u"Arial", 0xff00, true, true, false, false, c.size};
        EXPECT_EQ(FormatFontCode(f), c.expect) << c.size;
        EXPECT_EQ(f.nSize, c.expectSize);
    }
    // The four effects add up to 1 + 2 + 4 + 8 = 15, written as f.
    STRU_FONT_STYLE all{u"x", 0x123456, true, true, true, true, 10};
    EXPECT_EQ(FormatFontCode(all), u"x,a,f,123456");
}

TEST(EncodeRichText, ExampleOfTwoBoldRedLettersAndAnImage) {
    plat::RichEditDocument doc;
    Type(doc, u"ab", Font(u"宋体", 12, CFE_BOLD, 0xff));
    TypeImage(doc, u"43.gif", Font(u"宋体", 11, 0, 0));
    const auto r = EncodeRichText(doc);
    // The image leaves a space in the text, at position 2, which the image list refers to. It is
    // also the one character of the second run.
    EXPECT_EQ(r.strText, u"ab ");
    EXPECT_EQ(r.strFormat, u"2:宋体,c,1,ff;1:宋体,b,,|2:43.gif");
    LONG s, e;
    doc.GetSel(s, e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 3);
}

TEST(EncodeRichText, OneFontIsOneRunAndEachChangeStartsANewRun) {
    const plat::CharFormat base = Font(u"宋体", 11, 0, 0);
    plat::RichEditDocument same;
    Type(same, u"hello", base);
    EXPECT_EQ(EncodeRichText(same).strFormat, u"5:宋体,b,,|");

    struct Case {
        const char* what;
        plat::CharFormat second;
        std::u16string expect;
    };
    // One field differs from the base in each case, so a comparison that skipped a field would
    // merge the two letters into a single run of 2.
    const Case cases[] = {
        {"face", Font(u"Arial", 11, 0, 0), u"1:宋体,b,,;1:Arial,b,,|"},
        {"size", Font(u"宋体", 12, 0, 0), u"1:宋体,b,,;1:宋体,c,,|"},
        {"bold", Font(u"宋体", 11, CFE_BOLD, 0), u"1:宋体,b,,;1:宋体,b,1,|"},
        {"italic", Font(u"宋体", 11, CFE_ITALIC, 0), u"1:宋体,b,,;1:宋体,b,2,|"},
        {"underline", Font(u"宋体", 11, CFE_UNDERLINE, 0), u"1:宋体,b,,;1:宋体,b,4,|"},
        {"strike-out", Font(u"宋体", 11, CFE_STRIKEOUT, 0), u"1:宋体,b,,;1:宋体,b,8,|"},
        {"colour", Font(u"宋体", 11, 0, 0x10), u"1:宋体,b,,;1:宋体,b,,10|"},
    };
    for (const auto& c : cases) {
        plat::RichEditDocument doc;
        Type(doc, u"a", base);
        Type(doc, u"b", c.second);
        EXPECT_EQ(EncodeRichText(doc).strFormat, c.expect) << c.what;
    }
}

TEST(EncodeRichText, EmptyInputGivesOnlyTheBar) {
    plat::RichEditDocument doc;
    EXPECT_EQ(EncodeRichText(doc).strFormat, u"|");
}

TEST(DecodeRichText, GivesBackCharactersFormatsAndImagePositions) {
    plat::RichEditDocument doc;
    Type(doc, u"红字", Font(u"黑体", 13, CFE_BOLD | CFE_UNDERLINE, 0x0000ff));
    TypeImage(doc, u"43.gif", Font(u"黑体", 13, CFE_BOLD | CFE_UNDERLINE, 0x0000ff));
    Type(doc, u" plain", Font(u"宋体", 9, CFE_ITALIC | CFE_STRIKEOUT, 0x123456));
    TypeImage(doc, u"7.png", Font(u"宋体", 9, CFE_ITALIC | CFE_STRIKEOUT, 0x123456));
    // Both images share the format of the text before them and join its run, so the runs are 2 + 1
    // = 3 and 6 + 1 = 7 long. The effects are 1 + 4 = 5 and 2 + 8 = a, and the images sit at 2 and
    // 9.
    const auto code = EncodeRichText(doc);

    plat::RichEditDocument back;
    DecodeRichText(code.strText, code.strFormat, back, u"C:\\App");
    EXPECT_EQ(back.GetText(), doc.GetText());
    for (LONG i = 0; i < doc.GetTextLength(); ++i)
        EXPECT_EQ(back.FormatAt(i), doc.FormatAt(i)) << i;
    ASSERT_EQ(back.GetObjectCount(), 2);
    EXPECT_EQ(back.Objects()[0].position, 2);
    EXPECT_EQ(back.Objects()[0].name, u"43.gif");
    // Just the file name travels in the code. The folder comes from the application path given to
    // the decoder.
    EXPECT_EQ(back.Objects()[0].path, u"C:\\App\\Emotions\\EmotionsImage\\43.gif");
    EXPECT_EQ(back.Objects()[1].position, 9);
    EXPECT_EQ(EncodeRichText(back).strFormat, code.strFormat);
    LONG s, e;
    back.GetSel(s, e);
    EXPECT_EQ(s, back.GetTextLength());
}

TEST(DecodeRichText, CutsLongFacesAndDefaultsEmptyFields) {
    const std::u16string longFace(40, u'F');
    plat::RichEditDocument doc;
    // The first run covers a, with its face cut to 31 units and C read as 12 points. The second
    // covers b and c, where the empty face falls back to the default.
    DecodeRichText(u"abc", u"1:" + longFace + u",C,,;2:,a,,FF|", doc, u"C:\\App");
    EXPECT_EQ(doc.FormatAt(0).face, std::u16string(31, u'F'));
    EXPECT_EQ(doc.FormatAt(0).heightTwips, 12 * 20);  // either case is read
    EXPECT_EQ(doc.FormatAt(1).face, u"宋体");
    EXPECT_EQ(doc.FormatAt(1).heightTwips, 10 * 20);
    EXPECT_EQ(doc.FormatAt(2).color, 0xFFu);
}

TEST(DecodeRichText, RefusesImagesThatAreNotPlainNamesOrOutsideTheText) {
    plat::RichEditDocument doc;
    // The first two names contain path separators, and position 7 is past the 5 characters of the
    // text. The last image replaces the space at position 3, so the text reads the same
    // afterwards.
    DecodeRichText(u"a b c", u"5:,b,,|1:..\\..\\x.gif;3:a/b.gif;7:far.gif;3:ok.gif", doc,
                   u"C:\\App");
    ASSERT_EQ(doc.GetObjectCount(), 1);
    EXPECT_EQ(doc.Objects()[0].name, u"ok.gif");
    EXPECT_EQ(doc.Objects()[0].position, 3);
    EXPECT_EQ(doc.GetText(), u"a b c");
}

TEST(IsPlainItemName, AnyKindAcceptsOnlyPlainImageAndCartoonNames) {
    struct Case {
        std::u16string name;
        bool ok;
    };
    // The extension may be in either case but needs its dot, so gif alone fails. The longest
    // accepted name has 99 units: 95 + 4 passes, 96 + 4 does not.
    const Case cases[] = {
        {u"43.gif", true},
        {u"Flower.JPG", true},
        {u"wink.swf", true},
        {u"wink.pkg", true},
        {u"", false},
        {u"a\\b.gif", false},
        {u"a/b.gif", false},
        {u"c:x.gif", false},
        {u"..gif", false},
        {u"a\".gif", false},
        {u"<x>.gif", false},
        {u"a\x01.gif", false},
        {u"x.exe", false},
        {u"gif", false},
        {std::u16string(96, u'a') + u".gif", false},
        {std::u16string(95, u'a') + u".gif", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ondise::IsPlainItemName(c.name), c.ok) << plat::WideToUtf8(c.name);
}

}  // namespace
