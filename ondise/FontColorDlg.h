// The font bar's colour palette: ten colour cells and a "更多" link to the
// system colour dialog. A picked colour is posted to the strip (1226), and
// the strip hears when the colour dialog opens (1227) and closes (1228).
#pragma once

#include <array>

#include "hosts/ondise/controls/KqUrlLabel.h"
#include "hosts/ondise/controls/PanelWnd.h"

class CFontColorDlg : public CPanelWnd {
public:
    static constexpr UINT IDD = 5052;
    static constexpr UINT IDC_MORE = 5051;
    static constexpr UINT kMsgColorPicked = WM_USER + 202;
    static constexpr UINT kMsgColorDialogOpens = WM_USER + 203;
    static constexpr UINT kMsgColorDialogClosed = WM_USER + 204;
    static constexpr int kCellCount = 10;
    static constexpr std::array<COLORREF, kCellCount> kColors = {
        0x000000, 0xFF0000, 0x0000FF, 0x000080, 0x008000,
        0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xC0C0C0};

    CFontColorDlg();
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    void SetOwner(HWND owner) { m_hOwner = owner; }
    HWND Owner() const { return m_hOwner; }
    const RECT& Cell(int i) const { return m_cells[static_cast<std::size_t>(i)]; }
    const RECT& Highlight() const { return m_rcHighlight; }
    // The cell holding the point (client coordinates), or -1.
    int CellAt(POINT p) const;
    bool IsColorDialogOpen() const { return m_bColorDialogOpen; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void LayOutCells();
    void OnPaint();
    void OnMouseMove(POINT p);
    void OnLButtonDown(POINT p);
    void OnMore();
    void DrawFrame(const RECT& rect, COLORREF color);

    std::array<RECT, kCellCount> m_cells{};
    RECT m_rcHighlight{};
    HWND m_hOwner = nullptr;  // the strip, which owns this popup
    CKqUrlLabel m_more;
    // While the colour dialog that this palette opened runs, losing the
    // activation to it does not hide the palette.
    bool m_bColorDialogOpen = false;
};
