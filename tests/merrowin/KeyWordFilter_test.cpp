/*
 * Checks the keyword filter from the keyword file on disk to the masked text. Tests write a
 * keyword file into the scratch folder, let a CKeyWordFilter load it by its C:\Host path, and
 * compare what it finds and masks with written-out results. Wide texts and the narrow copy are
 * matched exactly, while the narrow test and narrow in-place masking read past spaces and
 * capitals, so one text often runs through several forms. The automaton is also checked by itself
 * against the plain reference rules. Loading tests look at the message boxes as well, because a
 * failed load reports itself there.
 */
#include "merrowin/KeyWordFilter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/merrowin/orrinet/StringUtility.h"
#include "merrowin/KeyWordAutomaton.h"
#include "tests/merrowin/KeyWordFilterFixture.h"
#include "tests/merrowin/KeyWordFilterReference.h"
#include "win32/CodePage.h"

namespace {

using KeyWordLoader = KeyWordFilterFixture;
using KeyWordMasking = KeyWordFilterFixture;
using KeyWordNarrow = KeyWordFilterFixture;
using KeyWordFilterObject = KeyWordFilterFixture;

// Held as GBK bytes, because the box texts are compared with it as narrow strings.
const std::string kLoadFailed = plat::gbk(u8"聊天敏感词列表加载失败!");

// Keywords are stored as UTF-16, so expected lists and wide texts written as UTF-8 literals pass
// through here.
std::u16string W(std::u8string_view utf8) {
    return plat::wide(utf8);
}
// Narrow texts and keyword files are GBK, where a Chinese character takes two bytes but is masked
// by one asterisk; a UTF-8 literal used directly would give other bytes and lengths.
std::string G(std::u8string_view utf8) {
    return plat::gbk(utf8);
}

// Exposes the one-keyword step.
class COneKeyWord : public CKeyWordFilter {
public:
    using CKeyWordFilter::_ReplaceString;
};

TEST_F(KeyWordLoader, ReadsOneTrimmedLowerCasedKeywordPerLine) {
    struct SCase {
        const char* name;
        std::string file;
        std::vector<std::u16string> keywords;
    };
    // Each entry pairs the raw bytes of a file with the list it must give. Trimming comes before
    // the test for emptiness: the line of a tab and a blank adds nothing, just like the line with
    // no bytes at all.
    const std::vector<SCase> cases = {
        {"last line without line end", "ab\ncd", {u"ab", u"cd"}},
        {"CR LF line ends", "ab\r\ncd\r\n", {u"ab", u"cd"}},
        {"blank and empty lines add nothing", "   \n\nx\n\t \n", {u"x"}},
        {"letters lowered", "BadWord\n", {u"badword"}},
        {"blanks trimmed, inner blank kept", "  Cat Food \t\n", {u"cat food"}},
        {"duplicates kept in file order", "b\na\nb\n", {u"b", u"a", u"b"}},
        {"GBK converted to wide", G(u8"敏感词\n"), {W(u8"敏感词")}},
        // 丄 is 0x81 0x41: its trail byte is an "A" that must not be lowered.
        {"trail bytes of GBK characters untouched", G(u8"丄X\n"), {W(u8"丄x")}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteKeyWordFile(c.file);
        // The constructor loads the file by itself, so the list is checked once before the
        // explicit load. The second load of the same file must replace the list, not add to it:
        // "ab", "cd" must not become four entries.
        CKeyWordFilter filter;
        EXPECT_EQ(filter.KeyWords(), c.keywords);
        EXPECT_TRUE(filter.LoadKeyWordList("C:\\Host\\Config\\SensitiveWord.dat"));
        EXPECT_EQ(filter.KeyWords(), c.keywords);
    }
    // The empty file is among the cases, so a list without keywords counts as a successful load
    // and shows no box.
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(KeyWordLoader, ShippedSampleLoadsAndMasks) {
    // Found from the path of this source file, so the test needs the source tree in place when it
    // runs.
    const auto sample = std::filesystem::path(__FILE__).parent_path() /
                        "../../samples/merrowin/Config/SensitiveWord.dat";
    // Binary mode hands over the sample's line ends and GBK bytes unchanged.
    std::ifstream in(sample, std::ios::binary);
    ASSERT_TRUE(in.is_open());
    WriteKeyWordFile(std::string(std::istreambuf_iterator<char>(in), {}));
    const CKeyWordFilter filter;
    EXPECT_EQ(filter.KeyWords().size(), 7u);
    // Covers both kinds of keyword: "Cheat Code" is found in spite of its capitals and keeps its
    // blank, and each two-byte Chinese character shrinks to a single asterisk.
    std::string text = G(u8"Say Cheat Code, 开外挂的是骗子");
    filter.ReplaceString(text);
    EXPECT_EQ(text, G(u8"Say ***** ****, 开**的是**"));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(KeyWordLoader, MissingFileShowsOneBoxAndEmptiesTheList) {
    // One keyword is loaded first, so that the failed load below can be seen to empty a list that
    // had something in it.
    WriteKeyWordFile("bad\n");
    CKeyWordFilter filter;
    ASSERT_EQ(filter.KeyWords().size(), 1u);

    EXPECT_FALSE(filter.LoadKeyWordList("C:\\Host\\Config\\Missing.dat"));
    EXPECT_TRUE(filter.KeyWords().empty());
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLoadFailed});
    afx::ClearMessageBoxes();
    // The path of an existing folder must fail like that of a missing file, again with exactly one
    // box.
    EXPECT_FALSE(filter.LoadKeyWordList("C:\\Host\\Config"));
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{kLoadFailed});
    EXPECT_EQ(afx::MessageBoxes()[0].type, MB_OK);
    EXPECT_EQ(afx::MessageBoxes()[0].helpId, 0u);

    // KeyWords() being empty is not enough: the matching must have forgotten "bad" too, in the
    // narrow and wide tests, in masking and in copying.
    EXPECT_FALSE(filter.HasKeyWord(std::string("bad")));
    EXPECT_FALSE(filter.HasKeyWord(std::u16string(u"bad")));
    std::string narrow = "bad";
    filter.ReplaceString(narrow);
    EXPECT_EQ(narrow, "bad");
    EXPECT_EQ(filter.ReplaceStringAndCopy(std::u16string(u"bad")), u"bad");
}

TEST_F(KeyWordLoader, ConstructorLoadsTheWorkingDirectoryFile) {
    // No keyword file has been written at this point, so the constructor's own load fails and
    // shows the box.
    CKeyWordFilter missing;
    EXPECT_TRUE(missing.KeyWords().empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{kLoadFailed});

    afx::ClearMessageBoxes();
    WriteFile("Other/Config/SensitiveWord.dat", "elsewhere\n");
    // The constructor looks for Config\SensitiveWord.dat below the current working directory, so
    // moving that directory is enough to make the next filter read another list.
    FileUtility::SetCurrentWorkingDirectory("C:\\Host\\Other\\");
    CKeyWordFilter moved;
    EXPECT_EQ(moved.KeyWords(), std::vector<std::u16string>{u"elsewhere"});
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(KeyWordLoader, ReloadReplacesTheList) {
    CKeyWordFilter filter = FilterOf({u8"one", u8"two"});
    WriteFile("next.dat", "three\n");
    EXPECT_TRUE(filter.LoadKeyWordList("C:\\Host\\next.dat"));
    EXPECT_EQ(filter.KeyWords(), std::vector<std::u16string>{u"three"});
    // Both old keywords stand in this text, so a leftover of either would make it match.
    EXPECT_FALSE(filter.HasKeyWord(std::u16string(u"one two")));
    EXPECT_TRUE(filter.HasKeyWord(std::u16string(u"three")));
}

TEST_F(KeyWordMasking, MasksEachKeywordInListOrderOverTheMaskedText) {
    // The has column cannot be worked out from the masked text: the keyword "*" is found in "a*b",
    // yet masking it changes nothing.
    struct SCase {
        std::vector<std::u8string> keywords;
        std::u16string text;
        std::u16string masked;
        bool has = true;
    };
    // Masking one keyword can destroy a later match. With "cat" before "ate", "cate" becomes
    // "***e" and "ate" no longer fits; the other order gives "c***". Matches of one keyword do not
    // overlap: "aa" in "aaaaa" is taken at 0 and 2, and the last "a" is left.
    const std::vector<SCase> cases = {
        {{u8"aa"}, u"aaaaa", u"****a"},
        {{u8"cat", u8"ate"}, u"cate", u"***e"},
        {{u8"ate", u8"cat"}, u"cate", u"c***"},
        {{u8"ab", u8"abc"}, u"abc", u"**c"},
        {{u8"abc", u8"ab"}, u"abcab", u"*****"},
        {{u8"敏感"}, W(u8"这是敏感词，敏感"), W(u8"这是**词，**")},
        {{u8"badword"}, u"BADWORD", u"BADWORD", false},
        {{u8"abc"}, u"", u"", false},
        {{u8"abcd", u8"bcde"}, u"abc", u"abc", false},
        {{u8"x"}, u"no match here", u"no match here", false},
        // A keyword with "*" can match what earlier keywords masked.
        {{u8"b", u8"*a"}, u"ba", u"**"},
        {{u8"*a", u8"b"}, u"ba", u"*a"},
        {{u8"*"}, u"a*b", u"a*b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::WideToUtf8(c.text));
        const CKeyWordFilter filter = FilterOf(c.keywords);
        std::u16string text = c.text;
        filter.ReplaceString(text);
        EXPECT_EQ(text, c.masked);
        // Given the original c.text, because text has already been masked in place above.
        EXPECT_EQ(filter.ReplaceStringAndCopy(c.text), c.masked);
        EXPECT_EQ(filter.HasKeyWord(c.text), c.has);
    }
}

TEST_F(KeyWordMasking, OneKeywordStepSkipsEmptyAndLongerKeywords) {
    // An empty file gives an empty list without a message box, so all masking below comes from the
    // keyword passed to the step.
    WriteKeyWordFile("");
    COneKeyWord filter;
    struct SCase {
        std::u16string keyword;
        std::u16string text;
        std::u16string masked;
    };
    // The empty keyword has to be skipped: it is found at every position with length zero, so a
    // search that moves on by the keyword's length would never advance.
    const std::vector<SCase> cases = {
        {u"", u"abc", u"abc"},
        {u"abcd", u"abc", u"abc"},
        {u"aa", u"aaaaa", u"****a"},
        {u"b", u"abab", u"a*a*"},
    };
    for (const auto& c : cases) {
        std::u16string text = c.text;
        filter._ReplaceString(text, c.keyword);
        EXPECT_EQ(text, c.masked) << plat::WideToUtf8(c.keyword);
    }
}

TEST_F(KeyWordNarrow, MatchesWithoutSpacesAndCaseButMasksTheCallersText) {
    const CKeyWordFilter filter = FilterOf({u8"BadWord", u8"敏感词"});
    // Keywords are lowered on loading but wide texts are not, so capitals in a wide text do not
    // match.
    EXPECT_FALSE(filter.HasKeyWord(std::u16string(u"BADWORD")));
    EXPECT_TRUE(filter.HasKeyWord(std::string("Bad Word")));

    struct SCase {
        std::string text;
        std::string masked;
    };
    // The match may run across spaces, but only its characters are overwritten: "b a d w o r d!"
    // keeps all its blanks and gets seven asterisks.
    const std::vector<SCase> cases = {
        {"Say BADWORD", "Say *******"},          {"Bad Word", "*** ****"},
        {"b a d w o r d!", "* * * * * * *!"},    {"Hello World", "Hello World"},
        {G(u8"有 敏感 词！"), G(u8"有 ** *！")}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The narrow test reads the text without spaces and capitals; this copy shows that none of
        // that reaches the caller's string.
        const std::string before = c.text;
        EXPECT_EQ(filter.HasKeyWord(c.text), c.masked != c.text);
        EXPECT_EQ(c.text, before);
        std::string text = c.text;
        filter.ReplaceString(text);
        EXPECT_EQ(text, c.masked);
    }
}

TEST_F(KeyWordNarrow, KeywordsWithSpacesMatchNarrowTextsWithoutThem) {
    // The stored keyword keeps its inner blank. It matches "cheatcode" because the narrow test
    // drops the blanks on both sides, not just in the text.
    const CKeyWordFilter filter = FilterOf({u8"Cheat Code"});
    struct SCase {
        std::string text;
        std::string masked;
    };
    const std::vector<SCase> cases = {
        {"Cheat Code!", "***** ****!"},
        {"cheatcode", "*********"},
        {"c h e a t c o d e", "* * * * * * * * *"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_TRUE(filter.HasKeyWord(c.text)) << c.text;
        filter.ReplaceString(text);
        EXPECT_EQ(text, c.masked);
    }
    // The wide and the exact narrow forms keep the keyword as it is.
    EXPECT_TRUE(filter.HasKeyWord(std::u16string(u"cheat code")));
    EXPECT_FALSE(filter.HasKeyWord(std::u16string(u"cheatcode")));
    // Here the blank is part of the match, so "cheat code" turns into ten asterisks; the in-place
    // form above leaves the blank standing.
    EXPECT_EQ(filter.ReplaceStringAndCopy(std::string("a cheat code")), "a **********");
    EXPECT_EQ(filter.ReplaceStringAndCopy(std::string("cheatcode")), "cheatcode");
}

TEST_F(KeyWordNarrow, LowersOnlySingleByteLetters) {
    // 丄 (0x81 0x41) lowered byte by byte would become 0x81 0x61, another
    // character; neither a keyword of that character nor the text may change.
    const std::string lowered("\x81\x61", 2);
    // Makes sure that the two byte pairs really are different characters, without which the rest
    // would prove nothing.
    ASSERT_NE(StringUtility::Ansi2WChar(lowered), W(u8"丄"));
    WriteKeyWordFile(lowered + "\nbad\n");
    const CKeyWordFilter filter;

    EXPECT_FALSE(filter.HasKeyWord(G(u8"丄")));
    // "BAD" comes right after the trail byte 0x41, an "A" by value, and must still be lowered and
    // found while both 丄 stay whole.
    std::string text = G(u8"丄BAD丄");
    filter.ReplaceString(text);
    EXPECT_EQ(text, G(u8"丄***丄"));
}

TEST_F(KeyWordNarrow, CopyMatchesExactlyAndKeepsTheOtherBytes) {
    const CKeyWordFilter filter = FilterOf({u8"bad", u8"敏感"});
    struct SCase {
        std::string text;
        std::string masked;
    };
    // The copy matches exactly, so neither "BAD" nor "b ad" counts as "bad". The stray bytes 0xFF
    // and 0x81 must survive the way through wide text and back.
    const std::vector<SCase> cases = {
        {"BAD bad b ad", "BAD *** b ad"},
        {G(u8"敏感词"), G(u8"**词")},
        // Bytes that form no character stay as they were.
        {std::string("\xFF"
                     "bad\x81",
                     5),
         std::string("\xFF***\x81", 5)},
        {"", ""},
    };
    for (const auto& c : cases) {
        const std::string before = c.text;
        EXPECT_EQ(filter.ReplaceStringAndCopy(c.text), c.masked) << c.text;
        EXPECT_EQ(c.text, before);
    }
    // The literal is split after \xFF because "B", "a" and "d" are hex digits and would be read as
    // part of the escape.
    std::string inPlace(
        "\xFF"
        "Bad\x81",
        5);
    filter.ReplaceString(inPlace);
    EXPECT_EQ(inPlace, std::string("\xFF***\x81", 5));
}

// Matches are placed from where their characters began, kept for as many
// characters as the longest keyword has; a keyword of 100 characters, read
// across spaces, double-byte characters and capitals, is placed as a short one.
TEST_F(KeyWordNarrow, LongKeywordsArePlacedLikeShortOnes) {
    // Fifty pairs of 敏 and "a" make 100 characters, though 150 bytes in GBK.
    std::u8string keyword;
    for (int k = 0; k < 50; ++k) keyword += u8"敏a";
    const CKeyWordFilter filter = FilterOf({u8"zz", keyword});
    std::string spaced = G(u8"说 ");
    // Even rounds add "敏 a" and odd rounds "敏A", so the match spans blanks, capitals and
    // double-byte characters. The expected text below follows the same turn with "* *" and "**".
    for (int k = 0; k < 50; ++k) spaced += G(u8"敏") + (k % 2 ? "A" : " a");
    spaced += G(u8"b!");
    ASSERT_TRUE(filter.HasKeyWord(spaced));
    std::string masked = spaced;
    filter.ReplaceString(masked);
    std::string expected = G(u8"说 ");
    for (int k = 0; k < 50; ++k) expected += k % 2 ? "**" : "* *";
    expected += G(u8"b!");
    EXPECT_EQ(masked, expected);

    // Written without blanks or capitals, because the copy would not match them. The keyword's 150
    // bytes come back as 100 asterisks.
    const std::string exact = G(u8"说") + G(keyword) + "b";
    EXPECT_EQ(filter.ReplaceStringAndCopy(exact), G(u8"说") + std::string(100, '*') + "b");
}

// The root with a child for every unit, and a node below it with as many,
// take other tables than usual lists do; both must match as the rules do.
TEST(KeyWordAutomatonWideNodes, NodesWithAChildForEveryUnitMatchLikeTheRules) {
    std::vector<std::u16string> keywords;
    // The counter is wider than char16_t, which would wrap to 0 after 0xFFFF and never end the
    // loop.
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const auto u = static_cast<char16_t>(unit);
        keywords.push_back({u, u'x', u'y'});
        keywords.push_back({u'b', u'c', u});
    }
    keywords.push_back(u"q");
    const CKeyWordAutomaton automaton(keywords);
    // List order decides here, not position: in "abcxyz" the keyword "cxy" was added before "bcx",
    // so it is masked first and leaves "ab***z", although "bcx" starts earlier. The other texts
    // include the units 0 and 0xFFFF and a lone surrogate.
    const std::u16string texts[] = {
        u"abcxyz",
        {u'z', u'b', u'c', u'\uFFFF', u'q'},
        {u'\0', u'x', u'y'},
        {u'b', u'c', u'b', u'c', u'\u4E2D', char16_t{0xD800}, u'x', u'y'},
        u"ab",
        u"xyxyx",
        u"bq",
        {u'\uFFFF', u'x', u'y', u'b'},
    };
    for (const std::u16string& text : texts) {
        std::u16string expected = text;
        keyword_reference::Replace(keywords, expected);
        std::u16string masked = text;
        automaton.Mask(masked);
        EXPECT_EQ(masked, expected);
        EXPECT_EQ(automaton.Contains(text), keyword_reference::Has(keywords, text));
    }
}

TEST_F(KeyWordFilterObject, CleansCharactersThatCannotBeShown) {
    // Cleaning does not depend on the keywords, so an empty list will do.
    const CKeyWordFilter filter = FilterOf({});
    struct SCase {
        std::string text;
        bool keepLineEnds;
        std::string cleaned;
    };
    // Control characters and 0x7F become one blank each, so lengths stay the same: without kept
    // line ends, CR LF turns into two blanks. Bytes from 0x80 up stay, or GBK characters would be
    // torn. Strings holding a zero byte need their explicit length.
    const std::vector<SCase> narrow = {
        {"a\tb\r\n", true, "a b\r\n"},
        {"a\tb\r\n", false, "a b  "},
        {std::string("x\0y\x7F~ !", 7), false, "x y ~ !"},
        {G(u8"中文\n"), false, G(u8"中文 ")},
        {std::string("\x80\xFF", 2), false, std::string("\x80\xFF", 2)},
    };
    for (const auto& c : narrow) {
        std::string text = c.text;
        filter.ReplaceStringCantPrintChar(text, c.keepLineEnds);
        EXPECT_EQ(text, c.cleaned);
    }
    struct SWideCase {
        std::u16string text;
        bool keepLineEnds;
        std::u16string cleaned;
    };
    const std::vector<SWideCase> wide = {
        {u"a\tb\r\n", true, u"a b\r\n"},
        {u"a\tb\r\n", false, u"a b  "},
        {std::u16string(u"x\0y\x7F~", 5), true, u"x y ~"},
        {W(u8"中文\x1F"), false, W(u8"中文 ")},
    };
    for (const auto& c : wide) {
        std::u16string text = c.text;
        filter.ReplaceStringCantPrintChar(text, c.keepLineEnds);
        EXPECT_EQ(text, c.cleaned);
    }
}

TEST_F(KeyWordFilterObject, CopiesKeepTheirOwnList) {
    CKeyWordFilter original = FilterOf({u8"alpha"});
    CKeyWordFilter copy(original);
    CKeyWordFilter assigned = FilterOf({u8"beta"});
    assigned = original;
    // Assigning through a reference to itself: a copy that dropped its own list before reading the
    // source would lose "alpha" here.
    const CKeyWordFilter& self = assigned;
    assigned = self;

    WriteFile("other.dat", "gamma\n");
    // Reloading the original must not reach the copies. The text below holds both the old and the
    // new keyword, so a shared list or a shared matching table would show up as the wrong word
    // masked.
    ASSERT_TRUE(original.LoadKeyWordList("C:\\Host\\other.dat"));
    for (const CKeyWordFilter* filter : {&copy, &assigned}) {
        EXPECT_EQ(filter->KeyWords(), std::vector<std::u16string>{u"alpha"});
        EXPECT_EQ(filter->ReplaceStringAndCopy(std::u16string(u"alpha gamma")), u"***** gamma");
        EXPECT_FALSE(filter->HasKeyWord(std::string("beta")));
    }
    EXPECT_EQ(original.ReplaceStringAndCopy(std::u16string(u"alpha gamma")), u"alpha *****");
}

TEST_F(KeyWordFilterObject, SingletonIsOneInstance) {
    CKeyWordFilter& one = CKeyWordFilter::getSingleton();
    EXPECT_EQ(CKeyWordFilter::getSingletonPtr(), &one);
    EXPECT_EQ(&CKeyWordFilter::getSingleton(), &one);

    // Kept so that the list can be put back at the end, as the singleton lives on after this test.
    const std::vector<std::u16string> before = one.KeyWords();
    WriteFile("single.dat", "only\n");
    ASSERT_TRUE(one.LoadKeyWordList("C:\\Host\\single.dat"));
    EXPECT_TRUE(CKeyWordFilter::getSingleton().HasKeyWord(std::u16string(u"the only one")));

    // Other tests of this process may use the singleton: give its list back.
    std::string file;
    // The keywords are already trimmed and lowered, so writing them one per line and loading them
    // again gives the same list. An empty list gives an empty file, which also loads.
    for (const auto& keyword : before) file += plat::WideToGbk(keyword) + "\n";
    WriteFile("restore.dat", file);
    ASSERT_TRUE(one.LoadKeyWordList("C:\\Host\\restore.dat"));
    EXPECT_EQ(one.KeyWords(), before);
}

}  // namespace
