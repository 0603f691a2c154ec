/*
 * Converts text between GBK and UTF-16 and edits strings in place, with no state kept between
 * calls. Lowering narrow text has to step over double-byte characters, while trimming may test
 * single bytes, because blanks lie below the range of GBK trail bytes.
 */
#include "hosts/merrowin/orrinet/StringUtility.h"

#include <algorithm>

#include "win32/CodePage.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::u16string StringUtility::Ansi2WChar(std::string_view text) {
    return plat::GbkToWide(text);
}

std::string StringUtility::WChar2Ansi(std::u16string_view text) {
    return plat::WideToGbk(text);
}

std::string& StringUtility::toLowerCase(std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end has no trail to skip; it falls through unchanged, being
        // above 'Z'.
        if (plat::IsGbkLeadByte(byte) && i + 1 < text.size()) {
            ++i;  // skip the trail byte with its lead
            continue;
        }
        if (byte >= 'A' && byte <= 'Z') text[i] = static_cast<char>(byte - 'A' + 'a');
    }
    return text;
}

std::u16string& StringUtility::toLowerCase(std::u16string& text) {
    for (auto& c : text) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

std::string& StringUtility::trim(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), IsBlank);
    // A text of blanks is emptied here, so the loop below must test for empty before back().
    text.erase(text.begin(), first);
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    return text;
}

std::string& StringUtility::clearSpace(std::string& text) {
    std::erase(text, ' ');
    return text;
}
