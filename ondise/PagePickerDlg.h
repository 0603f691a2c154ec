// A picker with a web pane showing its page of the resource server: the
// pane is made once and keeps its page while the picker is hidden. Grid and
// page picks go to the owner under the picker's kind; the pane is left on a
// blank page when the picker goes.
#pragma once

#include <string_view>

#include "ondise/BaseImageDlg.h"
#include "ondise/IEImageListDisp.h"

class CPagePickerDlg : public CBaseImageDlg {
public:
    CIEImageListDisp& WebPane() { return m_pane; }

protected:
    // Makes the pane when it has no window and opens the page path on the server.
    void OpenPage(std::u16string_view pagePath);
    void PlacePane(int x, int y, int width, int height, bool show);

    // The kind code the picks go to the owner under, and the grid whose picks
    // count as recent-use picks (null for none).
    virtual WPARAM KindCode() const = 0;
    virtual HWND RecentGridWindow() const { return nullptr; }
    virtual void OnPaint() = 0;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CIEImageListDisp m_pane;
};
