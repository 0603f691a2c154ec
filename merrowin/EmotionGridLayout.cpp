/*
 * Converts between client pixels and cell numbers, which run row by row.
 */
#include "merrowin/EmotionGridLayout.h"

int CEmotionGridLayout::CellAt(int x, int y) {
    if (x < 0 || y < 0) return -1;
    // Division truncates towards zero, so x = 0 gives -1 / 23 = 0; x = 23 is still column 0 and x
    // = 24 starts column 1.
    const int column = (x - 1) / kCellWidth;
    const int row = (y - 1) / kCellHeight;
    if (column < 0 || row < 0 || column >= kColumns || row >= kRows) return -1;
    return row * kColumns + column;
}

int CEmotionGridLayout::PreviewLeft(int x, int clientWidth) {
    return x < clientWidth / 2 ? clientWidth - kPreviewWidth : 0;
}

RECT CEmotionGridLayout::HighlightRect(int cell) {
    const int left = (cell % kColumns) * kCellWidth + kHighlightInset;
    // Cell 13 is column 2, row 1: left 49, top 26.
    const int top = (cell / kColumns) * kCellHeight + kHighlightInset;
    return RECT{left, top, left + kCellWidth, top + kCellHeight};
}
