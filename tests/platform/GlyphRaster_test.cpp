// Text drawn as glyphs: in the call's colour, inside the box the fixed
// metrics give it, with the background mode and clipping of the call.
#include "gdi/GlyphRaster.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(200, 0, 0);
constexpr int kW = 160, kH = 60;

// A memory DC over a white bitmap with a font of the given height.
struct Canvas {
    // The bitmap starts entirely in kPaper, so a pixel that differs afterwards was changed by the
    // text call under test.
    explicit Canvas(int fontHeight, bool bold = false) {
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateCompatibleBitmap(dc, kW, kH);
        SelectObject(dc, bmp);
        RECT all{0, 0, kW, kH};
        HBRUSH white = CreateSolidBrush(kPaper);
        FillRect(dc, &all, white);
        DeleteObject(white);
        LOGFONTW lf;
        // A negative lfHeight asks for the character height itself, so the pixel arithmetic in the
        // tests can use fontHeight directly.
        lf.lfHeight = -fontHeight;
        lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
        font = CreateFontIndirectW(&lf);
        SelectObject(dc, font);
        SetTextColor(dc, kInk);
    }
    ~Canvas() {
        // The DC goes first because the bitmap and the font are still selected into it, and GDI
        // does not delete an object that is in use by a DC.
        DeleteDC(dc);
        DeleteObject(bmp);
        DeleteObject(font);
    }
    const plat::Bitmap& Pixels() const { return *plat::BitmapOf(bmp); }
    // Pixels that differ from `from`, inside and outside r.
    std::pair<int, int> Changed(const RECT& r, COLORREF from = kPaper) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                if (Pixels().At(x, y) == from) continue;
                // Right and bottom are exclusive: a box from 10 to 10 + cx covers exactly cx
                // columns.
                bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                (in ? inside : outside)++;
            }
        return {inside, outside};
    }
    int Count(COLORREF c) const {
        int n = 0;
        for (COLORREF p : Pixels().pixels) n += p == c;
        return n;
    }
    HDC dc;
    HBITMAP bmp;
    HFONT font;
};

TEST(GlyphRaster, TextInksItsMeasuredBoxAndNothingOutside) {
    struct Case {
        std::u16string text;
        int height;
        bool bold;
    } cases[] = {{u"Hello", 24, false},
                 {u"你好世界", 24, false},
                 {u"大家ab", 12, true},
                 {u"贵宾 VIP", 16, false}};
    for (const Case& c : cases) {
        Canvas canvas(c.height, c.bold);
        // With an opaque background the box fill alone would change pixels, and the ink count
        // below would say nothing about the glyphs.
        SetBkMode(canvas.dc, TRANSPARENT);
        ASSERT_TRUE(TextOutW(canvas.dc, 10, 20, c.text.c_str(), -1));
        SIZE size;
        GetTextExtentPoint32W(canvas.dc, c.text.c_str(), -1, &size);
        const RECT box{10, 20, 10 + size.cx, 20 + size.cy};
        auto [inside, outside] = canvas.Changed(box);
        EXPECT_GT(inside, size.cx) << c.height;  // more than a line's worth of ink
        EXPECT_EQ(outside, 0) << c.height;
        // Changed also counts blended edge pixels; this needs at least one pixel that equals kInk
        // exactly.
        EXPECT_GT(canvas.Count(kInk), 0) << c.height;  // solid strokes in the call's colour
    }
}

TEST(GlyphRaster, EveryCjkCharacterDrawsAGlyphInItsOwnCell) {
    Canvas canvas(16);
    SetBkMode(canvas.dc, TRANSPARENT);
    const std::u16string text = u"聊天室欢迎你";
    TextOutW(canvas.dc, 0, 0, text.c_str(), -1);
    // At height 16 a CJK character is 16 wide, so character 2 has columns 32 to 47. A glyph
    // missing from the font or drawn at a wrong advance leaves its cell short of ink.
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        EXPECT_GT(canvas.Changed(RECT{i * 16, 0, i * 16 + 16, 16}).first, 10) << i;
}

TEST(GlyphRaster, OpaqueModeFillsTheBoxTransparentModeKeepsTheBackground) {
    const COLORREF back = RGB(0, 0, 250);
    for (int mode : {OPAQUE, TRANSPARENT}) {
        Canvas canvas(20);
        SetBkMode(canvas.dc, mode);
        SetBkColor(canvas.dc, back);
        TextOutW(canvas.dc, 5, 5, u"i i", -1);  // 30 × 20, mostly empty
        const int backPixels = canvas.Count(back);
        if (mode == OPAQUE) {
            // The box has 600 pixels, so more than 300 must still show the background colour after
            // the strokes are drawn over it.
            EXPECT_GT(backPixels, 30 * 20 / 2);
            EXPECT_EQ(canvas.Changed(RECT{5, 5, 35, 25}).second, 0);
        } else {
            // The background colour is set on the DC in this mode too, but must not reach the
            // bitmap.
            EXPECT_EQ(backPixels, 0);
        }
    }
}

TEST(GlyphRaster, DrawTextClipsToItsRectUnlessAskedNotTo) {
    const std::u16string text = u"clipped text";  // 12 × 10 wide at height 20
    for (UINT extra : {0u, DT_NOCLIP}) {
        Canvas canvas(20);
        SetBkMode(canvas.dc, TRANSPARENT);
        // The rectangle is 40 wide and holds four of the twelve characters. Unclipped, the text
        // runs from column 10 to 130, still on the 160-wide canvas, so its overflow can be
        // counted.
        RECT r{10, 10, 50, 30};
        DrawTextW(canvas.dc, text.c_str(), -1, &r, DT_LEFT | DT_SINGLELINE | extra);
        auto [inside, outside] = canvas.Changed(r);
        EXPECT_GT(inside, 0);
        if (extra == DT_NOCLIP)
            EXPECT_GT(outside, 0);
        else
            EXPECT_EQ(outside, 0);
    }
    // The texts drawn are still recorded whole for the tests that read them.
    EXPECT_EQ(plat::AllTexts().back().text, text);
}

TEST(GlyphRaster, TextAtTheEdgeOrOffTheBitmapStaysInside) {
    Canvas canvas(24);
    SetBkMode(canvas.dc, TRANSPARENT);
    // The first text is cut at the left and top, the second at the right and bottom; the third
    // starts beyond the right edge, and the fourth ends at row -16, above the bitmap.
    for (POINT at : {POINT{-30, -10}, POINT{kW - 20, kH - 10}, POINT{kW + 5, 0}, POINT{0, -40}})
        TextOutW(canvas.dc, at.x, at.y, u"边缘Edge", -1);
    EXPECT_EQ(canvas.Pixels().pixels.size(), static_cast<std::size_t>(kW * kH));
    EXPECT_GT(canvas.Count(kPaper), 0);
}

}  // namespace
