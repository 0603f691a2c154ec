#include "ondise/FontColorDlg.h"

#include "mfc/ColorDialog.h"
#include "mfc/Dc.h"
#include "ondise/PopupProfile.h"
#include "ondise/PopupTemplates.h"

namespace {
constexpr int kCellSide = 15;
constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kSwatchInset = 2;
constexpr int kMoreWidth = 30;
constexpr COLORREF kPaletteOuter = 0xEDB86A;
constexpr COLORREF kPaletteBackground = 0xFFFBF4;
constexpr COLORREF kHighlightFrame = 0xCCCCCC;

bool Contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
}  // namespace

CFontColorDlg::CFontColorDlg() : CPanelWnd(IDD, nullptr) {}

BOOL CFontColorDlg::Create(UINT templateId, CWnd* parent) {
    ondise::RegisterPopupTemplates();
    return CPanelWnd::Create(templateId, parent);
}

void CFontColorDlg::DoDataExchange(CDataExchange* dx) {
    CPanelWnd::DoDataExchange(dx);
    DDX_Control(dx, IDC_MORE, m_more);
    m_more.SetNotifyParent(true);
}

// Four columns and three rows of 15-pixel cells, spread evenly over the client.
void CFontColorDlg::LayOutCells() {
    RECT client;
    GetClientRect(&client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    const int b = (w / kColumns - kCellSide) / 2;
    const int v = (h / kRows - kCellSide) / 2;
    for (int i = 0; i < kCellCount; ++i) {
        const int column = i % kColumns;
        const int row = i / kColumns;
        const int left = b + 2 + column * (2 * b + kCellSide);
        const int top = v + 2 + row * (2 * v + kCellSide);
        m_cells[static_cast<std::size_t>(i)] = RECT{left, top, left + kCellSide, top + kCellSide};
    }
    const RECT& last = m_cells[kCellCount - 1];
    if (m_more.GetSafeHwnd())
        m_more.MoveWindow(last.right + 5 * b, last.top + 2, kMoreWidth, last.bottom - (last.top + 2));
}

int CFontColorDlg::CellAt(POINT p) const {
    for (int i = 0; i < kCellCount; ++i)
        if (Contains(m_cells[static_cast<std::size_t>(i)], p)) return i;
    return -1;
}

void CFontColorDlg::DrawFrame(const RECT& rect, COLORREF color) {
    HDC dc = ::GetDC(m_hWnd);
    CBrush brush(color);
    ::FrameRect(dc, &rect, static_cast<HBRUSH>(brush.GetSafeHandle()));
    ::ReleaseDC(m_hWnd, dc);
}

void CFontColorDlg::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    if (ondise::Popups().bPaletteBackground) {
        dc.FillSolidRect(client, kPaletteOuter);
        dc.FillSolidRect(RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1},
                         kPaletteBackground);
    }
    for (int i = 0; i < kCellCount; ++i) {
        const RECT& c = m_cells[static_cast<std::size_t>(i)];
        dc.FillSolidRect(RECT{c.left + kSwatchInset, c.top + kSwatchInset, c.right - kSwatchInset,
                              c.bottom - kSwatchInset},
                         kColors[static_cast<std::size_t>(i)]);
    }
}

void CFontColorDlg::OnMouseMove(POINT p) {
    if (!IsEmpty(m_rcHighlight) && !Contains(m_rcHighlight, p)) {
        DrawFrame(m_rcHighlight, kPaletteBackground);
        m_rcHighlight = RECT{};
    }
    const int cell = CellAt(p);
    if (cell < 0) return;
    m_rcHighlight = m_cells[static_cast<std::size_t>(cell)];
    DrawFrame(m_rcHighlight, kHighlightFrame);
}

void CFontColorDlg::OnLButtonDown(POINT p) {
    const int cell = CellAt(p);
    if (cell < 0) return;
    ::PostMessageW(m_hOwner, kMsgColorPicked, 0,
                   static_cast<LPARAM>(kColors[static_cast<std::size_t>(cell)]));
    ShowWindow(SW_HIDE);
}

void CFontColorDlg::OnMore() {
    ::PostMessageW(m_hOwner, kMsgColorDialogOpens, 0, 0);
    const bool parented = ondise::Popups().bColorDialogParented;
    CColorDialog dialog(0, 0, parented ? GetParent() : nullptr);
    // Without a parent the dialog keeps the owner from input by disabling
    // it, and every way out of the dialog enables it again.
    const bool disable = !parented && m_hOwner && ::IsWindowEnabled(m_hOwner);
    if (disable) ::EnableWindow(m_hOwner, FALSE);
    m_bColorDialogOpen = true;
    const INT_PTR answer = dialog.DoModal();
    m_bColorDialogOpen = false;
    if (answer == IDOK) {
        ::PostMessageW(m_hOwner, kMsgColorPicked, 0, static_cast<LPARAM>(dialog.GetColor()));
        ShowWindow(SW_HIDE);
    }
    if (disable) ::EnableWindow(m_hOwner, TRUE);
    ::PostMessageW(m_hOwner, kMsgColorDialogClosed, 0, 0);
}

BOOL CFontColorDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (msg) {
        case WM_SHOWWINDOW:
            *result = DefWindowProc(msg, wParam, lParam);
            LayOutCells();
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(p);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        case WM_LBUTTONDOWN:
            *result = DefWindowProc(msg, wParam, lParam);
            OnLButtonDown(p);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_MORE) {
                OnMore();
                *result = 0;
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            *result = DefWindowProc(msg, wParam, lParam);
            if (LOWORD(wParam) == WA_INACTIVE && !m_bColorDialogOpen) ShowWindow(SW_HIDE);
            return TRUE;
        default:
            break;
    }
    return CPanelWnd::OnWndMsg(msg, wParam, lParam, result);
}
