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

CGiftImageList::CGiftImageList() = default;
CGiftImageList::~CGiftImageList() = default;

void CGiftImageList::LoadImages() {
    const CString folder = ondise::AppPath() + ImageFolder();
    m_featured.LoadList(folder, CString(ondise::kGiftList));
    m_recent.LoadList(folder, RecentIni());
}

void CGiftImageList::DoDataExchange(CDataExchange* dx) {
    CBaseImageDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_FEATURED, m_featured);
    DDX_Control(dx, IDC_RECENT, m_recent);
}

BOOL CGiftImageList::OnInitDialog() {
    CBaseImageDlg::OnInitDialog();
    RECT client;
    GetClientRect(&client);
    const int width = client.right - client.left - 2;
    m_featured.m_bPreview = TRUE;
    m_featured.SetFrameColor(ondise::kPickerFrame);
    m_featured.MoveWindow(1, kFeaturedTop, width, kFeaturedHeight);
    m_recent.m_nCellSize = kRecentCell;
    m_recent.SetFrameColor(ondise::kPickerFrame);
    m_recent.MoveWindow(1, kRecentTop, width, kRecentHeight);
    if (!m_pane.GetSafeHwnd()) m_pane.Create(ondise::kPickerPaneTemplate, this);
    m_pane.SetPageServer(PageServer());
    m_pane.Navigate((PageServer() + CString(ondise::kGiftPage)).View(), 0);
    ::MoveWindow(m_pane.GetSafeHwnd(), 1, kPaneTop, width, kPaneHeight, TRUE);
    ::ShowWindow(m_pane.GetSafeHwnd(), SW_SHOW);
    return TRUE;
}

void CGiftImageList::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    ondise::PaintCaptionedPicker(dc, client,
                                 {{0, ondise::kFlowerCaption},
                                  {kRecentCaptionTop, ondise::kRecentCaption},
                                  {kFeaturedCaptionTop, ondise::kFeaturedGiftCaption}});
}

BOOL CGiftImageList::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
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
            ForwardPick(ondise::kKindCodeGift, m_recent.GetSafeHwnd(), wParam, lParam);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            return CBaseImageDlg::OnWndMsg(msg, wParam, lParam, result);
    }
}
