#include "merrowin/KeyWordAutomaton.h"

#include <algorithm>
#include <array>
#include <stdexcept>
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
    std::pmr::vector<CKeyWordAutomaton::SRun>& runs;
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

// Room on the stack for what masking one chat line collects, so that it
// needs no allocation.
constexpr std::size_t kArenaBytes = 4096;

CKeyWordAutomaton::CKeyWordAutomaton(const std::vector<std::u16string>& keywords)
    : m_SingleBits(kUnitCount / 64, 0) {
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
        const SPairKey key =
            PairKey(static_cast<std::uint32_t>(word[0]) << 16 | word[1], m_PairShift);
        m_PairBits[key.word] |= key.bits;
    }
    if (pattern < 0) {
        pattern = static_cast<std::int32_t>(m_Patterns.size());
        SPattern added;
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

// Numbers the nodes: the root's children first, then the nodes of depth two
// in a table by their two units (open addressing, at most three quarters
// full, empty cells between them), then the rest so that every node's
// children are contiguous and each first child is numbered right after its
// siblings and before their subtrees, so that a chain of single children
// takes consecutive numbers.
void CKeyWordAutomaton::Flatten(std::vector<STrieNode>& trie, std::vector<std::uint32_t>& parent) {
    auto& rootKids = trie[0].kids;
    std::sort(rootKids.begin(), rootKids.end());
    const std::size_t depthOne = rootKids.size();
    std::size_t depthTwo = 0;
    for (const auto& kid : rootKids) depthTwo += trie[kid.second].kids.size();
    unsigned slotsLog = 1;
    while (3 * (std::size_t{1} << slotsLog) < 4 * depthTwo) ++slotsLog;
    const std::size_t slots = std::size_t{1} << slotsLog;
    const std::size_t count = trie.size() + slots - depthTwo;
    if (count >= kLinkMask) throw std::length_error("keyword list too large");
    m_SlotShift = 64 - slotsLog;
    m_SlotMask = static_cast<std::uint32_t>(slots - 1);
    m_DepthOneEnd = static_cast<std::uint32_t>(1 + depthOne);
    m_PairKeys.assign(slots, 0);
    m_Cells.assign(count, SCell{});
    m_Labels.assign(count, 0);
    m_Dict.assign(count, 0);
    m_PatternOf.assign(count, -1);
    parent.assign(count, 0);
    if (depthOne < kUnitCount)
        m_RootNext.assign(kUnitCount, 0);
    else
        m_RootNextWide.assign(kUnitCount, 0);
    std::vector<std::uint32_t> oldOf(count, 0);

    SetChildren(0, 1, depthOne);
    for (std::uint32_t id = 1; id < m_DepthOneEnd; ++id) {
        const auto [unit, oldKid] = rootKids[id - 1];
        oldOf[id] = oldKid;
        m_Labels[id] = unit;
        m_Cells[id].label = unit;
        if (m_RootNextWide.empty())
            m_RootNext[unit] = static_cast<std::uint16_t>(id);
        else
            m_RootNextWide[unit] = id;
    }
    SCell* const table = m_Cells.data() + m_DepthOneEnd;
    for (std::size_t slot = 0; slot < slots; ++slot) table[slot].link = kEmptySlot;
    for (std::uint32_t id = 1; id < m_DepthOneEnd; ++id) {
        STrieNode& node = trie[oldOf[id]];
        m_PatternOf[id] = node.pattern;
        m_Cells[id].depth = 1;
        const char16_t first = m_Labels[id];
        for (const auto& [second, oldKid] : node.kids) {
            std::size_t slot = PairSlot(static_cast<std::uint32_t>(first) << 16 | second);
            while (table[slot].link != kEmptySlot) slot = (slot + 1) & m_SlotMask;
            const auto kid = static_cast<std::uint32_t>(m_DepthOneEnd + slot);
            table[slot].link = 0;
            table[slot].label = second;
            table[slot].depth = 2;
            m_PairKeys[slot] = first;
            m_Labels[kid] = second;
            oldOf[kid] = oldKid;
            parent[kid] = id;
        }
        std::vector<std::pair<char16_t, std::uint32_t>>().swap(node.kids);
    }

    std::vector<std::uint32_t> pending;  // numbered, children not yet
    for (std::size_t slot = slots; slot-- > 0;)
        if (table[slot].link != kEmptySlot)
            pending.push_back(static_cast<std::uint32_t>(m_DepthOneEnd + slot));
    auto next = static_cast<std::uint32_t>(m_DepthOneEnd + slots);
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        STrieNode& node = trie[oldOf[id]];
        auto& kids = node.kids;
        std::sort(kids.begin(), kids.end());
        m_PatternOf[id] = node.pattern;
        SetChildren(id, next, kids.size());
        for (const auto& [unit, oldKid] : kids) {
            oldOf[next] = oldKid;
            parent[next] = id;
            m_Labels[next] = unit;
            m_Cells[next].label = unit;
            m_Cells[next].depth = m_Cells[id].depth + 1;
            ++next;
        }
        for (std::uint32_t kid = next; kid-- > m_Cells[id].firstChild;) pending.push_back(kid);
        std::vector<std::pair<char16_t, std::uint32_t>>().swap(kids);
    }
    std::sort(m_ManyChildren.begin(), m_ManyChildren.end());
}

