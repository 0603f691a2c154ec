/*
 * Tests the message proxy by attaching it to a rich edit that records what is done to it. The
 * fixture builds a catalogue, a filter and an edit and hands them to a new CMessageProxy; a test
 * attaches the edit, calls the proxy, and reads the result either as lines in the short form of
 * Describe or as the list of edit calls, where the order matters. State that outlasts a call, such
 * as the emotion range, the style and the line limit, has tests of its own. The grouping of digits
 * used for sums is checked at the end.
 */
#include "merrowin/MessageProxy.h"

#include <functional>

#include "merrowin/NumberGrouping.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

// The proxy takes its texts as GBK, so literals with Chinese characters are converted first.
std::string G(const char8_t* utf8) {
    return plat::gbk(utf8);
}

// One proxy call with everything it must leave on a clean screen. The ended flag parts calls that
// finish their line from those that leave it open for further runs.
struct LineCase {
    const char* name;
    std::function<bool(IMessageProxy&)> call;
    std::vector<std::string> lines;  // UTF-8, as Describe writes them
    bool ended;                      // a line end followed the runs
};

// Builds the parts in the order they are needed: the base class writes the files that the
// catalogue and the filter then read, and the proxy gets plain pointers to both.
class ProxyTest : public MerrowinFixture {
protected:
    void SetUp() override {
        MerrowinFixture::SetUp();
        m_catalogue = std::make_unique<CEmotionConfig>(CataloguePath());
        m_filter = std::make_unique<CKeyWordFilter>();
        ASSERT_TRUE(m_edit.Create());
        m_proxy = new CMessageProxy();
        m_proxy->SetCatalogue(m_catalogue.get());
        m_proxy->SetKeyWordFilter(m_filter.get());
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the proxy is released while the fixture's edit,
        // filter and catalogue still exist. The pointer is null if SetUp stopped early.
        if (m_proxy != nullptr) m_proxy->Release();
        MerrowinFixture::TearDown();
    }
    void AttachEdit() {
        ASSERT_TRUE(m_proxy->Attach(&m_edit));
        // Forgets the calls that Attach made to set up the edit, so a test's log starts with its
        // own.
        m_edit.ClearCalls();
    }
    // Each case on a clean screen: exactly its runs, in order.
    template <std::size_t N>
    void ExpectLines(const LineCase (&cases)[N]) {
        for (const LineCase& c : cases) {
            SCOPED_TRACE(c.name);
            m_edit.CleanScreen();
            AttachEdit();
            ASSERT_TRUE(c.call(*m_proxy));
            std::vector<std::string> lines;
            for (const SkinLine& line : m_edit.Lines()) lines.push_back(Describe(line));
            // A finished line leaves an empty one behind it, which is checked and taken off. For
            // calls that leave the line open nothing is removed, so an unwanted line end would
            // show up as an extra "".
            if (c.ended) {
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines.back(), "") << "a line end follows the runs";
                lines.pop_back();
            }
            EXPECT_EQ(lines, c.lines);
        }
    }

    std::unique_ptr<CEmotionConfig> m_catalogue;
    std::unique_ptr<CKeyWordFilter> m_filter;
    CSkinRichEdit m_edit;
    CMessageProxy* m_proxy = nullptr;
};

}  // namespace

