/*
 * Runs a two-tab emotion popup: a local grid on the first tab, and a web page or an upgrade notice
 * on the second. OnInitDialog fixes the height, makes the font, sets up the tab strip and then
 * places the grid, pane and link; later steps rely on the size and font made earlier. The strip
 * reports a selection change to its parent by message, and OnTabChange then chooses the controls
 * to show. Clicks on either link come in as WM_COMMAND and end in a message to the owner.
 */
#include "ondise/BrowImageList.h"

#include "ondise/ItemStrings.h"
#include "ondise/PickerPaint.h"
#include "ondise/PopupProfile.h"
#include "ondise/RoomData.h"

namespace {

constexpr int kPickerHeight = 214;
constexpr int kFontHeight = 12;
constexpr char16_t kFontFace[] = u"宋体";
constexpr COLORREF kPickerFill = 0xFFE1B3;
constexpr COLORREF kPickerFrame = 0xFFC878;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kCentreLinkBack = 0xFFFBF4;
constexpr int kTabWidth = 65;
// 130 px wide, which fits two tabs of kTabWidth.
constexpr RECT kTabRect = {10, 7, 140, 32};
constexpr int kGridCell = 27;
constexpr int kGridInset = 6;
constexpr int kGridTop = 32;
constexpr int kGridBottom = 208;
constexpr int kPaneLeft = 3;
constexpr int kPaneTop = 36;
constexpr int kPaneHeightBase = 165;
constexpr int kCentreLinkLeft = 7;
constexpr int kCentreLinkBase = 206;
constexpr int kCentreLinkHeight = 15;
constexpr int kBoxInset = 2;
constexpr int kBoxTop = 31;
// The white box spans 31 to 209, one pixel beyond the grid's 32 to 208 at top and bottom, so its
// frame stays visible around the grid.
constexpr int kBoxBottom = 209;
constexpr char16_t kBasicTab[] = u"基本表情";
constexpr char16_t kMemberTab[] = u"Velora表情";
constexpr char16_t kTabNormalImage[] = u"\\skin\\brow_tab_normal.png";
constexpr char16_t kTabSelectedImage[] = u"\\skin\\brow_tab_sel.png";

CString FolderPath(const CString& imageFolder) {
    // Joined without adding a separator. The folder is relative to the application path and must
    // be set through Init before the grid is loaded.
    return ondise::AppPath() + imageFolder;
}

}  // namespace

namespace ondise {
std::unique_ptr<CBaseImageDlg> MakeEmotionPicker() {
    // A maker set in the popup profile takes precedence over the picker defined here.
    if (auto make = Popups().MakeEmotionPicker) return make();
    return std::make_unique<CBrowImageList>();
}
}  // namespace ondise

void CBrowTabCtrl::OnSelChange(int index) {
    // Sent rather than posted, so the controls have switched before this returns. OnTabChange asks
    // the strip for its selection and does not use the index passed here.
    if (HWND parent = ::GetParent(m_hWnd)) ::SendMessageW(parent, kMsgSelChange, static_cast<WPARAM>(index), 0);
}

CBrowImageList::CBrowImageList() = default;
CBrowImageList::~CBrowImageList() = default;

void CBrowImageList::LoadImages() {
    m_grid.LoadList(FolderPath(ImageFolder()), CString(ondise::kEmotionList));
}

void CBrowImageList::OnPickerHidden() {
    m_grid.StopPreview();
}

void CBrowImageList::DoDataExchange(CDataExchange* dx) {
    CPagePickerDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB, m_tab);
    DDX_Control(dx, IDC_GRID, m_grid);
    DDX_Control(dx, IDC_NOTICE, m_notice);
    DDX_Control(dx, IDC_UPGRADE, m_upgrade);
    DDX_Control(dx, IDC_CENTRE, m_centre);
}

// The dialog's font, else its parent's, made 12 pixels high in "宋体".
bool CBrowImageList::MakePickerFont() {
    // WM_GETFONT gives null for a window that uses the system font, hence the second try with the
    // parent.
    auto font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    if (!font && GetParent()) font = reinterpret_cast<HGDIOBJ>(GetParent()->SendMessage(WM_GETFONT));
    LOGFONTW lf;
    if (!font || !CFont::LogFontOf(font, &lf)) return false;
    // A positive lfHeight sets the cell height, a negative one would set the character height.
    lf.lfHeight = kFontHeight;
    SetLogFontFace(lf, kFontFace);
    return m_font.CreateFontIndirect(&lf) != FALSE;
}

void CBrowImageList::SetUpTabStrip() {
    const CString app = ondise::AppPath();
    m_tabNormal = std::make_unique<CSkinImage>((app + CString(kTabNormalImage)).Str());
    m_tabSelected = std::make_unique<CSkinImage>((app + CString(kTabSelectedImage)).Str());
    // The strip receives raw pointers while the two members own the images, so replacing or
    // resetting a member must take the strip into account.
    m_tab.SetImage(nullptr, m_tabNormal.get(), m_tabSelected.get(), nullptr);
    // WM_SETFONT hands over the handle without copying the font; m_font has to outlive its use by
    // the strip.
    m_tab.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), 0);
    m_tab.SetBkColor(kPickerFill);
    m_tab.EnabledItemBtn(0);
    m_tab.SetDefaultTabWidth(kTabWidth);
    // Skips the insertion when tabs exist, which avoids duplicates on a second run. The order
    // matters: OnTabChange takes index 1 as the members' tab.
    if (m_tab.GetItemCount() == 0) {
        m_tab.InsertItem(0, STRU_TAB_ITEM{kBasicTab, 0});
        m_tab.InsertItem(1, STRU_TAB_ITEM{kMemberTab, 0});
    }
    m_tab.ShowWindow(SW_SHOW);
    m_tab.MoveWindow(kTabRect);
}

