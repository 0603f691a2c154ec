// The control library's edit box with a skin and a drop-down button at its
// right end. A click on the button tells the notice window WM_USER+5 with
// the box's control id; the box keeps its text, back colour and read-only
// state as a person would see them.
#pragma once

#include <optional>

#include "hosts/ondise/controls/SkinImage.h"
#include "mfc/Wnd.h"

constexpr UINT EM_SETREADONLY = 0x00CF;

class HOST_API CImageEdit : public CWnd {
public:
    static constexpr UINT kMsgButtonClicked = WM_USER + 5;
    // The drop-down button's width at the box's right end, in pixels.
    static constexpr int kButtonWidth = 16;

    void SetBkColor(COLORREF color) { m_crBack = color; }
    COLORREF BkColor() const { return m_crBack; }
    // Where the skin image is drawn, relative to the box.
    void SetImagePos(int x, int y) { m_ptImage = POINT{x, y}; }
    POINT ImagePos() const { return m_ptImage; }
    // A copy of the button's image, and the window that hears its clicks.
    void SetButtonImage(const CSkinImage* image, HWND notify);
    const std::optional<CSkinImage>& ButtonImage() const { return m_buttonImage; }
    HWND NotifyWindow() const { return m_hNotify; }
    bool IsReadOnly() const { return m_bReadOnly; }
    // The button's rectangle in client coordinates (empty without a button).
    RECT ButtonRect() const;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Paint();

    COLORREF m_crBack = 0xFFFFFF;
    POINT m_ptImage{0, 0};
    std::optional<CSkinImage> m_buttonImage;
    HWND m_hNotify = nullptr;  // the strip that owns the box
    bool m_bReadOnly = false;
};
