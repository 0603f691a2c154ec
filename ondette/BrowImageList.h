// The older build's emotion picker: two image grids under captions on a
// white client area, the featured emotions (5020) and the recently used ones
// (5016), without tabs, web page, links or notice. Picks go to the owner as
// 101, those of the recent grid with source 2.
#pragma once

#include "mfc/Dc.h"
#include "ondise/BaseImageDlg.h"
#include "ondise/ImageListCtrl.h"

namespace ondette {

class CBrowImageList : public CBaseImageDlg {
public:
    static constexpr UINT IDD = 5027;
    static constexpr UINT IDC_GRID = 5020;
    static constexpr UINT IDC_RECENT = 5016;
    static constexpr int kHeight = 204;

    // Fills the featured grid from "emotions.ini" in the image folder.
    void LoadImages() override;
    // Stops the featured grid's preview.
    void OnPickerHidden() override;

    CImageListCtrl& FeaturedGrid() { return m_grid; }
    CImageListCtrl& RecentGrid() { return m_recent; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void PlaceEmotionGrid(const RECT& client);
    void PlaceRecentGrid(const RECT& client);
    void OnPaint();
    void DrawGridFrame(CDC& dc, const RECT& client);
    void DrawSectionCaptions(CDC& dc, const RECT& client);

    CImageListCtrl m_grid;
    CImageListCtrl m_recent;
};

// Its template, registered over the show-room one (replace: also when one is there).
void RegisterEmotionPickerTemplate(bool replace);

}  // namespace ondette
