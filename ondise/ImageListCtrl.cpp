/*
 * Shows a list of image files as a grid of cells, highlights the one under the mouse, can show a
 * larger preview, and reports clicks to the parent. Layout and hit testing use the client
 * rectangle stored on WM_SIZE and WM_PAINT, so one of these must arrive before they give useful
 * answers. A mouse move finds the cell, redraws the grid, then draws the preview, frame and image
 * over it; ordinary painting leaves that drawing alone until hover mode ends. Cell images are
 * loaded when first drawn and cached until the list or folder changes.
 */
#include "ondise/ImageListCtrl.h"

#include "mfc/Dc.h"
#include "ondise/ItemName.h"
#include "ondise/PopupProfile.h"

namespace {

constexpr int kPreviewCells = 2;
constexpr COLORREF kWhite = 0xFFFFFF;

POINT PointOf(LPARAM lParam) {
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Right and bottom edges are outside, as usual for Windows rectangles.
bool Inside(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

void FrameIn(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FrameRect(dc, &r, brush);
    ::DeleteObject(brush);
}

// The hovered cell's and the preview's box; white under the frame where the build asks.
void DrawBox(HDC dc, const RECT& r, COLORREF frame) {
    if (ondise::Popups().bGridRepaintsHover) {
        HBRUSH white = ::CreateSolidBrush(kWhite);
        ::FillRect(dc, &r, white);
        ::DeleteObject(white);
    }
    FrameIn(dc, r, frame);
}

}  // namespace

CImageListCtrl::~CImageListCtrl() {
    StopPreview();
    ClearItems();
}

// Nothing is redrawn here; the new items appear with the next DrawGrid.
void CImageListCtrl::LoadList(const CString& folderPath, const CString& listName) {
    ClearItems();
    SetFolder(folderPath);
    m_vItems = ondise::ReadItemList(folderPath, listName);
}

void CImageListCtrl::LoadWinkList(const CString& folderPath, const CString& listName) {
    ClearItems();
    SetFolder(folderPath);
    m_vItems = ondise::ReadWinkList(folderPath, listName);
}

void CImageListCtrl::SetFolder(const CString& folder) {
    // The cache is keyed by bare file name, so after a change of folder an old entry could show
    // the wrong picture.
    if (folder == m_strFolder) return;
    m_strFolder = folder;
    m_images.clear();
}

void CImageListCtrl::ClearItems() {
    m_vItems.clear();
    // A reload may bring changed files.
    m_images.clear();
    // An index into the old list would name another item, or none.
    m_nHovered = -1;
}

void CImageListCtrl::SetFrameColor(COLORREF color) {
    m_crFrame = color;
    // Draws directly instead of waiting for WM_PAINT, which would skip the grid in hover mode.
    if (!m_hWnd) return;
    HDC dc = ::GetDC(m_hWnd);
    DrawGrid(dc);
    ::ReleaseDC(m_hWnd, dc);
}

int CImageListCtrl::Columns() const {
    const int pitch = Pitch();
    // Counts whole cells only: a width of 210 at a pitch of 40 gives 5, with 10 pixels unused.
    return pitch > 0 ? (m_rcClient.right - m_rcClient.left) / pitch : 0;
}

int CImageListCtrl::Rows() const {
    const int pitch = Pitch();
    return pitch > 0 ? (m_rcClient.bottom - m_rcClient.top) / pitch : 0;
}

bool CImageListCtrl::HitTest(POINT p, int& column, int& row) const {
    column = row = -1;
    const int pitch = Pitch(), columns = Columns(), rows = Rows();
    if (pitch <= 0) return false;
    if (p.x < m_rcClient.left || p.x > m_rcClient.left + columns * pitch) return false;
    if (p.y < m_rcClient.top || p.y > m_rcClient.top + rows * pitch) return false;
    const int c = p.x / pitch, r = p.y / pitch;
    // The range tests above let the far edge through. With 5 columns of 40, x = 200 passes them
    // but gives column 5, which is refused here.
    if (c >= columns || r >= rows) return false;
    column = c;
    row = r;
    return true;
}

bool CImageListCtrl::CellOf(int index, POINT& corner) const {
    const int columns = Columns();
    // Without a whole column there is no cell to put an item in.
    if (columns <= 0 || index < 0) return false;
    // Fills row by row: with 5 columns, a gap of 2 and a pitch of 40, index 7 is column 2 of row
    // 1, at (82, 42). Rows are not limited, so items below the visible area get a corner too.
    corner = POINT{m_nGap + Pitch() * (index % columns), m_nGap + Pitch() * (index / columns)};
    return true;
}

void CImageListCtrl::StoreClientRect() {
    if (m_hWnd) GetClientRect(&m_rcClient);
}

// Draws into a bitmap and copies it over in one step, so the cleared background never flickers on
// screen. The preview is stopped even when there is nothing to draw.
void CImageListCtrl::DrawGrid(HDC dc) {
    StopPreview();
    // The hover drawing that follows reads its own index, never this one.
    if (ondise::Popups().bGridRepaintsHover) m_nHovered = -1;
    const int w = m_rcClient.right - m_rcClient.left, h = m_rcClient.bottom - m_rcClient.top;
    if (!dc || w <= 0 || h <= 0) return;
    HDC mem = ::CreateCompatibleDC(dc);
    // Made from the window's DC, because a fresh memory DC holds a monochrome bitmap and would
    // yield another one.
    HBITMAP bmp = ::CreateCompatibleBitmap(dc, w, h);
    // Kept to be selected back at the end, since a bitmap must not be deleted while a DC still
    // holds it.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    HBRUSH back = ::CreateSolidBrush(ondise::Popups().crGridBackground);
    const RECT all{0, 0, w, h};
    ::FillRect(mem, &all, back);
    ::DeleteObject(back);
    DrawItems(mem);
    ::BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
}

void CImageListCtrl::DrawItems(HDC dc) {
    for (std::size_t i = 0; i < m_vItems.size(); ++i) {
        POINT corner;
        if (!CellOf(static_cast<int>(i), corner)) return;
        // Leaves out cells whose corner lies under the preview. If bGridRepaintsHover is set,
        // DrawGrid has already reset the index, so nothing is left out.
        if (m_nHovered != -1 && m_bPreview && Inside(m_rcPreview, corner)) continue;
        DrawItemImage(dc, corner, *m_vItems[i]);
    }
}

const ondise::CItemImage* CImageListCtrl::ItemImage(const CString& file) {
    // Checked before the name is joined to the folder, so a list entry cannot lead to another
    // directory.
    if (!ondise::IsPlainFileName(file.Str())) return nullptr;
    const auto found = m_images.find(file.Str());
    if (found != m_images.end()) return &found->second;
    ondise::CItemImage image(m_strFolder.Str() + file.Str());
    // Failures are not cached, so a missing file is tried again at the next draw.
    if (!image.IsLoaded()) return nullptr;
    return &m_images.emplace(file.Str(), std::move(image)).first->second;
}

void CImageListCtrl::DrawItemImage(HDC dc, POINT corner, const STRU_IMAGE_ITEM& item) {
    const ondise::CItemImage* image = ItemImage(item.file);
    // The cell stays blank, but the item still counts in hit testing and can be picked.
    if (!image) return;
    // Larger images overlap the cell's edges equally on both sides.
    image->Draw(dc, corner.x + (m_nCellSize - image->Width()) / 2,
                corner.y + (m_nCellSize - image->Height()) / 2);
}

// Puts the preview away from the mouse. With 6 columns, columns 4 and 5 place it at the left edge
// by the last rows, and columns 0 to 3 place it at the top right. The column must come from a
// successful HitTest, which ensures that there is at least one.
void CImageListCtrl::PlacePreview(int column) {
    const int pitch = Pitch(), columns = Columns();
    const int side = kPreviewCells * pitch;
    if (column >= columns - kPreviewCells && column >= kPreviewCells) {
        const int count = static_cast<int>(m_vItems.size());
        // Rounds up for a partly filled last row: 13 items in 6 columns take 3 rows.
        const int rows = count / columns + (count % columns ? 1 : 0);
        const int top = m_nGap + m_nCellSize * (rows - kPreviewCells);
        m_rcPreview = RECT{m_nGap, top, m_nGap + side, top + side};
        return;
    }
    const int left = pitch * (columns - kPreviewCells);
    m_rcPreview = RECT{left, m_nGap, left + side, m_nGap + side};
}

void CImageListCtrl::DrawPreviewBox(HDC dc, int column, int index) {
    // The rectangle comes first, because both the box and the centring of the image read it.
    PlacePreview(column);
    DrawBox(dc, m_rcPreview, m_crFrame);
    ShowPreview(dc, index);
}

void CImageListCtrl::ShowPreview(HDC dc, int index) {
    StopPreview();
    if (index < 0 || index >= static_cast<int>(m_vItems.size())) return;
    const CString& file = m_vItems[index]->file;
    if (!ondise::IsPlainFileName(file.Str())) return;
    // Loaded apart from the cell cache and stored in the member only once drawn, so a failed load
    // leaves no preview.
    auto preview = std::make_unique<PreviewImage>();
    if (!preview->image.Load(m_strFolder.Str() + file.Str())) return;
    const int w = m_rcPreview.right - m_rcPreview.left, h = m_rcPreview.bottom - m_rcPreview.top;
    preview->origin = POINT{m_rcPreview.left + (w - preview->image.Width()) / 2,
                            m_rcPreview.top + (h - preview->image.Height()) / 2};
    // Headless, the animation shows its first frame.
    preview->image.Draw(dc, preview->origin.x, preview->origin.y);
    m_pPreview = std::move(preview);
}

void CImageListCtrl::DrawCellFrame(HDC dc, int column, int row) const {
    const int pitch = Pitch();
    // Starts after the gap and ends at the next pitch line: with a gap of 2 and a pitch of 40,
    // column 1 spans 42 to 80.
    const RECT r{m_nGap + pitch * column, m_nGap + pitch * row, pitch * (column + 1),
                 pitch * (row + 1)};
    DrawBox(dc, r, m_crFrame);
}

void CImageListCtrl::OnMouseMove(POINT p) {
    m_bHoverMode = true;
    // Leaving the grid ends hover mode through WM_MOUSELEAVE.
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::_TrackMouseEvent(&tme);

    int column = -1, row = -1;
    if (!HitTest(p, column, row)) {
        StopPreview();
        return;
    }
    const int index = column + Columns() * row;
    // Moves within the same cell return early. If bGridRepaintsHover is set, DrawGrid has put the
    // index back to -1, so such moves redraw.
    if (index == m_nHovered || index >= static_cast<int>(m_vItems.size())) return;
    m_nHovered = index;
    HDC dc = ::GetDC(m_hWnd);
    // Placed before DrawGrid, because DrawItems tests cell corners against this rectangle.
    if (m_bPreview) PlacePreview(column);
    DrawGrid(dc);
    if (m_bPreview) DrawPreviewBox(dc, column, index);
    DrawCellFrame(dc, column, row);
    POINT corner;
    // The frame's box may have been filled white, so the image is drawn again on top.
    if (CellOf(index, corner)) DrawItemImage(dc, corner, *m_vItems[index]);
    ::ReleaseDC(m_hWnd, dc);
}

// Counts from 1 so that 0 can mean no item: column 2 of row 1 with 5 columns gives 8.
int CImageListCtrl::ItemAt(POINT p) const {
    int column = -1, row = -1;
    if (!HitTest(p, column, row)) return 0;
    const int n = column + Columns() * row + 1;
    return n > static_cast<int>(m_vItems.size()) ? 0 : n;
}

// True passes the message on to the base class as well; false ends its handling here.
bool CImageListCtrl::OnLButtonDown(POINT p) {
    if (!ondise::Popups().bGridClickGuard) {
        if (const int n = ItemAt(p)) NotifyItemClicked(n);
        return true;
    }
    // Clicks made before the timer fires pick nothing. The guard starts even when the click
    // misses, as the item is looked up afterwards.
    if (m_bClickGuard) return true;
    m_bClickGuard = true;
    SetTimer(ondise::kClickGuardTimer, ondise::kClickGuardMs);
    const int n = ItemAt(p);
    if (n == 0) return false;
    NotifyItemClicked(n);
    return true;
}

void CImageListCtrl::NotifyItemClicked(int n) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    STRU_ITEM_PICK pick;
    // n must come from ItemAt and be at least 1; it is turned back into an index here.
    pick.file = m_vItems[n - 1]->file;
    pick.source = ondise::kPickFeatured;
    ::SendMessageW(parent, ondise::kMsgItemPicked, reinterpret_cast<WPARAM>(m_hWnd),
                   reinterpret_cast<LPARAM>(&pick));
    // Ends hover mode, so the next WM_PAINT draws the plain grid again.
    m_bHoverMode = false;
    m_nHovered = -1;
}

BOOL CImageListCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_PAINT: {
            // Refreshed before drawing, because the grid takes its size and column count from it.
            StoreClientRect();
            CPaintDC dc(this);
            // While hovering, the hover drawing stays as it is.
            if (!m_bHoverMode) DrawGrid(dc.GetSafeHdc());
            *result = 0;
            return TRUE;
        }
        case WM_SIZE:
            *result = DefWindowProc(msg, wParam, lParam);
            StoreClientRect();
            return TRUE;
        case WM_MOUSEMOVE:
            *result = DefWindowProc(msg, wParam, lParam);
            OnMouseMove(PointOf(lParam));
            return TRUE;
        case WM_LBUTTONDOWN:
            if (OnLButtonDown(PointOf(lParam))) return CWnd::OnWndMsg(msg, wParam, lParam, result);
            *result = 0;
            return TRUE;
        case WM_TIMER:
            // Other timers go on to the base class.
            if (wParam != ondise::kClickGuardTimer) break;
            KillTimer(ondise::kClickGuardTimer);
            m_bClickGuard = false;
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        case WM_MOUSELEAVE:
            // Draws nothing itself; the highlight stays until the grid is next painted.
            m_nHovered = -1;
            m_bHoverMode = false;
            break;
        default:
            break;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