// Every line format against the recording edit: the exact runs, in order.
TEST_F(ProxyTest, LineFormatsWriteTheirRuns) {
    const std::string ab = G(u8"ab ") + G(u8"/笑");
    // Colours print as 0xBBGGRR while tags are written RRGGBB: the tag 0000FF comes out as ff0000,
    // and the horns' 00ffff is yellow. Links made from a user carry "<" and the number, as in
    // "<12" for Tom. Sums are grouped by four digits: 1234567 is shown as 123,4567, and 1234 stays
    // whole.
    const LineCase cases[] = {
        {"C1 with an emotion in range",
         [&](IMessageProxy& p) { return p.ChatLine("Tom", 12, ab.c_str()); },
         {"L<12:Tom|T#ffffff:说：|T#ffffff:ab |G:smile.gif"},
         true},
        {"C1 with an emotion beyond 65 stays text",
         [&](IMessageProxy& p) { return p.ChatLine("Tom", 12, G(u8"ab /哭").c_str()); },
         {"L<12:Tom|T#ffffff:说：|T#ffffff:ab /哭"},
         true},
        {"C2 names the receiver",
         [&](IMessageProxy& p) { return p.ChatLine("Tom", 12, "Ann", 34, "hi"); },
         {"L<12:Tom|T#ffffff:对|L<34:Ann|T#ffffff:说：|T#ffffff:hi"},
         true},
        {"C1 colour tag changes the text colour",
         [&](IMessageProxy& p) { return p.ChatLine("Tom", 1, "x/<c=00FF00>y"); },
         {"L<1:Tom|T#ffffff:说：|T#ffffff:x|T#00ff00:y"},
         true},
        {"small horn: yellow, emotions only, range 0..65",
         [&](IMessageProxy& p) { return p.SmallHorn("Bob", 7, G(u8"/笑/<c=0000FF>z/哭").c_str()); },
         {"L<7:Bob|G:horn_small.gif|G:smile.gif|T#00ffff:/<c=0000FF>z/哭"},
         true},
        {"big horn: range 0..131",
         [&](IMessageProxy& p) { return p.BigHorn("Bob", 7, G(u8"/哭").c_str()); },
         {"L<7:Bob|G:horn_big.gif|G:cry.gif"},
         true},
        {"ingot horn: colour tags too",
         [&](IMessageProxy& p) { return p.IngotHorn("Bob", 7, "/<c=0000FF>z"); },
         {"L<7:Bob|G:horn_ingot.gif|T#ff0000:z"},
         true},
        {"user tag",
         [&](IMessageProxy& p) { return p.InsertUserTag("Ann"); },
         {"T#0000ff: [|L<Ann:Ann|T#0000ff:]"},
         false},
        {"time stamp",
         [&](IMessageProxy& p) { return p.InsertTimeStamp(0x123456); },
         {"T#123456:［09:05:07］"},
         false},
        {"screenshot notice",
         [&](IMessageProxy& p) { return p.ScreenshotSaved("C:\\shot.bmp", "shot"); },
         {"T#0000ff:【系统消息】截屏成功,文件保存为:|LC:\\shot.bmp:shot"},
         true},
        {"screenshot with an empty label shows the path",
         [&](IMessageProxy& p) { return p.ScreenshotSaved("C:\\shot.bmp", ""); },
         {"T#0000ff:【系统消息】截屏成功,文件保存为:|LC:\\shot.bmp:C:\\shot.bmp"},
         true},
        {"screenshot without a label shows the path",
         [&](IMessageProxy& p) { return p.ScreenshotSaved("C:\\shot.bmp", nullptr); },
         {"T#0000ff:【系统消息】截屏成功,文件保存为:|LC:\\shot.bmp:C:\\shot.bmp"},
         true},
        {"system message: a line break becomes a space",
         [&](IMessageProxy& p) { return p.SystemMessage("a\nb"); },
         {"T#0000ff:【系统消息】|T#0000ff:a b"},
         true},
        {"system message reads links, not emotions",
         [&](IMessageProxy& p) { return p.SystemMessage(G(u8"/<e=9>Go</e>/笑").c_str()); },
         {"T#0000ff:【系统消息】|L9:Go|T#0000ff:/笑"},
         true},
        {"text line with emotions and no line end",
         [&](IMessageProxy& p) { return p.TextLine(G(u8"x/笑").c_str(), FALSE, FALSE, TRUE); },
         {"T#ffffff:x|G:smile.gif"},
         false},
        {"text line without emotions",
         [&](IMessageProxy& p) { return p.TextLine(G(u8"x/笑").c_str(), TRUE, FALSE, FALSE); },
         {"T#ffffff:x/笑"},
         true},
        {"queued text line written at once",
         [&](IMessageProxy& p) { return p.QueueTextLine("now", TRUE, FALSE, FALSE, FALSE); },
         {"T#ffffff:now"},
         true},
        {"lucky bonus, copper card",
         [&](IMessageProxy& p) { return p.LuckyBonus('.', 3, 1234567, 0, "Bob"); },
         {"T#0000ff:【系统消息】恭喜玩家 |L<0:Bob|T#0000ff: 使用了幸运铜卡，获得系统 3 "
          "倍奖励，获得金币【 123,4567 】"},
         true},
        {"lucky bonus, unknown card, small sum",
         [&](IMessageProxy& p) { return p.LuckyBonus('x', 2, 1234, 0, "Bob"); },
         {"T#0000ff:【系统消息】恭喜玩家 |L<0:Bob|T#0000ff: 使用了，获得系统 2 "
          "倍奖励，获得金币【 1234 】"},
         true},
        {"lucky door",
         [&](IMessageProxy& p) { return p.LuckyDoor(12345, 0, "Bob"); },
         {"T#0000ff:【系统消息】恭喜玩家 |L<0:Bob|T#0000ff: 通过幸运之门，成功采到玫瑰【 1,2345 "
          "】朵! "},
         true},
    };
    ExpectLines(cases);
}

TEST_F(ProxyTest, LuckyCardsAreNamedByTheirCharacter) {
    // The four card characters have consecutive codes from "+" to "."; "/" is the next one and
    // must give no name rather than a wrong one.
    const std::pair<char, std::string> cards[] = {
        {'+', "幸运钻卡"}, {',', "幸运金卡"}, {'-', "幸运银卡"}, {'.', "幸运铜卡"}, {'/', ""}};
    AttachEdit();
    for (const auto& [card, name] : cards) {
        SCOPED_TRACE(card);
        m_edit.CleanScreen();
        ASSERT_TRUE(m_proxy->LuckyBonus(card, 1, 5, 0, "Bob"));
        // A card without a name leaves the sentence standing, with nothing between 使用了 and the
        // comma.
        EXPECT_EQ(
            DescribeLines(m_edit),
            std::vector<std::string>{"T#0000ff:【系统消息】恭喜玩家 |L<0:Bob|T#0000ff: 使用了" +
                                     name + "，获得系统 1 倍奖励，获得金币【 5 】"});
    }
}

