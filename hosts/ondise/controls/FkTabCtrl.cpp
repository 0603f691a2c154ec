/*
 * Keeps the tabs in a vector and the current one as an index, so inserting and deleting must move
 * that index along with its item. SetCurSel changes the selection without telling the parent. A
 * left click goes through OnWndMsg, which picks the tab from the fixed tab width, selects it and
 * then runs OnSelChange. Paint lays the tabs out by that same width, so drawing and hit testing
 * agree.
 */
#include "hosts/ondise/controls/FkTabCtrl.h"

#include "mfc/Dc.h"

namespace {
constexpr int kTabWidth = 65;
constexpr COLORREF kTabFace = 0xFFF4E6;
constexpr COLORREF kSelectedFace = 0xFFFFFF;
constexpr COLORREF kFlashFace = 0x60C0FF;
constexpr COLORREF kTabFrame = 0xE0B080;

std::optional<CSkinImage> Copy(const CSkinImage* image) {
    return image ? std::optional<CSkinImage>(*image) : std::nullopt;
}
}  // namespace

int CFkTabCtrl::InsertItem(int index, const STRU_TAB_ITEM& item) {
    // An index outside the list appends; the return value says where the item really went.
    if (index < 0 || index > GetItemCount()) index = GetItemCount();
    m_items.insert(m_items.begin() + index, Item{item, false});
    // The first item of an empty strip becomes current. Otherwise an insert at or before the
    // current item pushes it right: with tab 1 current, inserting at 0 makes it 2.
    if (m_nCurSel < 0)
        m_nCurSel = 0;
    else if (m_nCurSel >= index && GetItemCount() > 1)
        ++m_nCurSel;
    if (m_hWnd) Invalidate(FALSE);
    return index;
}

BOOL CFkTabCtrl::DeleteItem(int index) {
    if (!Valid(index)) return FALSE;
    m_items.erase(m_items.begin() + index);
    // The index drops by one when an earlier tab went or the current tab was the last: of three
    // tabs with 2 current, deleting 2 selects 1. In the middle the index stays, so the next tab
    // becomes current.
    if (m_items.empty())
        m_nCurSel = -1;
    else if (m_nCurSel > index || m_nCurSel >= GetItemCount())
        --m_nCurSel;
    if (m_hWnd) Invalidate(FALSE);
    return TRUE;
}

void CFkTabCtrl::DeleteAllItems() {
    m_items.clear();
    m_nCurSel = -1;
}

BOOL CFkTabCtrl::GetItem(int index, STRU_TAB_ITEM& item) const {
    if (!Valid(index)) return FALSE;
    item = m_items[static_cast<std::size_t>(index)].data;
    return TRUE;
}

BOOL CFkTabCtrl::SetItem(int index, const STRU_TAB_ITEM& item) {
    if (!Valid(index)) return FALSE;
    m_items[static_cast<std::size_t>(index)].data = item;
    if (m_hWnd) Invalidate(FALSE);
    return TRUE;
}

int CFkTabCtrl::SetCurSel(int index) {
    if (!Valid(index)) return -1;
    int before = m_nCurSel;
    m_nCurSel = index;
    // Looking at a tab ends its flashing.
    m_items[static_cast<std::size_t>(index)].bFlashing = false;
    if (m_hWnd) Invalidate(FALSE);
    return before;
}

void CFkTabCtrl::FlashItemTab(int index, BOOL flash) {
    if (!Valid(index)) return;
    m_items[static_cast<std::size_t>(index)].bFlashing = flash != FALSE;
}

bool CFkTabCtrl::IsFlashing(int index) const {
    return Valid(index) && m_items[static_cast<std::size_t>(index)].bFlashing;
}

void CFkTabCtrl::SetFirstTabImage(const CSkinImage* image) {
    m_firstTabImage = Copy(image);
}

void CFkTabCtrl::SetImage(const CSkinImage* background, const CSkinImage* normal,
                          const CSkinImage* selected, const CSkinImage* extra) {
    m_bkImage = Copy(background);
    m_normalImage = Copy(normal);
    m_selImage = Copy(selected);
    m_extraImage = Copy(extra);
}

int CFkTabCtrl::TabWidth() const {
    return m_nDefaultTabWidth > 0 ? m_nDefaultTabWidth : kTabWidth;
}

void CFkTabCtrl::Paint() {
    CPaintDC dc(this);
    RECT rc;
    GetClientRect(&rc);
    dc.FillSolidRect(rc, m_crBack);
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetItemCount(); ++i) {
        const int x = i * TabWidth();
        COLORREF face = i == m_nCurSel ? kSelectedFace : kTabFace;
        if (IsFlashing(i)) face = kFlashFace;
        // At a width of 65 the frame fills 64 pixels and the face 62 inside it, which leaves a
        // frame line left, right and below, and a one-pixel gap before the next tab.
        dc.FillSolidRect(x, 0, TabWidth() - 1, rc.bottom, kTabFrame);
        dc.FillSolidRect(x + 1, 0, TabWidth() - 3, rc.bottom - 1, face);
        dc.TextOut(x + 4, 4, m_items[static_cast<std::size_t>(i)].data.strCaption.c_str());
    }
}

void CFkTabCtrl::OnSelChange(int index) {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent) return;
    // The struct lives on this stack frame. SendMessageW returns only after the parent has handled
    // it, so the pointer holds just that long.
    TAB_SEL_CHANGE change{m_nSelBefore, index};
    ::SendMessageW(parent, kMsgTabSelChange, reinterpret_cast<WPARAM>(m_hWnd),
                   reinterpret_cast<LPARAM>(&change));
}

BOOL CFkTabCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_PAINT) {
        Paint();
        *result = 0;
        return TRUE;
    }
    if (msg == WM_LBUTTONDOWN) {
        const int x = static_cast<short>(LOWORD(lParam));
        const int index = x / TabWidth();
        if (Valid(index) && index != m_nCurSel) {
            // Saved before SetCurSel overwrites it, since OnSelChange reports it as the old tab.
            m_nSelBefore = m_nCurSel;
            SetCurSel(index);
            OnSelChange(index);
        }
        *result = 0;
        return TRUE;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
