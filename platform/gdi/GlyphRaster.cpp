/*
 * Turns a UTF-16 string into blended glyph pixels in a bitmap. RasterText works out the box that
 * may be painted, takes the shared face under its lock, then walks the string code point by code
 * point, handing each visible one to DrawGlyph and moving on by the cell width the fixed metrics
 * give. The face is opened through fontconfig on first use and kept until the process ends. Blend
 * writes without a bounds check, so it relies on the box having been cut to the bitmap beforehand.
 */
#include "gdi/GlyphRaster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <mutex>

namespace plat {

namespace {

// One face draws every string: it holds the Chinese texts the modules show,
// and its half-width Latin letters fit the fixed metrics' cells.
constexpr const char* kCjkFamily = "WenQuanYi Zen Hei Mono";
constexpr const char* kCjkLang = "zh-cn";

class Faces {
public:
    // The face goes before the library that owns it, as FT_Done_FreeType would otherwise leave
    // m_face dangling.
    ~Faces() {
        if (m_face) FT_Done_Face(m_face);
        if (m_library) FT_Done_FreeType(m_library);
        if (m_opened) FcFini();
    }

    // Null when no face with Chinese letters is installed.
    FT_Face Get() {
        if (!m_opened) {
            // Set before the attempt, so a failed opening is remembered as a null face and not
            // tried again for every string.
            m_opened = true;
            if (FT_Init_FreeType(&m_library) == 0) m_face = Open();
        }
        return m_face;
    }

    // Must be held around Get and for as long as the face is used: the lazy opening, the pixel
    // size and the glyph slot are shared state, and each load overwrites the slot.
    std::mutex mutex;

private:
    FT_Face Open() {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kCjkFamily));
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(kCjkLang));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // The match is the nearest installed font, so it need not be of the family asked for.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FT_Face face = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            if (FT_New_Face(m_library, reinterpret_cast<const char*>(file), index, &face) != 0)
                face = nullptr;
        }
        // The file name belongs to match, which is why the pattern is released only after
        // FT_New_Face has used it.
        if (match) FcPatternDestroy(match);
        return face;
    }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_opened = false;
};

Faces& TheFaces() {
    static Faces faces;
    return faces;
}

void Blend(Bitmap& b, int x, int y, COLORREF color, int coverage) {
    COLORREF& p = b.pixels[static_cast<std::size_t>(y) * b.width + x];
    p = BlendColour(p, color, coverage);
}

// Advances i by one unit, or by two for a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) +
// 0x200 = 0x1F600. A lone surrogate is returned as it stands.
char32_t NextCodePoint(std::u16string_view text, std::size_t& i) {
    char32_t c = text[i++];
    if (c >= 0xD800 && c < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return c;
}

// Draws the glyph of c centred in the cell [cellX, cellX + cellW) whose baseline is at baseline.
void DrawGlyph(Bitmap& b, FT_Face face, char32_t c, const GlyphStyle& style, int cellX, int cellW,
               int baseline, const RECT& box) {
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) != 0) return;
    if (style.bold) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return;
    const FT_Bitmap& g = face->glyph->bitmap;
    // The advance is in 1/64 pixel. With a 12 pixel cell and an advance of 10 the glyph starts 1
    // pixel in, plus its own left bearing; a wider glyph overhangs its cell and is cut only at the
    // box.
    const int advance = static_cast<int>(face->glyph->advance.x >> 6);
    const int left = cellX + (cellW - advance) / 2 + face->glyph->bitmap_left;
    const int top = baseline - face->glyph->bitmap_top;
    for (unsigned row = 0; row < g.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < box.top || y >= box.bottom) continue;
        for (unsigned col = 0; col < g.width; ++col) {
            const int x = left + static_cast<int>(col);
            if (x < box.left || x >= box.right) continue;
            // Normal rendering yields one byte per pixel from 0 to 255, which serves directly as
            // the blend opacity.
            const int coverage = g.buffer[row * static_cast<unsigned>(g.pitch) + col];
            if (coverage) Blend(b, x, y, style.color, coverage);
        }
    }
}

}  // namespace

bool RasterText(Bitmap& target, int x, int y, std::u16string_view text, const GlyphStyle& style,
                const RECT& clip) {
    const int h = style.height > 0 ? style.height : 12;
    // The measured box, within the clip and the bitmap.
    RECT box{std::max({x, static_cast<int>(clip.left), 0}),
             std::max({y, static_cast<int>(clip.top), 0}),
             std::min({x + TextWidth(h, text), static_cast<int>(clip.right), target.width}),
             std::min({y + h, static_cast<int>(clip.bottom), target.height})};
    Faces& faces = TheFaces();
    std::lock_guard lock(faces.mutex);
    FT_Face face = faces.Get();
    if (!face) return false;
    // Checked after the face, so false keeps the one meaning that no face was found; having
    // nothing to paint is a success.
    if (box.left >= box.right || box.top >= box.bottom) return true;
    // A quarter of the height lies below the baseline: at height 12 it sits 9 pixels under y.
    const int baseline = y + h - h / 4;
    int cellX = x;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(text, i);
        // A surrogate pair measures as two cells, as the metrics count units.
        const int cellW = TextWidth(h, text.substr(start, i - start));
        // A character the face lacks leaves its cell empty rather than boxed.
        if (c > 0x20 && FT_Get_Char_Index(face, c) != 0 &&
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(h)) == 0)
            DrawGlyph(target, face, c, style, cellX, cellW, baseline, box);
        cellX += cellW;
    }
    return true;
}

}  // namespace plat
