// The gift picker: featured gifts, recently used gifts and the gift page of
// the resource server. Picks go to the owner as 102.
#pragma once

#include "ondise/ImageListCtrl.h"
#include "ondise/PagePickerDlg.h"

class CGiftImageList : public CPagePickerDlg {
public:
    static constexpr UINT IDD = 5033;
    static constexpr UINT IDC_FEATURED = 5016;
    static constexpr UINT IDC_RECENT = 5019;

    // Fills the featured grid from "gifts.ini" and the recent grid from the
    // recent-use list, both in the image folder.
    void LoadImages() override;
    void OnPickerHidden() override {}

    CImageListCtrl& FeaturedGrid() { return m_featured; }
    CImageListCtrl& RecentGrid() { return m_recent; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    WPARAM KindCode() const override { return ondise::kKindCodeGift; }
    HWND RecentGridWindow() const override { return m_recent.GetSafeHwnd(); }
    void OnPaint() override;

private:
    CImageListCtrl m_featured;
    CImageListCtrl m_recent;
};
