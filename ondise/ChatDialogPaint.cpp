// The chat window's own painting: the pane area, the tab strip's band, the
// frame with its rounded corners and the tool row, drawn off screen and
// copied at once.
#include "mfc/Dc.h"
#include "ondise/ChatDialog.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr COLORREF kBandColour = 0xFFEBC8;
constexpr COLORREF kPaneAreaColour = 0xFFFBF4;
constexpr COLORREF kFrameColour = 0xFFC779;
constexpr COLORREF kToolRowColour = 0xFFD69E;
constexpr int kTabBand = 25;
constexpr int kRaceBand = 24;
constexpr int kToolRowTop = 111;
constexpr int kToolRowBottom = 85;
constexpr int kToolRowEllipse = 5;

// Rows from the corner inwards, columns from the corner inwards.
constexpr COLORREF kCorner[4][4] = {
    {0xFFEBC8, 0xFFEDD6, 0xFFD69C, 0xFFCC84},
    {0xFFEBD1, 0xFFCA80, 0xFFE4BE, 0xFFF9F1},
    {0xFFD59B, 0xFFE7C5, 0xFFFBF4, 0xFFFBF4},
    {0xFFCA7F, 0xFFFCF7, 0xFFFBF4, 0xFFFBF4},
};

// dx and dy are +1 or -1: the direction from the corner inwards.
void PaintCorner(CDC& dc, int x0, int y0, int dx, int dy) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            dc.SetPixel(x0 + dx * col, y0 + dy * row, kCorner[row][col]);
}

}  // namespace

void CChatDialog::OnPaint() {
    CPaintDC paint(this);
    CRect r;
    GetClientRect(&r);
    if (m_pShell) {
        m_pShell->Paint(paint, r);
        return;
    }
    CMemDC dc(r, &paint);
    const bool race = IsRaceRoom();

    dc.FillSolidRect(CRect(r.left, r.bottom - kTabBand, r.right, r.bottom), kBandColour);
    dc.FillSolidRect(CRect(r.left, r.top, r.right, r.bottom - kTabBand), kPaneAreaColour);
    dc.FillSolidRect(CRect(r.left + 1, r.bottom - 29, r.left + 4, r.bottom - kTabBand),
                     kPaneAreaColour);
    if (race) dc.FillSolidRect(CRect(r.left, r.top, r.right, r.top + kRaceBand), kBandColour);

    CPen framePen(PS_SOLID, 1, kFrameColour);
    HGDIOBJ oldPen = dc.SelectObject(&framePen);
    if (race) {
        dc.MoveTo(r.left, r.top + kRaceBand - 1);
        dc.LineTo(r.left, r.bottom - kTabBand);
        dc.MoveTo(r.right - 1, r.top + kRaceBand - 1);
        dc.LineTo(r.right - 1, r.bottom - kTabBand);
    } else {
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.right - 1, r.top);
        dc.LineTo(r.right - 1, r.bottom - kTabBand);
        dc.MoveTo(r.left, r.top);
        dc.LineTo(r.left, r.bottom - kTabBand);
    }

    if (!race) PaintCorner(dc, r.left, r.top, 1, 1);
    PaintCorner(dc, r.right - 1, race ? kRaceBand - 1 : 0, -1, 1);
    PaintCorner(dc, r.right - 1, r.bottom - kTabBand, -1, -1);
    dc.SetPixel(r.right - 5, r.bottom - kTabBand, kFrameColour);
    dc.SetPixel(r.right - 6, r.bottom - kTabBand, kFrameColour);

    // The tool row is one colour, outline included.
    CPen rowPen(PS_SOLID, 1, kToolRowColour);
    CBrush rowBrush(kToolRowColour);
    dc.SelectObject(&rowPen);
    HGDIOBJ oldBrush = dc.SelectObject(&rowBrush);
    dc.RoundRect(2, r.bottom - kToolRowTop, r.right - 2, r.bottom - kToolRowBottom, kToolRowEllipse,
                 kToolRowEllipse);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