// The ranges end exactly at 65 and 131: emotions just inside show as
// pictures, those just outside stay text.
TEST_F(ProxyTest, EmotionRangesEndAtSixtyFiveAndOneHundredThirtyOne) {
    // The horn codes are repeated here because this catalogue replaces the usual one and the horn
    // lines take their pictures from it. Their indices 140 to 142 lie beyond both ranges, yet the
    // pictures must appear: the range applies to the user's text only.
    static constexpr char8_t kEdges[] =
        u8R"(<?xml version="1.0" encoding="UTF-8"?>
<EmotionConfig pageCount="1" emotionCount="7">
  <EmotionList pageIndex="0" pageName="p" pagePath="p.png" tabPath="t.png">
    <Emotion index="65" name="e65" emotion="/e65" path="e65.gif"/>
    <Emotion index="66" name="e66" emotion="/e66" path="e66.gif"/>
    <Emotion index="131" name="e131" emotion="/e131" path="e131.gif"/>
    <Emotion index="132" name="e132" emotion="/e132" path="e132.gif"/>
    <Emotion index="140" emotion="/小喇叭" path="horn_small.gif"/>
    <Emotion index="141" emotion="/大喇叭" path="horn_big.gif"/>
    <Emotion index="142" emotion="/元宝喇叭" path="horn_ingot.gif"/>
  </EmotionList>
</EmotionConfig>)";
    WriteFile("data/ChatEmotion/Emotion.xml", reinterpret_cast<const char*>(kEdges));
    for (const char* gif : {"e65", "e66", "e131", "e132"})
        WriteFile(std::string("data/ChatEmotion/") + gif + ".gif", OnePixelGif());
    // The assignment destroys the catalogue that the proxy still points to, so SetCatalogue has to
    // follow before any line is written.
    m_catalogue = std::make_unique<CEmotionConfig>(CataloguePath());
    m_proxy->SetCatalogue(m_catalogue.get());
    const std::string text = "/e65/e66/e131/e132";
    // Codes outside the range stay in the text around them: for the chat line /e66, /e131 and
    // /e132 form a single run.
    const LineCase cases[] = {
        {"chat line",
         [&](IMessageProxy& p) { return p.ChatLine("Tom", 1, text.c_str()); },
         {"L<1:Tom|T#ffffff:说：|G:e65.gif|T#ffffff:/e66/e131/e132"},
         true},
        {"small horn",
         [&](IMessageProxy& p) { return p.SmallHorn("Bob", 7, text.c_str()); },
         {"L<7:Bob|G:horn_small.gif|G:e65.gif|T#00ffff:/e66/e131/e132"},
         true},
        {"big horn",
         [&](IMessageProxy& p) { return p.BigHorn("Bob", 7, text.c_str()); },
         {"L<7:Bob|G:horn_big.gif|G:e65.gif|G:e66.gif|G:e131.gif|T#00ffff:/e132"},
         true},
        {"ingot horn",
         [&](IMessageProxy& p) { return p.IngotHorn("Bob", 7, text.c_str()); },
         {"L<7:Bob|G:horn_ingot.gif|G:e65.gif|G:e66.gif|G:e131.gif|T#00ffff:/e132"},
         true},
    };
    ExpectLines(cases);
}

TEST_F(ProxyTest, RunsCarryTheirFormat) {
    AttachEdit();
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 12, G(u8"ab /笑").c_str()));
    const std::string face = G(u8"宋体");
    int texts = 0;
    int links = 0;
    // The line is made of the link for Tom, 说：, "ab " and the GIF, so two text runs and one link
    // are expected; the GIF falls in neither branch.
    for (const SkinRun& run : m_edit.Lines()[0].runs) {
        if (run.kind == SkinRun::Kind::Text) {
            ++texts;
            EXPECT_EQ(run.mask, 0xE800003Fu);
            EXPECT_EQ(run.effects, 0u);
            EXPECT_EQ(run.height, 200);
            EXPECT_EQ(run.face, face);
        } else if (run.kind == SkinRun::Kind::Link) {
            ++links;
            EXPECT_EQ(run.mask, 0x40000004u);
            EXPECT_EQ(run.effects, 4u);
            // In 0xBBGGRR order this is blue.
            EXPECT_EQ(run.colour, 0xFF0000u);
            EXPECT_EQ(run.face, face);
        }
    }
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(links, 1);
    // The blank before the emotion code belongs to the text run and is not dropped with the code.
    EXPECT_EQ(m_edit.Lines()[0].runs[2].text, G(u8"ab "));
}

