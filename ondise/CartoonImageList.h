// The wink picker: the wink page of the resource server over the grid of
// recently used winks. Picks go to the owner as 103; every pick from the
// grid counts as a recent-use pick.
#pragma once

#include "ondise/BaseImageDlg.h"
#include "ondise/IEImageListDisp.h"
#include "ondise/ImageListCtrl.h"

class CCartoonImageList : public CBaseImageDlg {
public:
    static constexpr UINT IDD = 5037;
    static constexpr UINT IDC_GRID = 5039;

    CCartoonImageList();
    ~CCartoonImageList() override;

    // Fills the grid from the recent-use list in the image folder.
    void LoadImages();
    void OnPickerHidden() override {}

    CImageListCtrl& RecentGrid() { return m_grid; }
    CIEImageListDisp& WebPane() { return m_pane; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnPaint();

    CImageListCtrl m_grid;
    CIEImageListDisp m_pane;
};
