/*
 * Runs the title strip of a room window: an exit button, a room link, the underlined room name and
 * an arrow that opens the room menu. PlaceTitlePanel registers the template, creates the dialog
 * once and moves it on later calls. SetTitle and SetRoomLink copy the current room's data into it.
 * The name is not a control but drawn text, so TitleRect is shared by drawing, clicks and the hand
 * cursor. Commands leave as messages, the exit to the parent window and the invite and bookmark
 * choices to m_pOwner.
 */
#include "ondette/ChatTitleDlg.h"

#include <iterator>
#include <string>

#include "hosts/ondise/controls/KqMenu.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "ondette/RoomLinkBar.h"
#include "ondette/SkinDraw.h"
#include "ondise/RoomData.h"
#include "win32/Shell.h"

namespace ondette {

namespace {

// Template 5041 is 415 x 26 dialog units; with the 12-px dialog font a unit
// is 6/4 px across and 12/8 px down.
constexpr int DluX(int x) {
    // Integer division rounds down: 415 units give 622 pixels.
    return x * 6 / 4;
}
constexpr int DluY(int y) {
    // 26 units give 39 pixels.
    return y * 12 / 8;
}

// One row of the template table, kept in dialog units until registration converts it.
struct TITLE_CONTROL {
    UINT id;
    const char16_t* className;
    int x, y, cx, cy;  // dialog units
    bool visible;
    const char16_t* text;
};

// The ids must match those that DoDataExchange attaches. Only the room link starts without
// WS_VISIBLE; the hall label and the arrow are hidden later, in OnInitDialog.
constexpr TITLE_CONTROL kTitleControls[] = {
    {IDC_TITLE_EXIT, u"Button", 358, 2, 50, 14, true, u"退出"},
    {IDC_TITLE_ROOM_LINK, u"Static", 308, 9, 41, 8, false, u"房间主页"},
    {IDC_TITLE_HALL, u"Static", 1, 2, 112, 8, true, u""},
    {IDC_TITLE_ARROW, u"Button", 198, 10, 50, 14, true, u""},
};

}  // namespace

void RegisterChatTitleTemplate() {
    plat::DialogTemplate tmpl;
    tmpl.id = IDD_CHAT_TITLE;
    tmpl.rect = RECT{0, 0, DluX(415), DluY(26)};
    tmpl.style = WS_CHILD;
    for (const TITLE_CONTROL& c : kTitleControls) {
        plat::DialogControl control;
        control.id = c.id;
        control.className = c.className;
        // A RECT holds edges, not sizes, so x + cx is converted as the right edge: the link runs
        // from 308 to 349 units, which is 462 to 523 pixels.
        control.rect = RECT{DluX(c.x), DluY(c.y), DluX(c.x + c.cx), DluY(c.y + c.cy)};
        control.style = WS_CHILD | (c.visible ? WS_VISIBLE : 0);
        control.text = c.text;
        tmpl.controls.push_back(control);
    }
    plat::RegisterDialogTemplate(tmpl);
}

}  // namespace ondette

