// The filter and the plain per-keyword rules on the same bytes: the narrow and
// the wide test and masking must give the same results. Keywords are cut from
// the text itself, so that they match often, overlap, split double-byte
// characters and hold "*", capitals and spaces as the text does. The input is
// a count k, then k pairs of bytes (where a keyword starts, how many bytes it
// takes), then the text.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/merrowin/KeyWordFuzz.h"
#include "hosts/merrowin/orrinet/StringUtility.h"
#include "merrowin/KeyWordFilter.h"
#include "tests/merrowin/KeyWordFilterReference.h"

namespace {

// Keeps the plain rules cheap enough for many runs a second.
constexpr std::size_t kMaxInput = 4096;
constexpr std::size_t kMaxKeyWords = 12;
constexpr std::size_t kMaxKeyWordBytes = 8;

using keyword_fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > kMaxInput) return 0;
    const std::size_t count = data[0] % (kMaxKeyWords + 1);
    const std::size_t head = 1 + 2 * count;
    if (size <= head) return 0;
    const std::string text(reinterpret_cast<const char*>(data + head), size - head);

    std::string file;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = data[1 + 2 * k] % text.size();
        const std::size_t length = 1 + data[2 + 2 * k] % kMaxKeyWordBytes;
        file += text.substr(at, length) + "\n";
    }
    static CKeyWordFilter filter;
    Check(keyword_fuzz::Load(filter, file));
    const auto& keywords = filter.KeyWords();

    Check(filter.HasKeyWord(text) == keyword_reference::HasCharacterwise(keywords, text));
    std::string masked = text;
    filter.ReplaceString(masked);
    Check(masked == keyword_reference::ReplaceNarrow(keywords, text));
    // The plain masked copy goes through wide text and back, which keeps
    // only texts that convert both ways unchanged.
    const std::u16string wide = StringUtility::Ansi2WChar(text);
    if (StringUtility::WChar2Ansi(wide) == text)
        Check(filter.ReplaceStringAndCopy(text) ==
              keyword_reference::ReplaceAndCopyNarrow(keywords, text));

    Check(filter.HasKeyWord(wide) == keyword_reference::Has(keywords, wide));
    std::u16string expected = wide;
    keyword_reference::Replace(keywords, expected);
    std::u16string wideMasked = wide;
    filter.ReplaceString(wideMasked);
    Check(wideMasked == expected);
    Check(filter.ReplaceStringAndCopy(wide) == expected);
    return 0;
}
