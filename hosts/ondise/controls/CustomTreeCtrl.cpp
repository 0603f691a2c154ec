/*
 * Keeps a flat list of texts and paints them as rows of equal height, without scrolling. An item
 * handle is the item's index plus one cast to a pointer, never an address to dereference, which
 * leaves null free to mean no item. Row rectangles, hit testing and painting all work from that
 * index and the item height.
 */
#include "hosts/ondise/controls/CustomTreeCtrl.h"

#include <cstdint>

namespace {
constexpr COLORREF kBackColor = 0xFFFFFF;
constexpr COLORREF kTextColor = 0x000000;
}  // namespace

void CCustomTreeCtrl::Init() {
    m_bInit = true;
}

HTREEITEM CCustomTreeCtrl::ItemAt(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(index) + 1);
}

int CCustomTreeCtrl::IndexOf(HTREEITEM item) const {
    const auto n = reinterpret_cast<std::uintptr_t>(item);
    // Only the range is checked: after the list is emptied and refilled, an old handle names
    // whatever item now has that index.
    if (n == 0 || n > m_items.size()) return -1;
    return static_cast<int>(n - 1);
}

HTREEITEM CCustomTreeCtrl::InsertItem(const char16_t* text) {
    m_items.emplace_back(text ? text : u"");
    // Items may be added before the window exists; there is nothing to repaint then.
    if (m_hWnd) Invalidate(FALSE);
    return ItemAt(GetCount() - 1);
}

void CCustomTreeCtrl::DeleteAllItems() {
    m_items.clear();
    // A kept hover handle would point at an unrelated row once new items arrive.
    m_hHoverItem = nullptr;
    if (m_hWnd) Invalidate(FALSE);
}

CString CCustomTreeCtrl::GetItemText(HTREEITEM item) const {
    const int i = IndexOf(item);
    return i < 0 ? CString() : CString(m_items[static_cast<std::size_t>(i)].c_str());
}

BOOL CCustomTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect) const {
    const int i = IndexOf(item);
    if (i < 0 || !rect || !m_hWnd) return FALSE;
    RECT client;
    GetClientRect(&client);
    *rect = RECT{0, i * m_nItemHeight, client.right, (i + 1) * m_nItemHeight};
    return TRUE;
}

HTREEITEM CCustomTreeCtrl::GetFirstVisibleItem() const {
    return ItemAt(0);
}

HTREEITEM CCustomTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
    const int i = IndexOf(item);
    if (i < 0 || !m_hWnd) return nullptr;
    // With height 16 and a client bottom of 40, the row at 32 is cut off but still returned; the
    // next, at 48, is not.
    RECT client;
    GetClientRect(&client);
    // Rows below the client area are not visible.
    if ((i + 1) * m_nItemHeight >= client.bottom) return nullptr;
    return ItemAt(i + 1);
}

HTREEITEM CCustomTreeCtrl::HitTest(POINT p) const {
    if (p.x < 0 || p.y < 0 || m_nItemHeight <= 0 || !m_hWnd) return nullptr;
    RECT client;
    GetClientRect(&client);
    if (p.x >= client.right || p.y >= client.bottom) return nullptr;
    // At height 16, y 35 gives index 2; a point below the last row gets null from ItemAt.
    return ItemAt(p.y / m_nItemHeight);
}

void CCustomTreeCtrl::DrawItemBackground(CDC* dc, const RECT& rect) {
    dc->FillSolidRect(rect, kBackColor);
}

// Leaves drawn as it is, so Paint writes the text itself.
void CCustomTreeCtrl::DrawItem(CDC*, const RECT&, const CString&, HTREEITEM, bool&) {}

void CCustomTreeCtrl::Paint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    dc.FillSolidRect(client, kBackColor);
    for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
        RECT row;
        GetItemRect(item, &row);
        DrawItemBackground(&dc, row);
        // Reset for each row; an override that paints but leaves it false gets the default text on
        // top.
        bool drawn = false;
        const CString text = GetItemText(item);
        DrawItem(&dc, row, text, item, drawn);
        if (drawn) continue;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kTextColor);
        dc.TextOut(row.left + 2, row.top + 2, text.GetString());
    }
}

BOOL CCustomTreeCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case TVM_SETITEMHEIGHT: {
            const int old = m_nItemHeight;
            // A height of zero or less is ignored, which keeps the divisor in HitTest positive;
            // the reply is the old height either way.
            if (static_cast<int>(wParam) > 0) m_nItemHeight = static_cast<int>(wParam);
            *result = old;
            return TRUE;
        }
        case TVM_GETITEMHEIGHT:
            *result = m_nItemHeight;
            return TRUE;
        case WM_PAINT:
            Paint();
            *result = 0;
            return TRUE;
        case WM_LBUTTONUP:
            // The notification is sent, not posted, because hdr lives on this stack frame and is
            // gone after the call.
            if (HWND parent = ::GetParent(m_hWnd)) {
                NMHDR hdr;
                hdr.hwndFrom = m_hWnd;
                hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
                hdr.code = NM_CLICK;
                ::SendMessageW(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
            }
            *result = 0;
            return TRUE;
        default:
            return CWnd::OnWndMsg(msg, wParam, lParam, result);
    }
}
