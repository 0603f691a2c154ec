/*
 * Keeps the contest rows, and lays out, scrolls, paints and hit-tests them. Row rectangles are in
 * list coordinates, counted from the top of the first row: painting subtracts m_nScrollPos and hit
 * testing adds it. Changes to the set of rows, the mode or the window size go through Layout,
 * which places the rows again and corrects the scroll position. Press and hover are held twice, as
 * indexes in the view and as marks in the row that Draw reads, so both must change together. A
 * completed click goes to the parent window.
 */
#include "ondise/RaceRoom/race_list_view.h"

#include <algorithm>
#include <string>

#include "mfc/Dc.h"
#include "win32/Cursor.h"
#include "ondise/ItemList.h"
#include "ondise/RaceRoom/race_paint.h"
#include "ondise/Trace.h"

namespace {

// Horizontal places of a row's parts.
constexpr int kProgramLeft = 20, kProgramRight = 130;
constexpr int kActorLeft = 165, kActorRight = 250;
constexpr int kVoteLeft = 275, kVoteRight = 300;
constexpr int kButtonLeft = 320, kButtonRight = 357;

// Right and bottom edges are outside, so a point on the border of two rows belongs to the lower
// one only.
bool Holds(const CRect& rc, POINT p) {
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

constexpr const char16_t* kTipVote = u"立即投票";

// Scroll-bar requests (the window layer does not name them).
constexpr int kScrollLineUp = 0, kScrollLineDown = 1, kScrollPageUp = 2, kScrollPageDown = 3;
constexpr int kScrollThumbTrack = 5, kScrollTop = 6, kScrollBottom = 7;
// Windows reports one wheel notch as 120.
constexpr int kWheelDelta = 120;
constexpr int kWheelLines = 3;

// The macros keep the sign, as mouse coordinates can be negative.
POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

// Returns true with kRaceNoPart for a point in the row but between its parts, and for the
// placeholder, which therefore cannot be hovered or clicked.
bool CRaceItem::HitTest(POINT point, int* part) const {
    *part = kRaceNoPart;
    if (rcRow.IsRectEmpty() || !Holds(rcRow, point)) return false;
    if (bPlaceholder) return true;
    // Later parts win where they overlap.
    for (int i = 0; i < kRacePartCount; ++i)
        if (!rcParts[i].IsRectEmpty() && Holds(rcParts[i], point)) *part = i;
    return true;
}

// Narrows the two name parts to their text, so that only the text itself reacts to the mouse. A
// 40-pixel actor name ends at 165 + 40 = 205, while a 120-pixel one stays at the column's 250 and
// is drawn with an ellipsis. It only ever narrows, so callers first set the parts back to full
// column width.
void CRaceItem::FitNamesToText() {
    const int height = -race_paint::kFontHeight;
    for (const auto& [part, text] :
         {std::pair{kRacePartProgram, &strProgramName}, std::pair{kRacePartActor, &strActorName}}) {
        CRect& rc = rcParts[part];
        rc.right = std::min<LONG>(rc.right, rc.left + plat::TextWidth(height, text->View()));
    }
}

// offset is the scroll position. The row's own rectangles stay unscrolled, since hit testing uses
// them too; only copies are moved.
void CRaceItem::Draw(HDC dc, int offset) const {
    if (rcRow.IsRectEmpty()) return;
    CRect place = rcRow;
    place.OffsetRect(0, -offset);
    const HBRUSH back = ::CreateSolidBrush(race_paint::kWindowColour);
    ::FillRect(dc, &place, back);
    ::DeleteObject(back);
    // The placeholder is just a blank band, without text or dotted rule.
    if (bPlaceholder) return;
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    const auto at = [offset](const CRect& rc) {
        RECT r = rc;
        r.top -= offset;
        r.bottom -= offset;
        return r;
    };
    const race_paint::ScopedFont normal(FW_NORMAL, false);
    const race_paint::ScopedFont underlined(FW_NORMAL, true);
    const HGDIOBJ former = ::SelectObject(dc, normal.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, 0);
    RECT r = at(rcParts[kRacePartProgram]);
    ::DrawTextW(dc, strProgramName.View().data(), static_cast<int>(strProgramName.GetLength()), &r,
                kFormat);
    // Hovering wins over the state: a row in state 1 shows its actor in grey, but in the link
    // colour while the mouse is on the name.
    const bool hovered = nHoverPart == kRacePartActor;
    ::SelectObject(dc, hovered ? underlined.Get() : normal.Get());
    ::SetTextColor(dc,
                   hovered ? race_paint::kLinkColour : (nState == 1 ? race_paint::kGrayText : 0));
    r = at(rcParts[kRacePartActor]);
    ::DrawTextW(dc, strActorName.View().data(), static_cast<int>(strActorName.GetLength()), &r,
                kFormat);
    ::SelectObject(dc, underlined.Get());
    ::SetTextColor(dc, race_paint::kLinkColour);
    r = at(rcParts[kRacePartVote]);
    ::DrawTextW(dc, CRaceListView::kVoteText, -1, &r, kFormat);
    const ondise::CItemImage& image = CRaceListView::ButtonImage();
    if (!rcParts[kRacePartButton].IsRectEmpty() && image.IsLoaded()) {
        // The picture holds two button faces side by side, the left one for normal and the right
        // one for pressed. With an 80-pixel picture each face is 40 wide and the pressed one is
        // read from x 40 to 80.
        const int w = image.Width() / 2;
        const int h = image.Height();
        const CRect part = at(rcParts[kRacePartButton]);
        // Centres the face in its part; a 25-pixel face in the 37-pixel part starts at 320 + 6 =
        // 326.
        const int x = part.left + (part.Width() - w) / 2;
        const int y = part.top + (part.Height() - h) / 2;
        const int srcLeft = nPressedPart == kRacePartButton ? w : 0;
        image.DrawPart(dc, CRect(x, y, x + w, y + h), CRect(srcLeft, 0, srcLeft + w, h));
    }
    // The label is drawn after the picture so that it lies on top. Modes other than 1 and 2 get
    // the picture alone, and without a picture there is no label either.
    if (!rcParts[kRacePartButton].IsRectEmpty() && image.IsLoaded() && (nMode == 1 || nMode == 2)) {
        ::SelectObject(dc, normal.Get());
        ::SetTextColor(dc, 0);
        r = at(rcParts[kRacePartButton]);
        ::DrawTextW(dc, nMode == 1 ? CRaceListView::kScoreText : CRaceListView::kAnnounceText, -1,
                    &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    ::SelectObject(dc, former);
    // The rule runs along the row's top edge, so it separates the row from the one above.
    const HPEN rule = ::CreatePen(race_paint::kPenDot, 1, race_paint::kRuleColour);
    const HGDIOBJ formerPen = ::SelectObject(dc, rule);
    ::MoveToEx(dc, 20, place.top, nullptr);
    ::LineTo(dc, place.right - 20, place.top);
    ::SelectObject(dc, formerPen);
    ::DeleteObject(rule);
}

namespace {

ondise::CItemImage& SharedButtonImage() {
    // Made on first use and shared by all list views, so the picture is not held once per view.
    static ondise::CItemImage image;
    return image;
}

}  // namespace

const ondise::CItemImage& CRaceListView::ButtonImage() {
    return SharedButtonImage();
}

void CRaceListView::LoadButtonImage() {
    ondise::CItemImage& image = SharedButtonImage();
    // Later views find the picture loaded; as long as it is not, each Create tries again.
    if (image.IsLoaded()) return;
    image.Load((GetExeDirectory() + kButtonImage).View());
}

CRaceListView::CRaceListView() = default;

CRaceListView::~CRaceListView() {
    ondise::Trace(ondise::ETraceUnit::RaceListView, u8"enter CRaceListView::~CRaceListView");
    ondise::Trace(ondise::ETraceUnit::RaceListView, u8"leave CRaceListView::~CRaceListView");
}

BOOL CRaceListView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // Loaded before the window exists, so that the first paint can already use it.
    LoadButtonImage();
    return CreateEx(0, u"RaceListView", u"", style, rect, parent, id);
}

// The view keeps ownership. The pointer survives added rows, because only the owning pointers
// move, but not the removal of its row or a reset.
const CRaceItem* CRaceListView::GetRow(int index) const {
    if (index < 0 || index >= GetRowCount()) return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
}

// Placeholders are skipped since their id names no item; with duplicate ids the first row is
// found.
CRaceItem* CRaceListView::FindRow(WORD id) const {
    for (const auto& row : m_rows)
        if (!row->bPlaceholder && row->wID == id) return row.get();
    return nullptr;
}

// Does not lay out; the caller runs Layout afterwards.
void CRaceListView::AppendPlaceholder() {
    auto row = std::make_unique<CRaceItem>();
    row->bPlaceholder = TRUE;
    row->nMode = m_nMode;
    m_rows.push_back(std::move(row));
}

// The returned count includes a placeholder: the first item after ResetRows gives 2. Ids are not
// compared with those already in the list.
int CRaceListView::AddItem(WORD id, const CString& programName, const CString& actorName,
                           INT64 actorId) {
    auto row = std::make_unique<CRaceItem>();
    row->wID = id;
    row->strProgramName = programName;
    row->strActorName = actorName;
    row->i64ActorID = actorId;
    row->nMode = m_nMode;
    m_rows.push_back(std::move(row));
    Layout();
    return GetRowCount();
}

void CRaceListView::RemoveItem(WORD id) {
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [id](const auto& row) {
        return !row->bPlaceholder && row->wID == id;
    });
    if (it == m_rows.end()) return;
    m_rows.erase(it);
    // Row numbers behind the removed one moved; a stale press must not click another row.
    m_nPressedRow = m_nHoverRow = -1;
    m_nPressedPart = m_nHoverPart = kRaceNoPart;
    Layout();
}

void CRaceListView::UpdateItem(WORD id, const CString& programName, const CString& actorName,
                               INT64 actorId) {
    CRaceItem* row = FindRow(id);
    if (!row) return;
    row->strProgramName = programName;
    row->strActorName = actorName;
    row->i64ActorID = actorId;
    // Only this row changes: its parts start full width and fit the new names.
    const int top = row->rcRow.top;
    row->rcParts[kRacePartProgram] = CRect(kProgramLeft, top, kProgramRight, top + kRaceRowHeight);
    row->rcParts[kRacePartActor] = CRect(kActorLeft, top, kActorRight, top + kRaceRowHeight);
    // An empty row rectangle means that the row has no area yet; a later Layout fits its names.
    if (!row->rcRow.IsRectEmpty()) row->FitNamesToText();
    if (m_hWnd) Invalidate(FALSE);
}

// The state affects only the colour, so a repaint is enough and no layout is needed.
void CRaceListView::SetItemState(WORD id, int state) {
    CRaceItem* row = FindRow(id);
    if (!row) return;
    row->nState = state;
    if (m_hWnd) Invalidate(FALSE);
}

// The mode is kept for rows added later and copied into the present ones. Layout must follow,
// because a row has a button part only while its mode is not 0.
void CRaceListView::SetMode(int mode) {
    m_nMode = mode;
    for (auto& row : m_rows) row->nMode = mode;
    Layout();
}

// Leaves the placeholder as row 0. Run it before the first AddItem, as OnItemClick counts items
// from row 1.
void CRaceListView::ResetRows() {
    m_rows.clear();
    m_nPressedRow = m_nHoverRow = -1;
    m_nPressedPart = m_nHoverPart = kRaceNoPart;
    AppendPlaceholder();
    Layout();
}

void CRaceListView::OnItemClick(int row, int part) {
    CWnd* parent = GetParent();
    // Takes the placeholder off the number, so list row 1 reaches the parent as item 0. The
    // message is sent, not posted: the parent has handled it before this returns.
    if (parent) parent->SendMessage(WM_RACE_ITEM_CLICK, static_cast<WPARAM>(row - 1), part);
}

// Clamps the position but does not repaint; that is left to the caller. With a total height of 300
// and a client height of 200 the range is 0 to 100, and a list shorter than the window stays at 0.
void CRaceListView::SetScrollPos(int pos) {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const int maxPos = std::max(0, m_nTotalHeight - client.Height());
    m_nScrollPos = std::clamp(pos, 0, maxPos);
}

// Places the rows one below another from y 0, then corrects the scroll position for the new total
// and window height. Names are measured again each time, since their parts restart at full width.
void CRaceListView::Layout() {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const int width = client.Width();
    const int height = client.Height();
    int y = 0;
    for (auto& row : m_rows) {
        row->rcParts[kRacePartProgram] = CRect(kProgramLeft, y, kProgramRight, y + kRaceRowHeight);
        row->rcParts[kRacePartActor] = CRect(kActorLeft, y, kActorRight, y + kRaceRowHeight);
        row->rcParts[kRacePartVote] = CRect(kVoteLeft, y, kVoteRight, y + kRaceRowHeight);
        // In mode 0 the part is empty, which both Draw and HitTest skip.
        row->rcParts[kRacePartButton] =
            row->nMode != 0 ? CRect(kButtonLeft, y, kButtonRight, y + kRaceRowHeight) : CRect();
        row->rcRow = CRect(0, y, width, y + kRaceRowHeight);
        if (!row->bPlaceholder) row->FitNamesToText();
        y += kRaceRowHeight;
    }
    m_nTotalHeight = y;
    if (!m_rows.empty()) {
        // A list shorter than the window goes to the top. When the window grows from 200 to 250 at
        // position 100, the new position is 200 + 100 - 250 = 50, so the bottom edge still shows y
        // 300. When it shrinks, the top edge keeps its content.
        if (m_nTotalHeight < height) {
            m_nScrollPos = 0;
        } else if (m_nLastHeight < height) {
            // The list grew: its bottom edge keeps its content.
            m_nScrollPos = std::max(0, m_nLastHeight + m_nScrollPos - height);
        }
        // Rows that went leave no blank below the last one.
        m_nScrollPos = std::min(m_nScrollPos, std::max(0, m_nTotalHeight - height));
    }
    // Stored last, because the growth test above needs the former height.
    m_nLastHeight = height;
    if (m_hWnd) Invalidate(FALSE);
}

void CRaceListView::OnDraw(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const HBRUSH back = ::CreateSolidBrush(race_paint::kWindowColour);
    ::FillRect(dc, &client, back);
    ::DeleteObject(back);
    const int p = m_nScrollPos;
    // All rows are equally high, so the division gives the first visible row. At a position of two
    // and a half rows it starts with row 2, whose upper half falls above the window.
    for (size_t i = static_cast<size_t>(p / kRaceRowHeight); i < m_rows.size(); ++i) {
        m_rows[i]->Draw(dc, p);
        // The row that reaches the bottom edge is the last one drawn.
        if (m_rows[i]->rcRow.bottom - p >= client.bottom) break;
    }
}

// thumb matters only for the thumb-track request. Requests outside the list return without a
// repaint.
void CRaceListView::OnVScroll(int request, int thumb) {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    switch (request) {
        case kScrollLineUp:
            SetScrollPos(m_nScrollPos - kRaceRowHeight);
            break;
        case kScrollLineDown:
            SetScrollPos(m_nScrollPos + kRaceRowHeight);
            break;
        case kScrollPageUp:
            SetScrollPos(m_nScrollPos - client.Height());
            break;
        case kScrollPageDown:
            SetScrollPos(m_nScrollPos + client.Height());
            break;
        case kScrollThumbTrack:
            SetScrollPos(thumb);
            break;
        case kScrollTop:
            SetScrollPos(0);
            break;
        case kScrollBottom:
            // The total height is past the last valid position; SetScrollPos brings it back to the
            // end.
            SetScrollPos(m_nTotalHeight);
            break;
        default:
            return;
    }
    if (!m_hWnd) return;
    Invalidate(FALSE);
    // Paints at once instead of waiting for the message queue, so the rows follow a dragged thumb.
    UpdateWindow();
}

void CRaceListView::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC mem(client, &paint);
    OnDraw(mem.GetSafeHdc());
}

int CRaceListView::HitRow(POINT client, int* part) const {
    // At scroll position 100 a click at client y 10 looks for the row at list y 110.
    const POINT point{client.x, client.y + m_nScrollPos};
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i]->HitTest(point, part)) return static_cast<int>(i);
    *part = kRaceNoPart;
    return -1;
}