TEST_F(ProxyTest, BlessingReceiversAndKinds) {
    // Kinds 1 to 6 choose the picture of the same number; 0 and 7 have none and the line starts
    // with the sender. A null or empty receiver is left out, and 和 appears only between two names:
    // with "" and "Ann" the line reads as if Ann were the only one. With no receiver at all the
    // fixed words are still written.
    struct Case {
        const char* to1;
        const char* to2;
        UINT kind;
        std::string expected;
    } cases[] = {
        {"Ann", "Cid", 1,
         "G:bless1.gif|L<Tom:Tom|T#0000ff: 为 |L<Ann:Ann|T#0000ff: 和 |L<Cid:Cid|T#0000ff: "
         "发出祝福： happy"},
        {"", "Ann", 2, "G:bless2.gif|L<Tom:Tom|T#0000ff: 为 |L<Ann:Ann|T#0000ff: 发出祝福： happy"},
        {"Ann", nullptr, 3,
         "G:bless3.gif|L<Tom:Tom|T#0000ff: 为 |L<Ann:Ann|T#0000ff: 发出祝福： happy"},
        {"", "", 4, "G:bless4.gif|L<Tom:Tom|T#0000ff: 为 |T#0000ff: 发出祝福： happy"},
        {"", "", 5, "G:bless5.gif|L<Tom:Tom|T#0000ff: 为 |T#0000ff: 发出祝福： happy"},
        {"", "", 6, "G:bless6.gif|L<Tom:Tom|T#0000ff: 为 |T#0000ff: 发出祝福： happy"},
        {"", "", 7, "L<Tom:Tom|T#0000ff: 为 |T#0000ff: 发出祝福： happy"},
        // Receivers are masked; the sender and the text are not.
        {"badword", "", 0, "L<Tom:Tom|T#0000ff: 为 |L<*******:*******|T#0000ff: 发出祝福： happy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        m_edit.CleanScreen();
        AttachEdit();
        ASSERT_TRUE(m_proxy->Blessing("Tom", c.to1, c.to2, "happy", c.kind));
        EXPECT_EQ(DescribeLines(m_edit), std::vector<std::string>{c.expected});
    }
}

TEST_F(ProxyTest, ChatTextIsMaskedAndSystemTextIsNot) {
    AttachEdit();
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 1, "Say BADWORD"));
    ASSERT_TRUE(m_proxy->SystemMessage("badword"));
    // The three flags are, in this order, line end, masking and emotions, as the text line cases
    // in this suite show. Masking is on here, so a text line can be filtered, while a system
    // message is written as it is.
    ASSERT_TRUE(m_proxy->TextLine("badword", TRUE, TRUE, FALSE));
    EXPECT_EQ(
        DescribeLines(m_edit),
        (std::vector<std::string>{"L<1:Tom|T#ffffff:说：|T#ffffff:Say *******",
                                  "T#0000ff:【系统消息】|T#0000ff:badword", "T#ffffff:*******"}));
}

TEST_F(ProxyTest, MissingArgumentsAndNoEditAreRefusedWithoutAnyEditCall) {
    CBitmap picture(2, 2);
    // Each of these calls lacks one pointer and is otherwise complete, so a refusal can only come
    // from that argument.
    const std::vector<std::pair<const char*, std::function<bool(IMessageProxy&)>>> needsArgs = {
        {"system text", [](IMessageProxy& p) { return p.SystemMessage(nullptr); }},
        {"text line", [](IMessageProxy& p) { return p.TextLine(nullptr, TRUE, TRUE, TRUE); }},
        {"C1 text", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, nullptr); }},
        {"C1 from", [](IMessageProxy& p) { return p.ChatLine(nullptr, 1, "x"); }},
        {"C2 to", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, nullptr, 2, "x"); }},
        {"C2 from", [](IMessageProxy& p) { return p.ChatLine(nullptr, 1, "Ann", 2, "x"); }},
        {"C2 text", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, "Ann", 2, nullptr); }},
        {"screenshot path", [](IMessageProxy& p) { return p.ScreenshotSaved(nullptr, "x"); }},
        {"horn text", [](IMessageProxy& p) { return p.SmallHorn("Bob", 1, nullptr); }},
        {"big horn text", [](IMessageProxy& p) { return p.BigHorn("Bob", 1, nullptr); }},
        {"ingot horn text", [](IMessageProxy& p) { return p.IngotHorn("Bob", 1, nullptr); }},
        {"blessing from", [](IMessageProxy& p) { return p.Blessing(nullptr, "", "", "x", 1); }},
        {"blessing text", [](IMessageProxy& p) { return p.Blessing("T", "", "", nullptr, 1); }},
        {"lucky player", [](IMessageProxy& p) { return p.LuckyBonus('.', 1, 1, 0, nullptr); }},
        {"door player", [](IMessageProxy& p) { return p.LuckyDoor(1, 0, nullptr); }},
        {"user tag", [](IMessageProxy& p) { return p.InsertUserTag(nullptr); }},
        {"gif path", [](IMessageProxy& p) { return p.InsertGif(nullptr); }},
        {"image", [](IMessageProxy& p) { return p.InsertImage(nullptr); }},
        {"load path", [](IMessageProxy& p) { return p.LoadMessage(nullptr); }},
        {"save path", [](IMessageProxy& p) { return p.SaveMessage(nullptr); }},
        {"style", [](IMessageProxy& p) { return p.SetStyle(nullptr); }},
    };
    // These calls have all their arguments and fail only because no edit is attached yet.
    const std::vector<std::pair<const char*, std::function<bool(IMessageProxy&)>>> needsEdit = {
        {"system", [](IMessageProxy& p) { return p.SystemMessage("x"); }},
        {"text line", [](IMessageProxy& p) { return p.TextLine("x", TRUE, TRUE, TRUE); }},
        {"C1", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, "x"); }},
        {"C2", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, "Ann", 2, "x"); }},
        {"screenshot", [](IMessageProxy& p) { return p.ScreenshotSaved("p", "x"); }},
        {"horn", [](IMessageProxy& p) { return p.SmallHorn("Bob", 1, "x"); }},
        {"blessing", [](IMessageProxy& p) { return p.Blessing("T", "", "", "x", 1); }},
        {"lucky", [](IMessageProxy& p) { return p.LuckyBonus('.', 1, 1, 0, "B"); }},
        {"door", [](IMessageProxy& p) { return p.LuckyDoor(1, 0, "B"); }},
        {"stamp", [](IMessageProxy& p) { return p.InsertTimeStamp(0); }},
        {"user tag", [](IMessageProxy& p) { return p.InsertUserTag("B"); }},
        {"gif", [](IMessageProxy& p) { return p.InsertGif("a.gif"); }},
        {"image", [&](IMessageProxy& p) { return p.InsertImage(&picture); }},
        {"scroll", [](IMessageProxy& p) { return p.SetAutoScroll(true); }},
        {"clean", [](IMessageProxy& p) { return p.CleanScreen(); }},
        {"load", [](IMessageProxy& p) { return p.LoadMessage("x.txt"); }},
        {"save", [](IMessageProxy& p) { return p.SaveMessage("x.txt"); }},
    };
    // Has to run before AttachEdit below, since an attached edit would let these calls through.
    for (const auto& [name, call] : needsEdit) {
        SCOPED_TRACE(std::string("before Attach: ") + name);
        EXPECT_FALSE(call(*m_proxy));
    }
    EXPECT_FALSE(m_proxy->Attach(nullptr));
    AttachEdit();
    m_edit.SetAutoClean(true);
    // Cleared after the setting above, so that the log holds only what the refused calls did.
    m_edit.ClearCalls();
    for (const auto& [name, call] : needsArgs) {
        SCOPED_TRACE(std::string("missing argument: ") + name);
        EXPECT_FALSE(call(*m_proxy));
    }
    // An empty log means that arguments are checked before the first run is written; a check made
    // later could leave half a line on the screen. The one line counted next is the empty line of
    // a new edit.
    EXPECT_EQ(m_edit.Calls(), std::vector<std::string>{});
    EXPECT_EQ(m_edit.GetLineCount(), 1);
}

