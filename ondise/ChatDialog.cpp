#include "ondise/ChatDialog.h"

#include <algorithm>
#include <iterator>

#include "hosts/ondise/MsgIds.h"
#include "ondise/RoomData.h"

namespace {

// The ids the window handles itself; every other block goes to the host.
constexpr WORD kOwnCommands[] = {500,  543,  550,  557,  561,  569,  1003, 1004, 1007, 1008,
                                 1013, 1014, 1503, 1513, 1514, 1515, 1517, 1519, 1521, 1522,
                                 1523, 1524, 1528, 1529, 3041, 3502, 3505, 3508, 3513, 3514,
                                 3515, 3516, 3520, 4008, 4009, 4010, 4011};

bool IsOwnCommand(WORD id) {
    return std::find(std::begin(kOwnCommands), std::end(kOwnCommands), id) !=
           std::end(kOwnCommands);
}

constexpr UINT_PTR kFocusTimer = 100;
constexpr UINT kFocusAfterClickMs = 100;

}  // namespace

CChatDialog::CChatDialog() : CDialog(IDD_CHAT_DIALOG, nullptr) {}

CChatDialog::~CChatDialog() = default;

BOOL CChatDialog::CreateChatWindow() {
    RegisterChatDialogTemplate();
    return Create(IDD_CHAT_DIALOG, nullptr);
}

void CChatDialog::Command(STRU_CHANNEL_MSG* msg) {
    if (!msg) return;
    COMMAND_CALL call;
    call.wMsgID = msg->wMsgID;
    call.i64FromUser = msg->i64FromUser;
    call.i64ToUser = msg->i64ToUser;
    call.pData = msg->pData;
    call.ChannelTag = msg->ChannelTag;
    const bool isTarget = msg->wMsgID == MSG_USER_ENTER || msg->wMsgID == MSG_USER_PRIVATE ||
                          msg->wMsgID == MSG_ADD_TARGET;
    if (isTarget && msg->pData) call.target = *static_cast<const STRU_CHAT_TARGET*>(msg->pData);
    if (msg->wMsgID == MSG_DOWNLOAD && msg->pData)
        call.download = *static_cast<const STRU_DOWNLOAD_INFO*>(msg->pData);
    m_log.commands.push_back(call);
    if (!IsOwnCommand(msg->wMsgID)) {
        if (m_pModule) m_pModule->SendToHost(0, 0, msg);
        return;
    }
    if (msg->wMsgID == MSG_ADD_TARGET && call.target) ShowTarget(*call.target);
    // A click on a user gives the focus back to the window shortly after.
    if (msg->wMsgID == MSG_USER_CLICK && GetSafeHwnd()) SetTimer(kFocusTimer, kFocusAfterClickMs);
}

void CChatDialog::ShowTarget(const STRU_CHAT_TARGET& target) {
    m_CurrentTarget = target;
    // The whisper flag of the current target follows the whisper check box.
    m_CurrentTarget.byFlag = m_bWhisperTicked ? 1 : 0;
    HWND combo = GetDlgItemHwnd(static_cast<int>(IDC_TARGET_COMBO));
    if (combo) ::SetWindowTextW(combo, target.strNickName);
}

void CChatDialog::AddChatLine(int type, INT64 sender, INT64 addressee, const CString& prefix,
                              const CString& format, const CString& text, BYTE itemKind,
                              const CString& extraText, BYTE extraFlag) {
    AddChatLine(SourceOfSender(sender), type, sender, addressee, prefix, format, text, itemKind,
                extraText, extraFlag);
}

void CChatDialog::AddChatLine(ELineSource source, int type, INT64 sender, INT64 addressee,
                              const CString& prefix, const CString& format, const CString& text,
                              BYTE itemKind, const CString& extraText, BYTE extraFlag) {
    // A line that only a peer's text fills is the peer's whoever is named as sender.
    if (!IsSystemSender(sender)) source = ELineSource::Peer;
    m_log.lines.push_back(CHAT_LINE_CALL{type, sender, addressee, prefix, format, text, itemKind,
                                         extraText, extraFlag, source});
}

bool CChatDialog::IsLegalText(const CString& text) {
    m_log.legalityChecks.push_back(text);
    return m_bLegalAnswer;
}

void CChatDialog::AutoStopSpeak(INT64 user) {
    m_log.stoppedSpeakers.push_back(user);
}

void CChatDialog::SendUserOperate(WORD code, INT64 user) {
    // A refusal goes to a real user only; the system ids have no one to tell.
    if (IsSystemSender(user) || !m_pModule) return;
    _STRU_USER_OPERATE operate;
    operate.nRoomID = ondise::RoomId();
    operate.nValue = code;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_REFUSE;
    msg.i64FromUser = ondise::OwnId();
    msg.i64ToUser = user;
    msg.pData = &operate;
    m_pModule->SendToHost(0, 0, &msg);
}
