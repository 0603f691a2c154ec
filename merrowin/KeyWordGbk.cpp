#include "merrowin/KeyWordGbk.h"

#include "win32/CodePage.h"

namespace {

constexpr unsigned kFirstTrail = 0x40;
constexpr unsigned kLastTrail = 0xFE;
constexpr char16_t kUnknown = u'?';

// What the converter makes of a few bytes standing alone, or kUnknown when
// it is not exactly one unit.
char16_t ConvertAlone(std::string_view bytes) {
    const std::u16string wide = plat::GbkToWide(bytes);
    return wide.size() == 1 ? wide[0] : kUnknown;
}

}  // namespace

const CKeyWordGbk& CKeyWordGbk::Instance() {
    static const CKeyWordGbk table;
    return table;
}

CKeyWordGbk::CKeyWordGbk() : m_Pairs(256 * 256, kNoPair) {
    for (unsigned b = 0; b < 0x80; ++b) m_Single[b] = static_cast<char16_t>(b);
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        m_Single[b] = ConvertAlone(std::string_view(&byte, 1));
    }
    BuildPairs();
}

// All candidate pairs go through the converter in one text, each followed
// by a line feed (never a trail byte), so that the output splits back into
// one piece per pair; a pair whose piece is not a single unit is no
// character, and its lead byte then stands alone as in a whole text.
void CKeyWordGbk::BuildPairs() {
    std::string batch;
    std::vector<std::size_t> indices;
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
            if (trail == 0x7F) continue;
            batch.push_back(static_cast<char>(lead));
            batch.push_back(static_cast<char>(trail));
            batch.push_back('\n');
            indices.push_back(
                PairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)));
        }
    }
    const std::u16string wide = plat::GbkToWide(batch);
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        if (wide[i] != u'\n') continue;
        pieces.emplace_back(wide.data() + start, i - start);
        start = i + 1;
    }
    const bool split = pieces.size() == indices.size();
    for (std::size_t k = 0; k < indices.size(); ++k) {
        char16_t unit = kNoPair;
        if (split) {
            if (pieces[k].size() == 1) unit = pieces[k][0];
        } else {
            const std::size_t at = k * 3;
            const std::u16string alone = plat::GbkToWide(std::string_view(batch).substr(at, 2));
            if (alone.size() == 1) unit = alone[0];
        }
        m_Pairs[indices[k]] = unit;
    }
}
