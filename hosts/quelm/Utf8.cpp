/*
 * Converts UTF-8 to UTF-16 and checks UTF-8, both on top of one decoder. DecodeOne accepts or
 * rejects the sequence at a position; the converter answers a rejection with a replacement
 * character and moves on, while the check stops at the first.
 */
#include "hosts/quelm/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Tessary {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes one code point at i; returns the number of bytes used, 0 when the
// sequence is malformed (the caller then skips one byte).
std::size_t DecodeOne(const std::string& s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // min is the smallest code point that needs len bytes, which exposes overlong forms: C0 80
    // decodes to 0, below 0x80, and is rejected.
    std::size_t len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Must precede the loop, or a sequence cut off at the end would be read past the text.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

}  // namespace

std::u16string utf8_to_wcs(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const std::size_t used = DecodeOne(text, i, cp);
        if (used == 0) {
            out.push_back(kReplacement);
            // Only one byte is skipped, so a truncated F0 9F 98 gives three replacements.
            ++i;
            continue;
        }
        i += used;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 leaves 0xF600: the high ten bits, 0x3D, give D83D and the low ten, 0x200,
            // give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

std::u16string utf8_to_wcs(const char* text) {
    return text ? utf8_to_wcs(std::string(text)) : std::u16string();
}

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const std::size_t used = DecodeOne(text, i, cp);
        if (used == 0) return false;
        i += used;
    }
    return true;
}

}  // namespace Tessary
