// The picker buttons with their one-second guard, the road of a pick to the
// outside requester or into the window, and the popups the window owns.
#include "mfc/WinApp.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/ItemStrings.h"

namespace {

// This id and kPickerGuardTimer are defined again beside CChatDialog::OnTimer, which handles both
// timers. The values must be changed in both places.
constexpr UINT_PTR kFocusTimer = 100;
constexpr UINT kFocusAfterPickMs = 100;
constexpr UINT_PTR kPickerGuardTimer = 102;
constexpr UINT kPickerGuardMs = 1000;
constexpr int kMaxInputObjects = 10;
constexpr int kReportEmotion = 26;

bool HasWindow(const CWnd* wnd) {
    return wnd && wnd->GetSafeHwnd() && ::IsWindow(wnd->GetSafeHwnd());
}

}  // namespace

void CChatDialog::OnBnClickedButtonEmotion() {
    OnPickerButton(IDC_BTN_EMOTION);
}

void CChatDialog::OnBnClickedButtonGift() {
    OnPickerButton(IDC_BTN_GIFT);
}

void CChatDialog::OnBnClickedButtonWink() {
    OnPickerButton(IDC_BTN_WINK);
}

// Drops clicks while the guard is closed. An emotion click closes it for 1000 ms, so a gift click
// 400 ms later does nothing. Dropped clicks are not reported either.
void CChatDialog::OnPickerButton(UINT button) {
    if (!m_bPickerGuard) return;
    if (button == IDC_BTN_EMOTION) ReportClick(kReportEmotion, 1);
    // Closed before OpenPicker, so a click that arrives while the picker is being created is
    // dropped too.
    m_bPickerGuard = 0;
    if (m_hWnd) SetTimer(kPickerGuardTimer, kPickerGuardMs);
    OpenPicker(button);
}

// A pick goes to the outside window that asked for it, once, or into the
// window; then its picker hides and forgets its selection.
void CChatDialog::OnPickerItemPicked(WPARAM kind, LPARAM item) {
    // The requester is taken and cleared before the send. SendMessageW returns only after the
    // receiver has run, so clearing afterwards would wipe out a new request made in the meantime.
    const HWND requester = m_hRequester;
    m_hRequester = nullptr;
    if (requester) {
        // If the requester's window is gone, the pick is dropped and does not land in this
        // window's input.
        if (::IsWindow(requester)) ::SendMessageW(requester, ondise::kMsgItemPicked, kind, item);
    } else if (m_hWnd) {
        ::SendMessageW(m_hWnd, kMsgPickedItem, kind, item);
    }
    if (kind == ondise::kKindCodeEmotion || kind == ondise::kKindCodeGift ||
        kind == ondise::kKindCodeWink)
        HidePicker(static_cast<char>(kind));
}

void CChatDialog::OnPickedItemMessage(char kind, const STRU_ITEM_PICK* pick) {
    // The input takes a pick while it holds fewer than ten objects: with nine it goes in, with ten
    // it is ignored.
    if (pick && m_InputEdit.GetObjectCount() < kMaxInputObjects) OnItemPicked(*pick, kind);
    // Focus is set by timer because the sender hides the picker only after this handler returns.
    // The timer is also started when the pick was not taken.
    if (m_hWnd) SetTimer(kFocusTimer, kFocusAfterPickMs);
}

// Holds one requester at a time: a later call replaces the earlier one, and null sends the next
// pick to this window.
void CChatDialog::SetEmotionRequester(HWND requester) {
    m_hRequester = requester;
}

namespace {

// Ties together what belongs to one picker, so it can be found by button or by recent list. A new
// kind also needs a case in Picker and in LoadPickerImages.
struct PICKER_ROW {
    UINT button;
    char kind;
    UINT templateId;
    std::u16string_view recentList;
    int listKind;
};

constexpr PICKER_ROW kPickers[] = {
    {IDC_BTN_EMOTION, 'e', CBrowImageList::IDD, ondise::kRecentEmotionList,
     CChatDialog::kRecentEmotions},
    {IDC_BTN_GIFT, 'f', CGiftImageList::IDD, ondise::kRecentGiftList, CChatDialog::kRecentGifts},
    {IDC_BTN_WINK, 'g', CCartoonImageList::IDD, ondise::kRecentWinkList, CChatDialog::kRecentWinks},
};

const PICKER_ROW* RowOfButton(UINT button) {
    for (const PICKER_ROW& row : kPickers)
        if (row.button == button) return &row;
    return nullptr;
}

const PICKER_ROW* RowOfList(int listKind) {
    for (const PICKER_ROW& row : kPickers)
        if (row.listKind == listKind) return &row;
    return nullptr;
}

}  // namespace

// The result can be null, for an unknown kind or while the emotion picker's pointer is empty, so
// callers check it, mostly through HasWindow.
CBaseImageDlg* CChatDialog::Picker(char kind) {
    switch (kind) {
        case 'e':
            return m_pEmotionPicker.get();
        case 'f':
            return &m_GiftPicker;
        case 'g':
            return &m_WinkPicker;
        default:
            return nullptr;
    }
}