namespace {

constexpr int kPanelLeft = 3, kPanelTop = 3, kPanelWidthLess = 8, kPanelHeight = 27;
constexpr int kExitWidth = 80, kExitTop = 6, kExitHeight = 14;
constexpr int kLinkFromRight = 175, kLinkTop = 7, kLinkWidth = 90, kLinkHeight = 16;
constexpr int kArrowSide = 12, kArrowGap = 2;
constexpr COLORREF kExitTextColour = 0x79FE;
constexpr BYTE kGb2312Charset = 134;
constexpr char16_t kTitleFace[] = u"宋体";
constexpr LONG kTitleFontHeight = 12;

constexpr char16_t kExitText[] = u"退出房间";
constexpr char16_t kMenuInvite[] = u"邀请好友";
constexpr char16_t kMenuBookmark[] = u"收藏房间";
constexpr char16_t kMenuCopyPath[] = u"复制房间路径";
constexpr char16_t kMenuCopyId[] = u"复制房间ID";
constexpr char16_t kCopiedPath[] = u"已将房间路径成功复制到系统剪切板中。";
constexpr char16_t kCopiedId[] = u"已将房间ID成功复制到系统剪切板中。";
constexpr char16_t kNoticeCaption[] = u"提示";

// Right and bottom edges are outside, as on the desktop.
bool Inside(const RECT& r, POINT pt) {
    // An empty rectangle contains no point, so a title of zero width cannot be clicked.
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

std::u16string SkinPath(const char16_t* file) {
    const std::u16string app = g_pRoomDataMgr ? g_pRoomDataMgr->GetAppPath().Str() : u"";
    return app + u"\\skin\\" + file;
}

}  // namespace

CChatTitleDlg::CChatTitleDlg()
    : CDialog(IDD_CHAT_TITLE, nullptr), m_hHandCursor(::LoadCursorW(nullptr, IDC_HAND)) {}

CChatTitleDlg::~CChatTitleDlg() = default;

// Can be called on every resize of the owner. While no window exists it tries to create one, so a
// failed attempt is repeated on the next call. An owner width of 800 gives a strip 792 wide at (3,
// 3).
void CChatTitleDlg::PlaceTitlePanel(CWnd* owner, int width) {
    if (!GetSafeHwnd() && owner && owner->GetSafeHwnd()) {
        // The template must be registered before Create asks for it by id.
        ondette::RegisterChatTitleTemplate();
        m_pOwner = owner;
        if (Create(IDD_CHAT_TITLE, owner)) ShowWindow(SW_SHOW);
    }
    if (!GetSafeHwnd()) return;
    MoveWindow(kPanelLeft, kPanelTop, width - kPanelWidthLess, kPanelHeight);
}

void CChatTitleDlg::DoDataExchange(CDataExchange* dx) {
    DDX_Control(dx, IDC_TITLE_EXIT, m_btnExit);
    DDX_Control(dx, IDC_TITLE_ROOM_LINK, m_lnkRoom);
    DDX_Control(dx, IDC_TITLE_ARROW, m_btnArrow);
}

BOOL CChatTitleDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // One picture is loaded into two image types: m_imgBack is what DrawBackground paints,
    // m_imgBackSkin is what the buttons show behind themselves.
    const std::u16string backPath = SkinPath(u"room_title_back.png");
    m_imgBack = std::make_unique<ondise::CItemImage>(backPath);
    m_imgBackSkin = std::make_unique<CSkinImage>(backPath);
    // The label stays in the dialog though hidden, and SetHallName still writes to it.
    if (HWND hall = GetDlgItemHwnd(IDC_TITLE_HALL)) ::ShowWindow(hall, SW_HIDE);

    const CSkinImage exitImage(SkinPath(u"channel_exit.png"));
    m_btnExit.SetImage(&exitImage);
    m_btnExit.SetTextDirection(CKqButton::kTextRight);
    m_btnExit.SetTextColor(kExitTextColour);
    m_btnExit.SetBkImage(m_imgBackSkin.get());
    m_btnExit.SetWindowText(kExitText);
    m_btnExit.SetCustomCursor(m_hHandCursor);

    m_lnkRoom.SetHandCursor(true);

    m_imgArrow = std::make_unique<CSkinImage>(SkinPath(u"room_title_downarrow.png"));
    m_btnArrow.SetImage(m_imgArrow.get());
    m_btnArrow.SetTransparent(true);
    m_btnArrow.SetTextDirection(CKqButton::kTextRight);
    m_btnArrow.SetBkImage(m_imgBackSkin.get());
    // Hidden until SetTitle knows the width of the name and can place the arrow after it.
    m_btnArrow.ShowWindow(SW_HIDE);
    m_btnArrow.SetCustomCursor(m_hHandCursor);
    return TRUE;
}

// A case that returns TRUE has set the result itself; one that breaks leaves the message to
// CDialog.
BOOL CChatTitleDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_COMMAND:
            // A button click arrives with notification code 0; other notifications go to the base
            // class.
            if (HIWORD(wParam) != 0) break;
            if (LOWORD(wParam) == IDC_TITLE_EXIT) {
                OnBnClickedExit();
            } else if (LOWORD(wParam) == IDC_TITLE_ARROW) {
                OnBnClickedRoomMenu();
            } else {
                break;
            }
            *result = 0;
            return TRUE;
        case WM_SIZE:
            *result = DefWindowProc(msg, wParam, lParam);
            // The low word of lParam is the new client width, the only size the layout depends on.
            OnSize(LOWORD(static_cast<std::uintptr_t>(lParam)));
            return TRUE;
        case ondette::kMsgTitleUser1108:
            *result = 0;
            return TRUE;
        // TRUE reports the background as erased, so Windows does not fill it before OnPaint draws
        // the picture.
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_LBUTTONDOWN:
            // A click on the title runs the whole menu inside this call, so the default handling
            // follows only after the menu has closed.
            OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        case WM_MOUSEMOVE:
            OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        default:
            break;
    }
    return CDialog::OnWndMsg(msg, wParam, lParam, result);
}

