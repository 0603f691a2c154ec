// Veskel's small helpers.
#pragma once

#include <string_view>

#include "win32/WinTypes.h"

class VeskelUtility {
public:
    // Reads six hexadecimal digits RRGGBB (either case) into a COLORREF
    // (0x00BBGGRR). Any other text fails and leaves colour unchanged.
    static bool HexToRGB(std::u16string_view hex, COLORREF& colour);
    static bool HexToRGB(std::string_view hex, COLORREF& colour);
};
