// Where things stand in the emotion grid: cells of 23 × 23 pixels in 11
// columns and 6 rows, counted from 0 at the top left, the highlight frame of
// a hot cell and the side on which the preview stands.
#pragma once

#include "win32/WinTypes.h"

class CEmotionGridLayout {
public:
    static constexpr int kCellWidth = 23;
    static constexpr int kCellHeight = 23;
    static constexpr int kColumns = 11;
    static constexpr int kRows = 6;
    static constexpr int kCellCount = kColumns * kRows;
    // The highlight frame sits this far inside the cell's top left corner.
    static constexpr int kHighlightInset = 3;
    static constexpr int kPreviewWidth = 2 * kCellWidth;
    static constexpr int kPreviewHeight = 2 * kCellHeight;

    // The cell under a point of the grid's client area, or -1 when the point
    // lies outside the cells. The grid's one-pixel border counts to the
    // first column and row; a point left of or above the client area (the
    // mouse may report one while captured) is outside.
    static int CellAt(int x, int y);
    // The preview's left edge for the mouse at x: on the right side while
    // the mouse is in the left half, else at the left edge.
    static int PreviewLeft(int x, int clientWidth);
    // The highlight frame of a cell, 23 × 23.
    static RECT HighlightRect(int cell);
};