TEST_F(ProxyTest, AttachSetsUpTheEdit) {
    // Set beforehand to show that Attach keeps it: the expected mask 0x04030019 still contains the
    // bit 0x10.
    m_edit.SetEventMask(0x10);
    ASSERT_TRUE(m_proxy->Attach(&m_edit));
    EXPECT_EQ(m_edit.GetEventMask(), 0x04030019u);
    const CHARFORMATA& format = m_edit.DefaultCharFormat();
    EXPECT_EQ(format.dwMask, 0xE0000003u);
    EXPECT_EQ(format.dwEffects, 0u);
    // The height is in twips, twentieths of a point, so 200 means 10 points.
    EXPECT_EQ(format.yHeight, 200);
    // As a COLORREF, 255 is pure red: the lowest byte holds red.
    EXPECT_EQ(format.crTextColor, 255u);
    // 134 is the Windows character set for simplified Chinese, matching the GBK face name.
    EXPECT_EQ(format.bCharSet, 134);
    EXPECT_EQ(std::string(format.szFaceName), G(u8"宋体"));
    EXPECT_EQ(m_edit.BackgroundColor(), 0xF29A2Bu);
    EXPECT_EQ(m_edit.TextMode(), 38u);
    EXPECT_EQ(m_edit.WordWrapMode(), 32u);
}

TEST_F(ProxyTest, AttachToAnEditWithoutWindowKeepsItButFails) {
    // Create is not called, so this edit has no window.
    CSkinRichEdit windowless;
    EXPECT_FALSE(m_proxy->Attach(&windowless));
    EXPECT_EQ(windowless.Calls(), std::vector<std::string>{});
    // Attach returned false and made no set-up calls, but the proxy kept the edit, so lines
    // written afterwards still arrive there.
    EXPECT_TRUE(m_proxy->SystemMessage("kept"));
    EXPECT_EQ(DescribeLines(windowless),
              std::vector<std::string>{"T#0000ff:【系统消息】|T#0000ff:kept"});
}

TEST_F(ProxyTest, AutoCleanTrimsBeforeTheFirstRun) {
    AttachEdit();
    // Written with cleaning off, so all 52 lines stay; with the empty line at the end that makes
    // 53.
    for (int i = 0; i < 52; ++i)
        ASSERT_TRUE(m_proxy->TextLine(std::to_string(i).c_str(), TRUE, FALSE, FALSE));
    ASSERT_EQ(m_edit.GetLineCount(), 53);
    m_proxy->SetAutoClean(true);
    m_edit.ClearCalls();
    ASSERT_TRUE(m_proxy->SystemMessage("new"));
    ASSERT_GE(m_edit.Calls().size(), 2u);
    // The limit is 50 unless set, and 53 lines are 3 too many. The lines "0", "1" and "2" go,
    // which puts "3" at the top. Trimming has to come first: once the new line had begun, its own
    // runs would count among the lines.
    EXPECT_EQ(m_edit.Calls()[0], "TrimFromTopLine(3)");
    EXPECT_EQ(m_edit.Calls()[1].rfind("InsertString(plain,", 0), 0u);
    EXPECT_EQ(Describe(m_edit.Lines()[0]), "T#ffffff:3");
    // Trimming leaves 50 lines and the new message ends one more, so the view may stand one above
    // the limit until the next write.
    EXPECT_EQ(m_edit.GetLineCount(), 51);
}

