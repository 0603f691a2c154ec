// Reads a GIF file (87a or 89a) into whole frames: each frame is the
// logical screen after one image was laid over the previous ones, as a
// viewer shows it. Pixels are COLORREF; kGifClear marks a pixel that shows
// what lies behind the picture.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

constexpr COLORREF kGifClear = 0xFFFFFFFF;
// Limits that keep a hostile file from taking all memory.
constexpr int kGifMaxSide = 2048;
constexpr std::size_t kGifMaxFrames = 512;
// Frames without a delay, or with less than this, are shown this long.
constexpr int kGifDefaultDelayMs = 100;
constexpr int kGifMinDelayMs = 20;

struct GifFrame {
    std::vector<COLORREF> pixels;  // width × height, rows top down
    int delayMs = kGifDefaultDelayMs;
};

struct GifPicture {
    int width = 0;
    int height = 0;
    std::vector<GifFrame> frames;
};

// False for anything that is not a readable GIF with at least one image;
// a file cut short after its first image keeps the frames read so far.
bool DecodeGif(std::string_view bytes, GifPicture& picture);
