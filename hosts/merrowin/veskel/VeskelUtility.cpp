/*
 * Turns six hex digits into a colour through one template that serves both the narrow and the wide
 * overload.
 */
#include "hosts/merrowin/veskel/VeskelUtility.h"

namespace {

constexpr std::size_t kHexColourLength = 6;

// Taking char32_t puts both character types on one scale; a negative narrow char becomes a huge
// value and falls through to -1.
int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

template <typename View>
bool ReadHexColour(View hex, COLORREF& colour) {
    if (hex.size() != kHexColourLength) return false;
    BYTE parts[3] = {};
    for (std::size_t i = 0; i < kHexColourLength; i += 2) {
        const int high = HexDigit(static_cast<char32_t>(hex[i]));
        const int low = HexDigit(static_cast<char32_t>(hex[i + 1]));
        if (high < 0 || low < 0) return false;
        // For "FF8000" the pairs give 255, 128 and 0, so colour becomes 0x000080FF. It is assigned
        // after the loop, once all pairs have passed.
        parts[i / 2] = static_cast<BYTE>(high * 16 + low);
    }
    colour = RGB(parts[0], parts[1], parts[2]);
    return true;
}

}  // namespace

bool VeskelUtility::HexToRGB(std::u16string_view hex, COLORREF& colour) {
    return ReadHexColour(hex, colour);
}

bool VeskelUtility::HexToRGB(std::string_view hex, COLORREF& colour) {
    return ReadHexColour(hex, colour);
}
