/*
 * Keeps one decoded picture and gives access to its first frame. Load fills it within limits on
 * bytes, side and frames; the pixel getters check their bounds, and the drawing methods hand frame
 * 0 to the platform.
 */
#include "ondise/ItemListImage.h"

namespace ondise {

bool CItemImage::Load(std::u16string_view windowsPath) {
    plat::PictureLimits limits;
    limits.maxBytes = kMaxItemImageBytes;
    limits.maxSide = kMaxItemImageSide;
    limits.maxFrames = 1;  // the first frame is all an item shows here
    return plat::LoadPictureFile(windowsPath, limits, m_picture);
}

BYTE CItemImage::AlphaAt(int x, int y) const {
    if (!IsLoaded() || x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    // Rows are stored one after another: in a picture 16 wide, (3, 2) is element 35.
    return m_picture.frames[0].alpha[static_cast<std::size_t>(y) * Width() + x];
}

COLORREF CItemImage::PixelAt(int x, int y) const {
    if (!IsLoaded() || x < 0 || y < 0 || x >= Width() || y >= Height()) return CLR_INVALID;
    return m_picture.frames[0].pixels[static_cast<std::size_t>(y) * Width() + x];
}

void CItemImage::Draw(HDC dc, int x, int y) const {
    plat::DrawPicture(dc, m_picture, 0, x, y);
}

void CItemImage::DrawPart(HDC dc, const RECT& dst, const RECT& src) const {
    plat::DrawPicture(dc, m_picture, 0, dst, src);
}

void CItemImage::DrawThreeSlice(HDC dc, const RECT& dst, int edge) const {
    const int w = Width(), h = Height();
    DrawPart(dc, RECT{dst.left, dst.top, dst.left + edge, dst.bottom}, RECT{0, 0, edge, h});
    // With a width of 20, an edge of 5 and a dst from 0 to 100, source columns 5 to 15 fill 5 to
    // 95.
    if (w > 2 * edge)
        DrawPart(dc, RECT{dst.left + edge, dst.top, dst.right - edge, dst.bottom},
                 RECT{edge, 0, w - edge, h});
    DrawPart(dc, RECT{dst.right - edge, dst.top, dst.right, dst.bottom}, RECT{w - edge, 0, w, h});
}

}  // namespace ondise
