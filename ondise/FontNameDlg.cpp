/*
 * Runs the font bar's drop-down list: InitList fills the tree control with faces or sizes, and
 * OnWndMsg turns window messages into layout, painting, a pick or a dismissal. The mode that
 * InitList stores later decides which message a click sends. Picks and the loss of activation go
 * to the owner window, so SetOwner has to come before the popup is used. Flags from
 * ondise::Popups() choose between ways of sizing, focusing, painting and closing.
 */
#include "ondise/FontNameDlg.h"

#include "ondise/PopupProfile.h"
#include "ondise/PopupTemplates.h"
#include "ondise/RoomData.h"
#include "win32/FontList.h"

namespace {

constexpr int kItemHeight = 22;
constexpr int kListInset = 3;
constexpr char16_t kItemImage[] = u"\\skin\\select_item.png";
constexpr const char16_t* kSizes[] = {u"9", u"10", u"11", u"12", u"13"};

// lParam carries the list's address from InitList. Returning 1 keeps the enumeration going; 0
// would end it.
int AddFace(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lParam) {
    reinterpret_cast<CMenuTreeCtrl*>(lParam)->InsertItem(lf->lfFaceName);
    return 1;
}

}  // namespace

namespace ondise {
void PaintFontPopup(CDC& dc, const RECT& client) {
    int inset = 0;
    for (COLORREF fill : Popups().fontBarFills) {
        const RECT r{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
        // A fill leaves a 1-pixel rim of the one before: a 100 by 50 client is filled whole, then
        // from (1,1) to (99,49). A rectangle without area ends the loop.
        if (r.right <= r.left || r.bottom <= r.top) return;
        dc.FillSolidRect(r, fill);
        ++inset;
    }
}
}  // namespace ondise

CFontNameDlg::CFontNameDlg() : CPanelWnd(IDD, nullptr) {}

BOOL CFontNameDlg::Create(UINT templateId, CWnd* parent) {
    ondise::RegisterPopupTemplates();
    return CPanelWnd::Create(templateId, parent);
}

void CFontNameDlg::DoDataExchange(CDataExchange* dx) {
    CPanelWnd::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CFontNameDlg::OnInitDialog() {
    CPanelWnd::OnInitDialog();
    m_list.SendMessage(TVM_SETITEMHEIGHT, kItemHeight, 0);
    m_list.Init();
    m_list.SetItemImage((ondise::AppPath() + CString(kItemImage)).View());
    return TRUE;
}

void CFontNameDlg::InitList(int mode) {
    m_nMode = mode;
    // Emptied first, so that a second call replaces the rows instead of adding to them.
    m_list.DeleteAllItems();
    if (mode == kModeFace) {
        HDC dc = ::GetDC(m_hWnd);
        ::EnumFontFamiliesW(dc, nullptr, AddFace, reinterpret_cast<LPARAM>(&m_list));
        ::ReleaseDC(m_hWnd, dc);
        return;
    }
    for (const char16_t* size : kSizes) m_list.InsertItem(size);
}

void CFontNameDlg::FillWithList(int width, int height) {
    if (width > 0 && height > 0 && m_list.GetSafeHwnd())
        m_list.MoveWindow(kListInset, kListInset, width - 2 * kListInset, height - 2 * kListInset);
}

void CFontNameDlg::OnListClick() {
    // NM_CLICK brings no position, so the row is found from the cursor, converted to the list's
    // client coordinates.
    POINT p;
    ::GetCursorPos(&p);
    ::ScreenToClient(m_list.GetSafeHwnd(), &p);
    HTREEITEM item = m_list.HitTest(p);
    if (!item) return;
    // The local copy outlives the message below, because SendMessageW returns only after the owner
    // has handled it.
    const CString text = m_list.GetItemText(item);
    ::SendMessageW(m_hOwner, m_nMode == kModeFace ? kMsgFacePicked : kMsgSizePicked, 0,
                   reinterpret_cast<LPARAM>(text.GetString()));
    ShowWindow(SW_HIDE);
    // Posted rather than sent, so the owner handles it after this click is finished.
    if (ondise::Popups().bFontListFocusesStrip)
        ::PostMessageW(m_hOwner, WM_SETFOCUS, 0, reinterpret_cast<LPARAM>(m_list.GetSafeHwnd()));
}

BOOL CFontNameDlg::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            if (hdr && hdr->idFrom == IDC_LIST && hdr->code == NM_CLICK) {
                OnListClick();
                *result = 0;
                return TRUE;
            }
            break;
        }
        case WM_SIZE: {
            *result = DefWindowProc(msg, wParam, lParam);
            if (ondise::Popups().bFontListSizedOnSize) FillWithList(LOWORD(lParam), HIWORD(lParam));
            return TRUE;
        }
        // The same flag picks the moment of layout: when it is set, WM_SIZE places the list; when
        // it is clear, showing the popup places it and gives it the focus.
        case WM_SHOWWINDOW:
            *result = DefWindowProc(msg, wParam, lParam);
            // Only a shown list takes the focus: a hidden one would swallow the keys.
            if (!ondise::Popups().bFontListSizedOnSize && wParam) {
                RECT client;
                GetClientRect(&client);
                FillWithList(client.right - client.left, client.bottom - client.top);
                ::SetFocus(m_list.GetSafeHwnd());
            }
            return TRUE;
        case WM_ACTIVATE:
            *result = DefWindowProc(msg, wParam, lParam);
            if (LOWORD(wParam) != WA_INACTIVE) return TRUE;
            if (ondise::Popups().bFontListGuard)
                ::SendMessageW(m_hOwner, kMsgListDeactivated, static_cast<WPARAM>(m_nMode), 0);
            else
                ShowWindow(SW_HIDE);
            return TRUE;
        case WM_PAINT: {
            if (!ondise::Popups().bFontListsPaint) break;
            // Built even if nothing gets filled, since CPaintDC validates the region and ends the
            // WM_PAINT messages.
            CPaintDC dc(this);
            RECT client;
            GetClientRect(&client);
            ondise::PaintFontPopup(dc, client);
            *result = 0;
            return TRUE;
        }
        default:
            break;
    }
    return CPanelWnd::OnWndMsg(msg, wParam, lParam, result);
}
