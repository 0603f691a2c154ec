// The keyword filter's index: one Aho-Corasick automaton over all keywords,
// so that a text is read once whatever the number of keywords. Masking still
// behaves as if each keyword were applied in list order to the text masked by
// the keywords before it: the matches found in one pass are replayed in list
// order, and a keyword that contains "*" (which can match only after earlier
// keywords masked something) is searched the plain way at its turn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A character of the text a scan reads: its unit, and the positions of the
// bytes or units it came from in the caller's text.
struct SKeyWordChar {
    char16_t unit = 0;
    std::uint8_t length = 0;
    std::size_t begin = 0;
};

// Reads a wide text unit by unit, as a scan source.
class CKeyWordWideReader {
public:
    explicit CKeyWordWideReader(std::u16string_view text) : m_Text(text) {}
    bool Next(SKeyWordChar& c) {
        if (m_Pos == m_Text.size()) return false;
        c.unit = m_Text[m_Pos];
        c.length = 1;
        c.begin = m_Pos++;
        return true;
    }

private:
    std::u16string_view m_Text;
    std::size_t m_Pos = 0;
};

class CKeyWordAutomaton {
public:
    // A stretch [begin, end) of the caller's text to mask, in its own
    // positions (bytes of a narrow text).
    struct SRun {
        std::size_t begin;
        std::size_t end;
    };
    enum class EMasks {
        kNone,        // nothing to mask
        kRuns,        // the runs say what to mask
        kNeedsUnits,  // a keyword with "*" takes part: mask the units with Mask
    };

    // Keywords in list order; duplicates and empty ones are allowed (an
    // empty keyword never matches).
    explicit CKeyWordAutomaton(const std::vector<std::u16string>& keywords);

    // True when some keyword occurs in the text; reads no further than the
    // first keyword.
    bool Contains(std::u16string_view text) const;
    // The same over any source of characters (a reader with
    // bool Next(SKeyWordChar&), copied at the start), read as it streams.
    template <typename Source>
    bool ContainsIn(const Source& source) const;

    // What masking the source's text would mask, without a copy of it:
    // disjoint runs of whole characters, sorted by position. A keyword with
    // "*" can match only over earlier masks, so then the caller masks the
    // text's units with Mask instead.
    template <typename Source>
    EMasks FindMasks(const Source& source, std::vector<SRun>& runs) const;

    // Masks every keyword in the text in place, each occurrence by as many
    // "*" as it has units; returns true when anything was overwritten.
    bool Mask(std::u16string& text) const;

    // Bytes held by the automaton's tables.
    std::size_t MemoryBytes() const;
    std::size_t NodeCount() const { return m_Nodes.size(); }

    // One keyword applied the plain way: leftmost occurrences, each search
    // going on after the run it just masked.
    static bool MaskOne(std::u16string& text, std::u16string_view keyword);

private:
    // What every step reads; the rest of a node lives in separate arrays.
    struct SNode {
        std::uint32_t firstChild = 0;  // children are contiguous, sorted by label
        std::uint32_t childCount = 0;
        std::uint32_t fail = 0;
    };
    enum : std::uint8_t { kOutput = 1, kDepthOne = 2 };
    struct SPattern {
        std::uint32_t length = 0;
        std::uint32_t firstListIndex = 0;
        std::uint32_t starWord = 0;  // index in m_StarWords when hasStar
        bool hasStar = false;
    };
    struct SOccurrence {
        std::uint32_t listIndex;
        std::uint32_t pattern;
        std::size_t start;
        std::size_t end;
    };
    // A keyword with "*" at one of its places in the list.
    struct SStarTurn {
        std::uint32_t listIndex;
        std::uint32_t pattern;
    };

    // A node of the plain trie that Build flattens.
    struct STrieNode {
        std::vector<std::pair<char16_t, std::uint32_t>> kids;
        std::int32_t pattern = -1;
    };

    void Build(const std::vector<std::u16string>& keywords);
    void SizePairFilter(std::size_t keywordCount);
    void AddKeyWord(const std::u16string& word, std::uint32_t listIndex, std::int32_t& pattern);
    void Flatten(std::vector<STrieNode>& trie, std::vector<std::uint32_t>& parent);
    void LinkFailures(const std::vector<std::uint32_t>& parent);
    std::uint32_t Step(std::uint32_t state, char16_t unit) const;
    // Whether a keyword can start at a place is judged by the bits of its
    // first unit and of its first two units: a few false hits, never a false
    // miss.
    struct SPairKey {
        std::uint32_t word;
        std::uint64_t bits;
    };
    static SPairKey PairKey(char16_t first, char16_t second, unsigned shift);
    // Runs the automaton over the source, skipping where no keyword can
    // start; calls onStep(index, c) for each character it steps through and
    // onOutput(state, index, c) where a keyword ends with that character,
    // and stops when onOutput returns true.
    template <typename Source, typename OnStep, typename OnOutput>
    bool Scan(Source source, OnStep&& onStep, OnOutput&& onOutput) const;
    std::uint32_t Child(std::uint32_t node, char16_t unit) const;
    // One pass over the source: every match of a keyword without "*", and
    // the keywords with "*" that occur at all.
    template <typename Source>
    void CollectOccurrences(const Source& source, std::vector<SOccurrence>& plain,
                            std::vector<std::uint32_t>& starSeen) const;
    // The order in which masking replays the matches: list order, and
    // leftmost first within a keyword.
    static void SortByKeyWordThenStart(std::vector<SOccurrence>& plain);
    // Applies the matches of one keyword to the canvas (Masked, Mark).
    template <typename Canvas>
    void ApplyPlain(Canvas& canvas, const std::vector<SOccurrence>& sorted, std::size_t& at,
                    bool& changed) const;

    std::vector<SNode> m_Nodes;  // node 0 is the root
    std::vector<std::uint8_t> m_Flags;
    std::vector<char16_t> m_Labels;           // the unit that leads to each node
    std::vector<std::int32_t> m_Pattern;      // the keyword that ends at a node, or -1
    std::vector<std::uint32_t> m_Dict;        // nearest suffix node ending a keyword, 0 for none
    std::vector<std::uint32_t> m_RootNext;    // root transitions for every unit
    std::vector<std::uint64_t> m_SingleBits;  // units that are keywords by themselves
    std::vector<std::uint64_t> m_PairBits;    // hashed first two units of longer keywords
    unsigned m_PairShift = 0;
    std::size_t m_MaxLength = 0;              // units of the longest keyword
    bool m_HasSingles = false;                // some keyword is one unit long
    std::vector<SPattern> m_Patterns;         // distinct keywords
    std::vector<std::u16string> m_StarWords;  // the distinct keywords with "*"
    std::vector<SStarTurn> m_StarTurns;       // in list order
};
