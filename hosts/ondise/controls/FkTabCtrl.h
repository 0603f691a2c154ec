// The control library's skinned tab strip (window class FkTabCtrl): items
// with captions and data, a current item, flashing items, and the skin it
// was given. Selecting an item by a click runs OnSelChange, which sends the
// parent kMsgTabSelChange unless a derived strip overrides it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "hosts/ondise/controls/SkinImage.h"
#include "mfc/Wnd.h"

// A strip's selection change, sent to its parent: wParam the strip's window.
constexpr UINT kMsgTabSelChange = WM_USER + 8;  // 1032, lParam a TAB_SEL_CHANGE*

// The old and the new tab of a selection change, valid for the call only.
struct TAB_SEL_CHANGE {
    int nOldItem = -1;
    int nNewItem = -1;
};

struct STRU_TAB_ITEM {
    std::u16string strCaption;
    DWORD_PTR dwData = 0;
};

class HOST_API CFkTabCtrl : public CWnd {
public:
    int InsertItem(int index, const STRU_TAB_ITEM& item);
    BOOL DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    BOOL GetItem(int index, STRU_TAB_ITEM& item) const;
    BOOL SetItem(int index, const STRU_TAB_ITEM& item);
    int GetCurSel() const { return m_nCurSel; }
    // Out of range leaves the selection as it is and gives -1.
    int SetCurSel(int index);
    void FlashItemTab(int index, BOOL flash);
    bool IsFlashing(int index) const;

    void InitTooltip() { m_bTooltip = true; }
    bool HasTooltip() const { return m_bTooltip; }
    void SetEnabledDBClickClosed(BOOL on) { m_bDblClickCloses = on != FALSE; }
    bool IsDBClickClosed() const { return m_bDblClickCloses; }
    void SetBkColor(COLORREF color) { m_crBack = color; }
    COLORREF BkColor() const { return m_crBack; }
    void SetFirstTabImage(const CSkinImage* image);
    const std::optional<CSkinImage>& FirstTabImage() const { return m_firstTabImage; }
    // Copies of the images; null leaves a slot empty.
    void SetImage(const CSkinImage* background, const CSkinImage* normal,
                  const CSkinImage* selected, const CSkinImage* extra);
    const std::optional<CSkinImage>& BackgroundImage() const { return m_bkImage; }
    const std::optional<CSkinImage>& NormalImage() const { return m_normalImage; }
    const std::optional<CSkinImage>& SelectedImage() const { return m_selImage; }
    void EnabledItemBtn(BOOL on) { m_bItemButtons = on != FALSE; }
    bool HasItemButtons() const { return m_bItemButtons; }
    void SetDefaultTabWidth(int width) { m_nDefaultTabWidth = width; }
    int DefaultTabWidth() const { return m_nDefaultTabWidth; }
    void SetIncise(int value) { m_nIncise = value; }
    int Incise() const { return m_nIncise; }

protected:
    // After a person selected another item.
    virtual void OnSelChange(int index);
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Item {
        STRU_TAB_ITEM data;
        bool bFlashing = false;
    };
    void Paint();
    int TabWidth() const;
    bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }

    std::vector<Item> m_items;
    int m_nCurSel = -1;
    int m_nSelBefore = -1;  // the item current before the last click
    bool m_bTooltip = false;
    bool m_bDblClickCloses = false;
    bool m_bItemButtons = true;
    int m_nIncise = 0;
    int m_nDefaultTabWidth = 0;  // 0: the strip's standard width
    COLORREF m_crBack = 0xFFFFFF;
    std::optional<CSkinImage> m_firstTabImage, m_bkImage, m_normalImage, m_selImage, m_extraImage;
};
