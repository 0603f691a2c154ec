#include "merrowin/KeyWordAutomaton.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "merrowin/KeyWordGbk.h"

namespace {

constexpr char16_t kMask = u'*';
constexpr std::size_t kUnitCount = 0x10000;
// Up to this many children a node is searched linearly.
constexpr std::uint32_t kLinearChildren = 8;
// The pair filter has about this many bits per keyword, within these bounds;
// each pair sets two bits of one word, so a test reads one word and a false
// hit, which costs a few steps into the automaton, comes at about 1 place in
// 70.
constexpr std::size_t kPairBitsPerKeyword = 16;
constexpr unsigned kMinPairWordsLog = 6;
constexpr unsigned kMaxPairWordsLog = 16;
constexpr std::uint64_t kHashFactor = 0x9E3779B97F4A7C15u;

void SetBit(std::vector<std::uint64_t>& bits, std::uint32_t bit) {
    bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

// Masks drawn on the wide text itself: a keyword without "*" that meets a
// "*" meets an earlier mask.
struct SUnitCanvas {
    std::u16string& text;
    bool Masked(std::size_t begin, std::size_t end) const {
        const auto first = text.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = text.begin() + static_cast<std::ptrdiff_t>(end);
        return std::find(first, last, kMask) != last;
    }
    void Mark(std::size_t begin, std::size_t end) {
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(begin),
                  text.begin() + static_cast<std::ptrdiff_t>(end), kMask);
    }
};

// Masks noted beside a text that cannot be written over in place (a masked
// double-byte character shrinks to one "*"): a mark per position, and the
// runs marked.
struct SRunCanvas {
    std::vector<std::uint8_t> marked;
    std::vector<CKeyWordAutomaton::SRun>& runs;
    bool Masked(std::size_t begin, std::size_t end) const {
        const auto first = marked.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto last = marked.begin() + static_cast<std::ptrdiff_t>(end);
        return std::find(first, last, std::uint8_t{1}) != last;
    }
    void Mark(std::size_t begin, std::size_t end) {
        std::fill(marked.begin() + static_cast<std::ptrdiff_t>(begin),
                  marked.begin() + static_cast<std::ptrdiff_t>(end), std::uint8_t{1});
        runs.push_back({begin, end});
    }
};

}  // namespace

CKeyWordAutomaton::CKeyWordAutomaton(const std::vector<std::u16string>& keywords)
    : m_RootNext(kUnitCount, 0), m_SingleBits(kUnitCount / 64, 0) {
    Build(keywords);
}

void CKeyWordAutomaton::Build(const std::vector<std::u16string>& keywords) {
    SizePairFilter(keywords.size());
    std::vector<STrieNode> trie(1);
    // Edges of the plain trie, by (node, unit).
    std::unordered_map<std::uint64_t, std::uint32_t> edges;
    for (std::size_t index = 0; index < keywords.size(); ++index) {
        const std::u16string& word = keywords[index];
        if (word.empty()) continue;
        std::uint32_t node = 0;
        for (const char16_t unit : word) {
            const std::uint64_t key = static_cast<std::uint64_t>(node) << 16 | unit;
            const auto found = edges.find(key);
            if (found != edges.end()) {
                node = found->second;
                continue;
            }
            const auto kid = static_cast<std::uint32_t>(trie.size());
            trie.emplace_back();
            trie[node].kids.emplace_back(unit, kid);
            edges.emplace(key, kid);
            node = kid;
        }
        AddKeyWord(word, static_cast<std::uint32_t>(index), trie[node].pattern);
    }
    std::vector<std::uint32_t> parent;
    Flatten(trie, parent);
    LinkFailures(parent);
}

void CKeyWordAutomaton::SizePairFilter(std::size_t keywordCount) {
    unsigned wordsLog = kMinPairWordsLog;
    while (wordsLog < kMaxPairWordsLog &&
           (std::size_t{64} << wordsLog) < keywordCount * kPairBitsPerKeyword)
        ++wordsLog;
    m_PairShift = 64 - wordsLog;
    m_PairBits.assign(std::size_t{1} << wordsLog, 0);
}