void CRaceListView::OnLButtonDown(POINT client) {
    if (m_hWnd) ::SetFocus(m_hWnd);
    int part = kRaceNoPart;
    const int row = HitRow(client, &part);
    if (row < 0 || part == kRaceNoPart) return;
    // A press still open from before loses its mark first; otherwise two rows could show a pressed
    // button. GetRow returns null for index -1, so no press at all passes too.
    if (GetRow(m_nPressedRow))
        m_rows[static_cast<size_t>(m_nPressedRow)]->nPressedPart = kRaceNoPart;
    m_nPressedRow = row;
    m_nPressedPart = part;
    m_rows[static_cast<size_t>(row)]->nPressedPart = part;
    if (m_hWnd) Invalidate(FALSE);
}

void CRaceListView::OnLButtonUp(POINT client) {
    if (m_nHoverRow >= 0 && m_nHoverRow < GetRowCount())
        m_rows[static_cast<size_t>(m_nHoverRow)]->nHoverPart = kRaceNoPart;
    if (m_nPressedRow < 0) return;
    int part = kRaceNoPart;
    const int row = HitRow(client, &part);
    // The press is copied and cleared before the click goes out, because the parent's handler may
    // change the rows while the message is being sent.
    const int pressedRow = m_nPressedRow;
    const int pressedPart = m_nPressedPart;
    if (pressedRow < GetRowCount())
        m_rows[static_cast<size_t>(pressedRow)]->nPressedPart = kRaceNoPart;
    m_nPressedRow = -1;
    m_nPressedPart = kRaceNoPart;
    if (m_hWnd) Invalidate(FALSE);
    // Pressing on one part and releasing on another does nothing.
    if (row == pressedRow && part == pressedPart) OnItemClick(row, part);
}

