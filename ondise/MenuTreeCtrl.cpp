/*
 * Paints the rows of a popup list and tracks the one under the mouse. OnWndMsg passes mouse moves
 * to OnMouseMove, which records the row in m_hHoverItem and asks for a repaint; DrawItem then puts
 * the skin picture under that row's text. The picture has to be loaded through SetItemImage first,
 * as DrawItem paints nothing without it.
 */
#include "ondise/MenuTreeCtrl.h"

#include "ondise/PopupProfile.h"

namespace {
constexpr COLORREF kTextColor = 0x000000;
constexpr int kSkinEdge = 5;
constexpr int kTextInset = 5;
constexpr UINT kDtPathEllipsis = 0x4000;
// Single line, vertically centred, end and path ellipsis.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | kDtPathEllipsis;
}  // namespace

CMenuTreeCtrl::CMenuTreeCtrl() = default;
CMenuTreeCtrl::~CMenuTreeCtrl() = default;

void CMenuTreeCtrl::SetItemImage(std::u16string_view path) {
    auto image = std::make_unique<ondise::CItemImage>(path);
    if (image->IsLoaded())
        m_pItemImage = std::move(image);
    else
        m_pItemImage.reset();
}

void CMenuTreeCtrl::DrawItemBackground(CDC* dc, const RECT& rect) {
    dc->FillSolidRect(rect, ondise::Popups().crMenuRowBackground);
}

// Left and right edges at their width, the middle stretched between them.
void CMenuTreeCtrl::DrawSkin(CDC* dc, const RECT& rect) const {
    // A picture without a middle draws no hover skin at all.
    if (m_pItemImage->Width() <= 2 * kSkinEdge) return;
    m_pItemImage->DrawThreeSlice(dc->GetSafeHdc(), rect, kSkinEdge);
}

void CMenuTreeCtrl::DrawItem(CDC* dc, const RECT& rect, const CString& text, HTREEITEM item,
                             bool& drawn) {
    // Here drawn is left as the caller set it, and DrawSkin relies on this test before it uses the
    // picture.
    if (!m_pItemImage) return;
    dc->SetBkMode(TRANSPARENT);
    drawn = true;
    if (item == m_hHoverItem) DrawSkin(dc, rect);
    RECT box{rect.left + kTextInset, rect.top, rect.right - kTextInset, rect.bottom};
    dc->SetTextColor(kTextColor);
    ::DrawTextW(dc->GetSafeHdc(), text.GetString(), text.GetLength(), &box, kTextFormat);
}

void CMenuTreeCtrl::OnMouseMove(POINT p) {
    for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
        RECT row;
        if (!GetItemRect(item, &row)) continue;
        // Right and bottom edges are exclusive, so a point on the border of two rows belongs to
        // one of them.
        if (p.x < row.left || p.x >= row.right || p.y < row.top || p.y >= row.bottom) continue;
        if (item != m_hHoverItem) {
            m_hHoverItem = item;
            // The whole control is repainted because both the row left and the row entered change.
            Invalidate(FALSE);
        }
        return;
    }
    RECT former;
    if (m_hHoverItem && GetItemRect(m_hHoverItem, &former)) ::InvalidateRect(m_hWnd, &former, FALSE);
    m_hHoverItem = nullptr;
}

BOOL CMenuTreeCtrl::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_MOUSEMOVE) OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return CCustomTreeCtrl::OnWndMsg(msg, wParam, lParam, result);
}
