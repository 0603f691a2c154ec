/*
 * Lays out the gift picker as two image grids above a web page pane, with a painted caption over
 * each. Both grids read their lists from the same image folder, and the base class supplies the
 * pane and the page handling.
 */
#include "ondise/GiftImageList.h"

#include "ondise/ItemStrings.h"
#include "ondise/PickerPaint.h"
#include "ondise/RoomData.h"

namespace {
constexpr int kFeaturedTop = 26;
constexpr int kFeaturedHeight = 85;
constexpr int kRecentTop = 135;
constexpr int kRecentHeight = 45;
constexpr int kRecentCell = 36;
constexpr int kPaneTop = 205;
constexpr int kPaneHeight = 125;
constexpr int kRecentCaptionTop = 110;
constexpr int kFeaturedCaptionTop = 180;
}  // namespace

void CGiftImageList::LoadImages() {
    const CString folder = ondise::AppPath() + ImageFolder();
    m_featured.LoadList(folder, CString(ondise::kGiftList));
    m_recent.LoadList(folder, RecentIni());
}

void CGiftImageList::DoDataExchange(CDataExchange* dx) {
    CPagePickerDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_FEATURED, m_featured);
    DDX_Control(dx, IDC_RECENT, m_recent);
}

BOOL CGiftImageList::OnInitDialog() {
    CPagePickerDlg::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    // Leaves 1 pixel free at either side: a client 202 wide gives 200.
    const int width = client.right - client.left - 2;
    m_featured.m_bPreview = TRUE;
    m_featured.SetFrameColor(ondise::kPickerFrame);
    m_featured.MoveWindow(1, kFeaturedTop, width, kFeaturedHeight);
    // Set before the frame colour, because SetFrameColor redraws an existing grid at once and
    // images are centred by the cell size.
    m_recent.m_nCellSize = kRecentCell;
    m_recent.SetFrameColor(ondise::kPickerFrame);
    m_recent.MoveWindow(1, kRecentTop, width, kRecentHeight);
    OpenPage(ondise::kGiftPage);
    PlacePane(1, kPaneTop, width, kPaneHeight, true);
    return TRUE;
}

void CGiftImageList::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The tops match the child windows: the caption at 180 starts where the recent grid ends (135
    // + 45) and heads the pane at 205.
    ondise::PaintCaptionedPicker(dc, client,
                                 {{0, ondise::kFlowerCaption},
                                  {kRecentCaptionTop, ondise::kRecentCaption},
                                  {kFeaturedCaptionTop, ondise::kFeaturedGiftCaption}});
}