// Every slot that writes into the view trims first, except InsertGif.
TEST_F(ProxyTest, EveryWritingSlotTrimsBeforeItWrites) {
    CBitmap picture(2, 2);
    const std::vector<std::pair<const char*, std::function<bool(IMessageProxy&)>>> writers = {
        {"stamp", [](IMessageProxy& p) { return p.InsertTimeStamp(0); }},
        {"user tag", [](IMessageProxy& p) { return p.InsertUserTag("B"); }},
        {"image", [&](IMessageProxy& p) { return p.InsertImage(&picture); }},
        {"system", [](IMessageProxy& p) { return p.SystemMessage("x"); }},
        {"text line", [](IMessageProxy& p) { return p.TextLine("x", TRUE, FALSE, FALSE); }},
        {"C1", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, "x"); }},
        {"C2", [](IMessageProxy& p) { return p.ChatLine("Tom", 1, "Ann", 2, "x"); }},
        {"screenshot", [](IMessageProxy& p) { return p.ScreenshotSaved("p", "x"); }},
        {"small horn", [](IMessageProxy& p) { return p.SmallHorn("Bob", 1, "x"); }},
        {"big horn", [](IMessageProxy& p) { return p.BigHorn("Bob", 1, "x"); }},
        {"ingot horn", [](IMessageProxy& p) { return p.IngotHorn("Bob", 1, "x"); }},
        {"blessing", [](IMessageProxy& p) { return p.Blessing("T", "A", "", "x", 1); }},
        {"lucky", [](IMessageProxy& p) { return p.LuckyBonus('.', 1, 1, 0, "B"); }},
        {"door", [](IMessageProxy& p) { return p.LuckyDoor(1, 0, "B"); }},
    };
    AttachEdit();
    m_proxy->SetMaxLines(2);
    // Four old lines with cleaning off, then cleaning on: the next write trims.
    auto fill = [&] {
        m_edit.CleanScreen();
        // Cleaning is off while the old lines are written, or each of them would trim the ones
        // before it and leave no surplus.
        m_edit.SetAutoClean(false);
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(m_proxy->TextLine("old", TRUE, FALSE, FALSE));
        m_edit.SetAutoClean(true);
        m_edit.ClearCalls();
    };
    for (const auto& [name, call] : writers) {
        SCOPED_TRACE(name);
        fill();
        // Four old lines and the empty one make five, so with a limit of 2 the first call must
        // trim three.
        const int surplus = m_edit.GetLineCount() - 2;
        ASSERT_GT(surplus, 0);
        ASSERT_TRUE(call(*m_proxy));
        ASSERT_FALSE(m_edit.Calls().empty());
        // Being first in the log shows that the trim came before any run of the new entry.
        EXPECT_EQ(m_edit.Calls()[0], "TrimFromTopLine(" + std::to_string(surplus) + ")");
    }
    // The surplus is the same as for the other slots, yet the log must hold the insertion alone.
    // Only the log is checked, not the result of the call.
    fill();
    m_proxy->InsertGif("a.gif");
    EXPECT_EQ(m_edit.Calls(), std::vector<std::string>{"InsertGif(a.gif)"});
}

TEST_F(ProxyTest, AutoCleanWithMaximumZeroOrBelowNeverTrimsMoreThanExists) {
    AttachEdit();
    m_proxy->SetAutoClean(true);
    // Four lines less the limit would give 4, 9 and 2147483651; the last does not fit in an int.
    // The number has to be bounded before it is used.
    for (int maximum : {0, -5, -2147483647}) {
        SCOPED_TRACE(maximum);
        m_edit.CleanScreen();
        // A limit above the three lines, so that they all stay until the odd one is set below.
        m_proxy->SetMaxLines(50);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(m_proxy->TextLine("x", TRUE, FALSE, FALSE));
        m_proxy->SetMaxLines(maximum);
        m_edit.ClearCalls();
        ASSERT_TRUE(m_proxy->TextLine("y", TRUE, FALSE, FALSE));
        // Three of the four lines are trimmed: the empty line being written is never taken, so the
        // new text has a line to go to.
        EXPECT_EQ(m_edit.Calls()[0], "TrimFromTopLine(3)");
        EXPECT_EQ(DescribeLines(m_edit), std::vector<std::string>{"T#ffffff:y"});
    }
}

