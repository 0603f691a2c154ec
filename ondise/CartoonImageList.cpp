/*
 * Stacks a web page pane above a grid of recently used winks, each under a painted caption.
 * LoadImages fills the grid from the folder and list name held by the base, so Init must come
 * first.
 */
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

void CCartoonImageList::LoadImages() {
    m_grid.LoadWinkList(ondise::AppPath() + ImageFolder(), RecentIni());
}

void CCartoonImageList::DoDataExchange(CDataExchange* dx) {
    CPagePickerDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRID, m_grid);
}

BOOL CCartoonImageList::OnInitDialog() {
    CPagePickerDlg::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    // Leaves 1 px free on each side: a 300 px client gives 298, starting at 1.
    const int width = client.right - client.left - 2;
    OpenPage(ondise::kWinkPage);
    PlacePane(1, kPaneTop, width, kPaneHeight, true);
    m_grid.m_nCellSize = kGridCell;
    m_grid.SetFrameColor(ondise::kPickerFrame);
    m_grid.MoveWindow(1, kGridTop, width, kGridHeight);
    return TRUE;
}

void CCartoonImageList::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // Each number is a caption's top; keep 265 in step with the pane and grid constants, as that
    // caption fills the space above the grid at 290.
    ondise::PaintCaptionedPicker(dc, client,
                                 {{0, ondise::kWinkCaption}, {kRecentCaptionTop, ondise::kRecentCaption}});
}
