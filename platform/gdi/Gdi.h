// Drawing into 32-bit memory bitmaps. Every window has a surface the size of
// its client area; a paint goes into it, so that a test can read pixels back
// and a person can look at the window saved as a PNG. Text is measured with
// fixed font metrics (FontCharWidth below) and drawn as FreeType glyphs into
// the box they give (GlyphRaster.h); every drawn text is also recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

struct HDC__;
using HDC = HDC__*;
struct HGDIOBJ__;
using HGDIOBJ = HGDIOBJ__*;
using HBITMAP = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HRGN = HGDIOBJ;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int NULL_BRUSH = 5;
constexpr int NULL_PEN = 8;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct LOGFONTW {
    LONG lfHeight = -12;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    WCHAR lfFaceName[32] = {};
};

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

struct TEXTMETRICW {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
};

namespace plat {

// Fixed font metrics: a character below U+0080 is half the font height wide,
// any other character the full height; a font's height is |lfHeight| (12 when 0).
PLAT_API int FontCharWidth(int fontHeight, char16_t c);
PLAT_API int TextWidth(int fontHeight, std::u16string_view text);

// over laid on under with opacity alpha (0 keeps under, 255 gives over).
inline COLORREF BlendColour(COLORREF under, COLORREF over, int alpha) {
    auto mix = [alpha](int u, int o) {
        return static_cast<BYTE>((u * (255 - alpha) + o * alpha + 127) / 255);
    };
    return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
               mix(GetBValue(under), GetBValue(over)));
}

// A 32-bit bitmap; pixels are COLORREF values (0x00BBGGRR).
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const {
        return (x >= 0 && y >= 0 && x < width && y < height) ? pixels[y * width + x] : CLR_INVALID;
    }
};

// One text drawn into a surface.
struct TextDraw {
    int x = 0;
    int y = 0;
    std::u16string text;
    COLORREF color = 0;
    std::u16string face;
    int height = 12;
    bool bold = false;
    RECT box;  // where its glyphs may land: the measured box within the call's clip
};

// The surface of a window (created on first use, resized with the window).
PLAT_API const Bitmap* WindowSurface(HWND hwnd);
PLAT_API const std::vector<TextDraw>& WindowTexts(HWND hwnd);
// The bitmap currently selected into a memory DC, or null.
PLAT_API const Bitmap* DcBitmap(HDC dc);
PLAT_API const Bitmap* BitmapOf(HBITMAP bmp);
// The window and its visible children composed as on screen, saved as PNG.
PLAT_API bool ComposeWindow(HWND hwnd, Bitmap& out);
PLAT_API bool SavePng(const Bitmap& bmp, const std::string& realPath);
PLAT_API bool SaveWindowPng(HWND hwnd, const std::string& realPath);
// The texts whose glyphs show in the window's surface, directly or blitted
// from a memory bitmap, in surface coordinates, since its last BeginPaint;
// a text painted over whole is dropped.
PLAT_API const std::vector<TextDraw>& WindowLandedTexts(HWND hwnd);
// ComposeWindow's texts: those of the window and its visible children, in the
// window's coordinates, less those a visible child covers.
PLAT_API void ComposeWindowTexts(HWND hwnd, std::vector<TextDraw>& out);
// Paints the window and its descendants afresh and saves the composed
// picture as a PNG, and beside it (realPath + ".texts") one line per text
// shown in it: left top right bottom colour (0x00BBGGRR, hex) and the UTF-8 text.
PLAT_API bool SaveWindowPicture(HWND hwnd, const std::string& realPath);
PLAT_API bool SavePicture(const Bitmap& bmp, const std::vector<TextDraw>& texts,
                          const std::string& realPath);
// Texts drawn since the last clear, on every surface, in order.
PLAT_API const std::vector<TextDraw>& AllTexts();
PLAT_API void ClearTexts();

}  // namespace plat

PLAT_API HDC GetDC(HWND hwnd);
PLAT_API int ReleaseDC(HWND hwnd, HDC dc);
PLAT_API HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
PLAT_API BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
PLAT_API HDC CreateCompatibleDC(HDC dc);
PLAT_API BOOL DeleteDC(HDC dc);
PLAT_API HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
PLAT_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
PLAT_API BOOL DeleteObject(HGDIOBJ obj);
PLAT_API HGDIOBJ GetStockObject(int which);
PLAT_API HBRUSH CreateSolidBrush(COLORREF color);
PLAT_API HPEN CreatePen(int style, int width, COLORREF color);
PLAT_API HFONT CreateFontIndirectW(const LOGFONTW* lf);
PLAT_API int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
PLAT_API int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
PLAT_API COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
PLAT_API COLORREF GetPixel(HDC dc, int x, int y);
PLAT_API BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
PLAT_API BOOL LineTo(HDC dc, int x, int y);
PLAT_API BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
PLAT_API BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
PLAT_API BOOL BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int x1, int y1, DWORD rop);
PLAT_API int SetBkMode(HDC dc, int mode);
PLAT_API COLORREF SetBkColor(HDC dc, COLORREF color);
PLAT_API COLORREF SetTextColor(HDC dc, COLORREF color);
PLAT_API BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int len);
PLAT_API int DrawTextW(HDC dc, LPCWSTR text, int len, RECT* rect, UINT format);
PLAT_API BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int len, SIZE* size);
PLAT_API BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm);
