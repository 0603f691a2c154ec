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
#include <vector>

class CKeyWordAutomaton {
public:
    // Keywords in list order; duplicates and empty ones are allowed (an
    // empty keyword never matches).
    explicit CKeyWordAutomaton(const std::vector<std::u16string>& keywords);

    // True when some keyword occurs in the text.
    bool Contains(std::u16string_view text) const;

    // Incremental form of Contains for texts read one unit at a time.
    class CScanner {
    public:
        explicit CScanner(const CKeyWordAutomaton& automaton) : m_Automaton(automaton) {}
        // Feeds one unit; true once a keyword ends here.
        bool Feed(char16_t unit) {
            m_State = m_Automaton.Step(m_State, unit);
            return m_Automaton.m_Nodes[m_State].hasOutput;
        }

    private:
        const CKeyWordAutomaton& m_Automaton;
        std::uint32_t m_State = 0;
    };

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
    struct SNode {
        std::uint32_t firstChild = 0;  // children are contiguous, sorted by label
        std::uint32_t fail = 0;
        std::int32_t pattern = -1;  // the keyword that ends here, or -1
        std::uint32_t dict = 0;     // nearest suffix node that ends a keyword, 0 for none
        std::uint16_t childCount = 0;
        char16_t label = 0;
        bool hasOutput = false;  // a keyword ends here or at a suffix
    };
    struct SPattern {
        std::uint32_t length = 0;
        std::uint32_t firstListIndex = 0;
        std::uint32_t starWord = 0;  // index in m_StarWords when hasStar
        bool hasStar = false;
    };
    struct SOccurrence {
        std::uint32_t listIndex;
        std::uint32_t start;
        std::uint32_t pattern;
    };
    // A keyword with "*" at one of its places in the list.
    struct SStarTurn {
        std::uint32_t listIndex;
        std::uint32_t pattern;
    };

    std::uint32_t Step(std::uint32_t state, char16_t unit) const;
    std::uint32_t Child(std::uint32_t node, char16_t unit) const;
    void Build(const std::vector<std::u16string>& keywords);
    // One pass over the text: every match of a keyword without "*", and the
    // keywords with "*" that occur at all.
    void CollectOccurrences(std::u16string_view text, std::vector<SOccurrence>& plain,
                            std::vector<std::uint32_t>& starSeen) const;
    void ApplyPlain(std::u16string& text, const std::vector<SOccurrence>& sorted, std::size_t& at,
                    bool& changed) const;

    std::vector<SNode> m_Nodes;               // node 0 is the root
    std::vector<std::uint32_t> m_RootNext;    // root transitions for every unit
    std::vector<SPattern> m_Patterns;         // distinct keywords
    std::vector<std::u16string> m_StarWords;  // the distinct keywords with "*"
    std::vector<SStarTurn> m_StarTurns;       // in list order
};
