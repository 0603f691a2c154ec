#include "ondise/FontInfoDlg.h"

#include <algorithm>
#include <climits>

#include "mfc/Font.h"
#include "ondise/FormatFontCode.h"
#include "ondise/ItemName.h"
#include "ondise/PopupProfile.h"
#include "ondise/PopupTemplates.h"
#include "ondise/RoomData.h"

namespace {

// The record's size in the host's layout.
constexpr UINT kCharFormatSize = 92;
constexpr LONG kTwipsPerPoint = 20;
constexpr LONG kDefaultHeight = 220;
constexpr char16_t kDefaultSizeText[] = u"11";
constexpr int kButtonTop = 4;
constexpr int kButtonSide = 22;
constexpr char16_t kSkinFolder[] = u"\\skin\\";
constexpr char16_t kDropDownImage[] = u"downarrow.png";

struct TOGGLE {
    UINT id;
    int x;
    const char16_t* image;
};
constexpr TOGGLE kButtons[] = {
    {CFontInfoDlg::IDC_BOLD, 6, u"font_bold.png"},
    {CFontInfoDlg::IDC_ITALIC, 31, u"font_italic.png"},
    {CFontInfoDlg::IDC_UNDERLINE, 56, u"font_underline.png"},
    {CFontInfoDlg::IDC_COLOR, 81, u"font_color.png"},
};

struct BOX_PLACE {
    UINT id;
    RECT rect;
};
constexpr BOX_PLACE kBoxes[] = {{CFontInfoDlg::IDC_FACE, {111, 4, 261, 26}},
                                {CFontInfoDlg::IDC_SIZE, {273, 4, 323, 26}}};

// Where a popup opens, relative to the strip's top-left corner.
constexpr RECT kPaletteOffset = {100, -60, 180, 0};

CString SkinPath(const char16_t* file) {
    return ondise::AppPath() + CString(kSkinFolder) + CString(file);
}

void PlaceAt(CWnd& popup, const RECT& strip, const RECT& offset) {
    popup.MoveWindow(strip.left + offset.left, strip.top + offset.top, offset.right - offset.left,
                     offset.bottom - offset.top);
}

}  // namespace

CFontInfoDlg::CFontInfoDlg() : CPanelWnd(IDD, nullptr) {
    m_cf.cbSize = kCharFormatSize;
    m_cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_SIZE | CFM_COLOR | CFM_FACE;
    m_cf.dwEffects = 0;
    m_cf.yHeight = kDefaultHeight;
    m_cf.crTextColor = 0;
    CopyFaceName(m_cf.szFaceName, LF_FACESIZE, kDefaultFace);
}

CFontInfoDlg::~CFontInfoDlg() = default;

BOOL CFontInfoDlg::Create(UINT templateId, CWnd* parent) {
    ondise::RegisterPopupTemplates();
    return CPanelWnd::Create(templateId, parent);
}

CKqButton& CFontInfoDlg::Button(UINT id) {
    switch (id) {
        case IDC_ITALIC:
            return m_btnItalic;
        case IDC_UNDERLINE:
            return m_btnUnderline;
        case IDC_COLOR:
            return m_btnColor;
        default:
            return m_btnBold;
    }
}

void CFontInfoDlg::DoDataExchange(CDataExchange* dx) {
    CPanelWnd::DoDataExchange(dx);
    DDX_Control(dx, IDC_BOLD, m_btnBold);
    DDX_Control(dx, IDC_ITALIC, m_btnItalic);
    DDX_Control(dx, IDC_UNDERLINE, m_btnUnderline);
    DDX_Control(dx, IDC_COLOR, m_btnColor);
    DDX_Control(dx, IDC_FACE, m_faceBox);
    DDX_Control(dx, IDC_SIZE, m_sizeBox);
}

BOOL CFontInfoDlg::OnInitDialog() {
    CPanelWnd::OnInitDialog();
    m_palette.Create(CFontColorDlg::IDD, this);
    m_faceList.Create(CFontNameDlg::IDD, nullptr);
    m_sizeList.Create(CFontNameDlg::IDD, nullptr);
    m_faceList.InitList(CFontNameDlg::kModeFace);
    m_sizeList.InitList(CFontNameDlg::kModeSize);
    m_palette.SetOwner(m_hWnd);
    m_faceList.SetOwner(m_hWnd);
    m_sizeList.SetOwner(m_hWnd);
    m_faceBox.SetWindowText(kDefaultFace);
    m_sizeBox.SetWindowText(kDefaultSizeText);
    return TRUE;
}

void CFontInfoDlg::LayOut() {
    for (const TOGGLE& b : kButtons) {
        CKqButton& button = Button(b.id);
        button.MoveWindow(b.x, kButtonTop, kButtonSide, kButtonSide);
        const CSkinImage image(SkinPath(b.image).Str());
        button.SetImage(&image);
    }
    const CSkinImage dropDown(SkinPath(kDropDownImage).Str());
    for (const BOX_PLACE& place : kBoxes) {
        CImageEdit& box = place.id == IDC_FACE ? m_faceBox : m_sizeBox;
        box.MoveWindow(place.rect);
        box.SetBkColor(ondise::Popups().crFontBoxBackground);
        box.SendMessage(EM_SETREADONLY, TRUE, 0);
        box.SetImagePos(-4, 0);
        box.SetButtonImage(&dropDown, m_hWnd);
    }
}

