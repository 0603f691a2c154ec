// The control library's skinned push button. It keeps what a person would
// see of it (image, tooltip, back colour, pressed state) and paints a flat
// face in its back colour, darker while pressed, with its background picture
// and then its skin picture over it.
#pragma once

#include <optional>

#include "hosts/ondise/controls/SkinImage.h"
#include "mfc/Dc.h"
#include "mfc/Wnd.h"
#include "win32/Cursor.h"

class HOST_API CKqButton : public CWnd {
public:
    static constexpr int kTextRight = 4;  // the text direction the chat window uses

    // Takes a copy of the image; null removes it.
    void SetImage(const CSkinImage* image);
    const std::optional<CSkinImage>& Image() const { return m_image; }
    // The picture behind the button's own image; a copy, null removes it.
    void SetBkImage(const CSkinImage* image);
    const std::optional<CSkinImage>& BkImage() const { return m_bkImage; }
    void SetTextColor(COLORREF color) { m_crText = color; }
    COLORREF TextColor() const { return m_crText; }
    // The cursor shown over the button; null keeps the window's own.
    void SetCustomCursor(HCURSOR cursor) { m_hCursor = cursor; }
    HCURSOR CustomCursor() const { return m_hCursor; }
    void EnabledToolTip(const char16_t* text);
    const std::u16string& ToolTip() const { return m_strToolTip; }
    void SetTextDirection(int direction) { m_nTextDirection = direction; }
    int TextDirection() const { return m_nTextDirection; }
    void SetTransparent(bool on) { m_bTransparent = on; }
    bool IsTransparent() const { return m_bTransparent; }
    // Whether the button reacts to clicks at all (a skin state, apart from the window's).
    void SetEnabledButton(bool on) { m_bEnabledButton = on; }
    bool IsEnabledButton() const { return m_bEnabledButton; }
    void SetBackColor(COLORREF color) { m_crBack = color; }
    COLORREF BackColor() const { return m_crBack; }
    // Down and up of a toggle button.
    void Down(bool down = true);
    bool IsDown() const { return m_bDown; }
    // Hot from a mouse move over the button until the mouse leaves it; the
    // frame shows it.
    bool IsHot() const { return m_bHot; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void SetHot(bool hot);
    void Paint();
    void PaintCaption(CDC& dc, RECT rc);

    std::optional<CSkinImage> m_image;
    std::optional<CSkinImage> m_bkImage;
    COLORREF m_crText = 0;
    HCURSOR m_hCursor = nullptr;  // a system cursor, never freed
    std::u16string m_strToolTip;
    int m_nTextDirection = 0;
    bool m_bTransparent = false;
    bool m_bEnabledButton = true;
    bool m_bDown = false;
    bool m_bHot = false;
    COLORREF m_crBack = 0xFFFFFF;
};
