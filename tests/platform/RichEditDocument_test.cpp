/*
 * Checks the text model of a rich edit control: characters that each carry a format, a selection,
 * and embedded objects that take up one character each. Formatting and replacing act on the
 * current selection, so the tests set it before each edit and then read the text, formats or
 * object positions back. The length limit applies to all the ways of adding content used here.
 */
#include "richedit/RichEditDocument.h"

#include <gtest/gtest.h>

namespace {

CHARFORMAT2W Bold() {
    CHARFORMAT2W cf;
    // The mask names the fields that count, so applying this changes bold and nothing else.
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    return cf;
}

TEST(RichEditDocument, SelectionFormatAppliesToSelectedCharactersOnly) {
    plat::RichEditDocument doc;
    doc.SetText(u"abcd");
    // The end is exclusive: 1 to 3 selects b and c.
    doc.SetSel(1, 3);
    doc.SetSelectionCharFormat(Bold());
    EXPECT_EQ(doc.FormatAt(0).effects, 0u);
    EXPECT_EQ(doc.FormatAt(1).effects, CFE_BOLD);
    EXPECT_EQ(doc.FormatAt(2).effects, CFE_BOLD);
    EXPECT_EQ(doc.FormatAt(3).effects, 0u);
    CHARFORMAT2W read;
    doc.GetSelectionCharFormat(read);
    EXPECT_EQ(read.dwEffects, CFE_BOLD);
    EXPECT_EQ(std::u16string(read.szFaceName), u"宋体");
}

TEST(RichEditDocument, TypedTextTakesTheCaretFormat) {
    plat::RichEditDocument doc;
    doc.SetText(u"ab");
    doc.SetSel(2, 2);
    // With nothing selected the format waits at the caret for the next text; the existing b stays
    // plain.
    doc.SetSelectionCharFormat(Bold());
    EXPECT_EQ(doc.ReplaceSel(u"cd"), 2);
    EXPECT_EQ(doc.GetText(), u"abcd");
    EXPECT_EQ(doc.FormatAt(1).effects, 0u);
    EXPECT_EQ(doc.FormatAt(2).effects, CFE_BOLD);
    doc.ReplaceSel(u"e");  // continues in the format before the caret
    EXPECT_EQ(doc.FormatAt(4).effects, CFE_BOLD);
}

TEST(RichEditDocument, ObjectsReadAsOneBlankAndMoveWithEdits) {
    plat::RichEditDocument doc;
    doc.SetText(u"ab");
    doc.SetSel(1, 1);
    ASSERT_TRUE(doc.InsertObject(u"1.gif", u"C:\\e\\1.gif"));
    EXPECT_EQ(doc.GetText(), u"a b");
    doc.SetSel(0, 0);
    doc.ReplaceSel(u"xx");
    ASSERT_EQ(doc.GetObjectCount(), 1);
    // The object sat at 1, and two characters inserted before it move it to 3.
    EXPECT_EQ(doc.Objects()[0].position, 3);
    doc.SetSel(3, 4);  // removes the object with its character
    doc.ReplaceSel(u"");
    EXPECT_EQ(doc.GetObjectCount(), 0);
    EXPECT_EQ(doc.GetText(), u"xxab");
}

TEST(RichEditDocument, LimitCutsInsertionsAndRefusesObjects) {
    plat::RichEditDocument doc;
    doc.LimitText(4);
    doc.SetText(u"abcdef");
    EXPECT_EQ(doc.GetText(), u"abcd");
    doc.SetSel(2, 2);
    // The text is already at its limit of 4, so nothing goes in and the returned count is 0.
    EXPECT_EQ(doc.ReplaceSel(u"zz"), 0);
    EXPECT_FALSE(doc.InsertObject(u"1.gif", u""));
    doc.SetSel(0, 1);  // replacing one character leaves room for one
    EXPECT_TRUE(doc.InsertObject(u"1.gif", u""));
    EXPECT_EQ(doc.GetText(), u" bcd");
}

TEST(RichEditDocument, SelectionIsClampedAndOrdered) {
    plat::RichEditDocument doc;
    doc.SetText(u"abc");
    LONG s, e;
    // The 5 is cut to the text length, 3, and the ends are then put in order, giving 1 to 3.
    doc.SetSel(5, 1);
    doc.GetSel(s, e);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 3);
    doc.SetSel(0, -1);
    doc.GetSel(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 3);
    // As a start, -1 drops the selection and leaves the caret at its end, here 3; as an end,
    // above, it meant the end of the text.
    doc.SetSel(-1, 0);
    doc.GetSel(s, e);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(e, 3);
}

TEST(RichEditDocument, DefaultFormatAppliesToNewText) {
    plat::RichEditDocument doc;
    CHARFORMAT2W cf;
    cf.dwMask = CFM_SIZE | CFM_COLOR | CFM_FACE;
    // Heights are in twips, twenty to a point, so 280 is 14 points.
    cf.yHeight = 280;
    cf.crTextColor = 0xff;
    std::u16string face = u"Arial";
    std::copy(face.begin(), face.end(), cf.szFaceName);
    doc.SetDefaultCharFormat(cf);
    doc.SetText(u"x");
    EXPECT_EQ(doc.FormatAt(0), (plat::CharFormat{u"Arial", 280, 0, 0xff}));
}

}  // namespace
