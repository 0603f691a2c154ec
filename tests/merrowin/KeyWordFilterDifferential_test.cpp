// The one-pass filter against the plain rules over random keyword lists and
// texts: small alphabets, so that keywords overlap, nest, repeat and contain
// "*" often.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "merrowin/KeyWordAutomaton.h"
#include "merrowin/KeyWordGbk.h"
#include "tests/merrowin/KeyWordFilterFixture.h"
#include "tests/merrowin/KeyWordFilterReference.h"

namespace {

using KeyWordDifferential = KeyWordFilterFixture;

// Joins 0 to maxParts randomly drawn pieces, so the result may be empty and pieces may repeat. The
// pool must not be empty, because its size minus one is the upper bound of the draw.
template <typename Text>
Text RandomText(std::mt19937& random, const std::vector<Text>& pool, std::size_t maxParts) {
    Text text;
    const std::size_t parts = std::uniform_int_distribution<std::size_t>(0, maxParts)(random);
    for (std::size_t k = 0; k < parts; ++k)
        text += pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
    return text;
}

TEST(KeyWordAutomatonDifferential, MatchesThePlainRulesOnWideTexts) {
    // The fixed seed makes a run repeatable with the same standard library, so the round number in
    // a failure message leads back to the same data.
    std::mt19937 random(20261218);
    // Few letters make keywords overlap; more letters leave places where no
    // keyword can start, which the scan skips.
    const std::vector<std::u16string> letters = {u"*", u"a", u"b", u"c", u"d", u"e", u"f",
                                                 u"g", u"h", u"i", u"j", u"k", u"l"};
    for (int round = 0; round < 4000; ++round) {
        // Takes the first 3 to 13 letters of the list. The "*" stands first, so it is in every
        // pool.
        const std::vector<std::u16string> pool(
            letters.begin(),
            letters.begin() + std::uniform_int_distribution<std::ptrdiff_t>(
                                  3, static_cast<std::ptrdiff_t>(letters.size()))(random));
        std::vector<std::u16string> keywords(
            std::uniform_int_distribution<std::size_t>(1, 12)(random));
        // Up to four pieces each, so empty and repeated keywords also reach the automaton.
        for (auto& keyword : keywords) keyword = RandomText(random, pool, 4);
        // Built once per keyword list and then used for five texts, so a search must leave nothing
        // behind that alters the next one.
        const CKeyWordAutomaton automaton(keywords);
        for (int t = 0; t < 5; ++t) {
            const std::u16string text = RandomText(random, pool, 30);
            std::u16string expected = text;
            keyword_reference::Replace(keywords, expected);
            std::u16string masked = text;
            const bool changed = automaton.Mask(masked);
            ASSERT_EQ(masked, expected) << "round " << round << " text " << t;
            // Asks about the original text, since the masked copy may no longer contain the
            // keyword.
            ASSERT_EQ(automaton.Contains(text), keyword_reference::Has(keywords, text))
                << "round " << round << " text " << t;
            // A false result promises that the text was left as it was.
            if (!changed) {
                ASSERT_EQ(masked, text);
            }
        }
    }
}

TEST_F(KeyWordDifferential, MatchesThePlainRulesOnGbkTexts) {
    std::mt19937 random(936);
    // 丄 and 諾 have trail bytes in the range of the ASCII capitals.
    const std::vector<std::string> lower = {
        "a", "b", "*", plat::gbk(u8"中"), plat::gbk(u8"丄"), plat::gbk(u8"諾"), plat::gbk(u8"文")};
    std::vector<std::string> pool = lower;
    // The blank is listed twice to make it more frequent: 2 of the 12 pieces.
    for (const char* extra : {"A", "B", " ", " ", "!"}) pool.push_back(extra);
    for (int round = 0; round < 600; ++round) {
        std::string file;
        const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 8)(random);
        // A line gets up to three pieces and may be empty, so the loader meets blank lines too.
        for (std::size_t k = 0; k < count; ++k) file += RandomText(random, pool, 3) + "\n";
        WriteKeyWordFile(file);
        const CKeyWordFilter filter;
        // The expected results use the list as the filter loaded it, so this compares the
        // searching and not the reading of the file.
        const auto& keywords = filter.KeyWords();
        for (int t = 0; t < 8; ++t) {
            SCOPED_TRACE(::testing::Message() << "round " << round << " text " << t);
            const std::string text = RandomText(random, pool, 20);
            // On well-formed text, reading character by character is
            // reading the whole text after clearSpace and toLowerCase.
            ASSERT_EQ(keyword_reference::ReadCharacters(text).units,
                      keyword_reference::Normalised(text));
            ASSERT_EQ(filter.HasKeyWord(text), keyword_reference::HasNarrow(keywords, text));
            std::string masked = text;
            // Changes the text in place. The copying form below has a reference function of its
            // own, so the two are not assumed to give the same result.
            filter.ReplaceString(masked);
            ASSERT_EQ(masked, keyword_reference::ReplaceNarrow(keywords, text));

            ASSERT_EQ(filter.ReplaceStringAndCopy(text),
                      keyword_reference::ReplaceAndCopyNarrow(keywords, text));

            // The wide overloads are compared with the plain rules applied directly to the
            // converted text, with no separate narrow reference in between.
            const std::u16string wide = StringUtility::Ansi2WChar(text);
            std::u16string wideExpected = wide;
            keyword_reference::Replace(keywords, wideExpected);
            ASSERT_EQ(filter.ReplaceStringAndCopy(wide), wideExpected);
            ASSERT_EQ(filter.HasKeyWord(wide), keyword_reference::Has(keywords, wide));
        }
    }
}

