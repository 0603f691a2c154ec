// The wink picker: the wink page of the resource server over the grid of
// recently used winks. Picks go to the owner as 103; every pick from the
// grid counts as a recent-use pick.
#pragma once

#include "ondise/ImageListCtrl.h"
#include "ondise/PagePickerDlg.h"

class CCartoonImageList : public CPagePickerDlg {
public:
    static constexpr UINT IDD = 5037;
    static constexpr UINT IDC_GRID = 5039;

    // Fills the grid from the recent-use list in the image folder.
    void LoadImages() override;
    void OnPickerHidden() override {}

    CImageListCtrl& RecentGrid() { return m_grid; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    WPARAM KindCode() const override { return ondise::kKindCodeWink; }
    HWND RecentGridWindow() const override { return m_grid.GetSafeHwnd(); }
    void OnPaint() override;

private:
    CImageListCtrl m_grid;
};
