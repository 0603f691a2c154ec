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
    // The 8-bit channels, the low bits filled from the high ones.
    constexpr int Red() const { return Expand5(color >> 11); }
    constexpr int Green() const { return ((color >> 5) & 0x3F) << 2 | ((color >> 9) & 0x03); }
    constexpr int Blue() const { return Expand5(color & 0x1F); }

private:
    static constexpr int Expand5(int v) { return (v & 0x1F) << 3 | ((v & 0x1F) >> 2); }
};
