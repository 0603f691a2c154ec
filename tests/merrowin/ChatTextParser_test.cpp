/*
 * Feeds marked-up chat text to the parser and compares the callbacks it makes, in order, with
 * expected strings. A recording sink turns each callback into one string, and the fixture joins a
 * freshly loaded catalogue, that sink and one parser before each test. Test texts are written in
 * UTF-8, converted to GBK for the parser and turned back to UTF-8 when recorded. The final test
 * goes through the free function CountChatEmotion instead, which is given no catalogue by its
 * caller.
 */
#include "merrowin/ChatTextParser.h"

#include "merrowin/EmotionConfig.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

// Writes each event as one UTF-8 item: text(...), colour(bbggrr), link(t,l),
// emotion(page,index,code,path).
class RecordingSink : public IChatTextSink {
public:
    void OnText(const char* text) override { events.push_back("text(" + Utf8(text) + ")"); }
    void OnEmotion(int page, int index, const char* code, const char* path) override {
        events.push_back("emotion(" + std::to_string(page) + "," + std::to_string(index) + "," +
                         Utf8(code) + "," + path + ")");
    }
    void OnLink(const char* target, const char* label) override {
        events.push_back("link(" + Utf8(target) + "," + Utf8(label) + ")");
    }
    void OnColour(COLORREF colour) override {
        char hex[16];
        // COLORREF holds red in its lowest byte, so the tag value FF0000 is printed as 0000ff. The
        // finished string has 14 characters and fits the buffer with its terminator.
        std::snprintf(hex, sizeof hex, "colour(%06x)", static_cast<unsigned>(colour));
        events.push_back(hex);
    }
    std::vector<std::string> events;
};

class ParserTest : public MerrowinFixture {
protected:
    void SetUp() override {
        MerrowinFixture::SetUp();
        m_catalogue = std::make_unique<CEmotionConfig>(CataloguePath());
        m_parser.SetCatalogue(m_catalogue.get());
    }
    std::vector<std::string> Parse(const std::u8string& text, int flags) {
        // Dropping the earlier events lets a test call this repeatedly and compare just the latest
        // parse.
        m_sink.events.clear();
        // Malformed markup is still a successful parse: it comes out as text, not as a failure.
        EXPECT_TRUE(m_parser.Parse(plat::gbk(text).c_str(), flags));
        return m_sink.events;
    }

