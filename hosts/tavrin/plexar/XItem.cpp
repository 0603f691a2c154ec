/*
 * Supplies the sizes by which a container lays items out, and the drawing of text and images; the
 * base class versions do nothing.
 */
#include "hosts/tavrin/plexar/XItem.h"

void XItem::OnTimer() {}
void XItem::OnDraw(XCanvas&, int, int, const XRect&) {}
void XItem::Emit() {}
void XItem::OnMouseExit() {}

int XItemText::GetWidth() const {
    return m_Font ? m_Font->GetTextWidth(m_Text) : 0;
}
int XItemText::GetHeight() const {
    // Text without a font has no width but keeps the standard line height.
    return m_Font ? m_Font->GetHeight() : kXFontHeight;
}

void XItemText::OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) {
    canvas.DrawText(x, y, m_Text, m_Color, clip);
}

void XItemLinkText::Emit() {
    m_IsVisited = true;
    m_Color = m_Visited;
}

void XItemImage::OnTimer() {
    if (m_Frames > 1) m_Frame = (m_Frame + 1) % m_Frames;
}

int XItemImage::GetWidth() const {
    // One frame's share of the strip, so 64 pixels in 4 frames give 16. SetFrameCount turns zero
    // and negative counts into 1, which keeps the divisor positive.
    return m_Bitmap ? m_Bitmap->width / m_Frames : 0;
}

int XItemImage::GetHeight() const {
    return m_Bitmap ? m_Bitmap->height : 0;
}

void XItemImage::OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) {
    if (m_Bitmap) canvas.DrawImage(x, y, *m_Bitmap, clip);
}
