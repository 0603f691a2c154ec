#include "gdi/Gdi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "win32/Window.h"

namespace {

// A window whose WM_PAINT calls paint with its paint DC.
struct Painter : plat::IWindowProc {
    explicit Painter(std::function<void(HDC)> p) : paint(std::move(p)) {}
    ~Painter() override { plat::ResetWindows(); }
    LRESULT WindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg != WM_PAINT) return DefWindowProcW(h, msg, wp, lp);
        PAINTSTRUCT ps;
        paint(BeginPaint(h, &ps));
        EndPaint(h, &ps);
        return 0;
    }
    // A visible top-level window of the size that paints through this.
    HWND Open(int width, int height) {
        plat::WindowCreate wc;
        wc.proc = this;
        wc.style = WS_VISIBLE;
        wc.rect = {0, 0, width, height};
        return plat::CreateWindowObject(wc);
    }
    std::function<void(HDC)> paint;
};

// Double-buffered, as the chat windows paint.
void PaintShapes(HDC dc) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 40, 20);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    RECT all{0, 0, 40, 20};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(mem, &all, blue);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(mem, red);
    MoveToEx(mem, 0, 10, nullptr);
    LineTo(mem, 40, 10);
    SelectObject(mem, GetStockObject(NULL_BRUSH));
    RoundRect(mem, 20, 0, 40, 10, 6, 6);
    BitBlt(dc, 5, 5, 40, 20, mem, 0, 0, SRCCOPY);
    SetTextColor(dc, RGB(1, 2, 3));
    TextOutW(dc, 7, 24, u"大家ab", -1);  // below the shapes
    SelectObject(mem, oldPen);
    SelectObject(mem, oldBmp);
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(bmp);
    DeleteDC(mem);
}

TEST(Gdi, PaintThroughAMemoryBitmapLandsOnTheWindowSurface) {
    Painter p(PaintShapes);
    HWND h = p.Open(60, 40);
    plat::ClearTexts();
    plat::PaintWindow(h);
    const plat::Bitmap* s = plat::WindowSurface(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->At(0, 0), RGB(255, 255, 255));  // outside the blit
    EXPECT_EQ(s->At(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(s->At(5, 15), RGB(255, 0, 0));       // the line at y 10 of the bitmap
    EXPECT_EQ(s->At(44, 15), RGB(255, 0, 0));      // the line's last drawn pixel, x 39
    EXPECT_EQ(s->At(45, 15), RGB(255, 255, 255));  // the bitmap ends at 40
    EXPECT_EQ(s->At(25, 5), RGB(0, 0, 255));       // the rounded corner is cut off
    EXPECT_EQ(s->At(35, 5), RGB(255, 0, 0));       // its top edge
    EXPECT_EQ(s->At(35, 8), RGB(0, 0, 255));       // null brush: the inside keeps its colour
    ASSERT_EQ(plat::WindowTexts(h).size(), 1u);
    const plat::TextDraw& t = plat::WindowTexts(h)[0];
    EXPECT_EQ(t.text, u"大家ab");
    EXPECT_EQ(t.color, RGB(1, 2, 3));
    EXPECT_EQ(plat::TextWidth(12, t.text), 12 + 12 + 6 + 6);
    auto path = std::filesystem::temp_directory_path() / "plat_gdi_test.png";
    EXPECT_TRUE(plat::SaveWindowPng(h, path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
}

// Texts drawn into a memory bitmap land on the window where the part they
// are in is blitted, clipped to it; a fill over one whole drops it; a text
// lands only as far as it lies inside the window.
void PaintBufferedTexts(HDC dc) {
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 100, 20);
    SelectObject(mem, bmp);
    TextOutW(mem, 2, 4, u"shown", -1);
    TextOutW(mem, 50, 4, u"half", -1);  // 24 wide: the blit cuts it at 60
    TextOutW(mem, 80, 4, u"left", -1);  // outside the copied part
    BitBlt(dc, 10, 10, 60, 20, mem, 0, 0, SRCCOPY);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    TextOutW(dc, 0, 40, u"gone", -1);
    RECT over{0, 38, 40, 54};
    FillRect(dc, &over, white);
    TextOutW(dc, 110, 0, u"edge", -1);  // cut at the window's right side
    TextOutW(dc, 0, 70, u"below", -1);  // wholly below the window: shows nowhere
    DeleteObject(white);
    DeleteObject(bmp);
    DeleteDC(mem);
}

TEST(Gdi, BlittedTextsLandOnTheWindowAndPaintedOverOnesDrop) {
    Painter p(PaintBufferedTexts);
    HWND h = p.Open(120, 60);
    for (int paint = 0; paint < 2; ++paint) plat::PaintWindow(h);  // a new paint starts afresh
    const auto& landed = plat::WindowLandedTexts(h);
    ASSERT_EQ(landed.size(), 3u);
    EXPECT_EQ(landed[0].text, u"shown");
    EXPECT_EQ(landed[0].box.left, 12);
    EXPECT_EQ(landed[0].box.top, 14);
    EXPECT_EQ(landed[1].text, u"half");
    EXPECT_EQ(landed[1].box.left, 60);
    EXPECT_EQ(landed[1].box.right, 70);
    EXPECT_EQ(landed[2].text, u"edge");
    EXPECT_EQ(landed[2].box.right, 120);
}

}  // namespace