TEST_F(ProxyTest, AutoCleanOffOrUnderTheLimitTrimsNothing) {
    AttachEdit();
    // With cleaning off the default limit of 50 has no effect: 60 lines and the empty one are all
    // kept.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(m_proxy->TextLine("x", TRUE, FALSE, FALSE));
    EXPECT_EQ(m_edit.GetLineCount(), 61);
    m_proxy->SetAutoClean(true);
    // Cleaning is on now, but 61 lines are below 100, so the insertion must be the first call in
    // the log.
    m_proxy->SetMaxLines(100);
    m_edit.ClearCalls();
    ASSERT_TRUE(m_proxy->TextLine("x", TRUE, FALSE, FALSE));
    EXPECT_EQ(m_edit.Calls()[0].rfind("InsertString", 0), 0u);
}

TEST_F(ProxyTest, LineEndScrollsOnlyWithAutoScroll) {
    AttachEdit();
    ASSERT_TRUE(m_proxy->SetAutoScroll(false));
    ASSERT_TRUE(m_proxy->SystemMessage("a"));
    // The value stays at -1 as long as no line end has scrolled the view.
    EXPECT_EQ(m_edit.ScrolledToLine(), -1);
    ASSERT_TRUE(m_proxy->SetAutoScroll(true));
    ASSERT_TRUE(m_proxy->SystemMessage("b"));
    EXPECT_EQ(m_edit.ScrolledToLine(), 2);
}

TEST_F(ProxyTest, SystemMessageRangeStaysForLaterTextLines) {
    AttachEdit();
    // A text line does not set an emotion range but uses the one the last call left. After a
    // system message that range includes index 70, so /哭 shows as a picture; the chat line then
    // sets 0..65 again, and the same text line stays text.
    ASSERT_TRUE(m_proxy->SystemMessage("x"));
    ASSERT_TRUE(m_proxy->TextLine(G(u8"/哭").c_str(), TRUE, FALSE, TRUE));
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 1, "y"));
    ASSERT_TRUE(m_proxy->TextLine(G(u8"/哭").c_str(), TRUE, FALSE, TRUE));
    const auto lines = DescribeLines(m_edit);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "G:cry.gif");
    EXPECT_EQ(lines[3], "T#ffffff:/哭");
}

TEST_F(ProxyTest, StyleColoursSystemLinesAndCutsTheFaceAtAWholeCharacter) {
    AttachEdit();
    // The second colour marks the 【系统消息】 heading and the third the text of a system message; the
    // first is what Colour() returns. The lucky door takes the heading colour only, and its
    // closing words stay 0000ff.
    PROXY_STYLE style{0x111111, 0x00AA00, 0x0000BB, {}};
    ASSERT_TRUE(m_proxy->SetStyle(&style));
    EXPECT_EQ(m_proxy->FaceName(), G(u8"宋体")) << "an empty face keeps the default";
    ASSERT_TRUE(m_proxy->SystemMessage("t"));
    ASSERT_TRUE(m_proxy->LuckyDoor(5, 0, "Bob"));
    EXPECT_EQ(DescribeLines(m_edit),
              (std::vector<std::string>{"T#00aa00:【系统消息】|T#0000bb:t",
                                        "T#00aa00:【系统消息】恭喜玩家 |L<0:Bob|T#0000ff: "
                                        "通过幸运之门，成功采到玫瑰【 5 】朵! "}));
    // 15 Chinese characters (30 bytes) and one more: the 31-byte limit falls
    // inside the 16th character, which is dropped whole.
    const std::string face = G(u8"一二三四五六七八九十一二三四五六");
    ASSERT_EQ(face.size(), 32u);
    // The 32 bytes are written without a terminating zero, so reading the name must stop at its
    // own limit and not look for the end of the string.
    std::memcpy(style.faceName, face.data(), 31);
    style.faceName[31] = face[31];
    ASSERT_TRUE(m_proxy->SetStyle(&style));
    EXPECT_EQ(m_proxy->FaceName(), face.substr(0, 30));
    EXPECT_EQ(m_proxy->Colour(), 0x111111u);
}

TEST_F(ProxyTest, ChatTextLookingLikeRtfStaysText) {
    AttachEdit();
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 1, "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"x\"}}}}"));
    const auto& runs = m_edit.Lines()[0].runs;
    // The name link, 说： and the text: a text taken as RTF would not arrive as one run equal to the
    // input.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].kind, SkinRun::Kind::Text);
    EXPECT_EQ(runs[2].text, "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"x\"}}}}");
    // Calls 0 and 1 wrote the link and 说：. The third must insert plain text, which is what keeps
    // the braces and control words from being read as formatting.
    EXPECT_EQ(m_edit.Calls()[2].rfind("InsertString(plain,", 0), 0u);
}