    std::unique_ptr<CEmotionConfig> m_catalogue;
    RecordingSink m_sink;
    // Declared after the sink and the catalogue it points to, so it is destroyed before them.
    CChatTextParser m_parser{&m_sink};
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(ParserTest, EventsOfMarkup) {
    // The flags work as bits: without 4 (flags 3) a colour tag stays text, without 2 (flags 5) a
    // link does, without 1 (flags 6) an emotion does. Neighbouring plain pieces arrive as one text
    // event. A link label is not searched for emotions, and an empty label is replaced by the
    // target, as in link(12,12). After five emotions the rest is text, so seven codes give five
    // events and one text holding the last two.
    const struct {
        std::u8string text;
        int flags;
        Events events;
    } cases[] = {
        {u8"ab /<c=FF0000>xyz", 7, {"text(ab )", "colour(0000ff)", "text(xyz)"}},
        {u8"/<c=00ff00>", 7, {"colour(00ff00)"}},
        {u8"/<c=GG0000>x", 7, {"text(/<c=GG0000>x)"}},
        {u8"/<c=FF0000", 7, {"text(/<c=FF0000)"}},
        {u8"/<c=FF0000xy", 7, {"text(/<c=FF0000xy)"}},
        {u8"/<c=FF0000>x", 3, {"text(/<c=FF0000>x)"}},
        {u8"/<e=12>Tom</e>", 7, {"link(12,Tom)"}},
        {u8"/<e=12></e>", 7, {"link(12,12)"}},
        {u8"xy/<e=>a</e>", 7, {"text(xy/<e=>a</e>)"}},
        {u8"/<e=12>Tom", 7, {"text(/<e=12>Tom)"}},
        {u8"/<e=12", 7, {"text(/<e=12)"}},
        {u8"/<e=12>Tom</e>", 5, {"text(/<e=12>Tom</e>)"}},
        {u8"/<e=1>/笑</e>/笑", 7, {"link(1,/笑)", "emotion(0,12,/笑,smile.gif)"}},
        {u8"/ab", 7, {"emotion(0,1,/a,a.gif)", "text(b)"}},
        {u8"x/笑y", 7, {"text(x)", "emotion(0,12,/笑,smile.gif)", "text(y)"}},
        {u8"x/笑y", 6, {"text(x/笑y)"}},
        {u8"//笑", 7, {"text(/)", "emotion(0,12,/笑,smile.gif)"}},
        {u8"/笑/笑/笑/笑/笑/笑/笑",
         7,
         {"emotion(0,12,/笑,smile.gif)", "emotion(0,12,/笑,smile.gif)",
          "emotion(0,12,/笑,smile.gif)", "emotion(0,12,/笑,smile.gif)",
          "emotion(0,12,/笑,smile.gif)", "text(/笑/笑)"}},
        {u8"/", 7, {"text(/)"}},
        {u8"中文/<c=0000ff>字", 7, {"text(中文)", "colour(ff0000)", "text(字)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(plat::gbk(c.text)));
        EXPECT_EQ(Parse(c.text, c.flags), c.events);
    }
}

TEST_F(ParserTest, IndexRangeDecidesWhichEmotionsCount) {
    // The pair 0, 0 means no limit, since index 70 is still reported. Otherwise both ends are
    // included: 12..12 accepts index 12, and 13..70 refuses 12 but accepts 70. A code outside the
    // range is left in the text.
    const struct {
        int low, high;
        Events events;
    } cases[] = {
        {0, 0, {"emotion(0,12,/笑,smile.gif)", "emotion(0,70,/哭,cry.gif)"}},
        {0, 65, {"emotion(0,12,/笑,smile.gif)", "text(/哭)"}},
        {13, 70, {"text(/笑)", "emotion(0,70,/哭,cry.gif)"}},
        {12, 12, {"emotion(0,12,/笑,smile.gif)", "text(/哭)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        m_parser.SetIndexRange(c.low, c.high);
        EXPECT_EQ(Parse(u8"/笑/哭", 7), c.events);
    }
}

TEST_F(ParserTest, CountsAreKeptPerParseAndNullOrEmptyTextIsRefused) {
    Parse(u8"/<c=FF0000>/<e=1>a</e>/笑/笑", 7);
    EXPECT_EQ(m_parser.ColourTagCount(), 1);
    EXPECT_EQ(m_parser.LinkTagCount(), 1);
    EXPECT_EQ(m_parser.EmotionCount(), 2);
    // The refused calls below go straight to the parser, not through the helper that clears the
    // events, so the list is emptied by hand.
    m_sink.events.clear();
    EXPECT_FALSE(m_parser.Parse(nullptr, 7));
    EXPECT_FALSE(m_parser.Parse("", 7));
    EXPECT_FALSE(m_parser.ParseWide(nullptr, 7));
    EXPECT_TRUE(m_sink.events.empty());
    // A refused call returns before the counters are reset, so the 2 from the earlier parse
    // remains.
    EXPECT_EQ(m_parser.EmotionCount(), 2);
    Parse(u8"/笑", 7);
    EXPECT_EQ(m_parser.ColourTagCount(), 0);
    EXPECT_EQ(m_parser.EmotionCount(), 1);
}

TEST_F(ParserTest, EmptyEmotionCodeNeverMatches) {
    WriteFile("data/ChatEmotion/Emotion.xml",
              "<EmotionConfig><Emotion index=\"0\" emotion=\"\" path=\"e.gif\"/>"
              "<Emotion index=\"5\" emotion=\"/x\" path=\"x.gif\"/></EmotionConfig>");
    // The catalogue is read in the constructor, so the file has to be written first.
    CEmotionConfig catalogue(CataloguePath());
    m_parser.SetCatalogue(&catalogue);
    // An empty code is a prefix of everything. If it could match, the slash before b would already
    // give an emotion with index 0.
    EXPECT_EQ(Parse(u8"a/b/x", 7), (Events{"text(a/b)", "emotion(0,5,/x,x.gif)"}));
}

TEST_F(ParserTest, LongTextWithManySlashesIsScannedOnce) {
    // Each "/" used to convert the whole rest of the text; now the codes are
    // matched in place, so this finishes at once.
    std::u8string text;
    for (int i = 0; i < 20000; ++i) text += u8"/q";
    text += u8"/笑";
    // The 20000 unmatched pairs must not hide the real code at the very end, so the last event is
    // the one compared.
    EXPECT_EQ(Parse(text, 7).back(), "emotion(0,12,/笑,smile.gif)");
}

TEST_F(ParserTest, WithoutSinkNothingIsReported) {
    CChatTextParser quiet;
    quiet.SetCatalogue(m_catalogue.get());
    EXPECT_TRUE(quiet.Parse(plat::gbk(u8"/笑x/<c=FF0000>").c_str(), 7));
    // The counters are kept by the parser itself, so they rise even with nobody to report to.
    EXPECT_EQ(quiet.EmotionCount(), 1);
    EXPECT_EQ(quiet.ColourTagCount(), 1);
}

TEST_F(MerrowinFixture, CountChatEmotionUsesTheCatalogueOfTheEmotionFolder) {
    // An emotion inside a link label counts as 0 while links are recognised (flags 7), but as 1
    // with flags 1, where the link markup is ordinary text. The limit of five per text holds here
    // too.
    const struct {
        const char* text;
        int flags, low, high, count;
    } cases[] = {
        {nullptr, 7, 0, 0, 0},
        {"", 7, 0, 0, 0},
        {"/笑/笑", 7, 0, 0, 2},
        {"/笑/笑", 2, 0, 0, 0},
        {"/笑/笑", 4, 0, 0, 0},
        {"/笑/哭", 1, 0, 65, 1},
        {"/笑/笑/笑/笑/笑/笑/笑", 7, 0, 0, 5},
        {"/<e=1>/笑</e>", 7, 0, 0, 0},
        {"/<e=1>/笑</e>", 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        // The plain literals hold UTF-8 bytes, so they are viewed as char8_t for the conversion to
        // GBK. A std::string cannot stand for null, so the null case is passed separately in the
        // call below.
        const std::string text =
            c.text != nullptr ? plat::gbk(reinterpret_cast<const char8_t*>(c.text)) : "";
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(
            CountChatEmotion(c.text != nullptr ? text.c_str() : nullptr, c.flags, c.low, c.high),
            c.count);
    }
}
