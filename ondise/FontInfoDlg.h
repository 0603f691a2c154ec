// The font bar: bold, italic and underline toggles, the colour palette, and
// the face and size boxes with their lists. It keeps the character format
// of the text being typed and tells its owner (the chat window) 1324 after
// every change; the owner also hears 1227 and 1228 around the system colour
// dialog.
#pragma once

#include "hosts/ondise/controls/ImageEdit.h"
#include "hosts/ondise/controls/KqButton.h"
#include "hosts/ondise/controls/PanelWnd.h"
#include "ondise/FontColorDlg.h"
#include "ondise/FontNameDlg.h"
#include "richedit/RichEditDocument.h"

class CFontInfoDlg : public CPanelWnd {
public:
    static constexpr UINT IDD = 5050;
    static constexpr UINT IDC_BOLD = 5038;
    static constexpr UINT IDC_ITALIC = 5042;
    static constexpr UINT IDC_UNDERLINE = 5013;
    static constexpr UINT IDC_COLOR = 5044;
    static constexpr UINT IDC_FACE = 5047;
    static constexpr UINT IDC_SIZE = 5049;
    // To the owner: the format changed, lParam the strip's CHARFORMAT2W
    // (valid during the call).
    static constexpr UINT kMsgFormatChanged = WM_USER + 300;
    static constexpr UINT_PTR kListGuardTimer = 3000;
    static constexpr UINT kListGuardMs = 100;

    CFontInfoDlg();
    ~CFontInfoDlg() override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;

    void SetOwner(HWND owner) { m_hOwner = owner; }
    HWND Owner() const { return m_hOwner; }
    const CHARFORMAT2W& CharFormat() const { return m_cf; }
    bool IsListGuarded() const { return m_bListGuard; }

    CFontColorDlg& Palette() { return m_palette; }
    CFontNameDlg& FaceList() { return m_faceList; }
    CFontNameDlg& SizeList() { return m_sizeList; }
    CKqButton& Button(UINT id);
    CImageEdit& FaceBox() { return m_faceBox; }
    CImageEdit& SizeBox() { return m_sizeBox; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void LayOut();
    void ToggleEffect(UINT id, DWORD effect);
    void ShowPalette();
    void OnDropDown(UINT box);
    void OnFacePicked(const char16_t* face);
    void OnSizePicked(const char16_t* size);
    void OnColorPicked(COLORREF color);
    void OnListDeactivated(int mode);
    void OnPaint();
    void NotifyFormat();
    // True when the message was one of the strip's own.
    bool Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    CKqButton m_btnBold, m_btnItalic, m_btnUnderline, m_btnColor;
    CImageEdit m_faceBox, m_sizeBox;
    CFontColorDlg m_palette;
    CFontNameDlg m_faceList, m_sizeList;
    CHARFORMAT2W m_cf;
    HWND m_hOwner = nullptr;  // the chat window, which outlives the strip
    bool m_bListGuard = false;
};
