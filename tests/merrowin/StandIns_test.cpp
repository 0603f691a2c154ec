// The casual-game client's libraries as the module relies on them.
#include "hosts/merrowin/orrinet/StringUtility.h"
#include "hosts/merrowin/orrinet/UiTimer.h"
#include "hosts/merrowin/veskel/VeskelUtility.h"
#include "hosts/merrowin/xml/XMLParser.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

TEST(StringUtility, LowerCaseTouchesOnlySingleByteLetters) {
    // Double-byte characters whose trail bytes are "A" and "Z" stay whole.
    const std::string chinese = "\x81\x41\x81\x5a";
    // Makes sure the four bytes really decode as two characters; otherwise the check below would
    // prove nothing about trail bytes.
    ASSERT_EQ(StringUtility::Ansi2WChar(chinese).size(), 2u);
    std::string text = "ABC" + chinese + "XyZ";
    StringUtility::toLowerCase(text);
    EXPECT_EQ(text, "abc" + chinese + "xyz");
    std::u16string wide = u"AbÄ";
    // The wide form changes ASCII letters only as well: A becomes a, while Ä stays as it is.
    EXPECT_EQ(StringUtility::toLowerCase(wide), u"abÄ");
}

TEST(StringUtility, TrimClearSpaceAndConversions) {
    std::string padded = " \t a b \r\n";
    // Tabs and line ends are stripped at both ends, but the space between the letters stays.
    // clearSpace below removes inner spaces too.
    EXPECT_EQ(StringUtility::trim(padded), "a b");
    std::string blank = "   ";
    EXPECT_EQ(StringUtility::trim(blank), "");
    std::string spaced = " B a d  W ";
    EXPECT_EQ(StringUtility::clearSpace(spaced), "BadW");
    const std::string gbk = plat::gbk(u8"中文*");
    EXPECT_EQ(StringUtility::Ansi2WChar(gbk), plat::wide(u8"中文*"));
    EXPECT_EQ(StringUtility::WChar2Ansi(plat::wide(u8"中文*")), gbk);
}

TEST(VeskelUtility, HexToRgbReadsSixDigits) {
    const struct {
        std::u16string text;
        bool ok;
        // COLORREF keeps red in the lowest byte, while the text names red first. So "123456"
        // becomes 0x563412.
        COLORREF colour;
    } cases[] = {{u"FF0000", true, 0x0000FF}, {u"00ff7f", true, 0x7FFF00},
                 {u"123456", true, 0x563412}, {u"12345", false, 0},
                 {u"1234567", false, 0},      {u"GG0000", false, 0},
                 {u" 12345", false, 0},       {u"", false, 0}};
    for (const auto& c : cases) {
        // A start value that no row expects shows that a refused text leaves the caller's colour
        // untouched. The text " 12345" has the right length and is still refused for its space.
        COLORREF colour = 0xABCDEF;
        EXPECT_EQ(VeskelUtility::HexToRGB(c.text, colour), c.ok);
        EXPECT_EQ(colour, c.ok ? c.colour : 0xABCDEFu);
    }
}

TEST(XMLAttributes, IntegersAndStrings) {
    XMLAttributes a;
    a.add("n", "42");
    a.add("neg", "-7");
    a.add("plus", "+3");
    a.add("bad", "4x");
    a.add("both", "+-1");
    // This is 2 to the power 32, which would wrap to 0 in a 32-bit integer. The caller's default
    // has to come back instead.
    a.add("huge", "4294967296");
    a.add("empty", "");
    // The default 9 differs from all the numbers stored above, so a 9 can only mean that the value
    // was missing or refused.
    EXPECT_EQ(a.getValueAsInteger("n", 9), 42);
    EXPECT_EQ(a.getValueAsInteger("neg", 9), -7);
    EXPECT_EQ(a.getValueAsInteger("plus", 9), 3);
    EXPECT_EQ(a.getValueAsInteger("bad", 9), 9);
    EXPECT_EQ(a.getValueAsInteger("both", 9), 9);
    EXPECT_EQ(a.getValueAsInteger("huge", 9), 9);
    EXPECT_EQ(a.getValueAsInteger("empty", 9), 9);
    EXPECT_EQ(a.getValueAsInteger("missing", 9), 9);
    EXPECT_EQ(a.getValueAsString("n", "d"), "42");
    EXPECT_EQ(a.getValueAsString("missing", "d"), "d");
}

