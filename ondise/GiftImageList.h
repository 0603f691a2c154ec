// The gift picker: featured gifts, recently used gifts and the gift page of
// the resource server. Picks go to the owner as 102.
#pragma once

#include "ondise/BaseImageDlg.h"
#include "ondise/IEImageListDisp.h"
#include "ondise/ImageListCtrl.h"

class CGiftImageList : public CBaseImageDlg {
public:
    static constexpr UINT IDD = 5033;
    static constexpr UINT IDC_FEATURED = 5016;
    static constexpr UINT IDC_RECENT = 5019;

    CGiftImageList();
    ~CGiftImageList() override;

    // Fills the featured grid from "gifts.ini" and the recent grid from the
    // recent-use list, both in the image folder.
    void LoadImages();
    void OnPickerHidden() override {}

    CImageListCtrl& FeaturedGrid() { return m_featured; }
    CImageListCtrl& RecentGrid() { return m_recent; }
    CIEImageListDisp& WebPane() { return m_pane; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnPaint();

    CImageListCtrl m_featured;
    CImageListCtrl m_recent;
    CIEImageListDisp m_pane;
};
