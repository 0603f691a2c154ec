// The widget library's colour: 16 bits, 5-6-5 (red in bits 11-15, green in
// bits 5-10, blue in bits 0-4).
#pragma once

#include <cstdint>

struct WPixel {
    std::uint16_t color = 0;

    constexpr WPixel() = default;
    constexpr explicit WPixel(std::uint16_t packed) : color(packed) {}
    constexpr WPixel(int r, int g, int b)
        : color(static_cast<std::uint16_t>((((r >> 3) & 0x1F) << 11) | (((g >> 2) & 0x3F) << 5) |
                                           ((b >> 3) & 0x1F))) {}

    constexpr bool operator==(const WPixel&) const = default;
};
