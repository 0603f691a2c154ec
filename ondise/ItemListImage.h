// A picture of an item or a skin, read from a PNG or GIF file behind a
// Windows path and drawn pixel by pixel onto a device context. The first
// frame is all the headless platform shows of an animated item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/Gdi.h"
#include "win32/WinTypes.h"

namespace ondise {

// Files larger than this are not read as pictures.
constexpr std::size_t kMaxItemImageBytes = 4u * 1024u * 1024u;
constexpr int kMaxItemImageSide = 1024;

class CItemImage {
public:
    CItemImage() = default;
    // Reads the file; an unreadable, oversized or damaged file, or one in
    // another format, leaves the image empty.
    explicit CItemImage(std::u16string_view windowsPath) { Load(windowsPath); }
    bool Load(std::u16string_view windowsPath);

    bool IsLoaded() const { return m_width > 0 && m_height > 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // 0x00BBGGRR, or CLR_INVALID outside the image.
    COLORREF PixelAt(int x, int y) const;
    // 0 where the picture is transparent, 255 where it is fully painted.
    BYTE AlphaAt(int x, int y) const;

    // Draws the whole image with its top-left corner at (x, y).
    void Draw(HDC dc, int x, int y) const;
    // Draws the source rectangle stretched onto the destination rectangle
    // (nearest pixel); fully transparent pixels leave the DC as it was.
    void DrawPart(HDC dc, const RECT& dst, const RECT& src) const;

private:
    bool LoadGif(const std::string& bytes);

    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
    std::vector<std::uint8_t> m_alpha;
};

}  // namespace ondise
