// The control library's owner-drawn tree, used as a flat list: items in
// rows of the item height from the top, each painted by the two drawing
// operations a derived list overrides. A click tells the parent NM_CLICK.
#pragma once

#include <string>
#include <vector>

#include "hosts/ondise/HostApi.h"
#include "mfc/Dc.h"
#include "mfc/Wnd.h"

struct _TREEITEM;
using HTREEITEM = _TREEITEM*;
inline const HTREEITEM TVI_ROOT = nullptr;
constexpr UINT TVM_SETITEMHEIGHT = 0x111B;
constexpr UINT TVM_GETITEMHEIGHT = 0x111C;

class HOST_API CCustomTreeCtrl : public CWnd {
public:
    CCustomTreeCtrl() = default;
    ~CCustomTreeCtrl() override = default;

    // Sets up the control after its window exists.
    void Init();
    bool IsInitialised() const { return m_bInit; }

    // Appends at the end of the root; the text is kept whole.
    HTREEITEM InsertItem(const char16_t* text);
    void DeleteAllItems();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CString GetItemText(HTREEITEM item) const;
    int GetItemHeight() const { return m_nItemHeight; }
    // The item's row in client coordinates; FALSE for no item.
    BOOL GetItemRect(HTREEITEM item, RECT* rect) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
    // The item whose row holds the point (client coordinates), or null.
    HTREEITEM HitTest(POINT p) const;
    // The item at index, or null.
    HTREEITEM ItemAt(int index) const;

protected:
    // The two drawing operations of a derived list: the row's background,
    // then its content; a painter that drew the item sets drawn.
    virtual void DrawItemBackground(CDC* dc, const RECT& rect);
    virtual void DrawItem(CDC* dc, const RECT& rect, const CString& text, HTREEITEM item,
                          bool& drawn);
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    HTREEITEM m_hHoverItem = nullptr;  // the row under the mouse; null for none

private:
    int IndexOf(HTREEITEM item) const;
    void Paint();

    std::vector<std::u16string> m_items;
    int m_nItemHeight = 16;
    bool m_bInit = false;
};
