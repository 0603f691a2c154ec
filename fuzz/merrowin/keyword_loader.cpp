// Keyword files of any bytes: the loader keeps exactly the trimmed,
// lower-cased, non-empty lines, and the filter built from them masks like the
// plain per-keyword rules. The input is the file, then optionally a zero byte
// and a text to test; without one the file itself is the text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/merrowin/KeyWordFuzz.h"
#include "hosts/merrowin/orrinet/StringUtility.h"
#include "merrowin/KeyWordFilter.h"
#include "merrowin/KeyWordGbk.h"
#include "tests/merrowin/KeyWordFilterReference.h"

namespace {

// Keeps the plain rules cheap enough for many runs a second.
constexpr std::size_t kMaxInput = 4096;

using keyword_fuzz::Check;

std::vector<std::u16string> ExpectedKeyWords(const std::string& file) {
    std::vector<std::u16string> keywords;
    std::size_t start = 0;
    while (start < file.size()) {
        std::size_t end = file.find('\n', start);
        if (end == std::string::npos) end = file.size();
        std::string line = file.substr(start, end - start);
        start = end + 1;
        StringUtility::toLowerCase(line);
        StringUtility::trim(line);
        if (!line.empty()) keywords.push_back(StringUtility::Ansi2WChar(line));
    }
    return keywords;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t zero = input.find('\0');
    const std::string file = input.substr(0, zero);
    const std::string text = zero == std::string::npos ? input : input.substr(zero + 1);

    static CKeyWordFilter filter;
    Check(keyword_fuzz::Load(filter, file));
    const auto& keywords = filter.KeyWords();
    Check(keywords == ExpectedKeyWords(file));

    // Reading one character at a time is reading the whole text.
    const std::u16string wide = StringUtility::Ansi2WChar(text);
    std::u16string decoded;
    for (std::size_t pos = 0; pos < text.size();) {
        char16_t unit = 0;
        pos += CKeyWordGbk::Instance().Decode(text, pos, unit);
        decoded.push_back(unit);
    }
    Check(decoded == wide);

    std::u16string expected = wide;
    keyword_reference::Replace(keywords, expected);
    Check(filter.ReplaceStringAndCopy(wide) == expected);
    Check(filter.HasKeyWord(wide) == keyword_reference::Has(keywords, wide));

    Check(filter.HasKeyWord(text) == keyword_reference::HasCharacterwise(keywords, text));
    std::string masked = text;
    filter.ReplaceString(masked);
    Check(masked == keyword_reference::ReplaceNarrow(keywords, text));
    return 0;
}
