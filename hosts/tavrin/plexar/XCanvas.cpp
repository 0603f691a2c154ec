#include "hosts/tavrin/plexar/XCanvas.h"

void XCanvas::FillRect(const XRect& rect, WPixel color, int alpha) {
    XDrawOp op;
    op.kind = XDrawOp::Fill;
    op.rect = rect;
    op.color = color;
    op.alpha = alpha;
    m_Ops.push_back(op);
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
}
