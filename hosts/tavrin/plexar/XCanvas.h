// The canvas a window or item draws on. Nothing is rasterised: every fill,
// text and image draw is recorded in order, so a test sees what a person
// would see.
#pragma once

#include <string>
#include <vector>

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

private:
    std::vector<XDrawOp> m_Ops;
};
