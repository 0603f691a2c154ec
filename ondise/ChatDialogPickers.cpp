// The picker buttons with their one-second guard, the road of a pick to the
// outside requester or into the window, and the popups the window owns.
#include "ondise/ChatDialog.h"
#include "ondise/ItemStrings.h"

namespace {

constexpr UINT_PTR kFocusTimer = 100;
constexpr UINT kFocusAfterPickMs = 100;
constexpr UINT_PTR kPickerGuardTimer = 102;
constexpr UINT kPickerGuardMs = 1000;
constexpr int kMaxInputObjects = 10;
constexpr int kReportEmotion = 26;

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

void CChatDialog::OnPickerButton(UINT button) {
    if (!m_bPickerGuard) return;
    if (button == IDC_BTN_EMOTION) ReportClick(kReportEmotion, 1);
    m_bPickerGuard = 0;
    if (m_hWnd) SetTimer(kPickerGuardTimer, kPickerGuardMs);
    OpenPicker(button);
}

// A pick goes to the outside window that asked for it, once, or into the
// window; then its picker hides and forgets its selection.
void CChatDialog::OnPickerItemPicked(WPARAM kind, LPARAM item) {
    const HWND requester = m_hRequester;
    m_hRequester = nullptr;
    if (requester) {
        if (::IsWindow(requester)) ::SendMessageW(requester, ondise::kMsgItemPicked, kind, item);
    } else if (m_hWnd) {
        ::SendMessageW(m_hWnd, kMsgPickedItem, kind, item);
    }
    if (kind == ondise::kKindCodeEmotion || kind == ondise::kKindCodeGift ||
        kind == ondise::kKindCodeWink)
        HidePicker(static_cast<char>(kind));
}

void CChatDialog::OnPickedItemMessage(char kind, const STRU_ITEM_PICK* pick) {
    if (pick && m_InputEdit.GetObjectCount() < kMaxInputObjects) OnItemPicked(*pick, kind);
    if (m_hWnd) SetTimer(kFocusTimer, kFocusAfterPickMs);
}

void CChatDialog::SetEmotionRequester(HWND requester) {
    m_hRequester = requester;
}

// Until the popups' classes are in: none of them has a window.
void CChatDialog::OpenPicker(UINT) {}
void CChatDialog::HidePicker(char) {}
void CChatDialog::EndPickers() {}
void CChatDialog::OfferToPickers(MSG*) {}
void CChatDialog::ReloadPickerGrids(int) {}
void CChatDialog::ShowAutoReplyEditor() {}
void CChatDialog::InsertAutoReplyEmotion(const CString&, bool, bool) {}
void CChatDialog::CreateFontBar() {}
CWnd* CChatDialog::FontBarWnd() const {
    return m_pFontBarWnd;
}
CWnd* CChatDialog::AutoReplyWnd() const {
    return m_pAutoReplyWnd;
}