void CKeyWordAutomaton::SetChildren(std::uint32_t node, std::uint32_t first, std::size_t count) {
    SCell& cell = m_Cells[node];
    cell.firstChild = first;
    if (count < kManyChildren) {
        cell.childCount = static_cast<std::uint16_t>(count);
    } else {
        cell.childCount = kManyChildren;
        m_ManyChildren.emplace_back(node, static_cast<std::uint32_t>(count));
    }
}

std::uint32_t CKeyWordAutomaton::ChildCount(std::uint32_t node) const {
    const std::uint32_t count = m_Cells[node].childCount;
    if (count != kManyChildren) return count;
    const auto found = std::lower_bound(m_ManyChildren.begin(), m_ManyChildren.end(),
                                        std::pair<std::uint32_t, std::uint32_t>{node, 0});
    return found->second;
}

// Breadth-first, every failure target is linked before the nodes that use it.
void CKeyWordAutomaton::LinkFailures(const std::vector<std::uint32_t>& parent) {
    // By depth, and by number within a depth, so that the nodes are read
    // nearly in the order they are stored.
    std::vector<std::uint32_t> start(m_MaxLength + 2, 0);
    const auto used = [&](std::uint32_t id) { return m_Cells[id].link != kEmptySlot; };
    const auto count = static_cast<std::uint32_t>(m_Cells.size());
    for (std::uint32_t id = 1; id < count; ++id)
        if (used(id)) ++start[m_Cells[id].depth + 1];
    for (std::size_t depth = 1; depth < start.size(); ++depth) start[depth] += start[depth - 1];
    std::vector<std::uint32_t> order(start.back());
    for (std::uint32_t id = 1; id < count; ++id)
        if (used(id)) order[start[m_Cells[id].depth]++] = id;
    for (const std::uint32_t id : order) {
        const std::uint32_t up = parent[id];
        const std::uint32_t fail = up == 0 ? 0 : Step(m_Cells[up].link & kLinkMask, m_Labels[id]);
        const std::uint32_t dict = m_PatternOf[fail] >= 0 ? fail : m_Dict[fail];
        m_Dict[id] = dict;
        SCell& cell = m_Cells[id];
        cell.link = fail;
        if (dict != 0) cell.link |= kHasDict | kOutput;
        if (m_PatternOf[id] >= 0) cell.link |= kOwn | kOutput;
    }
}

inline std::size_t CKeyWordAutomaton::PairSlot(std::uint32_t units) const {
    return (units * kHashFactor) >> m_SlotShift;
}

// The cell and the first unit are read side by side, neither waiting for the
// other.
inline std::uint32_t CKeyWordAutomaton::PairChild(char16_t first, char16_t second) const {
    const SCell* const table = m_Cells.data() + m_DepthOneEnd;
    for (std::size_t slot = PairSlot(static_cast<std::uint32_t>(first) << 16 | second);;
         slot = (slot + 1) & m_SlotMask) {
        const SCell& cell = table[slot];
        if (cell.link == kEmptySlot) return 0;
        if (cell.label == second && m_PairKeys[slot] == first)
            return static_cast<std::uint32_t>(m_DepthOneEnd + slot);
    }
}

