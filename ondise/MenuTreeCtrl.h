// The owner-drawn list of the font bar's face and size popups: light rows,
// the hovered row under the selection skin, texts with ellipses.
#pragma once

#include <memory>
#include <string>

#include "hosts/ondise/controls/CustomTreeCtrl.h"
#include "ondise/ItemListImage.h"

class CMenuTreeCtrl : public CCustomTreeCtrl {
public:
    CMenuTreeCtrl();
    ~CMenuTreeCtrl() override;

    // Loads the selection skin, replacing any earlier one; an unreadable
    // file leaves the list without one.
    void SetItemImage(std::u16string_view path);
    bool HasItemImage() const { return m_pItemImage != nullptr; }
    HTREEITEM HoveredItem() const { return m_hHoverItem; }

protected:
    void DrawItemBackground(CDC* dc, const RECT& rect) override;
    void DrawItem(CDC* dc, const RECT& rect, const CString& text, HTREEITEM item,
                  bool& drawn) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnMouseMove(POINT p);
    void DrawSkin(CDC* dc, const RECT& rect) const;

    std::unique_ptr<ondise::CItemImage> m_pItemImage;
};
