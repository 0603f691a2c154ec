// The framework's rectangle: a RECT with the helpers the modules use.
#pragma once

#include "win32/WinTypes.h"

// Adds value-style helpers to RECT; sizes are plain differences, so a reversed rectangle has a
// negative width or height and counts as empty.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& rc) : RECT(rc) {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Keeps the size: from (10, 10, 30, 20), MoveToXY(0, 5) offsets by (-10, -5) and gives (0, 5,
    // 20, 15).
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    bool operator==(const CRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