inline CKeyWordAutomaton::SPairKey CKeyWordAutomaton::PairKey(std::uint32_t pair, unsigned shift) {
    const std::uint64_t hash = pair * kHashFactor;
    return {static_cast<std::uint32_t>(hash >> shift),
            (std::uint64_t{1} << (hash >> 20 & 63)) | (std::uint64_t{1} << (hash >> 26 & 63))};
}

inline bool CKeyWordAutomaton::MayStart(std::uint32_t pair) const {
    const SPairKey key = PairKey(pair, m_PairShift);
    return (m_PairBits[key.word] & key.bits) == key.bits;
}

inline bool CKeyWordAutomaton::IsSingle(char16_t unit) const {
    return m_SingleBits[unit >> 6] >> (unit & 63) & 1;
}

// A state of depth one, or the root, holds no partial match that could still
// grow into a keyword when no keyword starts at its place: the scan may then
// drop to the root and skip ahead, and finds the same matches. Whether a
// keyword can start at a character needs the one after it, so the scan reads
// one character ahead; every character is read once. The cursor is copied
// into locals and back at a stop, and the step inside a keyword is out of
// line, so that the loop over the places where no keyword starts keeps what
// it needs in registers.
template <bool kPlaces, bool kSingles, bool kEntry, typename Source>
bool CKeyWordAutomaton::ScanFrom(SCursor<Source>& at, SEntry* entry) const {
    Source source = at.source;
    SKeyWordChar current = at.current;
    SKeyWordChar next = at.next;
    bool hasNext = at.hasNext;
    if (!at.begun) {
        at.begun = true;
        if (!source.Next(current)) return false;
        hasNext = source.Next(next);
    } else {
        if (!hasNext) return false;
        current = next;
        hasNext = source.Next(next);
    }
    std::uint32_t state = at.state;
    // The unit before the current one, the current one and the next, 16
    // bits each.
    std::uint64_t units = static_cast<std::uint64_t>(at.lastUnit) << 32 |
                          static_cast<std::uint64_t>(current.unit) << 16 |
                          (hasNext ? next.unit : 0u);
    for (;;) {
        const auto unit = static_cast<char16_t>(units >> 16);
        const bool single = kSingles && IsSingle(unit);
        const bool canStart = single || (hasNext && MayStart(static_cast<std::uint32_t>(units)));
        if (state != 0 || canStart) {
            if constexpr (kEntry) {
                if (state == 0) *entry = {current.begin, unit};
            }
            if (!kPlaces && state == 0 && !single) {
                // Depth one; the next step looks this unit and the next up.
                PrefetchPair(static_cast<std::uint32_t>(units));
                state = 1;
            } else {
                state = Advance(state, units, canStart, single, kPlaces ? &at.places : nullptr,
                                current.begin);
                if (state & kStop) {
                    at.source = source;
                    at.current = current;
                    at.next = next;
                    at.hasNext = hasNext;
                    at.state = state & ~kStop;
                    at.lastUnit = unit;
                    return true;
                }
            }
        }
        if (!hasNext) {
            at.hasNext = false;
            return false;
        }
        current = next;
        hasNext = source.Next(next);
        units = (units << 16 | (hasNext ? next.unit : 0u)) & kThreeUnits;
    }
}

template <bool kPlaces, typename Source>
bool CKeyWordAutomaton::ScanToOutput(SCursor<Source>& at, SEntry* entry) const {
    if (entry)
        return m_HasSingles ? ScanFrom<kPlaces, true, true>(at, entry)
                            : ScanFrom<kPlaces, false, true>(at, entry);
    return m_HasSingles ? ScanFrom<kPlaces, true, false>(at, entry)
                        : ScanFrom<kPlaces, false, false>(at, entry);
}

// A few children are compared in their own cells, which the step reads next
// anyway; more are searched in the labels.
inline std::uint32_t CKeyWordAutomaton::Child(std::uint32_t node, char16_t unit) const {
    const SCell* const cells = m_Cells.data();
    const SCell& cell = cells[node];
    const std::uint32_t first = cell.firstChild;
    if (cell.childCount <= kLinearChildren) {
        for (std::uint32_t k = first; k < first + cell.childCount; ++k)
            if (cells[k].label == unit) return k;
        return 0;
    }
    const std::uint32_t count = ChildCount(node);
    const std::uint32_t last = first + count;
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
        const std::uint32_t kid =
            state < m_DepthOneEnd ? PairChild(m_Labels[state], unit) : Child(state, unit);
        if (kid != 0) return kid;
        state = m_Cells[state].link & kLinkMask;
    }
    return RootChild(unit);
}

