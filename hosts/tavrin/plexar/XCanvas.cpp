/*
 * Records each draw as an XDrawOp and, when a target bitmap is set, paints it there too. The
 * record is made before the target or the picture is checked, so Ops() also holds draws that were
 * clipped away or had no picture. Fills and images reach the bitmap through Blend, which checks
 * the bounds of each pixel; text goes to the platform's rasteriser.
 */
#include "hosts/tavrin/plexar/XCanvas.h"

#include <algorithm>

#include "gdi/GlyphRaster.h"
#include "hosts/tavrin/plexar/XFont.h"
#include "win32/CodePage.h"

namespace {

COLORREF ToColorRef(WPixel c) {
    return RGB(c.Red(), c.Green(), c.Blue());
}

// alpha 0..255 of over on top of what the target holds at (x, y).
void Blend(plat::Bitmap& b, int x, int y, COLORREF over, int alpha) {
    if (x < 0 || y < 0 || x >= b.width || y >= b.height || alpha <= 0) return;
    // Pixels are stored row by row: in a bitmap 100 wide, (3, 2) is index 203.
    COLORREF& p = b.pixels[static_cast<std::size_t>(y) * b.width + x];
    if (alpha >= 255) {
        p = over;
        return;
    }
    p = plat::BlendColour(p, over, alpha);
}

RECT ToRect(const XRect& r) {
    return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace

void XCanvas::FillRect(const XRect& rect, WPixel color, int alpha) {
    XDrawOp op;
    op.kind = XDrawOp::Fill;
    op.rect = rect;
    op.color = color;
    op.alpha = alpha;
    m_Ops.push_back(op);
    if (!m_Target) return;
    const COLORREF c = ToColorRef(color);
    // Limiting the loops to the bitmap keeps an oversized rectangle cheap: left -5 and right 10
    // visit columns 0 to 9.
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, m_Target->height); ++y)
        for (int x = std::max(rect.left, 0); x < std::min(rect.right, m_Target->width); ++x)
            Blend(*m_Target, x, y, c, alpha);
}

void XCanvas::DrawText(int x, int y, const std::string& text, WPixel color, const XRect& clip) {
    XDrawOp op;
    op.kind = XDrawOp::Text;
    op.rect = clip;
    op.x = x;
    op.y = y;
    op.color = color;
    op.text = text;
    m_Ops.push_back(op);
    if (!m_Target) return;
    plat::GlyphStyle style;
    style.height = kXFontHeight;
    style.color = ToColorRef(color);
    plat::RasterText(*m_Target, x, y, plat::GbkToWide(text), style, ToRect(clip));
}

void XCanvas::DrawImage(int x, int y, const XBitmap& bitmap, const XRect& clip, int alpha) {
    XDrawOp op;
    op.kind = XDrawOp::Image;
    op.alpha = alpha;
    op.rect = clip;
    op.x = x;
    op.y = y;
    op.image = bitmap.path;
    m_Ops.push_back(op);
    if (!m_Target || !bitmap.picture || bitmap.picture->Empty()) return;
    const plat::Picture& p = *bitmap.picture;
    // Only the first frame is drawn, even when the picture has more.
    const plat::PictureFrame& frame = p.frames[0];
    for (int row = 0; row < p.height; ++row)
        for (int col = 0; col < p.width; ++col) {
            if (!clip.Contains(x + col, y + row)) continue;
            const std::size_t i = static_cast<std::size_t>(row) * p.width + col;
            // The pixel's own alpha is scaled by the draw's: 128 and 128 give 16384 / 255 = 64.
            Blend(*m_Target, x + col, y + row, frame.pixels[i], frame.alpha[i] * alpha / 255);
        }
}
