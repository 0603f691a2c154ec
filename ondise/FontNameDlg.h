// The font bar's face list (mode 1: the desktop's font families) and size
// list (mode 0: 9 to 13 points): a popup holding one owner-drawn list. A
// click on a row tells the strip the row's text and hides the popup; losing
// activation tells the strip, which shrinks the popup to nothing.
#pragma once

#include "hosts/ondise/controls/PanelWnd.h"
#include "ondise/MenuTreeCtrl.h"

class CFontNameDlg : public CPanelWnd {
public:
    static constexpr UINT IDD = 5048;
    static constexpr UINT IDC_LIST = 5034;
    static constexpr int kModeSize = 0;
    static constexpr int kModeFace = 1;
    // To the strip: the face (1224) or size (1225) picked, lParam its text.
    static constexpr UINT kMsgFacePicked = WM_USER + 200;
    static constexpr UINT kMsgSizePicked = WM_USER + 201;
    // To the strip: the popup lost activation, wParam the mode.
    static constexpr UINT kMsgListDeactivated = 0x1105;

    CFontNameDlg();
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    void InitList(int mode);
    int Mode() const { return m_nMode; }
    void SetOwner(HWND owner) { m_hOwner = owner; }
    HWND Owner() const { return m_hOwner; }
    CMenuTreeCtrl& List() { return m_list; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnListClick();
    // The list fills the client area 3 pixels inside each edge.
    void FillWithList(int width, int height);

    CMenuTreeCtrl m_list;
    int m_nMode = kModeSize;
    HWND m_hOwner = nullptr;  // the font bar, which owns this popup
};

namespace ondise {
// The font bar's popups' painting: the client filled, then 1 pixel inside a lighter fill.
void PaintFontPopup(CDC& dc, const RECT& client);
}  // namespace ondise