// A mouse move over the exit button reaches it here already, so its hover
// look follows the mouse; every message then gets the dialog's answer.
BOOL CChatTitleDlg::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_MOUSEMOVE && m_btnExit.GetSafeHwnd() &&
        msg->hwnd == m_btnExit.GetSafeHwnd())
        m_btnExit.IsDialogMessage(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CChatTitleDlg::OnBnClickedExit() {
    // Posted rather than sent, so the click handler has returned before the parent acts on the
    // exit.
    if (HWND parent = ::GetParent(m_hWnd)) ::PostMessageW(parent, ondette::kMsgExitRoom, 0, 0);
}

// Reached from the arrow button and from a click on the title. It shows the menu at the mouse
// position, waits for the choice and then carries it out.
void CChatTitleDlg::OnBnClickedRoomMenu() {
    CKqMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ondette::kRoomMenuInvite, kMenuInvite);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ondette::kRoomMenuBookmark, kMenuBookmark);
    menu.AppendMenu(MF_STRING, ondette::kRoomMenuCopyPath, kMenuCopyPath);
    menu.AppendMenu(MF_STRING, ondette::kRoomMenuCopyId, kMenuCopyId);
    POINT at{};
    ::GetCursorPos(&at);
    // Installed just around the tracking call, so that the hook covers this menu and no later
    // window.
    CKqMenuWndHook::InstallHook();
    // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND. Closing the
    // menu without a choice returns 0, which ends in the default case.
    const UINT choice =
        static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, at.x, at.y, this));
    CKqMenuWndHook::UnInstallHook();
    menu.DestroyMenu();

    const HWND owner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    // Read after the menu has closed, because messages are still handled while it is open and the
    // room may have changed.
    const CRoomInfo* room = ondise::Room();
    switch (choice) {
        case ondette::kRoomMenuInvite:
            if (owner) ::SendMessageW(owner, ondette::kMsgInviteFriend, 0, 0);
            break;
        case ondette::kRoomMenuBookmark:
            if (owner) ::SendMessageW(owner, ondette::kMsgBookmarkRoom, 0, 0);
            break;
        case ondette::kRoomMenuCopyPath:
            if (room) CopyToClipboard(room->GetFunName(), kCopiedPath);
            break;
        case ondette::kRoomMenuCopyId:
            if (room) {
                const std::string id = std::to_string(room->GetRoomID());
                // The id consists of ASCII digits, so widening it character by character gives the
                // right text.
                CopyToClipboard(CString(std::u16string(id.begin(), id.end()).c_str()), kCopiedId);
            }
            break;
        default:
            break;
    }
}

void CChatTitleDlg::CopyToClipboard(const CString& text, const char16_t* done) {
    // The notice reports success, so it is left out when the clipboard could not be set.
    if (!plat::SetClipboardText(text.View())) return;
    KqMessageBox(m_hWnd, done, kNoticeCaption, 0, u"", u"");
}

// Both controls keep their distance from the right edge. At a width of 792 the exit button starts
// at 712 and the link covers 617 to 707. The handle tests matter because a size message can arrive
// before the controls are attached.
void CChatTitleDlg::OnSize(int cx) {
    if (m_btnExit.GetSafeHwnd())
        m_btnExit.MoveWindow(cx - kExitWidth, kExitTop, kExitWidth, kExitHeight);
    DrawTitleNow();
    if (m_lnkRoom.GetSafeHwnd())
        m_lnkRoom.MoveWindow(cx - kLinkFromRight, kLinkTop, kLinkWidth, kLinkHeight);
}

void CChatTitleDlg::OnPaint() {
    CPaintDC dc(this);
    // The background goes first, since the title is drawn with a transparent background over it.
    DrawBackground(dc);
    DrawTitle(dc);
}

void CChatTitleDlg::DrawBackground(CDC& dc) const {
    // Without a loaded picture the strip is left unpainted here, and only the title follows.
    if (!m_imgBack || !m_imgBack->IsLoaded()) return;
    CRect client;
    GetClientRect(&client);
    ondette::DrawThreeSliceImage(dc.GetSafeHdc(), *m_imgBack, client);
}