// Step, knowing what the pair filter said: a state of depth one is the unit
// before, which has a child for this unit only where a keyword starts with
// both (found in the pair table), and depth one is reached only where a
// keyword can start (1 stands for it until a keyword of one unit ends there).
// Where a keyword ends, the node comes back with kStop.
std::uint32_t CKeyWordAutomaton::Advance(std::uint32_t state, std::uint64_t units, bool canStart,
                                         bool single, SPlaces* places, std::size_t begin) const {
    if (places) places->ring[places->steps++ & places->ringMask] = begin;
    const auto unit = static_cast<char16_t>(units >> 16);
    const std::uint32_t depthOneEnd = m_DepthOneEnd;
    while (state >= depthOneEnd) {
        const std::uint32_t kid = Child(state, unit);
        if (kid != 0) return Entered(kid);
        state = m_Cells[state].link & kLinkMask;
    }
    if (state != 0) {
        const auto lastUnit = static_cast<char16_t>(units >> 32);
        const bool lastCouldStart = MayStart(static_cast<std::uint32_t>(units >> 16)) ||
                                    (m_HasSingles && IsSingle(lastUnit));
        if (lastCouldStart) {
            const std::uint32_t kid = PairChild(lastUnit, unit);
            if (kid != 0) return Entered(kid);
        }
    }
    if (!canStart) return 0;
    // A keyword of one unit: its own node, for what ends there.
    if (single) return RootChild(unit) | kStop;
    PrefetchPair(static_cast<std::uint32_t>(units));
    return 1;
}

inline void CKeyWordAutomaton::PrefetchPair(std::uint32_t pair) const {
    const std::size_t slot = PairSlot(pair);
    __builtin_prefetch(m_Cells.data() + m_DepthOneEnd + slot);
    __builtin_prefetch(m_PairKeys.data() + slot);
}

// The node a step enters, with kStop where a keyword ends; the cells the
// next step reads are fetched meanwhile.
inline std::uint32_t CKeyWordAutomaton::Entered(std::uint32_t node) const {
    const SCell& cell = m_Cells[node];
    if (cell.childCount != 0) __builtin_prefetch(m_Cells.data() + cell.firstChild);
    return cell.link & kOutput ? node | kStop : node;
}

bool CKeyWordAutomaton::Contains(std::u16string_view text) const {
    return ContainsIn(CKeyWordWideReader(text));
}

template <typename Source>
bool CKeyWordAutomaton::ContainsIn(const Source& source) const {
    SCursor<Source> cursor(source);
    return ScanToOutput<false>(cursor);
}

template <typename Source>
bool CKeyWordAutomaton::FindEntry(const Source& source, SEntry& entry) const {
    SCursor<Source> cursor(source);
    return ScanToOutput<false>(cursor, &entry);
}

template <typename Source>
void CKeyWordAutomaton::PlaceRing(SCursor<Source>& at, std::array<std::size_t, 64>& inlineRing,
                                  std::pmr::vector<std::size_t>& heapRing) const {
    std::size_t size = 1;
    while (size < m_MaxLength) size <<= 1;
    if (size > inlineRing.size()) heapRing.resize(size);
    at.places.ring = heapRing.empty() ? inlineRing.data() : heapRing.data();
    at.places.ringMask = size - 1;
}

// Every character of a match was stepped through (a match starts where a
// keyword can start, and the state stays deeper than the match so far), so
// the ring of where the last stepped characters began, larger than the
// longest keyword, places each match without a copy of the text.
template <typename Source>
void CKeyWordAutomaton::CollectOccurrences(SCursor<Source>& at,
                                           std::pmr::vector<SOccurrence>& plain,
                                           std::pmr::vector<std::uint32_t>& starSeen) const {
    // Only keywords with "*" need their keyword's record here; the others'
    // length is the depth of their node.
    const bool stars = !m_StarTurns.empty();
    do {
        const std::size_t end = at.current.begin + at.current.length;
        const auto add = [&](std::uint32_t node, std::uint32_t length) {
            if (stars) {
                const auto id = static_cast<std::uint32_t>(m_PatternOf[node]);
                if (m_Patterns[id].hasStar) {
                    starSeen.push_back(id);
                    return;
                }
            }
            if (plain.empty()) plain.reserve(8);
            plain.push_back(
                {0, node, at.places.ring[(at.places.steps - length) & at.places.ringMask], end});
        };
        const SCell& cell = m_Cells[at.state];
        if (cell.link & kOwn) add(at.state, cell.depth);
        if (cell.link & kHasDict)
            for (std::uint32_t node = m_Dict[at.state]; node != 0; node = m_Dict[node])
                add(node, m_Cells[node].depth);
    } while (ScanToOutput<true>(at));
}

