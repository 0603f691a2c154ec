// The control library's link label: a caption with an address, opened
// through the shell launcher when clicked. It paints its caption on its back
// colour and, with the colour label's hand cursor on, shows the hand over it.
#pragma once

#include <string>

#include "hosts/ondise/HostApi.h"
#include "mfc/Wnd.h"

class HOST_API CKqUrlLabel : public CWnd {
public:
    void SetEndEllipsis(bool on) { m_bEndEllipsis = on; }
    bool IsEndEllipsis() const { return m_bEndEllipsis; }
    void SetUrl(std::u16string url) { m_strUrl = std::move(url); }
    const std::u16string& Url() const { return m_strUrl; }
    // A label that notifies tells its parent WM_COMMAND with its id when
    // clicked, in place of opening an address.
    void SetNotifyParent(bool on) { m_bNotify = on; }
    // The colour label's operations.
    void SetBkColor(COLORREF color);
    COLORREF BkColor() const { return m_crBack; }
    void SetHandCursor(bool on) { m_bHandCursor = on; }
    bool HasHandCursor() const { return m_bHandCursor; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void Paint();

    bool m_bEndEllipsis = false;
    bool m_bHandCursor = false;
    COLORREF m_crBack = 0xFFFFFF;
    std::u16string m_strUrl;
    bool m_bNotify = false;
};
