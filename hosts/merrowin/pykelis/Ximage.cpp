/*
 * Copies the picture pixel by pixel into a device context, finding for each target pixel its
 * source pixel and leaving out clipped and transparent ones.
 */
#include "hosts/merrowin/pykelis/Ximage.h"

namespace {

// The right and bottom edges lie outside, as usual for a RECT.
bool InsideClip(const RECT* clip, int x, int y) {
    return clip == nullptr ||
           (x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom);
}

}  // namespace

bool CxImage::Draw(HDC dc, int x, int y, int cx, int cy, const RECT* clip, bool /*smooth*/,
                   bool mirror) const {
    if (dc == nullptr || !IsValid()) return false;
    const int width = cx < 0 ? m_width : cx;
    const int height = cy < 0 ? m_height : cy;
    for (int row = 0; row < height; ++row) {
        // Nearest pixel by whole division: 10 rows drawn 20 high map rows 0 and 1 to source row 0,
        // and row 19 to 9.
        const int sourceY = row * m_height / (height > 0 ? height : 1);
        for (int column = 0; column < width; ++column) {
            const int targetX = x + column;
            const int targetY = y + row;
            if (!InsideClip(clip, targetX, targetY)) continue;
            int sourceX = column * m_width / (width > 0 ? width : 1);
            if (mirror) sourceX = m_width - 1 - sourceX;
            if (IsTransparent(sourceX, sourceY)) continue;
            ::SetPixel(dc, targetX, targetY, m_pixels[Offset(sourceX, sourceY)]);
        }
    }
    return true;
}