// Records the keyword at its place in the list; pattern is its trie node's
// pattern, made on the first place of a keyword.
void CKeyWordAutomaton::AddKeyWord(const std::u16string& word, std::uint32_t listIndex,
                                   std::int32_t& pattern) {
    m_MaxLength = std::max(m_MaxLength, word.size());
    if (word.size() == 1) {
        SetBit(m_SingleBits, word[0]);
        m_HasSingles = true;
    } else {
        const SPairKey key = PairKey(word[0], word[1], m_PairShift);
        m_PairBits[key.word] |= key.bits;
    }
    if (pattern < 0) {
        pattern = static_cast<std::int32_t>(m_Patterns.size());
        SPattern added;
        added.length = static_cast<std::uint32_t>(word.size());
        added.firstListIndex = listIndex;
        added.hasStar = word.find(kMask) != std::u16string::npos;
        if (added.hasStar) {
            added.starWord = static_cast<std::uint32_t>(m_StarWords.size());
            m_StarWords.push_back(word);
        }
        m_Patterns.push_back(added);
    }
    const auto id = static_cast<std::uint32_t>(pattern);
    if (m_Patterns[id].hasStar) m_StarTurns.push_back({listIndex, id});
}

// Renumbers breadth-first, so that every node's children are contiguous and
// every node comes after all nodes of smaller depth.
void CKeyWordAutomaton::Flatten(std::vector<STrieNode>& trie, std::vector<std::uint32_t>& parent) {
    const std::size_t count = trie.size();
    m_Nodes.resize(count);
    m_Flags.assign(count, 0);
    m_Labels.assign(count, 0);
    m_Pattern.assign(count, -1);
    m_Dict.assign(count, 0);
    parent.assign(count, 0);
    std::vector<std::uint32_t> oldOf(count, 0);
    std::uint32_t next = 1;
    for (std::uint32_t id = 0; id < next; ++id) {
        auto& kids = trie[oldOf[id]].kids;
        std::sort(kids.begin(), kids.end());
        m_Nodes[id].firstChild = next;
        m_Nodes[id].childCount = static_cast<std::uint32_t>(kids.size());
        for (const auto& [unit, oldKid] : kids) {
            oldOf[next] = oldKid;
            parent[next] = id;
            m_Labels[next] = unit;
            m_Pattern[next] = trie[oldKid].pattern;
            if (id == 0) {
                m_RootNext[unit] = next;
                m_Flags[next] |= kDepthOne;
            }
            ++next;
        }
    }
}

// In breadth-first order every failure target is already linked.
void CKeyWordAutomaton::LinkFailures(const std::vector<std::uint32_t>& parent) {
    for (std::uint32_t id = 1; id < m_Nodes.size(); ++id) {
        const std::uint32_t up = parent[id];
        const std::uint32_t fail = up == 0 ? 0 : Step(m_Nodes[up].fail, m_Labels[id]);
        m_Nodes[id].fail = fail;
        m_Dict[id] = m_Pattern[fail] >= 0 ? fail : m_Dict[fail];
        if (m_Pattern[id] >= 0 || m_Dict[id] != 0) m_Flags[id] |= kOutput;
    }
}

CKeyWordAutomaton::SPairKey CKeyWordAutomaton::PairKey(char16_t first, char16_t second,
                                                       unsigned shift) {
    const std::uint64_t hash = (static_cast<std::uint64_t>(first) << 16 | second) * kHashFactor;
    return {static_cast<std::uint32_t>(hash >> shift),
            std::uint64_t{1} << (hash >> 20 & 63) | std::uint64_t{1} << (hash >> 26 & 63)};
}

// A state of depth one, or the root, holds no partial match that could still
// grow into a keyword when no keyword starts at its place: the scan may then
// drop to the root and skip ahead, and finds the same matches. Whether a
// keyword can start at a character needs the one after it, so the scan reads
// one character ahead; every character is read once.
template <typename Source, typename OnStep, typename OnOutput>
bool CKeyWordAutomaton::Scan(Source source, OnStep&& onStep, OnOutput&& onOutput) const {
    SKeyWordChar current;
    SKeyWordChar next;
    if (!source.Next(current)) return false;
    bool hasNext = source.Next(next);
    // Held in locals, so that what the callbacks store cannot make the loop
    // reload them.
    const std::uint64_t* const pairBits = m_PairBits.data();
    const unsigned pairShift = m_PairShift;
    const std::uint64_t* const singleBits = m_HasSingles ? m_SingleBits.data() : nullptr;
    const std::uint8_t* const nodeFlags = m_Flags.data();
    const auto mayStart = [&](char16_t first, char16_t second) {
        const SPairKey key = PairKey(first, second, pairShift);
        return (pairBits[key.word] & key.bits) == key.bits;
    };
    std::uint32_t state = 0;
    for (std::size_t index = 0;; ++index) {
        const bool canStart =
            (hasNext && mayStart(current.unit, next.unit)) ||
            (singleBits && (singleBits[current.unit >> 6] >> (current.unit & 63) & 1));
        if (state != 0 || canStart) {
            onStep(index, current);
            state = Step(state, current.unit);
            const std::uint8_t flags = nodeFlags[state];
            if ((flags & kOutput) && onOutput(state, index, current)) return true;
            if ((flags & kDepthOne) && !canStart) state = 0;
        }
        if (!hasNext) return false;
        current = next;
        hasNext = source.Next(next);
    }
}

