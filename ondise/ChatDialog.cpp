/*
 * Carries the chat window from construction to teardown and routes the window messages it
 * receives. Creation registers the dialog template first, and the data exchange then ties the
 * control members to their windows; until that has run, code touching a control must allow for a
 * missing handle. Incoming messages are handled here or offered in turn to the popup code, the tab
 * code and the base class. The small getters answer the chat views from the shared room data and
 * fall back to an empty string when a record is missing. The room mode and the current target are
 * kept as members, so they are only as fresh as their last update.
 */
#include "ondise/ChatDialog.h"

#include "hosts/ondise/MsgIds.h"
#include "ondise/RaceRoom/race_room_factory.h"
#include "ondise/RoomData.h"
#include "ondise/Trace.h"

using ondise::ETraceUnit;
using ondise::Trace;

CChatDialog::CChatDialog() : CQZBaseDialog(IDD_CHAT_DIALOG, nullptr) {
    // The skin is chosen before any window exists; a build without a skinned window leaves the
    // base a plain dialog.
    if (ondise::Profile().bSkinnedWindow) SetInitSkin(kWindowSkin);
}

// The tab pages (their views first) and the images go before the controls;
// the combo is left enabled only while it still has entries.
CChatDialog::~CChatDialog() {
    Trace(ETraceUnit::ChatDialog, u8"enter CChatDialog::~CChatDialog");
    // The panes outlive this body; they must not call back into the window.
    m_PublicPane.SetOwner(nullptr);
    m_PrivatePane.SetOwner(nullptr);
    for (auto& page : m_TabPages)
        if (page && page->pView) page->pView->SetOwner(nullptr);
    // Destroys the pages together with the views they own. This has to follow the loop above, so
    // that a view being torn down no longer has an owner to call.
    m_TabPages.clear();
    Trace(ETraceUnit::ChatDialog, u8"release ChatContentDlgList");
    // The tab pages are the one list of views here; the stop list is dropped
    // with the window, its entries unlifted.
    Trace(ETraceUnit::ChatDialog, u8"release moChatContentList");
    Trace(ETraceUnit::ChatDialog, u8"release mAutoStopSpeakList");
    m_imgSend.reset();
    m_imgEmotion.reset();
    m_imgWink.reset();
    m_imgGift.reset();
    m_imgButtonBack.reset();
    m_imgRaceNormal.reset();
    m_imgRaceSel.reset();
    m_imgRaceBack.reset();
    ClearRecentLists();
    Trace(ETraceUnit::ChatDialog, u8"release Image");
    RaceRoomFactory::ReleaseRaceRoom(m_pRaceRoom);
    Trace(ETraceUnit::ChatDialog, u8"leave CChatDialog::~CChatDialog");
    // The handle can outlast its window, so a non-null value alone is not enough; IsWindow
    // confirms that the combo still exists.
    if (m_TargetCombo.GetSafeHwnd() && ::IsWindow(m_TargetCombo.GetSafeHwnd()))
        m_TargetCombo.EnableWindow(m_TargetCombo.GetCount() > 0);
}

// Registration comes first because Create looks the template up by its id. A FALSE result means
// there is no window.
BOOL CChatDialog::CreateChatWindow() {
    RegisterChatDialogTemplate();
    return Create(IDD_CHAT_DIALOG, nullptr);
}

// A control added to the template needs its line here, or its member stays without a window.
void CChatDialog::DoDataExchange(CDataExchange* dx) {
    CQZBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_INPUT_EDIT, m_InputEdit);
    DDX_Control(dx, IDC_BTN_SEND, m_btnSend);
    DDX_Control(dx, IDC_BTN_EMOTION, m_btnEmotion);
    DDX_Control(dx, IDC_BTN_GIFT, m_btnGift);
    DDX_Control(dx, IDC_BTN_WINK, m_btnWink);
    DDX_Control(dx, IDC_TAB_STRIP, m_TabCtrl);
    DDX_Control(dx, IDC_BTN_FONT, m_btnFont);
    DDX_Control(dx, IDC_BTN_WHISPER, m_btnWhisper);
    DDX_Control(dx, IDC_TARGET_COMBO, m_TargetCombo);
    DDX_Control(dx, IDC_BTN_VIEWMENU, m_btnViewMenu);
    DDX_Control(dx, IDC_BTN_PHOTO, m_btnPhoto);
    DDX_Control(dx, IDC_BTN_RECORD, m_btnRecord);
    DDX_Control(dx, IDC_BTN_UNUSED, m_btnUnused);
    DDX_Control(dx, IDC_BTN_AUTOREPLY, m_btnAutoReply);
    DDX_Control(dx, IDC_LINK_1, m_LinkLabels[0]);
    DDX_Control(dx, IDC_LINK_2, m_LinkLabels[1]);
    DDX_Control(dx, IDC_LINK_3, m_LinkLabels[2]);
    DDX_Control(dx, IDC_RACE_TABS, m_RaceTabCtrl);
    DDX_Control(dx, IDC_BTN_FLOWER, m_btnFlower);
    DDX_Control(dx, IDC_CHECK_WHISPER, m_chkWhisper);
}

