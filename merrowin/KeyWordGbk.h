// Character-by-character reading of GBK texts for the keyword filter. The
// filter matches on wide characters but must write its masks back over the
// caller's own bytes, so it needs to know which bytes each wide character
// came from; decoding one character at a time gives that, and a table built
// once makes it fast enough for every chat line.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "merrowin/KeyWordAutomaton.h"

class CKeyWordGbk {
public:
    // The process-wide table, built on first use from the project's converter.
    static const CKeyWordGbk& Instance();

    // Decodes the character that starts at text[pos] (pos < text.size()) into
    // one UTF-16 unit and returns how many bytes it takes (1 or 2). Bytes that
    // form no character decode as '?', one byte at a time, exactly as the
    // converter treats them inside a whole text.
    std::size_t Decode(std::string_view text, std::size_t pos, char16_t& unit) const {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            unit = static_cast<char16_t>(lead);
            return 1;
        }
        if (pos + 1 < text.size()) {
            const char16_t pair =
                m_Pairs[PairIndex(lead, static_cast<unsigned char>(text[pos + 1]))];
            if (pair != kNoPair) {
                unit = pair;
                return 2;
            }
        }
        unit = m_Single[lead];
        return 1;
    }

    // The unit of the double-byte character lead, trail, or 0 when the pair
    // is not one.
    char16_t Pair(unsigned char lead, unsigned char trail) const {
        return m_Pairs[PairIndex(lead, trail)];
    }
    // What a byte from 0x80 up that starts no double-byte character decodes to.
    char16_t Single(unsigned char lead) const { return m_Single[lead]; }
    static bool IsLead(unsigned byte) { return byte >= kFirstLead && byte <= kLastLead; }
    // The tables themselves, for readers that keep them at hand: Pair is
    // pairs[lead << 8 | trail], Single is singles[lead].
    const char16_t* Pairs() const { return m_Pairs.data(); }
    const char16_t* Singles() const { return m_Single.data(); }

    // No GBK character decodes to U+0000, so it marks a pair that is not one.
    static constexpr char16_t kNoPair = 0;

private:
    static constexpr unsigned kFirstLead = 0x81;
    static constexpr unsigned kLastLead = 0xFE;
    static std::size_t PairIndex(unsigned char lead, unsigned char trail) {
        return static_cast<std::size_t>(lead) << 8 | trail;
    }

    CKeyWordGbk();
    void BuildPairs();

    std::array<char16_t, 256> m_Single{};
    std::vector<char16_t> m_Pairs;
};

// Reads a GBK text one character at a time, straight from the caller's bytes,
// for the automaton's scan. Folded, it reads as the narrow keyword test does:
// spaces are dropped and single-byte capitals lowered, as clearSpace and
// toLowerCase do; like toLowerCase, a byte right after a lead byte that stands
// alone is taken as its trail and never lowered. Unfolded, every character is
// read as it is.
template <bool kFolded>
class CKeyWordReader {
public:
    // Reads the bytes [from, to) of the text; positions are the text's own.
    explicit CKeyWordReader(std::string_view text, std::size_t from = 0,
                            std::size_t to = std::string_view::npos)
        : m_Pairs(CKeyWordGbk::Instance().Pairs()),
          m_Singles(CKeyWordGbk::Instance().Singles()),
          m_Bytes(reinterpret_cast<const unsigned char*>(text.data())),
          m_Pos(from),
          m_End(to < text.size() ? to : text.size()) {}

    bool Next(SKeyWordChar& c) {
        while (m_Pos < m_End) {
            const unsigned lead = m_Bytes[m_Pos];
            c.begin = m_Pos;
            if (lead < 0x80) {
                ++m_Pos;
                c.length = 1;
                if constexpr (kFolded) {
                    const bool afterLead = m_AfterLead;
                    m_AfterLead = false;
                    if (lead == ' ') continue;
                    const bool upper = lead - 'A' < 26u && !afterLead;
                    c.unit = static_cast<char16_t>(upper ? lead + ('a' - 'A') : lead);
                } else {
                    c.unit = static_cast<char16_t>(lead);
                }
                return true;
            }
            if (m_Pos + 1 < m_End) {
                const char16_t pair = m_Pairs[lead << 8 | m_Bytes[m_Pos + 1]];
                if (pair != CKeyWordGbk::kNoPair) {
                    c.unit = pair;
                    c.length = 2;
                    m_Pos += 2;
                    if constexpr (kFolded) m_AfterLead = false;
                    return true;
                }
            }
            c.unit = m_Singles[lead];
            c.length = 1;
            ++m_Pos;
            if constexpr (kFolded) m_AfterLead = CKeyWordGbk::IsLead(lead);
            return true;
        }
        return false;
    }

    // Reads on from the character at pos, which this reader read as unit: a
    // capital read unlowered came right after a lead byte standing alone,
    // and that is all a reader keeps from the bytes before.
    void Seek(std::size_t pos, char16_t unit) {
        m_Pos = pos;
        if constexpr (kFolded) {
            const unsigned byte = m_Bytes[pos];
            m_AfterLead = byte - 'A' < 26u && unit == byte;
        }
    }

private:
    const char16_t* m_Pairs;
    const char16_t* m_Singles;
    const unsigned char* m_Bytes;
    std::size_t m_Pos;
    std::size_t m_End;
    bool m_AfterLead = false;
};
