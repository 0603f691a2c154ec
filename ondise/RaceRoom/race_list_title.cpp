/*
 * Paints the header row with its two captions. Painting goes through a memory device context laid
 * over the paint one, and the erase message is answered without drawing.
 */
#include "ondise/RaceRoom/race_list_title.h"

#include "mfc/Dc.h"
#include "mfc/Rect.h"
#include "ondise/RaceRoom/race_paint.h"
#include "ondise/Trace.h"

namespace {

// The left and right edges here and in the next rectangle equal the program and actor columns of
// the race list view; change them together, or the captions no longer stand over their columns.
constexpr RECT kProgramCaptionRect{20, 0, 130, 30};
constexpr RECT kActorCaptionRect{165, 0, 250, 30};
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// rect is a copy because DrawTextW takes a writable rectangle.
void DrawCaption(HDC dc, const char16_t* text, RECT rect) {
    ::DrawTextW(dc, text, -1, &rect, kCaptionFormat);
}

}  // namespace

CRaceListTitle::~CRaceListTitle() {
    ondise::Trace(ondise::ETraceUnit::RaceListTitle, u8"enter CRaceListTitle::~CRaceListTitle");
    ondise::Trace(ondise::ETraceUnit::RaceListTitle, u8"leave CRaceListTitle::~CRaceListTitle");
}

BOOL CRaceListTitle::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, u"RaceListTitle", u"", style, rect, parent, id);
}

void CRaceListTitle::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC mem(client, &paint);
    mem.FillSolidRect(client, race_paint::kWindowColour);
    const race_paint::ScopedFont bold(FW_BOLD, false);
    const HDC dc = mem.GetSafeHdc();
    // Kept so that the bold font can be taken out of the context before it goes out of scope.
    const HGDIOBJ former = ::SelectObject(dc, bold.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, race_paint::kTitleColour);
    DrawCaption(dc, kProgramCaption, kProgramCaptionRect);
    DrawCaption(dc, kActorCaption, kActorCaptionRect);
    ::SelectObject(dc, former);
}

BOOL CRaceListTitle::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        OnPaint();
        *result = 0;
        return TRUE;
    }
    if (msg == WM_ERASEBKGND) {
        *result = TRUE;  // the paint covers everything
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
