// The chat window's outgoing half: the typed line, the send rules and their
// notices, the flower button, the automatic stop-speak and the use reports.
#include <cstdlib>

#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/FlowerTable.h"
#include "ondise/FormatFontCode.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"
#include "ondise/WordFilter.h"
#include "win32/Clock.h"

namespace {

// This goes to the host unexpanded, with %1 and %2 still in it, and the same text is passed to
// AddChatLine for the own window.
const char16_t kPrefixSaid[] = u"%1对%2说：";

// Input font heights outside this range are put back to the default.
constexpr LONG kMinInputTwips = 180;
// Twips are twentieths of a point, so the accepted range is 9 to 13 points and the default of 220
// is 11 points.
constexpr LONG kMaxInputTwips = 260;
constexpr LONG kDefaultInputTwips = 220;

constexpr int kReportFlower = 27;

// Without a room every state reads as off, so the send rules are then told that public chat and
// gifts are closed.
bool RoomState(int state) {
    CRoomInfo* room = ondise::Room();
    return room && room->GetRoomState(state) != 0;
}

// Seconds of the local time since 1970, the seed the flower draw has always used.
unsigned LocalSeconds() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::tm tm{};
    // The tm fields count years from 1900 and months from 0. timegm takes them as UTC, so the
    // result follows the local wall clock: 08:00 on 1 January 1970 gives 28800 in any time zone.
    tm.tm_year = now.wYear - 1900;
    tm.tm_mon = now.wMonth - 1;
    tm.tm_mday = now.wDay;
    tm.tm_hour = now.wHour;
    tm.tm_min = now.wMinute;
    tm.tm_sec = now.wSecond;
    return static_cast<unsigned>(timegm(&tm));
}

}  // namespace

// A private line needs both the whisper flag and a real user. Id 0 stands for everyone, so a
// whisper flag set there still gives a public line.
int CChatDialog::CurrentLineType() const {
    return m_CurrentTarget.byFlag && m_CurrentTarget.i64UserID != 0 ? kLinePrivate : kLinePublic;
}

// Encodes the input, checks it, sends it to the host, adds it to the own window and only then
// empties the box. The message points at info on this stack frame, so the block is valid only
// during SendToHost.
void CChatDialog::OnBnClickedButtonSend() {
    const RICH_TEXT_CODE code = EncodeRichText(m_InputEdit.Document());
    STRU_CHAT_INFO info;
    info.strPrefix = kPrefixSaid;
    info.strText = code.strText;
    info.strFormat = code.strFormat;
    const INT64 own = ondise::OwnId();
    const int type = CurrentLineType();
    const INT64 target = m_CurrentTarget.i64UserID;
    // A refusal leaves before the box is reset, so the typed text stays for another try.
    if (!CheckSendRules(type, target, info.strText, info.strFormat, kSendText)) return;
    info.byType = static_cast<BYTE>(type);
    info.nRoomID = ondise::RoomId();
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_CHAT;
    msg.i64FromUser = own;
    msg.i64ToUser = target;
    msg.pData = &info;
    if (m_pModule) m_pModule->SendToHost(0, 0, &msg);
    AddChatLine(type, own, target, info.strPrefix, info.strFormat, info.strText);
    ResetInputBox();
}

// Empties the box but keeps its font. The format has to be read before ClearContent and is put
// back as the default afterwards.
void CChatDialog::ResetInputBox() {
    CHARFORMAT2W cf;
    m_InputEdit.GetSelectionCharFormat(cf);
    m_InputEdit.ClearContent();
    if (m_InputEdit.GetSafeHwnd()) ::SetFocus(m_InputEdit.GetSafeHwnd());
    m_InputEdit.SetSel(0, -1);
    // Both limits are accepted: 180 and 260 stay, while 400 becomes 220.
    if (cf.yHeight < kMinInputTwips || cf.yHeight > kMaxInputTwips) cf.yHeight = kDefaultInputTwips;
    m_InputEdit.SetDefaultCharFormat(cf);
    if (ondise::Profile().bClearInputByText) {
        m_InputEdit.SetWindowText(u"");
        return;
    }
    m_InputEdit.SetSel(0, 0);
    if (m_InputEdit.GetSafeHwnd()) {
        m_InputEdit.Invalidate();
        m_InputEdit.UpdateWindow();
    }
}

bool CChatDialog::CheckSendRules(int type, INT64 target, CString text, CString format, BYTE kind) {
    return ApplySendRules(ESendRuleSet::Typed, type, target, std::move(text), std::move(format),
                          kind);
}

bool CChatDialog::CheckHostLineRules(int type, INT64 target, CString text, CString format,
                                     BYTE kind) {
    return ApplySendRules(ESendRuleSet::HostLine, type, target, std::move(text), std::move(format),
                          kind);
}