void CBrowImageList::PlaceGridAndPane() {
    RECT client;
    GetClientRect(&client);
    m_grid.m_bPreview = TRUE;
    m_grid.SetFrameColor(kPickerFrame);
    m_grid.m_nCellSize = kGridCell;
    // A client 200 px wide gives a grid 188 px wide and 176 px high.
    m_grid.MoveWindow(client.left + kGridInset, kGridTop,
                      client.right - client.left - 2 * kGridInset, kGridBottom - kGridTop);

    OpenPage(ondise::kEmotionPage);
    RECT link{};
    // Reads the link's size before MoveWindow below changes it.
    m_centre.GetClientRect(&link);
    const int w = link.right - link.left;
    const int h = link.bottom - link.top;
    // The pane ends at 201 - h and the link starts at 206 - h, so 5 px stay between them whatever
    // the link's height: with h = 15, 186 and 191.
    PlacePane(kPaneLeft, kPaneTop, client.right - client.left - 2 * kPaneLeft, kPaneHeightBase - h, false);
    m_centre.MoveWindow(kCentreLinkLeft, kCentreLinkBase - h, w + 3, kCentreLinkHeight);
    m_centre.SetBkColor(kCentreLinkBack);
    m_centre.ShowWindow(SW_HIDE);
}

BOOL CBrowImageList::OnInitDialog() {
    CPagePickerDlg::OnInitDialog();
    RECT rc;
    GetWindowRect(&rc);
    // Changes the height alone and keeps the position and width. It must precede PlaceGridAndPane,
    // which reads the client rectangle.
    MoveWindow(rc.left, rc.top, rc.right - rc.left, kPickerHeight);
    if (!MakePickerFont()) return FALSE;
    SetUpTabStrip();
    PlaceGridAndPane();
    m_upgrade.SetBkColor(kWhite);
    // Both links report clicks to this window, where OnWndMsg sends them to OnLinkClicked.
    m_upgrade.SetNotifyParent(true);
    m_centre.SetNotifyParent(true);
    m_notice.ShowWindow(SW_HIDE);
    m_upgrade.ShowWindow(SW_HIDE);
    return TRUE;
}

void CBrowImageList::ShowControl(CWnd& control, bool show) {
    control.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Tab 1 is the members' page; others get the notice and the upgrade link.
void CBrowImageList::OnTabChange() {
    const bool memberTab = m_tab.GetCurSel() == 1;
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    // Without an own record, or with a flag of 0, the user counts as a non-member.
    const bool member = own && own->nUserFlag > 0;
    const bool page = memberTab && member;
    const bool notice = memberTab && !member;
    // Tab 0 shows the grid alone; tab 1 shows the pane and centre link to a member, the notice and
    // upgrade link to others.
    ShowControl(m_grid, !memberTab);
    ::ShowWindow(WebPane().GetSafeHwnd(), page ? SW_SHOW : SW_HIDE);
    ShowControl(m_centre, page);
    ShowControl(m_notice, notice);
    ShowControl(m_upgrade, notice);
    m_upgrade.SetBkColor(kWhite);
}

void CBrowImageList::OnLinkClicked() {
    // Hidden first, because the message below blocks until the owner has dealt with it.
    ShowWindow(SW_HIDE);
    if (CWnd* owner = Owner(); owner && owner->GetSafeHwnd()) owner->SendMessage(kMsgOpenMembership, 0, 0);
}

void CBrowImageList::OnPaint() {
    // CPaintDC validates the window; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CPen pen(PS_SOLID, 1, kPickerFrame);
    CBrush fill(kPickerFill);
    HGDIOBJ oldPen = dc.SelectObject(&pen);
    HGDIOBJ oldBrush = dc.SelectObject(&fill);
    ::Rectangle(dc.GetSafeHdc(), client.left, client.top, client.right, client.bottom);
    // The pen stays selected, so the inner box gets the same frame colour as the popup's edge.
    CBrush white(kWhite);
    dc.SelectObject(&white);
    ::Rectangle(dc.GetSafeHdc(), client.left + kBoxInset, kBoxTop, client.right - kBoxInset, kBoxBottom);
    // The old objects go back before the local pen and brushes are destroyed, since GDI does not
    // delete an object that is still selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CBrowImageList::OnDestroy() {
    m_tabNormal.reset();
    m_tabSelected.reset();
    m_font.DeleteFont();
}

BOOL CBrowImageList::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_CTLCOLORSTATIC: {
            const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            if (id == static_cast<int>(IDC_NOTICE) || id == static_cast<int>(IDC_UPGRADE) ||
                id == static_cast<int>(IDC_CENTRE))
                ::SetBkColor(reinterpret_cast<HDC>(wParam), kWhite);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        }
        case WM_DESTROY:
            OnDestroy();
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        case CBrowTabCtrl::kMsgSelChange:
            OnTabChange();
            *result = 0;
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_UPGRADE || LOWORD(wParam) == IDC_CENTRE) {
                OnLinkClicked();
                *result = 0;
                return TRUE;
            }
            // Other commands go on to the base class.
            break;
        default:
            break;
    }
    return CPagePickerDlg::OnWndMsg(msg, wParam, lParam, result);
}
