// A picture of an item or a skin, read by the platform's picture reader from
// a PNG, GIF or JPEG file behind a Windows path and drawn pixel by pixel onto
// a device context. The first frame is all the headless platform shows of an
// animated item.
#pragma once

#include <cstddef>
#include <string_view>

#include "gdi/Gdi.h"
#include "gdi/Picture.h"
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

    bool IsLoaded() const { return !m_picture.Empty(); }
    int Width() const { return m_picture.width; }
    int Height() const { return m_picture.height; }
    // 0x00BBGGRR, or CLR_INVALID outside the image.
    COLORREF PixelAt(int x, int y) const;
    // 0 where the picture is transparent, 255 where it is fully painted.
    BYTE AlphaAt(int x, int y) const;

    // Draws the whole image with its top-left corner at (x, y).
    void Draw(HDC dc, int x, int y) const;
    // Draws the source rectangle stretched onto the destination rectangle
    // (nearest pixel), blended by its alpha; fully transparent pixels leave
    // the DC as it was.
    void DrawPart(HDC dc, const RECT& dst, const RECT& src) const;
    // The picture's left and right edge columns into the same widths at the
    // ends of dst, its middle stretched over the rest (left out when the
    // picture has no middle), each slice the full height of dst.
    void DrawThreeSlice(HDC dc, const RECT& dst, int edge) const;

private:
    plat::Picture m_picture;
};

}  // namespace ondise