// Moving within one part keeps the tooltip; a new part takes its text.
void CRaceListView::OnMouseMove(POINT client) {
    int part = kRaceNoPart;
    const int row = HitRow(client, &part);
    // Over a gap or the placeholder the hover ends and the tip's text is emptied; nothing is done
    // when there was no hover.
    if (row < 0 || part == kRaceNoPart) {
        if (m_nHoverRow >= 0) {
            m_ToolTip.SetText(CString());
            ClearHover();
        }
        return;
    }
    if (row != m_nHoverRow || part != m_nHoverPart) {
        // Must come before the new indexes are stored, as it uses the old ones to find the row
        // whose mark has to go.
        ClearHover();
        m_nHoverRow = row;
        m_nHoverPart = part;
        m_rows[static_cast<size_t>(row)]->nHoverPart = part;
        m_ToolTip.Activate(true);
        m_ToolTip.SetText(TipText(*m_rows[static_cast<size_t>(row)], part));
        if (m_hWnd) Invalidate(FALSE);
    }
    if (!m_hWnd) return;
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    ::_TrackMouseEvent(&track);
}

void CRaceListView::ClearHover() {
    if (m_nHoverRow >= 0 && m_nHoverRow < GetRowCount())
        m_rows[static_cast<size_t>(m_nHoverRow)]->nHoverPart = kRaceNoPart;
    m_nHoverRow = -1;
    m_nHoverPart = kRaceNoPart;
    if (m_hWnd) Invalidate(FALSE);
}

