// The control library's link label: a caption with an address, opened
// through the shell launcher when clicked.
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
    void SetBkColor(COLORREF color) { m_crBack = color; }
    COLORREF BkColor() const { return m_crBack; }

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool m_bEndEllipsis = false;
    std::u16string m_strUrl;
    bool m_bNotify = false;
    COLORREF m_crBack = 0xFFFFFF;
};
