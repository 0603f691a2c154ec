// The canvas a window or item draws on. Every fill, text and image draw is
// recorded in order, so a test sees what a person would see; with a raster
// target (a platform bitmap in desktop coordinates) it is drawn there too,
// so that the game's windows can be saved as a picture.
#pragma once

#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "hosts/tavrin/plexar/WPixel.h"
#include "hosts/tavrin/plexar/XImage.h"

struct XRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const XRect&) const = default;
};

struct XDrawOp {
    enum Kind { Fill, Text, Image } kind = Fill;
    XRect rect;         // fill area, or the clip of a text or image
    int x = 0, y = 0;   // text or image origin
    WPixel color;       // fill or text colour
    int alpha = 255;    // fill opacity
    std::string text;   // GBK
    std::string image;  // bitmap path
};

class XCanvas {
public:
    void FillRect(const XRect& rect, WPixel color, int alpha);
    void DrawText(int x, int y, const std::string& text, WPixel color, const XRect& clip);
    void DrawImage(int x, int y, const XBitmap& bitmap, const XRect& clip, int alpha = 255);

    const std::vector<XDrawOp>& Ops() const { return m_Ops; }
    void Clear() { m_Ops.clear(); }
    // The bitmap draws also land in; kept, not owned (null: record only).
    void SetTarget(plat::Bitmap* target) { m_Target = target; }

private:
    std::vector<XDrawOp> m_Ops;
    plat::Bitmap* m_Target = nullptr;
};
