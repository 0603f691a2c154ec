/*
 * Sets up, lays out and paints a picker with two image grids. The template supplies two buttons,
 * DoDataExchange attaches the grid members to them, and OnInitDialog fixes the window height
 * before placing both. OnWndMsg paints the background, frame and captions and passes picked items
 * on through ForwardPick.
 */
#include "ondette/BrowImageList.h"

#include "mfc/Dc.h"
#include "ondise/ItemStrings.h"
#include "ondise/PickerPaint.h"
#include "ondise/PopupProfile.h"
#include "ondise/PopupTemplates.h"
#include "ondise/RoomData.h"

namespace ondette {

namespace {

constexpr int kGridLeft = 1;
constexpr int kGridTop = 26;
constexpr int kGridHeight = 175;
constexpr int kGridCell = 27;
constexpr int kRecentTop = 225;
constexpr int kRecentCell = 36;
constexpr int kRecentCaptionTop = 200;
constexpr int kFeaturedCaptionTop = 225;
constexpr char16_t kBasicCaption[] = u"基本表情";
constexpr char16_t kFeaturedCaption[] = u"特色表情";

}  // namespace

// The pixel values are the dialog units times 6/4 across and 13/8 down, rounded down. For the
// first grid, 7 gives 10 and 11, and 141 x 47 gives 211 x 76, so its right and bottom edges are
// 221 and 87. OnInitDialog replaces these positions.
void RegisterEmotionPickerTemplate(bool replace) {
    // 276 x 225 dialog units; both grids 141 x 47 at (7, 7) and (7, 67).
    ondise::RegisterPopupTemplate(CBrowImageList::IDD, {0, 0, 414, 365}, WS_POPUP, u"",
                                  {{CBrowImageList::IDC_GRID, u"Button", {10, 11, 221, 87}, u""},
                                   {CBrowImageList::IDC_RECENT, u"Button", {10, 108, 221, 184}, u""}},
                                  replace);
}

void CBrowImageList::LoadImages() {
    m_grid.LoadList(ondise::AppPath() + ImageFolder(), CString(ondise::kEmotionList));
}

void CBrowImageList::OnPickerHidden() {
    m_grid.StopPreview();
}

void CBrowImageList::DoDataExchange(CDataExchange* dx) {
    CBaseImageDlg::DoDataExchange(dx);
    // Both ids must exist in the registered template for the grids to be attached.
    DDX_Control(dx, IDC_GRID, m_grid);
    DDX_Control(dx, IDC_RECENT, m_recent);
}

void CBrowImageList::PlaceEmotionGrid(const RECT& client) {
    m_grid.m_bPreview = TRUE;
    m_grid.SetFrameColor(ondise::kPickerFrame);
    m_grid.m_nCellSize = kGridCell;
    // One pixel stays free on each side for the frame: a client width of 414 gives a grid of 412.
    m_grid.MoveWindow(kGridLeft, kGridTop, client.right - client.left - 2 * kGridLeft, kGridHeight);
}

void CBrowImageList::PlaceRecentGrid(const RECT& client) {
    m_recent.m_nCellSize = kRecentCell;
    m_recent.SetFrameColor(ondise::kPickerFrame);
    m_recent.MoveWindow(kGridLeft, kRecentTop, client.right - client.left - 2 * kGridLeft, 0);
}

BOOL CBrowImageList::OnInitDialog() {
    CBaseImageDlg::OnInitDialog();
    RECT rc;
    GetWindowRect(&rc);
    // Keeps the position and width and changes only the height. The client rectangle is read after
    // this, so that the grids are placed by the new size.
    MoveWindow(rc.left, rc.top, rc.right - rc.left, kHeight);
    RECT client;
    GetClientRect(&client);
    PlaceEmotionGrid(client);
    PlaceRecentGrid(client);
    return TRUE;
}

void CBrowImageList::DrawGridFrame(CDC& dc, const RECT& client) {
    ondise::FrameRectangle(dc, client, ondise::kPickerFrame);
}

// Only the first caption lies inside the 204-pixel window; the other two
// belong to the rows below it.
void CBrowImageList::DrawSectionCaptions(CDC& dc, const RECT& client) {
    ondise::DrawPickerCaptions(dc, client,
                               {{client.top, kBasicCaption},
                                {kRecentCaptionTop, ondise::kRecentCaption},
                                {kFeaturedCaptionTop, kFeaturedCaption}});
}

void CBrowImageList::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    // The fill covers the whole client area, so it must come before the frame and captions.
    dc.FillSolidRect(client, ondise::Popups().crPickerBackground);
    DrawGridFrame(dc, client);
    DrawSectionCaptions(dc, client);
}

BOOL CBrowImageList::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case ondise::kMsgItemPicked:
            // The recent grid's handle goes along so that its picks can be told from those of the
            // other grid. The default handler still gets the message, and its answer is the
            // result.
            ForwardPick(ondise::kKindCodeEmotion, m_recent.GetSafeHwnd(), wParam, lParam);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return CBaseImageDlg::OnWndMsg(msg, wParam, lParam, result);
    }
}

}  // namespace ondette
