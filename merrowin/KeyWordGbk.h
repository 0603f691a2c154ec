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

    // Reads the text as the narrow keyword test sees it, calling
    // sink(unit, pos, length) for each character kept: spaces are dropped and
    // single-byte capitals lowered, as clearSpace and toLowerCase do; like
    // toLowerCase, a byte right after a lead byte that stands alone is taken
    // as its trail and never lowered.
    template <typename Sink>
    void ReadFolded(std::string_view text, Sink&& sink) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const std::size_t size = text.size();
        bool afterLead = false;
        for (std::size_t pos = 0; pos < size;) {
            const unsigned lead = bytes[pos];
            if (lead < 0x80) {
                if (lead != ' ') {
                    const bool upper = lead - 'A' < 26u && !afterLead;
                    sink(static_cast<char16_t>(upper ? lead + ('a' - 'A') : lead), pos, 1);
                }
                afterLead = false;
                ++pos;
                continue;
            }
            if (pos + 1 < size) {
                const char16_t pair =
                    m_Pairs[PairIndex(static_cast<unsigned char>(lead), bytes[pos + 1])];
                if (pair != kNoPair) {
                    sink(pair, pos, 2);
                    afterLead = false;
                    pos += 2;
                    continue;
                }
            }
            sink(m_Single[lead], pos, 1);
            afterLead = lead >= kFirstLead && lead <= kLastLead;
            ++pos;
        }
    }

private:
    // No GBK character decodes to U+0000, so it marks a pair that is not one.
    static constexpr char16_t kNoPair = 0;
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