// The matches of one keyword, by start: taken leftmost first, skipping those
// that overlap a run just masked or a run that earlier keywords masked.
template <typename Canvas>
void CKeyWordAutomaton::ApplyPlain(Canvas& canvas, const std::pmr::vector<SOccurrence>& sorted,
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

void CKeyWordAutomaton::SortByKeyWordThenStart(std::pmr::vector<SOccurrence>& plain) const {
    for (SOccurrence& match : plain)
        match.listIndex =
            m_Patterns[static_cast<std::uint32_t>(m_PatternOf[match.node])].firstListIndex;
    std::sort(plain.begin(), plain.end(), [](const SOccurrence& a, const SOccurrence& b) {
        return a.listIndex != b.listIndex ? a.listIndex < b.listIndex : a.start < b.start;
    });
}

bool CKeyWordAutomaton::Mask(std::u16string& text) const {
    SCursor<CKeyWordWideReader> cursor{CKeyWordWideReader(text)};
    std::array<std::size_t, 64> inlineRing;
    std::array<std::byte, kArenaBytes> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    std::pmr::vector<std::size_t> heapRing(&memory);
    PlaceRing(cursor, inlineRing, heapRing);
    // Keywords with "*" match masked text only after something was masked.
    if (!ScanToOutput<true>(cursor)) return false;
    std::pmr::vector<SOccurrence> plain(&memory);
    std::pmr::vector<std::uint32_t> starSeen(&memory);
    CollectOccurrences(cursor, plain, starSeen);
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
                                                       std::pmr::vector<SRun>& runs) const {
    runs.clear();
    // Most texts hold no keyword, which the test finds at its own speed (the
    // scan that notes where characters begin is slower). Before the
    // character where the test last left the root there is no match, so the
    // scan that places the matches starts there.
    SEntry entry;
    if (!FindEntry(source, entry)) return EMasks::kNone;
    Source from = source;
    from.Seek(entry.begin, entry.unit);
    SCursor<Source> cursor(from);
    std::array<std::size_t, 64> inlineRing;
    std::array<std::byte, kArenaBytes> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    std::pmr::vector<std::size_t> heapRing(&memory);
    PlaceRing(cursor, inlineRing, heapRing);
    ScanToOutput<true>(cursor);
    if (!m_StarTurns.empty()) return EMasks::kNeedsUnits;
    std::pmr::vector<SOccurrence> plain(&memory);
    std::pmr::vector<std::uint32_t> starSeen(&memory);
    CollectOccurrences(cursor, plain, starSeen);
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
                                                                std::pmr::vector<SRun>&) const;
template CKeyWordAutomaton::EMasks CKeyWordAutomaton::FindMasks(const CKeyWordReader<false>&,
                                                                std::pmr::vector<SRun>&) const;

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
    bytes += m_Cells.capacity() * sizeof(SCell);
    bytes += m_Labels.capacity() * sizeof(char16_t) + m_Dict.capacity() * sizeof(std::uint32_t);
    bytes += m_ManyChildren.capacity() * sizeof(m_ManyChildren[0]);
    bytes += m_PatternOf.capacity() * sizeof(std::int32_t);
    bytes += m_PairKeys.capacity() * sizeof(char16_t);
    bytes += (m_SingleBits.capacity() + m_PairBits.capacity()) * sizeof(std::uint64_t);
    bytes += m_RootNext.capacity() * sizeof(std::uint16_t) +
             m_RootNextWide.capacity() * sizeof(std::uint32_t);
    bytes += m_Patterns.capacity() * sizeof(SPattern);
    bytes += m_StarTurns.capacity() * sizeof(SStarTurn);
    for (const auto& word : m_StarWords) bytes += sizeof(word) + word.capacity() * sizeof(char16_t);
    return bytes;
}
