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

class CKeyWordAutomaton {
public:
    // Keywords in list order; duplicates and empty ones are allowed (an
    // empty keyword never matches).
    explicit CKeyWordAutomaton(const std::vector<std::u16string>& keywords);

    // True when some keyword occurs in the text.
    bool Contains(std::u16string_view text) const;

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
    // Whether a keyword can start at text[at], judged by its first unit and
    // its first two units; a few false hits, never a false miss.
    bool CanStart(std::u16string_view text, std::size_t at) const;
    std::uint32_t PairBit(char16_t first, char16_t second) const;
    // Runs the automaton over the text, skipping where no keyword can start,
    // and calls onOutput(state, end) where a keyword ends; stops when it
    // returns true.
    template <typename OnOutput>
    bool Scan(std::u16string_view text, OnOutput&& onOutput) const;
    std::uint32_t Child(std::uint32_t node, char16_t unit) const;
    // One pass over the text: every match of a keyword without "*", and the
    // keywords with "*" that occur at all.
    void CollectOccurrences(std::u16string_view text, std::vector<SOccurrence>& plain,
                            std::vector<std::uint32_t>& starSeen) const;
    void ApplyPlain(std::u16string& text, const std::vector<SOccurrence>& sorted, std::size_t& at,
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
    std::vector<SPattern> m_Patterns;         // distinct keywords
    std::vector<std::u16string> m_StarWords;  // the distinct keywords with "*"
    std::vector<SStarTurn> m_StarTurns;       // in list order
};