inline std::uint32_t CKeyWordAutomaton::Child(std::uint32_t node, char16_t unit) const {
    const SNode& n = m_Nodes[node];
    const std::uint32_t first = n.firstChild;
    const std::uint32_t last = first + n.childCount;
    if (n.childCount <= kLinearChildren) {
        for (std::uint32_t k = first; k < last; ++k)
            if (m_Labels[k] == unit) return k;
        return 0;
    }
    std::uint32_t lo = first;
    std::uint32_t hi = last;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (m_Labels[mid] < unit)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < last && m_Labels[lo] == unit ? lo : 0;
}

inline std::uint32_t CKeyWordAutomaton::Step(std::uint32_t state, char16_t unit) const {
    while (state != 0) {
        const std::uint32_t kid = Child(state, unit);
        if (kid != 0) return kid;
        state = m_Nodes[state].fail;
    }
    return m_RootNext[unit];
}

bool CKeyWordAutomaton::Contains(std::u16string_view text) const {
    return ContainsIn(CKeyWordWideReader(text));
}

template <typename Source>
bool CKeyWordAutomaton::ContainsIn(const Source& source) const {
    return Scan(
        source, [](std::size_t, const SKeyWordChar&) {},
        [](std::uint32_t, std::size_t, const SKeyWordChar&) { return true; });
}

// Every character of a match was stepped through (a match starts where a
// keyword can start, and the state stays deeper than the match so far), so
// a ring of where the last stepped characters began, larger than the longest
// keyword, places each match without a copy of the text.
template <typename Source>
void CKeyWordAutomaton::CollectOccurrences(const Source& source, std::vector<SOccurrence>& plain,
                                           std::vector<std::uint32_t>& starSeen) const {
    std::size_t size = 1;
    while (size < m_MaxLength) size <<= 1;
    std::array<std::size_t, 64> inlineRing;
    std::vector<std::size_t> heapRing(size > inlineRing.size() ? size : 0);
    std::size_t* ring = heapRing.empty() ? inlineRing.data() : heapRing.data();
    const std::size_t mask = size - 1;
    Scan(
        source, [&](std::size_t index, const SKeyWordChar& c) { ring[index & mask] = c.begin; },
        [&](std::uint32_t state, std::size_t index, const SKeyWordChar& last) {
            for (std::uint32_t node = state; node != 0; node = m_Dict[node]) {
                if (m_Pattern[node] < 0) continue;
                const auto id = static_cast<std::uint32_t>(m_Pattern[node]);
                const SPattern& pattern = m_Patterns[id];
                if (pattern.hasStar) {
                    starSeen.push_back(id);
                    continue;
                }
                if (plain.empty()) plain.reserve(8);
                plain.push_back({pattern.firstListIndex, id,
                                 ring[(index + 1 - pattern.length) & mask],
                                 last.begin + last.length});
            }
            return false;
        });
}

// The matches of one keyword, by start: taken leftmost first, skipping those
// that overlap a run just masked or a run that earlier keywords masked.
template <typename Canvas>
void CKeyWordAutomaton::ApplyPlain(Canvas& canvas, const std::vector<SOccurrence>& sorted,
                                   std::size_t& at, bool& changed) const {
    const std::uint32_t listIndex = sorted[at].listIndex;
    std::size_t resume = 0;
    for (; at < sorted.size() && sorted[at].listIndex == listIndex; ++at) {
        const SOccurrence& match = sorted[at];
        if (match.start < resume || canvas.Masked(match.start, match.end)) continue;
        canvas.Mark(match.start, match.end);
        resume = match.end;
        changed = true;
    }
}

void CKeyWordAutomaton::SortByKeyWordThenStart(std::vector<SOccurrence>& plain) {
    std::sort(plain.begin(), plain.end(), [](const SOccurrence& a, const SOccurrence& b) {
        return a.listIndex != b.listIndex ? a.listIndex < b.listIndex : a.start < b.start;
    });
}