// Leaving the window also drops an open press, so dragging out and back before the release makes
// no click.
void CRaceListView::OnMouseLeave() {
    if (m_nPressedRow >= 0 && m_nPressedRow < GetRowCount())
        m_rows[static_cast<size_t>(m_nPressedRow)]->nPressedPart = kRaceNoPart;
    m_nPressedRow = -1;
    m_nPressedPart = kRaceNoPart;
    ClearHover();
}

CString CRaceListView::TipText(const CRaceItem& row, int part) {
    if (part == kRacePartVote) return kTipVote;
    // The button part has no tip of its own; the two names share one text.
    if (part != kRacePartProgram && part != kRacePartActor) return CString();
    const std::string id = std::to_string(row.i64ActorID);
    return CString(u"节目名：") + row.strProgramName + u"\n演员名：" + row.strActorName +
           u"\n演员QZ号：" + CString(std::u16string(id.begin(), id.end()));
}

bool CRaceListView::IsLinkAt(POINT client) const {
    int part = kRaceNoPart;
    // HitRow fills part before the right side of && reads it. The program name has a tip but no
    // hand cursor.
    return HitRow(client, &part) >= 0 && (part == kRacePartActor || part == kRacePartVote);
}

BOOL CRaceListView::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Cases that return TRUE are finished here; those that break still get the base class's handling
// after their own.
BOOL CRaceListView::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_SIZE:
            // The base class handles the new size first, then the rows are fitted to the new
            // client area.
            CWnd::OnWndMsg(msg, wParam, lParam, result);
            Layout();
            return TRUE;
        case WM_LBUTTONDOWN:
            OnLButtonDown(PointOf(lParam));
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(PointOf(lParam));
            break;
        case WM_VSCROLL:
            OnVScroll(LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam)));
            *result = 0;
            return TRUE;
        case WM_MOUSEWHEEL:
            // One notch forward moves up by 120 * 3 / 120 = 3 rows. Multiplying before dividing
            // keeps the small steps of fine wheels: a delta of 40 still moves one row.
            SetScrollPos(m_nScrollPos - static_cast<SHORT>(HIWORD(wParam)) * kWheelLines *
                                            kRaceRowHeight / kWheelDelta);
            if (m_hWnd) {
                Invalidate(FALSE);
                UpdateWindow();
            }
            *result = 0;
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        // OnDraw fills the whole client area, so erasing it first would only add flicker.
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(PointOf(lParam));
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        // This message carries no mouse position, so it is asked for and converted. Away from a
        // link, default handling chooses the cursor.
        case WM_SETCURSOR: {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            if (m_hWnd) ::ScreenToClient(m_hWnd, &cursor);
            if (!IsLinkAt(cursor)) break;
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            *result = TRUE;
            return TRUE;
        }
        case WM_RACE_LIST_FOCUS:
            if (m_hWnd) ::SetFocus(m_hWnd);
            *result = 0;
            return TRUE;
        default:
            break;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
