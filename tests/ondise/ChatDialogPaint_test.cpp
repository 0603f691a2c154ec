// The chat window's own painting, read back from its surface.
#include <gtest/gtest.h>

#include "ChatDialogLayoutFixture.h"
#include "gdi/Gdi.h"
#include "ondise/ChatDialog.h"

using namespace ondise_test;

namespace {

// Reads back single pixels of the chat window's surface after a forced paint and compares them
// with tables of coordinates and colours. Paint sizes the window before it paints, because the
// frame, bands and corner blocks are placed relative to the right and bottom edges. One table
// covers a plain room and one a contest room, where the frame starts at y 23, below the contest
// band.
class ChatPaint : public ChatFrameFixture {
protected:
    // Without a surface the result is CLR_INVALID, which equals none of the 24-bit colours in the
    // tables, so the comparison fails instead of reading through null.
    COLORREF Pixel(int x, int y) {
        const plat::Bitmap* surface = plat::WindowSurface(Wnd());
        return surface ? surface->At(x, y) : CLR_INVALID;
    }
    void Paint(int width, int height) {
        Resize(width, height);
        plat::PaintWindow(Wnd());
    }
};

constexpr int kW = 500;
constexpr int kH = 400;

// The last member is printed on a mismatch, so a failing pixel can be told from its neighbours.
struct PIXEL_CASE {
    int x;
    int y;
    COLORREF colour;
    const char* what;
};

}  // namespace

TEST_F(ChatPaint, PlainRoomPixels) {
    Paint(kW, kH);
    // Child windows do not count here. The tool row sample at (250, 302) lies inside the fourth
    // button's rectangle, x 239 to 263, yet the dialog's own colour is expected. In the corner
    // names r counts rows and c columns from the corner, so (kW - 4, 1) is r1c3 at the top right.
    const PIXEL_CASE cases[] = {
        {250, 100, 0xFFFBF4, "pane area"},
        {250, kH - 5, 0xFFEBC8, "tab strip band"},
        {2, kH - 27, 0xFFFBF4, "the band's left notch"},
        {0, 100, 0xFFC779, "left frame line"},
        {kW - 1, 100, 0xFFC779, "right frame line"},
        {100, 0, 0xFFC779, "top frame line"},
        {250, kH - 98, 0xFFD69E, "tool row"},
        {2 + 3, kH - 98, 0xFFD69E, "tool row near its left end"},
        {250, kH - 84, 0xFFFBF4, "below the tool row"},
        // Top-left corner block: rows and columns from the corner inwards.
        {0, 0, 0xFFEBC8, "top-left r0c0"},
        {3, 0, 0xFFCC84, "top-left r0c3"},
        {1, 1, 0xFFCA80, "top-left r1c1"},
        {2, 1, 0xFFE4BE, "top-left r1c2"},
        {0, 2, 0xFFD59B, "top-left r2c0"},
        {1, 3, 0xFFFCF7, "top-left r3c1"},
        // Top-right: columns leftwards from R.right-1.
        {kW - 1, 0, 0xFFEBC8, "top-right r0c0"},
        {kW - 2, 0, 0xFFEDD6, "top-right r0c1"},
        {kW - 1, 3, 0xFFCA7F, "top-right r3c0"},
        {kW - 4, 1, 0xFFF9F1, "top-right r1c3"},
        // Bottom-right of the pane area: rows upwards from R.bottom-25.
        {kW - 1, kH - 25, 0xFFEBC8, "bottom-right r0c0"},
        {kW - 3, kH - 25, 0xFFD69C, "bottom-right r0c2"},
        {kW - 2, kH - 26, 0xFFCA80, "bottom-right r1c1"},
        {kW - 1, kH - 28, 0xFFCA7F, "bottom-right r3c0"},
        {kW - 5, kH - 25, 0xFFC779, "the row's frame pixel at R.right-5"},
        {kW - 6, kH - 25, 0xFFC779, "the row's frame pixel at R.right-6"},
    };
    for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what;
}

TEST_F(ChatPaint, ContestRoomPixels) {
    // Starting one pixel wider makes the resize inside Paint a real change, as MoveWindow to an
    // unchanged size brings no WM_SIZE.
    Resize(kW + 1, kH);
    MakeContestRoom(2);
    Paint(kW, kH);
    // The top-right block keeps its colours but moves down by 23: r3c0 is at y 26 here and at y 3
    // in a plain room, with 0xFFCA7F in both.
    const PIXEL_CASE cases[] = {
        {250, 10, 0xFFEBC8, "contest band"},
        {1, 1, 0xFFEBC8, "no top-left block in contest rooms"},
        {0, 100, 0xFFC779, "left frame line"},
        {0, 23, 0xFFC779, "left frame line from y 23"},
        {0, 22, 0xFFEBC8, "left frame line not above y 23"},
        {kW - 1, 100, 0xFFC779, "right frame line"},
        {100, 0, 0xFFEBC8, "no top line"},
        {kW - 1, 23, 0xFFEBC8, "top-right block from y 23, r0c0"},
        {kW - 2, 24, 0xFFCA80, "top-right r1c1"},
        {kW - 1, 26, 0xFFCA7F, "top-right r3c0"},
        {250, 100, 0xFFFBF4, "pane area"},
        {250, kH - 98, 0xFFD69E, "tool row"},
    };
    for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.what;
}
