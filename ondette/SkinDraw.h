// Two drawing rules of the older build's skin: a picture stretched across a
// band in three slices, and the width a caption needs.
#pragma once

#include <string_view>

#include "gdi/Gdi.h"
#include "ondise/ItemListImage.h"

namespace ondette {

// Columns that the end slices keep unstretched on each side.
constexpr int kSliceEdge = 4;

// The picture's left 4 columns into the left 4 px of dst, its right 4 into
// the right 4 px, and its middle stretched over the rest, each slice the
// full height of dst. An image that is not loaded draws nothing.
void DrawThreeSliceImage(HDC dc, const ondise::CItemImage& image, const RECT& dst);

// The text without its trailing blanks, measured in the DC's font, plus the
// font's average character width; a result below 1 gives 0.
int GetTextPixelWidth(HDC dc, std::u16string_view text);

}  // namespace ondette