bool CKeyWordAutomaton::Mask(std::u16string& text) const {
    std::vector<SOccurrence> plain;
    std::vector<std::uint32_t> starSeen;
    CollectOccurrences(CKeyWordWideReader(text), plain, starSeen);
    // Keywords with "*" match masked text only after something was masked.
    if (plain.empty() && starSeen.empty()) return false;
    SortByKeyWordThenStart(plain);
    std::sort(starSeen.begin(), starSeen.end());

    SUnitCanvas canvas{text};
    bool changed = false;
    std::size_t at = 0;
    std::size_t turn = 0;
    while (at < plain.size() || turn < m_StarTurns.size()) {
        const bool starNext =
            turn < m_StarTurns.size() &&
            (at >= plain.size() || m_StarTurns[turn].listIndex < plain[at].listIndex);
        if (!starNext) {
            ApplyPlain(canvas, plain, at, changed);
            continue;
        }
        const SStarTurn& star = m_StarTurns[turn++];
        // Before any mask the text is the original, where the one pass
        // already told whether this keyword occurs.
        if (!changed && !std::binary_search(starSeen.begin(), starSeen.end(), star.pattern))
            continue;
        if (MaskOne(text, m_StarWords[m_Patterns[star.pattern].starWord])) changed = true;
    }
    return changed;
}

// Without keywords that hold "*", masking is the plain matches replayed in
// list order, which needs only where they are.
template <typename Source>
CKeyWordAutomaton::EMasks CKeyWordAutomaton::FindMasks(const Source& source,
                                                       std::vector<SRun>& runs) const {
    runs.clear();
    // Most texts hold no keyword; the test finds that at its own speed.
    if (!ContainsIn(source)) return EMasks::kNone;
    std::vector<SOccurrence> plain;
    std::vector<std::uint32_t> starSeen;
    CollectOccurrences(source, plain, starSeen);
    if (plain.empty() && starSeen.empty()) return EMasks::kNone;
    if (!m_StarTurns.empty()) return EMasks::kNeedsUnits;
    // The scan reports matches by where they end; when none overlaps the one
    // before, no match can hide another whatever the list order, so each is
    // masked as it stands, already sorted by position.
    std::size_t covered = 0;
    bool disjoint = true;
    for (const SOccurrence& match : plain) {
        if (match.start < covered) {
            disjoint = false;
            break;
        }
        covered = match.end;
    }
    if (disjoint) {
        runs.reserve(plain.size());
        for (const SOccurrence& match : plain) runs.push_back({match.start, match.end});
        return EMasks::kRuns;
    }
    SortByKeyWordThenStart(plain);
    std::size_t size = 0;
    for (const SOccurrence& match : plain) size = std::max(size, match.end);
    runs.reserve(plain.size());
    SRunCanvas canvas{std::vector<std::uint8_t>(size, 0), runs};
    bool changed = false;
    for (std::size_t at = 0; at < plain.size();) ApplyPlain(canvas, plain, at, changed);
    std::sort(runs.begin(), runs.end(),
              [](const SRun& a, const SRun& b) { return a.begin < b.begin; });
    return EMasks::kRuns;
}

template bool CKeyWordAutomaton::ContainsIn(const CKeyWordReader<true>&) const;
template bool CKeyWordAutomaton::ContainsIn(const CKeyWordReader<false>&) const;
template CKeyWordAutomaton::EMasks CKeyWordAutomaton::FindMasks(const CKeyWordReader<true>&,
                                                                std::vector<SRun>&) const;
template CKeyWordAutomaton::EMasks CKeyWordAutomaton::FindMasks(const CKeyWordReader<false>&,
                                                                std::vector<SRun>&) const;

bool CKeyWordAutomaton::MaskOne(std::u16string& text, std::u16string_view keyword) {
    if (keyword.empty() || keyword.size() > text.size()) return false;
    bool changed = false;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = text.find(keyword, from);
        if (found == std::u16string::npos) break;
        std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(found), keyword.size(), kMask);
        from = found + keyword.size();
        changed = true;
    }
    return changed;
}

std::size_t CKeyWordAutomaton::MemoryBytes() const {
    std::size_t bytes = sizeof(*this);
    bytes += m_Nodes.capacity() * sizeof(SNode);
    bytes += m_Flags.capacity() + m_Labels.capacity() * sizeof(char16_t);
    bytes +=
        m_Pattern.capacity() * sizeof(std::int32_t) + m_Dict.capacity() * sizeof(std::uint32_t);
    bytes += (m_SingleBits.capacity() + m_PairBits.capacity()) * sizeof(std::uint64_t);
    bytes += m_RootNext.capacity() * sizeof(std::uint32_t);
    bytes += m_Patterns.capacity() * sizeof(SPattern);
    bytes += m_StarTurns.capacity() * sizeof(SStarTurn);
    for (const auto& word : m_StarWords) bytes += sizeof(word) + word.capacity() * sizeof(char16_t);
    return bytes;
}