void CFontInfoDlg::NotifyFormat() {
    if (m_hOwner) ::SendMessageW(m_hOwner, kMsgFormatChanged, 0, reinterpret_cast<LPARAM>(&m_cf));
}

void CFontInfoDlg::ToggleEffect(UINT id, DWORD effect) {
    m_cf.dwEffects ^= effect;
    Button(id).Down((m_cf.dwEffects & effect) != 0);
    NotifyFormat();
}

void CFontInfoDlg::ShowPalette() {
    RECT strip;
    GetWindowRect(&strip);
    PlaceAt(m_palette, strip, kPaletteOffset);
    m_palette.ShowWindow(SW_SHOW);
}

// A list that has just lost activation was closed by this very click.
void CFontInfoDlg::OnDropDown(UINT box) {
    if (m_bListGuard) return;
    RECT strip;
    GetWindowRect(&strip);
    CFontNameDlg& list = box == IDC_FACE ? m_faceList : m_sizeList;
    const ondise::POPUP_PROFILE& popups = ondise::Popups();
    PlaceAt(list, strip, box == IDC_FACE ? popups.rcFaceListOffset : popups.rcSizeListOffset);
    list.ShowWindow(SW_SHOW);
    // A list that places itself on being shown gives its rows the focus.
    if (popups.bFontListSizedOnSize) ::SetFocus(list.GetSafeHwnd());
}

void CFontInfoDlg::OnFacePicked(const char16_t* face) {
    const std::u16string_view name = face ? face : u"";
    // The format's face buffer holds 31 characters and the terminator.
    const std::size_t kept = CopyFaceName(m_cf.szFaceName, LF_FACESIZE, name);
    m_faceBox.SetWindowText(std::u16string(name.substr(0, kept)).c_str());
    NotifyFormat();
}

void CFontInfoDlg::OnSizePicked(const char16_t* size) {
    const std::u16string_view text = size ? size : u"";
    m_sizeBox.SetWindowText(std::u16string(text).c_str());
    const long long twips = static_cast<long long>(ondise::ReadItemNumber(text)) * kTwipsPerPoint;
    m_cf.yHeight = static_cast<LONG>(std::clamp<long long>(twips, INT_MIN, INT_MAX));
    NotifyFormat();
}

void CFontInfoDlg::OnColorPicked(COLORREF color) {
    m_cf.crTextColor = color;
    NotifyFormat();
}

void CFontInfoDlg::OnListDeactivated(int mode) {
    m_bListGuard = true;
    SetTimer(kListGuardTimer, kListGuardMs);
    CFontNameDlg& list = mode != 0 ? m_faceList : m_sizeList;
    list.MoveWindow(0, 0, 0, 0);
}

void CFontInfoDlg::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    ondise::PaintFontPopup(dc, client);
}

bool CFontInfoDlg::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDC_BOLD:
                    ToggleEffect(IDC_BOLD, CFE_BOLD);
                    return true;
                case IDC_ITALIC:
                    ToggleEffect(IDC_ITALIC, CFE_ITALIC);
                    return true;
                case IDC_UNDERLINE:
                    ToggleEffect(IDC_UNDERLINE, CFE_UNDERLINE);
                    return true;
                case IDC_COLOR:
                    ShowPalette();
                    return true;
                default:
                    return false;
            }
        case CImageEdit::kMsgButtonClicked:
            if (wParam != IDC_FACE && wParam != IDC_SIZE) return false;
            OnDropDown(static_cast<UINT>(wParam));
            return true;
        case CFontNameDlg::kMsgFacePicked:
            OnFacePicked(reinterpret_cast<const char16_t*>(lParam));
            return true;
        case CFontNameDlg::kMsgSizePicked:
            OnSizePicked(reinterpret_cast<const char16_t*>(lParam));
            return true;
        case CFontColorDlg::kMsgColorPicked:
            OnColorPicked(static_cast<COLORREF>(lParam));
            return true;
        case CFontColorDlg::kMsgColorDialogOpens:
        case CFontColorDlg::kMsgColorDialogClosed:
            if (m_hOwner) ::SendMessageW(m_hOwner, msg, wParam, lParam);
            return true;
        case CFontNameDlg::kMsgListDeactivated:
            if (!ondise::Popups().bFontListGuard) return false;
            OnListDeactivated(static_cast<int>(wParam));
            return true;
        case WM_TIMER:
            if (wParam != kListGuardTimer) return false;
            KillTimer(kListGuardTimer);
            m_bListGuard = false;
            return true;
        case WM_PAINT:
            OnPaint();
            return true;
        default:
            return false;
    }
}

LRESULT CFontInfoDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        const LRESULT result = CPanelWnd::WindowProc(msg, wParam, lParam);
        LayOut();
        return result;
    }
    Handle(msg, wParam, lParam);
    // Every message also gets the framework's processing.
    return CPanelWnd::WindowProc(msg, wParam, lParam);
}
