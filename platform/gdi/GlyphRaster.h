// Draws text as anti-aliased FreeType glyphs, the face found through
// fontconfig (one CJK face for every font). Layout stays with the fixed metrics
// (plat::FontCharWidth): each character is drawn centred in the cell those metrics give it, and
// nothing leaves the string's measured box.
#pragma once

#include <string_view>

#include "gdi/Gdi.h"

namespace plat {

struct GlyphStyle {
    int height = 12;  // pixels, as FontHeight gives it
    bool bold = false;
    COLORREF color = 0;
};

// Draws text with its measured box's top left at (x, y), inside clip and the
// bitmap. False when no face could be found (nothing drawn then).
PLAT_API bool RasterText(Bitmap& target, int x, int y, std::u16string_view text,
                         const GlyphStyle& style, const RECT& clip);

}  // namespace plat
