// The keyword filter's index: one Aho-Corasick automaton over all keywords,
// so that a text is read once whatever the number of keywords. Masking still
// behaves as if each keyword were applied in list order to the text masked by
// the keywords before it: the matches found in one pass are replayed in list
// order, and a keyword that contains "*" (which can match only after earlier
// keywords masked something) is searched the plain way at its turn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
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
    EMasks FindMasks(const Source& source, std::pmr::vector<SRun>& runs) const;

    // Masks every keyword in the text in place, each occurrence by as many
    // "*" as it has units; returns true when anything was overwritten.
    bool Mask(std::u16string& text) const;

    // Bytes held by the automaton's tables.
    std::size_t MemoryBytes() const;
    std::size_t NodeCount() const { return m_Cells.size(); }

    // One keyword applied the plain way: leftmost occurrences, each search
    // going on after the run it just masked.
    static bool MaskOne(std::u16string& text, std::u16string_view keyword);

private:
    // Everything one step reads from a node, in 16 bytes. Nodes are numbered
    // the root's children first (1 up to m_DepthOneEnd), then the nodes of
    // depth two in a table by the hash of their two units, then the rest so
    // that a node's children are contiguous and sorted by label and a chain
    // of single children is contiguous: most steps inside a keyword then read
    // one cell, next to the one before. The scan never reads the cells of
    // depth one.
    struct SCell {
        std::uint32_t firstChild = 0;
        std::uint32_t link = 0;        // failure link, with the flags below
        std::uint32_t depth = 0;       // the units that lead here
        std::uint16_t childCount = 0;  // kManyChildren: look in m_ManyChildren
        char16_t label = 0;            // the unit that leads here
    };
    static constexpr std::uint32_t kOutput = 1u << 31;   // a keyword ends here or at a suffix
    static constexpr std::uint32_t kHasDict = 1u << 30;  // a shorter keyword ends at a suffix
    static constexpr std::uint32_t kOwn = 1u << 29;      // a keyword ends at this node itself
    static constexpr std::uint32_t kLinkMask = kOwn - 1;
    static constexpr std::uint32_t kEmptySlot = ~0u;  // the link of a free cell of depth two
    static constexpr std::uint16_t kManyChildren = 0xFFFF;
    static constexpr std::uint32_t kStop = 1u << 31;  // with a node: a keyword ends there
    static constexpr std::uint64_t kThreeUnits = (std::uint64_t{1} << 48) - 1;
    struct SPattern {
        std::uint32_t firstListIndex = 0;
        std::uint32_t starWord = 0;  // index in m_StarWords when hasStar
        bool hasStar = false;
    };
    struct SOccurrence {
        std::uint32_t listIndex;  // set only for sorting by it
        std::uint32_t node;       // where the keyword ends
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
    void SetChildren(std::uint32_t node, std::uint32_t first, std::size_t count);
    // The node of depth two that first, second lead to, or 0.
    std::uint32_t PairChild(char16_t first, char16_t second) const;
    std::size_t PairSlot(std::uint32_t units) const;
    // Fetches the cell of depth two that pair may lead to, for the next step.
    void PrefetchPair(std::uint32_t pair) const;
    std::uint32_t Entered(std::uint32_t node) const;
    // The full transition, failure links followed down to the root.
    std::uint32_t Step(std::uint32_t state, char16_t unit) const;
    std::uint32_t RootChild(char16_t unit) const {
        return m_RootNextWide.empty() ? m_RootNext[unit] : m_RootNextWide[unit];
    }
    std::uint32_t ChildCount(std::uint32_t node) const;
    // Whether a keyword can start at a place is judged by the bits of its
    // first unit and of its first two units: a few false hits, never a false
    // miss.
    struct SPairKey {
        std::uint32_t word;
        std::uint64_t bits;
    };
    // pair is the first unit in the upper 16 bits and the second below.
    static SPairKey PairKey(std::uint32_t pair, unsigned shift);
    // Where the last characters a scan stepped through began, by step.
    struct SPlaces {
        std::size_t steps = 0;
        std::size_t* ring = nullptr;
        std::size_t ringMask = 0;
    };
    // The character where a scan last left the root: a scan started there
    // steps through the same states, so it finds the same matches from there
    // on.
    struct SEntry {
        std::size_t begin = 0;
        char16_t unit = 0;
    };
    // Where a scan of a source stands between two of its stops.
    template <typename Source>
    struct SCursor {
        explicit SCursor(const Source& from) : source(from) {}
        Source source;
        SKeyWordChar current;  // the character of the last stop
        SKeyWordChar next;
        bool hasNext = false;
        bool begun = false;
        char16_t lastUnit = 0;  // the unit of the character of the last stop
        std::uint32_t state = 0;
        SPlaces places;
    };
    // Runs the automaton on from the cursor, skipping where no keyword can
    // start, and stops where a keyword ends (true, the cursor at that
    // character) or at the end of the source (false).
    // With entry, notes there where the scan last left the root.
    template <bool kPlaces, typename Source>
    bool ScanToOutput(SCursor<Source>& at, SEntry* entry = nullptr) const;
    template <bool kPlaces, bool kSingles, bool kEntry, typename Source>
    bool ScanFrom(SCursor<Source>& at, SEntry* entry) const;
    // The test, out of line so that its loop keeps what it needs in
    // registers; where it finds a keyword, entry is where it last left the
    // root before.
    template <typename Source>
    [[gnu::noinline]] bool FindEntry(const Source& source, SEntry& entry) const;
    bool MayStart(std::uint32_t pair) const;
    bool IsSingle(char16_t unit) const;
    std::uint32_t Child(std::uint32_t node, char16_t unit) const;
    // One step of the scan over the middle unit of units (the unit before,
    // this one and the next, 16 bits each). Any state below m_DepthOneEnd
    // stands for the node of depth one of the unit before.
    // Notes where the character began in places, when given.
    [[gnu::noinline]] std::uint32_t Advance(std::uint32_t state, std::uint64_t units, bool canStart,
                                            bool single, SPlaces* places, std::size_t begin) const;
    // The rest of a scan stopped at its first keyword: every match of a
    // keyword without "*", and the keywords with "*" that occur at all.
    template <typename Source>
    void CollectOccurrences(SCursor<Source>& at, std::pmr::vector<SOccurrence>& plain,
                            std::pmr::vector<std::uint32_t>& starSeen) const;
    // Gives the cursor a ring of places large enough for the longest keyword.
    template <typename Source>
    void PlaceRing(SCursor<Source>& at, std::array<std::size_t, 64>& inlineRing,
                   std::pmr::vector<std::size_t>& heapRing) const;
    // The order in which masking replays the matches: list order, and
    // leftmost first within a keyword.
    void SortByKeyWordThenStart(std::pmr::vector<SOccurrence>& plain) const;
    // Applies the matches of one keyword to the canvas (Masked, Mark).
    template <typename Canvas>
    void ApplyPlain(Canvas& canvas, const std::pmr::vector<SOccurrence>& sorted, std::size_t& at,
                    bool& changed) const;

    std::vector<SCell> m_Cells;             // node 0 is the root
    std::vector<char16_t> m_Labels;         // the unit that leads to each node
    std::vector<std::uint32_t> m_Dict;      // nearest suffix node ending a keyword, where kHasDict
    std::vector<std::int32_t> m_PatternOf;  // the keyword that ends at each node, or -1
    // Children counts of kManyChildren and more, by node.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_ManyChildren;
    std::uint32_t m_DepthOneEnd = 1;
    // Root transitions for every unit; the wide form only when the root has
    // a child for every unit, whose numbers do not fit 16 bits.
    std::vector<std::uint16_t> m_RootNext;
    std::vector<std::uint32_t> m_RootNextWide;
    // The nodes of depth two start at m_DepthOneEnd, each at the slot of its
    // two units' hash or after it; the first unit of each is kept here.
    std::vector<char16_t> m_PairKeys;
    unsigned m_SlotShift = 0;
    std::uint32_t m_SlotMask = 0;
    std::vector<std::uint64_t> m_SingleBits;  // units that are keywords by themselves
    std::vector<std::uint64_t> m_PairBits;    // hashed first two units of longer keywords
    unsigned m_PairShift = 0;
    std::size_t m_MaxLength = 0;              // units of the longest keyword
    bool m_HasSingles = false;                // some keyword is one unit long
    std::vector<SPattern> m_Patterns;         // distinct keywords
    std::vector<std::u16string> m_StarWords;  // the distinct keywords with "*"
    std::vector<SStarTurn> m_StarTurns;       // in list order
};
