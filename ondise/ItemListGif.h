// The first frame of a GIF picture, the format most item images come in.
// Items arrive from other users' downloads, so every length is checked.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

namespace ondise {

struct GifFrame {
    int width = 0;  // the logical screen
    int height = 0;
    std::vector<COLORREF> pixels;
    std::vector<std::uint8_t> alpha;  // 0 transparent or not covered, 255 painted
};

bool IsGif(std::string_view bytes);
// The first frame on the logical screen; false for a damaged picture or one
// with a side above maxSide.
bool DecodeGif(std::string_view bytes, int maxSide, GifFrame& frame);

}  // namespace ondise
