#include "merrowin/KeyWordAutomaton.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

constexpr char16_t kMask = u'*';
constexpr std::size_t kUnitCount = 0x10000;
// Up to this many children a node is searched linearly.
constexpr std::uint32_t kLinearChildren = 8;

}  // namespace

CKeyWordAutomaton::CKeyWordAutomaton(const std::vector<std::u16string>& keywords)
    : m_RootNext(kUnitCount, 0) {
    Build(keywords);
}

void CKeyWordAutomaton::Build(const std::vector<std::u16string>& keywords) {
    // A plain trie first; edges are looked up by (node, unit).
    struct STempNode {
        std::vector<std::pair<char16_t, std::uint32_t>> kids;
        std::int32_t pattern = -1;
    };
    std::vector<STempNode> temp(1);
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
            const auto kid = static_cast<std::uint32_t>(temp.size());
            temp.emplace_back();
            temp[node].kids.emplace_back(unit, kid);
            edges.emplace(key, kid);
            node = kid;
        }
        if (temp[node].pattern < 0) {
            temp[node].pattern = static_cast<std::int32_t>(m_Patterns.size());
            SPattern pattern;
            pattern.length = static_cast<std::uint32_t>(word.size());
            pattern.firstListIndex = static_cast<std::uint32_t>(index);
            pattern.hasStar = word.find(kMask) != std::u16string::npos;
            if (pattern.hasStar) {
                pattern.starWord = static_cast<std::uint32_t>(m_StarWords.size());
                m_StarWords.push_back(word);
            }
            m_Patterns.push_back(pattern);
        }
        const auto patternId = static_cast<std::uint32_t>(temp[node].pattern);
        if (m_Patterns[patternId].hasStar)
            m_StarTurns.push_back({static_cast<std::uint32_t>(index), patternId});
    }

    // Renumber breadth-first, so that every node's children are contiguous
    // and every node comes after all nodes of smaller depth.
    m_Nodes.resize(temp.size());
    std::vector<std::uint32_t> oldOf(temp.size(), 0);
    std::vector<std::uint32_t> parent(temp.size(), 0);
    std::uint32_t next = 1;
    for (std::uint32_t id = 0; id < next; ++id) {
        auto& kids = temp[oldOf[id]].kids;
        std::sort(kids.begin(), kids.end());
        m_Nodes[id].firstChild = next;
        m_Nodes[id].childCount = static_cast<std::uint32_t>(kids.size());
        for (const auto& [unit, oldKid] : kids) {
            oldOf[next] = oldKid;
            parent[next] = id;
            m_Nodes[next].label = unit;
            m_Nodes[next].pattern = temp[oldKid].pattern;
            if (id == 0) m_RootNext[unit] = next;
            ++next;
        }
    }

    for (std::uint32_t id = 1; id < m_Nodes.size(); ++id) {
        SNode& node = m_Nodes[id];
        const std::uint32_t up = parent[id];
        node.fail = up == 0 ? 0 : Step(m_Nodes[up].fail, node.label);
        const SNode& fail = m_Nodes[node.fail];
        node.dict = fail.pattern >= 0 ? node.fail : fail.dict;
        node.hasOutput = node.pattern >= 0 || node.dict != 0;
    }
}

std::uint32_t CKeyWordAutomaton::Child(std::uint32_t node, char16_t unit) const {
    const SNode& n = m_Nodes[node];
    const std::uint32_t first = n.firstChild;
    const std::uint32_t last = first + n.childCount;
    if (n.childCount <= kLinearChildren) {
        for (std::uint32_t k = first; k < last; ++k)
            if (m_Nodes[k].label == unit) return k;
        return 0;
    }
    std::uint32_t lo = first;
    std::uint32_t hi = last;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (m_Nodes[mid].label < unit)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < last && m_Nodes[lo].label == unit ? lo : 0;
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
    std::uint32_t state = 0;
    for (const char16_t unit : text) {
        state = Step(state, unit);
        if (m_Nodes[state].hasOutput) return true;
    }
    return false;
}

void CKeyWordAutomaton::CollectOccurrences(std::u16string_view text,
                                           std::vector<SOccurrence>& plain,
                                           std::vector<std::uint32_t>& starSeen) const {
    std::uint32_t state = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        state = Step(state, text[i]);
        if (!m_Nodes[state].hasOutput) continue;
        const auto end = static_cast<std::uint32_t>(i + 1);
        for (std::uint32_t node = state; node != 0; node = m_Nodes[node].dict) {
            if (m_Nodes[node].pattern < 0) continue;
            const auto id = static_cast<std::uint32_t>(m_Nodes[node].pattern);
            const SPattern& pattern = m_Patterns[id];
            if (pattern.hasStar)
                starSeen.push_back(id);
            else
                plain.push_back({pattern.firstListIndex, end - pattern.length, id});
        }
    }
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
    bytes += m_RootNext.capacity() * sizeof(std::uint32_t);
    bytes += m_Patterns.capacity() * sizeof(SPattern);
    bytes += m_StarTurns.capacity() * sizeof(SStarTurn);
    for (const auto& word : m_StarWords) bytes += sizeof(word) + word.capacity() * sizeof(char16_t);
    return bytes;
}
