#include "ondise/CartoonImageList.h"

#include "ondise/ItemStrings.h"
#include "ondise/PickerPaint.h"
#include "ondise/RoomData.h"

namespace {
constexpr int kPaneTop = 26;
constexpr int kPaneHeight = 240;
constexpr int kGridTop = 290;
constexpr int kGridHeight = 45;
constexpr int kGridCell = 36;
constexpr int kRecentCaptionTop = 265;
}  // namespace

CCartoonImageList::CCartoonImageList() = default;
CCartoonImageList::~CCartoonImageList() = default;

void CCartoonImageList::LoadImages() {
    m_grid.LoadWinkList(ondise::AppPath() + ImageFolder(), RecentIni());
}

void CCartoonImageList::DoDataExchange(CDataExchange* dx) {
    CBaseImageDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRID, m_grid);
}

BOOL CCartoonImageList::OnInitDialog() {
    CBaseImageDlg::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left - 2;
    if (!m_pane.GetSafeHwnd()) m_pane.Create(ondise::kPickerPaneTemplate, this);
    m_pane.SetPageServer(PageServer());
    m_pane.Navigate((PageServer() + CString(ondise::kWinkPage)).View(), 0);
    ::MoveWindow(m_pane.GetSafeHwnd(), 1, kPaneTop, width, kPaneHeight, TRUE);
    ::ShowWindow(m_pane.GetSafeHwnd(), SW_SHOW);
    m_grid.m_nCellSize = kGridCell;
    m_grid.SetFrameColor(ondise::kPickerFrame);
    m_grid.MoveWindow(1, kGridTop, width, kGridHeight);
    return TRUE;
}

void CCartoonImageList::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    ondise::PaintCaptionedPicker(dc, client,
                                 {{0, ondise::kWinkCaption}, {kRecentCaptionTop, ondise::kRecentCaption}});
}

BOOL CCartoonImageList::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_DESTROY:
            *result = DefWindowProc(msg, wParam, lParam);
            if (m_pane.GetSafeHwnd() && ::IsWindow(m_pane.GetSafeHwnd()))
                m_pane.Navigate(u"about:blank", 0);
            return TRUE;
        case ondise::kMsgItemPicked:
            ForwardPick(ondise::kKindCodeWink, m_grid.GetSafeHwnd(), wParam, lParam);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return CBaseImageDlg::OnWndMsg(msg, wParam, lParam, result);
    }
}
