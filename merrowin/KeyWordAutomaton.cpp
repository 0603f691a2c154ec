#include "merrowin/KeyWordAutomaton.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

constexpr char16_t kMask = u'*';
constexpr std::size_t kUnitCount = 0x10000;
// Up to this many children a node is searched linearly.
constexpr std::uint32_t kLinearChildren = 8;
// The pair filter has about this many bits per keyword, within these bounds:
// about 1 false hit in 16 places, in a table small enough to stay in the
// fastest cache, which matters more here than fewer false hits.
constexpr std::size_t kPairBitsPerKeyword = 16;
constexpr unsigned kMinPairBitsLog = 12;
constexpr unsigned kMaxPairBitsLog = 22;
constexpr std::uint32_t kHashFactor = 0x9E3779B1u;

bool TestBit(const std::vector<std::uint64_t>& bits, std::uint32_t bit) {
    return (bits[bit >> 6] >> (bit & 63)) & 1;
}
void SetBit(std::vector<std::uint64_t>& bits, std::uint32_t bit) {
    bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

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
    unsigned bitsLog = kMinPairBitsLog;
    while (bitsLog < kMaxPairBitsLog &&
           (std::size_t{1} << bitsLog) < keywordCount * kPairBitsPerKeyword)
        ++bitsLog;
    m_PairShift = 32 - bitsLog;
    m_PairBits.assign((std::size_t{1} << bitsLog) / 64, 0);
}

// Records the keyword at its place in the list; pattern is its trie node's
// pattern, made on the first place of a keyword.
void CKeyWordAutomaton::AddKeyWord(const std::u16string& word, std::uint32_t listIndex,
                                   std::int32_t& pattern) {
    if (word.size() == 1)
        SetBit(m_SingleBits, word[0]);
    else
        SetBit(m_PairBits, PairBit(word[0], word[1]));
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

std::uint32_t CKeyWordAutomaton::PairBit(char16_t first, char16_t second) const {
    const std::uint32_t pair = static_cast<std::uint32_t>(first) << 16 | second;
    return (pair * kHashFactor) >> m_PairShift;
}

bool CKeyWordAutomaton::CanStart(std::u16string_view text, std::size_t at) const {
    if (TestBit(m_SingleBits, text[at])) return true;
    return at + 1 < text.size() && TestBit(m_PairBits, PairBit(text[at], text[at + 1]));
}

// A state of depth one, or the root, holds no partial match that could still
// grow into a keyword when no keyword starts at its place: the scan may then
// drop to the root and skip ahead, and finds the same matches.
template <typename OnOutput>
bool CKeyWordAutomaton::Scan(std::u16string_view text, OnOutput&& onOutput) const {
    std::uint32_t state = 0;
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (state == 0) {
            while (i < size && !CanStart(text, i)) ++i;
            if (i == size) break;
        }
        state = Step(state, text[i]);
        const std::uint8_t flags = m_Flags[state];
        if ((flags & kOutput) && onOutput(state, i + 1)) return true;
        if ((flags & kDepthOne) && !CanStart(text, i)) state = 0;
    }
    return false;
}

std::uint32_t CKeyWordAutomaton::Child(std::uint32_t node, char16_t unit) const {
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

std::uint32_t CKeyWordAutomaton::Step(std::uint32_t state, char16_t unit) const {
    while (state != 0) {
        const std::uint32_t kid = Child(state, unit);
        if (kid != 0) return kid;
        state = m_Nodes[state].fail;
    }
    return m_RootNext[unit];
}

bool CKeyWordAutomaton::Contains(std::u16string_view text) const {
    return Scan(text, [](std::uint32_t, std::size_t) { return true; });
}

void CKeyWordAutomaton::CollectOccurrences(std::u16string_view text,
                                           std::vector<SOccurrence>& plain,
                                           std::vector<std::uint32_t>& starSeen) const {
    Scan(text, [&](std::uint32_t state, std::size_t end) {
        for (std::uint32_t node = state; node != 0; node = m_Dict[node]) {
            if (m_Pattern[node] < 0) continue;
            const auto id = static_cast<std::uint32_t>(m_Pattern[node]);
            const SPattern& pattern = m_Patterns[id];
            if (pattern.hasStar)
                starSeen.push_back(id);
            else
                plain.push_back({pattern.firstListIndex, id, end - pattern.length});
        }
        return false;
    });
}

// The matches of one keyword, by start: taken leftmost first, skipping those
// that overlap a run just masked or a run that earlier keywords masked.
void CKeyWordAutomaton::ApplyPlain(std::u16string& text, const std::vector<SOccurrence>& sorted,
                                   std::size_t& at, bool& changed) const {
    const std::uint32_t listIndex = sorted[at].listIndex;
    const std::uint32_t length = m_Patterns[sorted[at].pattern].length;
    std::size_t resume = 0;
    for (; at < sorted.size() && sorted[at].listIndex == listIndex; ++at) {
        const std::size_t start = sorted[at].start;
        if (start < resume) continue;
        // The keyword has no "*", so a "*" inside means an earlier mask.
        const auto first = text.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = first + length;
        if (std::find(first, last, kMask) != last) continue;
        std::fill(first, last, kMask);
        resume = start + length;
        changed = true;
    }
}

bool CKeyWordAutomaton::Mask(std::u16string& text) const {
    std::vector<SOccurrence> plain;
    std::vector<std::uint32_t> starSeen;
    CollectOccurrences(text, plain, starSeen);
    // Keywords with "*" match masked text only after something was masked.
    if (plain.empty() && starSeen.empty()) return false;
    std::sort(plain.begin(), plain.end(), [](const SOccurrence& a, const SOccurrence& b) {
        return a.listIndex != b.listIndex ? a.listIndex < b.listIndex : a.start < b.start;
    });
    std::sort(starSeen.begin(), starSeen.end());

    bool changed = false;
    std::size_t at = 0;
    std::size_t turn = 0;
    while (at < plain.size() || turn < m_StarTurns.size()) {
        const bool starNext =
            turn < m_StarTurns.size() &&
            (at >= plain.size() || m_StarTurns[turn].listIndex < plain[at].listIndex);
        if (!starNext) {
            ApplyPlain(text, plain, at, changed);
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