namespace {

struct ElementLog : XMLHandler {
    void elementStart(const std::string& element, const XMLAttributes& attributes) override {
        // An element without the attribute v is logged with nothing after the colon, as in "<a:>".
        log += "<" + element + ":" + attributes.getValueAsString("v") + ">";
    }
    void elementEnd(const std::string& element) override { log += "</" + element + ">"; }
    std::string log;
};

}  // namespace

TEST(XMLParser, ReportsElementsInOrderAndRefusesWhatItMustNot) {
    XMLParser* parser = createXMLParser();
    // Elements reported before an error stay reported, so a handler can see part of a document
    // that is then refused: the mismatched end tag leaves "<a:><b:>". Both DOCTYPE documents and
    // the undefined entity fail before any element is reported.
    const struct {
        std::string document;
        bool ok;
        std::string log;
    } cases[] = {
        {"<a v=\"1\"><b v=\"&amp;&#x4E2D;\"/></a>", true,
         "<a:1><b:&" + plat::gbk(u8"中") + "></b></a>"},
        {"<a><b></a>", false, "<a:><b:>"},
        {"", false, ""},
        {"<!DOCTYPE a [<!ENTITY e \"boom\">]><a v=\"&e;\"/>", false, ""},
        {"<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>", false, ""},
        {"<a v=\"&undefined;\"/>", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        // A new handler for each case keeps one document's log out of the next.
        ElementLog handler;
        EXPECT_EQ(parser->parseText(handler, c.document), c.ok);
        EXPECT_EQ(handler.log, c.log);
    }
    ElementLog handler;
    EXPECT_FALSE(parser->parse(handler, "C:\\Host\\no such file.xml", "", ""));
    destroyXMLParser(parser);
}

namespace {

struct TickLog : IUiTimerListener {
    // Stores the project clock with each tick, so the test can check the time of a tick as well as
    // the order.
    void OnTimer(int id) override { ticks.push_back({id, plat::ElapsedMs()}); }
    std::vector<std::pair<int, std::uint64_t>> ticks;
};

}  // namespace

TEST_F(MerrowinFixture, UiTimerTicksOnTheProjectClock) {
    TickLog log;
    CUiTimer timer(&log);
    ASSERT_TRUE(timer.SetTimer(1, 100, false));
    // The last argument makes this timer fire once. It ticks at 250, between the ticks of the
    // first timer at 200 and 300.
    ASSERT_TRUE(timer.SetTimer(2, 250, true));
    plat::AdvanceClock(500);
    EXPECT_EQ(log.ticks, (std::vector<std::pair<int, std::uint64_t>>{
                             {1, 100}, {1, 200}, {2, 250}, {1, 300}, {1, 400}, {1, 500}}));
    EXPECT_FALSE(timer.IsActive(2));
    EXPECT_TRUE(timer.KillTimer(1));
    plat::AdvanceClock(500);
    // Still the six ticks from before, five at 100 ms steps and one at 250, because neither timer
    // is running any more.
    EXPECT_EQ(log.ticks.size(), 6u);
}

TEST_F(MerrowinFixture, SkinRichEditBreaksPlainTextIntoLinesAndKeepsRtfApart) {
    CSkinRichEdit edit;
    EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(edit.Create());
    EXPECT_NE(edit.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(
        edit.InsertString("a\r\nb\nc", 200, 1, 0, 0xFF, "f", CSkinRichEdit::InsertMode::Plain));
    ASSERT_TRUE(edit.InsertString("{\\rtf1 x}", 200, 1, 0, 0, "f", CSkinRichEdit::InsertMode::Rtf));
    // Both kinds of line end break the plain text, which gives three lines. The RTF joins the line
    // still being written, after "c", but as a run of its own. The colour 0xFF is red, since
    // COLORREF holds red lowest, and is described as 0000ff.
    EXPECT_EQ(DescribeLines(edit),
              (std::vector<std::string>{"T#0000ff:a", "T#0000ff:b", "T#0000ff:c|R:{\\rtf1 x}"}));
    edit.TrimFromTopLine(10);
    EXPECT_EQ(edit.GetLineCount(), 1) << "the line being written stays";
    EXPECT_FALSE(edit.InsertString(nullptr, 200, 1, 0, 0, "f", CSkinRichEdit::InsertMode::Plain));
    // The file has the right extension but the wrong content, so refusing it shows that the
    // extension alone is not enough.
    WriteFile("not.gif", "PNG");
    EXPECT_FALSE(edit.InsertGif("C:\\Host\\not.gif"));
}
