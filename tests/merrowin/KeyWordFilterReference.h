// The keyword filter's rules written the plain way, as the yardstick for the
// one-pass filter: every keyword is searched in list order over the text
// masked by the keywords before it, and narrow texts go through Orrinet's
// string utilities as a whole.
#pragma once

#include <string>
#include <vector>

#include "hosts/merrowin/orrinet/StringUtility.h"

namespace keyword_reference {

inline void MaskOne(std::u16string& text, const std::u16string& keyword) {
    if (keyword.empty() || keyword.size() > text.size()) return;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = text.find(keyword, from);
        if (found == std::u16string::npos) return;
        text.replace(found, keyword.size(), keyword.size(), u'*');
        from = found + keyword.size();
    }
}

inline bool Has(const std::vector<std::u16string>& keywords, const std::u16string& text) {
    for (const auto& keyword : keywords)
        if (!keyword.empty() && text.find(keyword) != std::u16string::npos) return true;
    return false;
}

inline void Replace(const std::vector<std::u16string>& keywords, std::u16string& text) {
    for (const auto& keyword : keywords) MaskOne(text, keyword);
}

inline std::u16string Normalised(std::string text) {
    StringUtility::clearSpace(text);
    StringUtility::toLowerCase(text);
    return StringUtility::Ansi2WChar(text);
}

// The narrow test drops the spaces of the text, and so of the keywords.
inline std::vector<std::u16string> Spaceless(std::vector<std::u16string> keywords) {
    for (auto& keyword : keywords) std::erase(keyword, u' ');
    return keywords;
}

inline bool HasNarrow(const std::vector<std::u16string>& keywords, const std::string& text) {
    return Has(Spaceless(keywords), Normalised(text));
}

// The byte ranges of the characters of a GBK text, found one by one with
// the converter: two bytes where they make one character, else one.
struct SSpan {
    std::size_t begin;
    std::size_t length;
};
inline std::vector<SSpan> Characters(const std::string& text) {
    std::vector<SSpan> spans;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t length = 1;
        if (static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size() &&
            StringUtility::Ansi2WChar(text.substr(pos, 2)).size() == 1)
            length = 2;
        spans.push_back({pos, length});
        pos += length;
    }
    return spans;
}

// A narrow text as the narrow test reads it, character by character: spaces
// dropped, single-byte capitals lowered (not a byte right after a lead byte,
// which toLowerCase takes as a trail), each unit with the bytes it came from.
struct SReadText {
    std::u16string units;
    std::vector<SSpan> spans;
};
inline SReadText ReadCharacters(const std::string& text) {
    SReadText read;
    bool afterLead = false;
    for (const SSpan& span : Characters(text)) {
        const auto first = static_cast<unsigned char>(text[span.begin]);
        const bool paired = afterLead;
        afterLead = span.length == 1 && first >= 0x81 && first <= 0xFE;
        if (span.length == 1 && first == ' ') continue;
        std::u16string unit = StringUtility::Ansi2WChar(text.substr(span.begin, span.length));
        if (unit.size() != 1) unit = u"?";
        if (span.length == 1 && !paired && unit[0] >= u'A' && unit[0] <= u'Z')
            unit[0] = static_cast<char16_t>(unit[0] - u'A' + u'a');
        read.units += unit;
        read.spans.push_back(span);
    }
    return read;
}

inline bool HasCharacterwise(const std::vector<std::u16string>& keywords, const std::string& text) {
    return Has(Spaceless(keywords), ReadCharacters(text).units);
}

// Narrow masking in place: matched on the text read as above, one "*"
// written over each masked character; spaces and other bytes stay.
inline std::string ReplaceNarrow(const std::vector<std::u16string>& keywords,
                                 const std::string& text) {
    const SReadText read = ReadCharacters(text);
    std::u16string masked = read.units;
    Replace(Spaceless(keywords), masked);
    std::string out;
    std::size_t copied = 0;
    for (std::size_t k = 0; k < read.spans.size(); ++k) {
        if (masked[k] == read.units[k]) continue;
        out.append(text, copied, read.spans[k].begin - copied);
        out.push_back('*');
        copied = read.spans[k].begin + read.spans[k].length;
    }
    out.append(text, copied, std::string::npos);
    return out;
}

// Narrow masked copy, through the whole text converted to wide and back.
inline std::string ReplaceAndCopyNarrow(const std::vector<std::u16string>& keywords,
                                        const std::string& text) {
    std::u16string wide = StringUtility::Ansi2WChar(text);
    Replace(keywords, wide);
    return StringUtility::WChar2Ansi(wide);
}

}  // namespace keyword_reference