// Measures the current m_strTitle, so the text must be set before asking. Without a window the
// width is 0.
int CChatTitleDlg::TitleWidth() const {
    if (!m_hWnd) return 0;
    HDC dc = ::GetDC(m_hWnd);
    const int width = ondette::GetTextPixelWidth(dc, m_strTitle.View());
    ::ReleaseDC(m_hWnd, dc);
    return width;
}

// Computed afresh on each call, so it follows the title text without a stored rectangle to update.
CRect CChatTitleDlg::TitleRect() const {
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    const int left = client.left + ondette::kTitleLeft;
    return CRect(left, ondette::kTitleTop, left + TitleWidth(), ondette::kTitleBottom);
}

void CChatTitleDlg::DrawTitle(CDC& dc) const {
    LOGFONTW lf;
    lf.lfHeight = kTitleFontHeight;
    lf.lfWeight = FW_NORMAL;
    lf.lfUnderline = 1;
    lf.lfCharSet = kGb2312Charset;
    // std::size counts the terminating null too, so the copied face name is closed.
    std::char_traits<char16_t>::copy(lf.lfFaceName, kTitleFace, std::size(kTitleFace));
    const HFONT font = ::CreateFontIndirectW(&lf);
    const HDC hdc = dc.GetSafeHdc();
    // The previous font is kept so that it can be selected back: a font must not be deleted while
    // a device context still uses it.
    const HGDIOBJ old = ::SelectObject(hdc, font);
    ::SetBkMode(hdc, TRANSPARENT);
    CRect area = TitleRect();
    ::DrawTextW(hdc, m_strTitle.GetString(), static_cast<int>(m_strTitle.View().size()), &area,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(hdc, old);
    ::DeleteObject(font);
}

// Draws the title at once, outside WM_PAINT, for a new size or a new name.
void CChatTitleDlg::DrawTitleNow() {
    if (!m_hWnd) return;
    CDC dc;
    dc.m_hDC = ::GetDC(m_hWnd);
    DrawTitle(dc);
    ::ReleaseDC(m_hWnd, dc.m_hDC);
    // The handle has been released already, so the wrapper must not hold it when it is destroyed.
    dc.m_hDC = nullptr;
}

// x is the right end of the title; the arrow follows after a gap of 2 pixels. It is centred
// vertically: a height of 27 gives a top of (27 - 12) / 2 = 7.
void CChatTitleDlg::PlaceArrowButton(int x) {
    if (!m_btnArrow.GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    m_btnArrow.MoveWindow(client.left + x + kArrowGap, (client.Height() - kArrowSide) / 2,
                          kArrowSide, kArrowSide);
    m_btnArrow.ShowWindow(SW_SHOW);
}

void CChatTitleDlg::OnLButtonDown(POINT pt) {
    if (Inside(TitleRect(), pt)) OnBnClickedRoomMenu();
}

void CChatTitleDlg::OnMouseMove(POINT pt) {
    if (Inside(TitleRect(), pt)) {
        const HCURSOR previous = ::SetCursor(m_hHandCursor);
        // Only the first previous cursor is kept. On later moves over the title the previous one
        // is the hand itself, which must not replace it.
        if (!m_hSavedCursor) m_hSavedCursor = previous;
    } else if (m_hSavedCursor) {
        ::SetCursor(m_hSavedCursor);
    }
}

void CChatTitleDlg::SetHallName(const CString& name) {
    if (HWND hall = GetDlgItemHwnd(IDC_TITLE_HALL)) ::SetWindowTextW(hall, name.GetString());
}

// The order matters: the name is stored first, because both the drawing and the width that places
// the arrow use it. Without a room the old title stays.
void CChatTitleDlg::SetTitle() {
    const CRoomInfo* room = ondise::Room();
    if (!room) return;
    m_strTitle = room->GetFunName();
    m_RoomSetting = room->GetRoomTopic();
    DrawTitleNow();
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    PlaceArrowButton(client.left + ondette::kTitleLeft + TitleWidth());
}

void CChatTitleDlg::SetRoomLink() {
    const CRoomInfo* room = ondise::Room();
    if (!room) return;
    const CString url = room->GetRoomUrl();
    // An empty address or a bare "#" means the room has no page, and the link is left as it was.
    if (url.IsEmpty() || url.View() == u"#") return;
    // Only a web address becomes the link's address; it opens as one argument.
    const std::u16string address = ondette::RoomLinkAddress(url.View());
    if (!address.empty()) m_lnkRoom.SetUrl(address);
}
