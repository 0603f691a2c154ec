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

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    bool m_bEndEllipsis = false;
    std::u16string m_strUrl;
};
