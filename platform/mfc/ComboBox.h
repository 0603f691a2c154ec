// A drop-down list over a window of the stand-in window tree. The items, their
// data, the selection and the dropped width live in the object; the CB_
// messages reach it through the window, so code that holds only the handle
// drives it as it would drive the desktop control.
#pragma once

#include <vector>

#include "mfc/String.h"
#include "mfc/Wnd.h"

constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;
constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr int CB_ERR = -1;

class PLAT_API CComboBox : public CWnd {
public:
    int AddString(const char16_t* text);
    int InsertString(int index, const char16_t* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // -1 clears the selection; an index out of range does too and gives CB_ERR.
    int SetCurSel(int index);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    void GetLBText(int index, CString& text) const;
    int SetDroppedWidth(int width);
    int GetDroppedWidth() const;
    // The box with its list dropped, in screen coordinates: as high as its
    // template's list says, and never less than the box itself.
    void GetDroppedControlRect(RECT* rect) const;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
    };
    bool ValidIndex(WPARAM index) const { return index < m_items.size(); }
    LRESULT Insert(WPARAM index, const char16_t* text);
    LRESULT Select(WPARAM index);

    std::vector<Item> m_items;
    int m_nCurSel = CB_ERR;
    int m_nDroppedWidth = 0;
};
