// The emotion picker: a tab strip over the featured emotion grid (tab 0)
// and, for members, the emotion page of the resource server (tab 1); others
// see a notice with an upgrade link there. Picks go to the owner as 101.
#pragma once

#include <memory>

#include "hosts/ondise/controls/FkTabCtrl.h"
#include "hosts/ondise/controls/KqUrlLabel.h"
#include "mfc/Font.h"
#include "ondise/ImageListCtrl.h"
#include "ondise/PagePickerDlg.h"

// The picker's tab strip tells its parent a selection change as WM_USER+8.
class CBrowTabCtrl : public CFkTabCtrl {
public:
    static constexpr UINT kMsgSelChange = WM_USER + 8;

protected:
    void OnSelChange(int index) override;
};

class CBrowImageList : public CPagePickerDlg {
public:
    static constexpr UINT IDD = 5027;
    static constexpr UINT IDC_TAB = 5019;
    static constexpr UINT IDC_GRID = 5020;
    static constexpr UINT IDC_NOTICE = 5039;
    static constexpr UINT IDC_UPGRADE = 5040;
    static constexpr UINT IDC_CENTRE = 5041;
    // Sent to the owner when a link was clicked: open the membership centre.
    static constexpr UINT kMsgOpenMembership = WM_USER + 3002;

    CBrowImageList();
    ~CBrowImageList() override;

    // Fills the featured grid from "emotions.ini" in the image folder.
    void LoadImages() override;
    // Stops the featured grid's preview.
    void OnPickerHidden() override;

    CBrowTabCtrl& TabStrip() { return m_tab; }
    CImageListCtrl& FeaturedGrid() { return m_grid; }
    CKqUrlLabel& UpgradeLink() { return m_upgrade; }
    CKqUrlLabel& CentreLink() { return m_centre; }
    const CFont& PickerFont() const { return m_font; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    WPARAM KindCode() const override { return ondise::kKindCodeEmotion; }
    void OnPaint() override;

private:
    bool MakePickerFont();
    void SetUpTabStrip();
    void PlaceGridAndPane();
    void OnTabChange();
    void OnLinkClicked();
    void OnDestroy();
    void ShowControl(CWnd& control, bool show);

    CBrowTabCtrl m_tab;
    CImageListCtrl m_grid;
    CWnd m_notice;
    CKqUrlLabel m_upgrade;
    CKqUrlLabel m_centre;
    std::unique_ptr<CSkinImage> m_tabNormal;
    std::unique_ptr<CSkinImage> m_tabSelected;
    CFont m_font;
};
