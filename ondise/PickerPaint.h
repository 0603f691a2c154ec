// The painting that the wink and gift pickers share: a light client area in
// a thin frame, and captions in rows, each underlined.
#pragma once

#include <initializer_list>
#include <string_view>

#include "mfc/Dc.h"

namespace ondise {

constexpr COLORREF kPickerBackground = 0xFFFBF4;
constexpr COLORREF kPickerFrame = 0xDED3BE;
constexpr int kCaptionRowHeight = 22;

struct PICKER_CAPTION {
    int top;  // the caption row's top; the row is kCaptionRowHeight high
    std::u16string_view text;
};

// Fills the client, frames it, and draws each caption 10 pixels from the
// left, vertically centred in its row, in a 12-pixel "宋体", with a line
// 2 pixels below the row from x 3 to 13 pixels before the right edge.
void PaintCaptionedPicker(CDC& dc, const RECT& client, std::initializer_list<PICKER_CAPTION> captions);
// The captions and their lines alone.
void DrawPickerCaptions(CDC& dc, const RECT& client, std::initializer_list<PICKER_CAPTION> captions);

// Draws a 1-pixel frame of the colour along the inside of rect.
void FrameRectangle(CDC& dc, const RECT& rect, COLORREF color);

}  // namespace ondise