// Gives a pointer to the window's own member, so the caller must not delete it. An id that isn't a
// tool button, such as the whisper check box, gives null.
CKqButton* CChatDialog::Button(UINT id) {
    switch (id) {
        case IDC_BTN_SEND:
            return &m_btnSend;
        case IDC_BTN_EMOTION:
            return &m_btnEmotion;
        case IDC_BTN_GIFT:
            return &m_btnGift;
        case IDC_BTN_WINK:
            return &m_btnWink;
        case IDC_BTN_FONT:
            return &m_btnFont;
        case IDC_BTN_WHISPER:
            return &m_btnWhisper;
        case IDC_BTN_VIEWMENU:
            return &m_btnViewMenu;
        case IDC_BTN_PHOTO:
            return &m_btnPhoto;
        case IDC_BTN_RECORD:
            return &m_btnRecord;
        case IDC_BTN_UNUSED:
            return &m_btnUnused;
        case IDC_BTN_AUTOREPLY:
            return &m_btnAutoReply;
        case IDC_BTN_FLOWER:
            return &m_btnFlower;
        default:
            return nullptr;
    }
}

// TRUE means the message is finished and result holds the reply; FALSE lets default handling go
// on.
BOOL CChatDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case kMsgKickPrompt:
        case kMsgForbidLookAlike: {
            // Joins the two halves of a 64-bit id: lParam 1 and wParam 5 give 4294967296 + 5 =
            // 4294967301. The mask keeps upper bits of a 64-bit wParam out of the high half.
            const INT64 user = static_cast<INT64>((static_cast<std::uint64_t>(lParam) << 32) |
                                                  (wParam & 0xFFFFFFFFu));
            if (msg == kMsgKickPrompt) {
                Trace(ETraceUnit::ChatDialog, u8"E 踢出");
                OnKickPrompt(user);
                Trace(ETraceUnit::ChatDialog, u8"E 踢出");
            } else
                OnForbidLookAlike(user);
            *result = 0;
            return TRUE;
        }
        // The base class does not see this message, so resizing work belongs in OnSize.
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            *result = 0;
            return TRUE;
        case WM_SHOWWINDOW:
            OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
            return FALSE;  // default handling follows
        // Default painting is skipped, so OnPaint must validate the update region or Windows keeps
        // sending WM_PAINT.
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_ERASEBKGND:
            // The paint covers the whole client area.
            *result = TRUE;
            return TRUE;
        case kMsgInviteFriend:
            OnBnClickedButtonInvaFriend();
            *result = 0;
            return TRUE;
        default:
            // The first handler to claim the message ends the search and must have set result; the
            // popup code therefore takes precedence over the tabs.
            if (OnPopupMessage(msg, wParam, lParam, result)) return TRUE;
            if (OnTabMessage(msg, wParam, lParam, result)) return TRUE;
            return CQZBaseDialog::OnWndMsg(msg, wParam, lParam, result);
    }
}

INT64 CChatDialog::GetSelfID() const {
    return ondise::OwnId();
}

std::u16string CChatDialog::GetSelfNickName() const {
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    return own ? own->strNickName.Str() : std::u16string();
}

std::u16string CChatDialog::GetUserPath() const {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetUserPath().Str() : std::u16string();
}

std::u16string CChatDialog::GetAppPath() const {
    return g_pRoomDataMgr ? g_pRoomDataMgr->GetAppPath().Str() : std::u16string();
}

std::u16string CChatDialog::GetRoomPassword() const {
    CRoomInfo* room = ondise::Room();
    return room ? room->GetCurrUserPwd().Str() : std::u16string();
}

bool CChatDialog::MayKickUsers() const {
    return ondise::OwnIsVisibleManager();
}

// Judges by the stored mode, so a changed room property counts only after ReadRoomMode has run
// again.
bool CChatDialog::IsRaceRoom() const {
    return m_nRoomMode == 2 || m_nRoomMode == 4;
}

void CChatDialog::ReadRoomMode() {
    CRoomInfo* room = ondise::Room();
    // Without a room the mode becomes 0, which IsRaceRoom treats as an ordinary room.
    m_nRoomMode = room ? static_cast<int>(room->GetRoomProperty(kRoomPropertyMode)) : 0;
}

// Tab 0 is the room; a strip that has no tabs yet shows the room too.
int CChatDialog::CurrentTab() const {
    // The handle is tested first because the strip cannot be asked for its count before it is
    // bound.
    if (!m_TabCtrl.GetSafeHwnd() || m_TabCtrl.GetItemCount() == 0) return 0;
    return m_TabCtrl.GetCurSel();
}

std::u16string CChatDialog::SkinPath(const char16_t* file) const {
    // The application folder comes without a trailing backslash, so one is added here: C:\app and
    // a.bmp give C:\app\skin\a.bmp.
    return GetAppPath() + u"\\skin\\" + file;
}

void CChatDialog::ShowTarget(const STRU_CHAT_TARGET& target) {
    // Copies the whole target, then replaces its flag: one passed with flag 1 is stored with 0
    // while whisper is off.
    m_CurrentTarget = target;
    // The whisper flag of the current target follows the whisper control.
    m_CurrentTarget.byFlag = WhisperChecked() ? 1 : 0;
    // If the combo has no window, the target has still changed and only its display is skipped.
    HWND combo = GetDlgItemHwnd(static_cast<int>(IDC_TARGET_COMBO));
    if (combo) ::SetWindowTextW(combo, target.strNickName);
}
