// The one picture reader: PNG through libpng, GIF through giflib (frames
// composed on the logical screen with their disposal and transparency), JPEG
// through libjpeg-turbo, BMP and TGA (the game's skins) through the stb image
// library. Every reader works from memory and never reads past the bytes it
// is given; the limits keep a hostile file from taking all memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gdi/Gdi.h"
#include "win32/WinTypes.h"

namespace plat {

enum class PictureFormat { Unknown, Png, Gif, Jpeg, Bmp, Tga };

struct PictureLimits {
    std::size_t maxBytes = 4u * 1024u * 1024u;
    int maxSide = 2048;
    std::size_t maxFrames = 512;
};

// Frames without a delay are shown this long; shorter ones at least kPictureMinDelayMs.
constexpr int kPictureDefaultDelayMs = 100;
constexpr int kPictureMinDelayMs = 20;

struct PictureFrame {
    std::vector<COLORREF> pixels;     // width × height, rows top down, 0x00BBGGRR
    std::vector<std::uint8_t> alpha;  // 0 shows what lies behind, 255 fully painted
    int delayMs = kPictureDefaultDelayMs;
};

// Each frame is the whole picture as a viewer shows it at that moment.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<PictureFrame> frames;
    bool Empty() const { return frames.empty(); }
};

PLAT_API PictureFormat SniffPicture(std::string_view bytes);
// False (and an empty picture) for bytes that are no readable picture, too
// large, or with a side above the limit. A GIF cut short after a whole frame
// keeps the frames read so far; a frame cut short is never shown.
PLAT_API bool ReadPicture(std::string_view bytes, const PictureLimits& limits, Picture& out);
// Reads the file behind a Windows-form path through the file layer.
PLAT_API bool LoadPictureFile(std::u16string_view windowsPath, const PictureLimits& limits,
                              Picture& out);

// Draws the src rectangle of a frame stretched onto dst (nearest pixel),
// blended by its alpha: fully transparent pixels leave the DC as it was.
PLAT_API void DrawPicture(HDC dc, const Picture& picture, std::size_t frame, const RECT& dst,
                          const RECT& src);
inline void DrawPicture(HDC dc, const Picture& picture, std::size_t frame, int x, int y) {
    DrawPicture(dc, picture, frame, RECT{x, y, x + picture.width, y + picture.height},
                RECT{0, 0, picture.width, picture.height});
}

}  // namespace plat