TEST_F(ProxyTest, HostileNamesStayInsideTheirLink) {
    AttachEdit();
    // Names full of characters that mean something on the way to the edit: braces and backslashes
    // in RTF, quotes around a link target, percent signs in a format string. The last name ends in
    // GBK characters whose trail bytes equal a backslash and braces; escaping byte by byte would
    // tear them apart.
    const std::string names[] = {
        "}}{\\field{\\*\\fldinst{HYPERLINK \"evil\"}}{\\fldrslt{x}}}{\\v hidden", "a\"b\\c{d}",
        "%s%n%x%%",
        G(u8"王\\五{}") + "\x95\x5c\x95\x7b\x95\x7d",  // trail bytes 0x5C, 0x7B, 0x7D
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        m_edit.CleanScreen();
        // The same name stands as sender and receiver, so both link places are tried. A name that
        // broke out of its link would change the number of runs, the link text or the target.
        ASSERT_TRUE(m_proxy->ChatLine(name.c_str(), 5, name.c_str(), 6, "x"));
        const auto& runs = m_edit.Lines()[0].runs;
        ASSERT_EQ(runs.size(), 5u);
        EXPECT_EQ(runs[0].kind, SkinRun::Kind::Link);
        EXPECT_EQ(runs[0].text, name);
        EXPECT_EQ(runs[0].target, "<5");
        EXPECT_EQ(runs[2].text, name);
        EXPECT_EQ(runs[2].target, "<6");
    }
}

TEST_F(ProxyTest, LinkTargetsFromNamesReadBackWhole) {
    AttachEdit();
    // A user tag puts the name itself into the target, unlike chat lines, where the target holds
    // the number. Quote, braces and backslash must therefore come back unchanged from the target
    // as well as from the label.
    const std::string name = "x\"}{\\";
    ASSERT_TRUE(m_proxy->InsertUserTag(name.c_str()));
    const SkinRun& link = m_edit.Lines()[0].runs[1];
    EXPECT_EQ(link.kind, SkinRun::Kind::Link);
    EXPECT_EQ(link.target, "<" + name);
    EXPECT_EQ(link.text, name);
}

TEST_F(ProxyTest, ImagesAndGifsGoToTheEdit) {
    AttachEdit();
    CBitmap picture(3, 2);
    EXPECT_TRUE(m_proxy->InsertImage(&picture));
    EXPECT_TRUE(m_proxy->InsertGif((GetEmotionFolder() + "a.gif").c_str()));
    // A missing file is refused and adds no run. The image and the GIF share one line, because
    // neither call ends it.
    EXPECT_FALSE(m_proxy->InsertGif("C:\\Host\\missing.gif"));
    EXPECT_EQ(DescribeLines(m_edit), std::vector<std::string>{"I:3x2|G:a.gif"});
}

TEST_F(ProxyTest, SaveAndLoadMessageRoundTrip) {
    AttachEdit();
    // The two lines bring together a link, Chinese text, a GIF and a tab, each of which the saved
    // file has to carry.
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 12, G(u8"你好 /笑").c_str()));
    ASSERT_TRUE(m_proxy->SystemMessage("tab\there"));
    const auto before = DescribeLines(m_edit);
    ASSERT_TRUE(m_proxy->SaveMessage("C:\\Host\\chat.txt"));
    // The screen is emptied and checked, so the lines compared below can only come from the file.
    ASSERT_TRUE(m_proxy->CleanScreen());
    EXPECT_TRUE(DescribeLines(m_edit).empty());
    ASSERT_TRUE(m_proxy->LoadMessage("C:\\Host\\chat.txt"));
    EXPECT_EQ(DescribeLines(m_edit), before);
    EXPECT_FALSE(m_proxy->LoadMessage("C:\\Host\\none.txt"));
}

TEST_F(ProxyTest, EmotionOfANegativePageIsShownAsItsCode) {
    WriteFile("data/ChatEmotion/Emotion.xml",
              "<EmotionConfig><EmotionList pageIndex=\"-1\"/>"
              "<Emotion index=\"3\" emotion=\"/hide\" path=\"a.gif\"/></EmotionConfig>");
    // A second catalogue read from the rewritten file; the fixture's own was loaded earlier and
    // still holds the usual emotions.
    CEmotionConfig hidden(CataloguePath());
    m_proxy->SetCatalogue(&hidden);
    AttachEdit();
    ASSERT_TRUE(m_proxy->ChatLine("Tom", 1, "x/hide"));
    // The code is recognised but has no picture to show, so it is written as a text run of its own
    // after "x". A code outside the range, by contrast, stays inside the run around it.
    EXPECT_EQ(DescribeLines(m_edit),
              std::vector<std::string>{"L<1:Tom|T#ffffff:说：|T#ffffff:x|T#ffffff:/hide"});
}

TEST(NumberGrouping, GroupsOfFourFromTheRightWithTheSignFirst) {
    // A separator appears only from the fifth digit on, and the sign takes no part in the
    // grouping: -12345 gives "-1,2345". The last value is the smallest long long. It is written as
    // a subtraction because its digits alone do not fit the type, and for the same reason negating
    // it would overflow.
    const std::pair<long long, const char*> cases[] = {
        {0, "0"},
        {1234, "1234"},
        {12345, "1,2345"},
        {123456, "12,3456"},
        {1234567, "123,4567"},
        {12345678, "1234,5678"},
        {123456789, "1,2345,6789"},
        {-1234, "-1234"},
        {-12345, "-1,2345"},
        {2147483647, "21,4748,3647"},
        {-2147483648LL, "-21,4748,3648"},
        {-9223372036854775807LL - 1, "-922,3372,0368,5477,5808"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(GroupDigitsByFour(value), expected) << value;
}
