#include "ondise/DlgAutoReply.h"

#include "ondise/FormatFontCode.h"
#include "ondise/ItemName.h"
#include "ondise/ItemStrings.h"
#include "ondise/MsgRecords.h"
#include "ondise/PopupProfile.h"
#include "ondise/PopupTemplates.h"
#include "ondise/RoomData.h"
#include "win32/Files.h"

namespace {

constexpr char16_t kDownloadPath[] = u"/kelpie/qz/misc/gif/";
constexpr char16_t kPlaceholderFile[] = u"DefaultEmotion.GIF";
constexpr char16_t kSkinFolder[] = u"\\skin\\";
constexpr char16_t kFrameImage[] = u"\\skin\\edit.png";
constexpr char16_t kFontFace[] = u"Arial";
constexpr int kFontHeight = 16;
constexpr int kDialogWidth = 420;
constexpr int kDialogHeight = 240;
constexpr COLORREF kBackground = 0xFFFBF4;
constexpr COLORREF kStaticBackground = 0xFFE6C8;
constexpr UINT kWmCtlColorListBox = 0x0134;
constexpr UINT kWmCtlColorBtn = 0x0135;

// Blank as the reply's trimming sees it: ASCII white space and the ideographic space.
bool IsBlank(std::u16string_view text) {
    for (char16_t c : text)
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\v' && c != u'\f' &&
            c != u'\u3000')
            return false;
    return true;
}

}  // namespace

CDlgAutoReply::CDlgAutoReply()
    : CQZBaseDialog(IDD, nullptr), m_strItemServer(CString(std::u16string(ondise::kDefaultPageServer))) {}

CDlgAutoReply::~CDlgAutoReply() = default;

BOOL CDlgAutoReply::Create(UINT templateId, CWnd* parent) {
    ondise::RegisterPopupTemplates();
    return CQZBaseDialog::Create(templateId, parent);
}

CString CDlgAutoReply::EmotionFolder() const {
    return ondise::AppPath() + CString(std::u16string(ondise::kEmotionImageFolder));
}

void CDlgAutoReply::DoDataExchange(CDataExchange* dx) {
    CQZBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EDITOR, m_edit);
    DDX_Control(dx, IDC_EMOTION, m_btnEmotion);
    DDX_Control(dx, IDOK, m_btnOk);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

void CDlgAutoReply::SetPlaceholder() {
    m_edit.SetDefImage((ondise::AppPath() + CString(kSkinFolder) + CString(kPlaceholderFile)).Str());
}

BOOL CDlgAutoReply::OnInitDialog() {
    CQZBaseDialog::OnInitDialog();
    m_font.CreateFont(kFontHeight, FW_NORMAL, 0, kFontFace);
    const CSkinImage frame((ondise::AppPath() + CString(kFrameImage)).Str());
    m_edit.SetImage(&frame);
    m_edit.Init();
    SetPlaceholder();
    m_edit.SetBaseLimit(kMaxTextLength);
    m_edit.m_bKeepPastedText = false;
    m_edit.SendMessage(EM_EXLIMITTEXT, 0, kMaxTextLength);
    m_edit.SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
    SetTimer(kRepaintTimer, kTimerMs);
    if (ondise::Popups().bReplySizedAndCentred) {
        const int x = (::GetSystemMetrics(SM_CXSCREEN) - kDialogWidth) / 2;
        const int y = (::GetSystemMetrics(SM_CYSCREEN) - kDialogHeight) / 2;
        MoveWindow(x, y, kDialogWidth, kDialogHeight);
    }
    for (CKqButton* button : {&m_btnEmotion, &m_btnOk, &m_btnCancel}) button->SetBackColor(kBackground);
    return TRUE;
}

void CDlgAutoReply::SetDefaultText() {
    if (!m_edit.GetSafeHwnd() || m_edit.GetTextLength() != 0) return;
    m_edit.SetWindowText(ondise::Popups().pszDefaultReply);
}

void CDlgAutoReply::InsertEmotion(const CString& file, bool insert, bool replace) {
    if (!insert || !ondise::IsPlainItemName(file.View(), ondise::EItemKind::Emotion)) return;
    if (replace) {
        m_edit.ReplaceDefImage(EmotionFolder().Str(), file.Str());
        return;
    }
    if (m_edit.GetObjectCount() < kMaxEmotions) m_edit.InsertImage(EmotionFolder().Str(), file.Str());
}

void CDlgAutoReply::EncodeRichText(CString& text, CString& code) {
    text = CString();
    code = CString();
    RICH_TEXT_CODE encoded = ::EncodeRichText(m_edit.Document());
    text = CString(std::move(encoded.strText));
    code = CString(std::move(encoded.strFormat));
}

void CDlgAutoReply::SendToHost(STRU_CHANNEL_MSG& msg) {
    msg.i64FromUser = 0;
    msg.i64ToUser = 0;
    if (m_pHost) m_pHost->SendToHost(0, 0, &msg);
}