// Gathers the facts for both rule sets, lets m_SendRules judge them and carries out what the
// verdict asks for. The notice and the handling of a departed target do not depend on acceptance;
// the caller learns only whether it may send.
bool CChatDialog::ApplySendRules(ESendRuleSet set, int type, INT64 target, CString text,
                                 CString format, BYTE kind) {
    STRU_SEND_REQUEST request;
    request.nType = type;
    request.i64Target = target;
    request.strText = std::move(text);
    request.strFormat = std::move(format);
    request.byKind = kind;
    request.nObjectCount = m_InputEdit.GetObjectCount();
    STRU_SEND_FACTS facts;
    facts.pOwn = ondise::OwnRecord();
    // The host answers id 0 with the own record, so looking up "everyone" would present the own
    // user as the target.
    facts.pTarget = target != 0 ? ondise::PeerRecord(target) : nullptr;
    facts.bPublicChatOpen = RoomState(kRoomStatePublicChatAllowed);
    facts.bGiftsOpen = RoomState(kRoomStateGiftsAllowed);
    const STRU_SEND_VERDICT verdict = m_SendRules.Check(
        set, request, facts, GetTickCount(), [this](const CString& t) { return IsLegalText(t); });
    if (verdict.bTargetLeft) OnSendTargetLeft(set, target);
    if (!verdict.strNotice.IsEmpty())
        AddChatLine(verdict.nNoticeType, 0, 0, CString(), CString(), verdict.strNotice);
    return verdict.bAccepted;
}

// The profile decides which rule set reacts. With the flag off, only a host line refreshes the
// target controls and no entry is removed here; with it on, only a typed send does anything, and
// it removes the user first so that the refresh works on the shortened list.
void CChatDialog::OnSendTargetLeft(ESendRuleSet set, INT64 target) {
    if (!ondise::Profile().bTypedSendDropsLeftTarget) {
        if (set == ESendRuleSet::HostLine) RefreshTargets();
        return;
    }
    if (set != ESendRuleSet::Typed) return;
    RemoveTarget(target);
    RefreshTargets();
}

// The current target comes last because it sets the wink button for the target finally in force,
// replacing what UpdateTargetState did to it.
void CChatDialog::RefreshTargets() {
    UpdateTargetState();
    FillTargetCombo();
    UpdateCurrentTarget();
}

bool CChatDialog::IsLegalText(const CString& text) {
    return ModuleWordFilter().IsLegal(LineBytes(text.View()));
}

void CChatDialog::SendFlower() {
    // Reported before the rules are asked, so a refused flower counts as a click too.
    ReportClick(kReportFlower, 1);
    const INT64 target = m_CurrentTarget.i64UserID;
    if (!CheckSendRules(kLineFlower, target, CString(), CString(), kSendText)) return;
    std::srand(LocalSeconds());
    _STRU_USER_OPERATE operate;
    // The remainder keeps the value between 0 and kFlowerCount - 1.
    operate.nValue = std::rand() % ondise::kFlowerCount;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_FLOWER;
    msg.i64FromUser = ondise::OwnId();
    msg.i64ToUser = target;
    msg.pData = &operate;
    if (m_pModule) m_pModule->SendToHost(0, 0, &msg);
}

// Callers need not ask whether the build reports clicks, since the profile is checked here. The
// report goes through the window's own Command and not through SendToHost.
void CChatDialog::ReportClick(int n, int value) {
    if (!ondise::Profile().bClickReports) return;
    STRU_CLICK_REPORT report;
    report.nCode = n;
    report.nValue = value;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_CLICK_REPORT;
    msg.pData = &report;
    Command(&msg);
}

// Stops the user's speech now and notes the tick count, from which OnStopSpeakTimer later finds
// the users to allow again. Both sides must use the same clock.
void CChatDialog::AutoStopSpeak(INT64 user) {
    ForbidUserSpeak(user, TRUE);
    m_StopSpeakList.Stop(user, GetTickCount());
    // Restarting a running timer would put its expiry off for every user.
    if (GetSafeHwnd() && !plat::HasTimer(GetSafeHwnd(), kStopSpeakTimer))
        SetTimer(kStopSpeakTimer, kStopSpeakCheckMs);
}

// Tries the send and flower buttons, then the tool commands, then the tab commands, and leaves the
// rest to the base class.
BOOL CChatDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    constexpr WORD kClicked = 0;  // BN_CLICKED
    // A control the build's template lacks has no handler either.
    if (ondise::IsAbsentControl(LOWORD(wParam))) return CDialog::OnCommand(wParam, lParam);
    if (HIWORD(wParam) == kClicked) {
        switch (LOWORD(wParam)) {
            case IDC_BTN_SEND:
                OnBnClickedButtonSend();
                return TRUE;
            case IDC_BTN_FLOWER:
                SendFlower();
                return TRUE;
            default:
                break;
        }
    }
    if (HIWORD(wParam) == kClicked && OnToolCommand(LOWORD(wParam))) return TRUE;
    // Not limited to clicks, because the target combo reports its selection and drop-down with
    // other codes.
    if (OnTabCommand(LOWORD(wParam), HIWORD(wParam))) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

void CChatDialog::OnStopSpeakTimer() {
    // TakeExpired hands over the users whose time is up, and each one is allowed to speak again.
    for (const INT64 user : m_StopSpeakList.TakeExpired(GetTickCount()))
        ForbidUserSpeak(user, FALSE);
    // The timer runs only while someone is listed; AutoStopSpeak starts it again when needed.
    if (m_StopSpeakList.Empty() && GetSafeHwnd()) KillTimer(kStopSpeakTimer);
}