void CChatDialog::LoadPickerImages(char kind) {
    switch (kind) {
        case 'e':
            m_pEmotionPicker->LoadImages();
            return;
        case 'f':
            m_GiftPicker.LoadImages();
            return;
        case 'g':
            m_WinkPicker.LoadImages();
            return;
        default:
            return;
    }
}

// A picker is made on its first use, then only placed at its button and shown.
void CChatDialog::OpenPicker(UINT button) {
    // Switches MFC to this module's state, so the dialog templates are looked up in its own
    // resources and not in the host's.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const PICKER_ROW* row = RowOfButton(button);
    CBaseImageDlg* picker = row ? Picker(row->kind) : nullptr;
    if (!picker) return;
    if (!HasWindow(picker)) {
        // Dereferenced without a test, so each kind in kPickers must be one that ItemKindOf knows.
        const auto kind = *ondise::ItemKindOf(row->kind);
        STRU_IMAGE_DLG_INIT init;
        init.pOwner = this;
        init.pHost = m_pModule;
        init.strImageFolder = CString(std::u16string(ondise::ItemFolderOf(kind)).c_str());
        init.strRecentIni = CString(std::u16string(row->recentList).c_str());
        init.strDownloadUrl = DownloadUrl(kind, CString());
        // Init and the recent items come before Create, and the images after it, once the window
        // exists.
        picker->Init(init);
        LoadRecentItems(row->listKind);
        // After a failure the picker still has no window, so the next accepted click goes through
        // the whole set-up again.
        if (!picker->Create(row->templateId, nullptr)) return;
        LoadPickerImages(row->kind);
    }
    CRect rect;
    // The picker's current rectangle supplies the size, and AdjustPopupRect fits it to the button.
    picker->GetWindowRect(&rect);
    AdjustPopupRect(Button(button), rect);
    picker->MoveWindow(rect);
    picker->ShowWindow(SW_SHOW);
    if (row->kind == 'e' && ondise::ChatWindow().bEmotionPickerRepaint) {
        picker->Invalidate();
        picker->UpdateWindow();
    }
}

void CChatDialog::HidePicker(char kind) {
    CBaseImageDlg* picker = Picker(kind);
    if (!HasWindow(picker)) return;
    picker->ShowWindow(SW_HIDE);
    picker->OnPickerHidden();
}

// A modeless picker that is ended stays, hidden, for its next use.
void CChatDialog::EndPickers() {
    for (const PICKER_ROW& row : kPickers) {
        CBaseImageDlg* picker = Picker(row.kind);
        // Unlike HidePicker, this does not call OnPickerHidden.
        if (HasWindow(picker)) picker->ShowWindow(SW_HIDE);
    }
}

void CChatDialog::OfferToPickers(MSG* msg) {
    // Only the emotion picker is offered the message, and its answer is not passed back.
    if (HasWindow(m_pEmotionPicker.get())) m_pEmotionPicker->PreTranslateMessage(msg);
}

void CChatDialog::ReloadPickerGrids(int listKind) {
    const PICKER_ROW* row = RowOfList(listKind);
    // A picker without a window needs no reload, since OpenPicker loads its images when it creates
    // it.
    if (row && HasWindow(Picker(row->kind))) LoadPickerImages(row->kind);
}

void CChatDialog::CreateFontBar() {
    if (HasWindow(&m_FontBar)) return;
    if (m_FontBar.Create(CFontInfoDlg::IDD, this)) m_FontBar.SetOwner(m_hWnd);
}

void CChatDialog::ShowAutoReplyEditor() {
    // Created at the first use and then reused. The steps below run at every opening.
    if (!HasWindow(&m_AutoReply) && !m_AutoReply.Create(CDlgAutoReply::IDD, this)) return;
    // The desktop window covers the screen.
    const CRect desktop(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect editor;
    m_AutoReply.GetWindowRect(&editor);
    // Centres the editor: on a screen 1920 wide, an editor of 400 gets x = (1920 - 400) / 2 = 760.
    const int x = desktop.left + (desktop.Width() - editor.Width()) / 2;
    const int y = desktop.top + (desktop.Height() - editor.Height()) / 2;
    m_AutoReply.MoveWindow(x, y, editor.Width(), editor.Height());
    m_AutoReply.SetOwner(this);
    m_AutoReply.SetHost(m_pModule);
    m_AutoReply.SetItemServer(m_strItemServer);
    m_AutoReply.SetDefaultText();
    m_AutoReply.ShowWindow(SW_SHOW);
}

void CChatDialog::InsertAutoReplyEmotion(const CString& file, bool present, bool replace) {
    // Without an open editor window the emotion is dropped; none is created for it.
    if (HasWindow(&m_AutoReply)) m_AutoReply.InsertEmotion(file, present, replace);
}

// Null until the bar has its window. The const_cast lets a const method hand out a window that
// callers may move and show.
CWnd* CChatDialog::FontBarWnd() const {
    return HasWindow(&m_FontBar) ? const_cast<CFontInfoDlg*>(&m_FontBar) : nullptr;
}

CWnd* CChatDialog::AutoReplyWnd() const {
    return HasWindow(&m_AutoReply) ? const_cast<CDlgAutoReply*>(&m_AutoReply) : nullptr;
}