// The host echoes the block to the chat window, which opens its emotion
// picker for this editor.
void CDlgAutoReply::RequestPicker() {
    SetPlaceholder();
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = kMsgPickerRequest;
    msg.pData = reinterpret_cast<void*>(m_hWnd);
    msg.ChannelTag = kAutoReplyChannelTag;
    SendToHost(msg);
}

void CDlgAutoReply::SendDownloadRequest(const CString& file) {
    STRU_DOWNLOAD_INFO info;
    info.chKind = kDownloadKind;
    info.nUse = 1;
    info.nRequest = 1;
    info.strUrl = m_strItemServer + CString(kDownloadPath) + CString(ondise::PercentEncodeName(file.View()));
    info.strLocalPath = EmotionFolder();
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = kMsgDownloadRequest;
    msg.pData = &info;
    SendToHost(msg);
}

void CDlgAutoReply::OnEmotionPicked(const STRU_ITEM_PICK& pick) {
    SetTimer(kFocusTimer, kTimerMs);
    if (m_edit.GetObjectCount() >= kMaxEmotions) return;
    if (!ondise::IsPlainItemName(pick.file.View(), ondise::EItemKind::Emotion)) return;
    // The image must fit even when the text has reached the limit.
    if (m_edit.GetTextLength() == m_edit.GetLimitText())
        m_edit.Document().LimitText(m_edit.GetLimitText() + 1);
    InsertEmotion(pick.file, true, false);
    if (pick.source == ondise::kPickPage && !plat::FileExists((EmotionFolder() + pick.file).View()))
        SendDownloadRequest(pick.file);
}

void CDlgAutoReply::OnOK() {
    const bool noImages = m_edit.GetObjectCount() == 0;
    if (m_edit.GetTextLength() == 0 || (noImages && IsBlank(m_edit.Document().GetText()))) {
        m_edit.SetWindowText(ondise::Popups().pszDefaultReply);
    }
    // Into the host's own record: the core's view of it may be a copy.
    if (CConfigInfo* config = ondise::HostConfig()) {
        EncodeRichText(config->string16, config->string20);
        ondise::SetCoreConfigByte(*config, kAutoReplyByte, 1);
    }
    CQZBaseDialog::OnOK();
}

void CDlgAutoReply::NotifyOff() {
    if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SendMessage(kMsgAutoReplyOff, 0, 0);
}

void CDlgAutoReply::OnCancel() {
    NotifyOff();
    CQZBaseDialog::OnCancel();
}

void CDlgAutoReply::RefreshFrame() {
    if (!ondise::Popups().bReplyRefreshesFrame) return;
    m_edit.m_bKeepPastedText = false;
    m_edit.DrawImage();
}

void CDlgAutoReply::OnTimer(UINT_PTR id) {
    if (id == kFocusTimer) {
        KillTimer(kFocusTimer);
        ::SetFocus(m_edit.GetSafeHwnd());
        RefreshFrame();
    } else if (id == kRepaintTimer) {
        KillTimer(kRepaintTimer);
        ResetPaint();
        RefreshFrame();
    }
}

void CDlgAutoReply::OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    CMemDC mem(client, &dc);
    mem.FillSolidRect(client, kBackground);
}

HBRUSH CDlgAutoReply::OnCtlColor(UINT msg, HDC dc, HWND) {
    if (msg == WM_CTLCOLORSTATIC) {
        ::SetBkColor(dc, kStaticBackground);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    if (msg == kWmCtlColorListBox) {
        const COLORREF back = ondise::Popups().crReplyListBackground;
        if (!m_listBrush.GetSafeHandle()) m_listBrush.CreateSolidBrush(back);
        ::SetBkColor(dc, back);
        ::SetBkMode(dc, TRANSPARENT);
        return static_cast<HBRUSH>(m_listBrush.GetSafeHandle());
    }
    RefreshFrame();
    return nullptr;
}

BOOL CDlgAutoReply::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case kWmCtlColorListBox:
        case kWmCtlColorBtn:
            *result = reinterpret_cast<LRESULT>(
                OnCtlColor(msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_NCCALCSIZE:
            *result = OnNcCalcSize(wParam, lParam);
            return TRUE;
        case WM_CLOSE:
            NotifyOff();
            ShowWindow(SW_HIDE);
            *result = 0;
            return TRUE;
        case ondise::kMsgItemPicked:
            if (lParam) OnEmotionPicked(*reinterpret_cast<const STRU_ITEM_PICK*>(lParam));
            *result = 0;
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_EMOTION && HIWORD(wParam) == 0) {
                RequestPicker();
                *result = 0;
                return TRUE;
            }
            if (LOWORD(wParam) == IDC_EDITOR && HIWORD(wParam) == EN_CHANGE) {
                m_edit.DrawImage();
                *result = 0;
                return TRUE;
            }
            break;
        default:
            break;
    }
    return CQZBaseDialog::OnWndMsg(msg, wParam, lParam, result);
}