TEST_F(KeyWordDifferential, ReadsBrokenGbkOneCharacterAtATime) {
    std::mt19937 random(7);
    // The byte 81 is built as a string of its own because in one literal the following a would be
    // read as another hex digit of the escape. In the file the two bytes form one double-byte
    // character.
    WriteKeyWordFile("ab\n?\n" + plat::gbk(u8"中") + "\n" + std::string("\x81", 1) + "a\n");
    const CKeyWordFilter filter;
    const auto& keywords = filter.KeyWords();
    // Lead bytes, trail bytes, bytes that start nothing, and plain letters.
    const std::vector<std::string> pool = {"\x81", "\xA1", "\xD6", "\xD0", "\x80", "\xFF",
                                           "\x7F", "@",    "a",    "A",    "b",    " "};
    for (int round = 0; round < 3000; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const std::string text = RandomText(random, pool, 12);
        // Uses the character-by-character reference, because reading the whole text at once is
        // only known to agree with it on well-formed text.
        ASSERT_EQ(filter.HasKeyWord(text), keyword_reference::HasCharacterwise(keywords, text));
        std::string masked = text;
        filter.ReplaceString(masked);
        ASSERT_EQ(masked, keyword_reference::ReplaceNarrow(keywords, text));
    }
}

TEST(KeyWordGbkDifferential, DecodesCharacterByCharacterLikeTheWholeTextConverter) {
    std::mt19937 random(54936);
    for (int round = 0; round < 20000; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 8)(random), '\0');
        for (char& c : text) {
            // Mostly bytes that lead or trail double-byte characters.
            const int low = std::uniform_int_distribution<int>(0, 3)(random) == 0 ? 0x00 : 0x40;
            c = static_cast<char>(std::uniform_int_distribution<int>(low, 0xFF)(random));
        }
        std::u16string decoded;
        for (std::size_t pos = 0; pos < text.size();) {
            char16_t unit = 0;
            // Decode returns how many bytes it used and yields one UTF-16 unit. It must use at
            // least one byte even on broken input, or this loop would not end.
            pos += CKeyWordGbk::Instance().Decode(text, pos, unit);
            decoded.push_back(unit);
        }
        // Compares the number of units as well as their values, so a broken pair must be split at
        // the same place by both converters.
        ASSERT_EQ(decoded, plat::GbkToWide(text)) << "round " << round;
    }
}

}  // namespace
