// What the chat window asks of the host besides chat lines: the answer to a
// 1:1 talk request, user operations with a refusal code, the microphone
// operation that stops or allows a user's speech, and the room-information
// record for inviting a friend. Every block goes from the own user and lives
// on the stack for the call only.
#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatDialog.h"
#include "ondise/RoomData.h"
#include "ondise/RoomInfoRecord.h"
#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr BYTE kQuestionTalkRequest = 1;
constexpr WORD kRefuseTalk = 4112;

constexpr char16_t kAlreadyInTalk[] = u"同时只能与一个人对聊！";
constexpr char16_t kTalkPeerMissing[] =
    u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？";
constexpr char16_t kOwnOnMic[] = u"上麦中无法进行对聊！";
constexpr char16_t kPeerOnMic[] = u"管理员安慰你说：等等吧，%2正忙着给大家讲话呢！";
constexpr char16_t kPeerInTalk[] = u"该用户正在与其他人对聊！";

// Why an acceptance cannot be taken: the notice and whom it names as receiver.
struct TALK_REFUSAL {
    const char16_t* text = nullptr;
    INT64 i64Receiver = 0;
};

constexpr ondise::TALK_ANSWER_TEXTS kShowRoomTalkTexts = {
    kAlreadyInTalk, kTalkPeerMissing, kOwnOnMic, kPeerOnMic, kPeerInTalk,
};

TALK_REFUSAL JudgeTalkAcceptance(const _STRU_USERE_ENTER_INFO* own,
                                 const _STRU_USERE_ENTER_INFO* peer, INT64 user) {
    const ondise::TALK_ANSWER_TEXTS* build = ondise::Profile().pTalkAnswerTexts;
    const ondise::TALK_ANSWER_TEXTS& texts = build ? *build : kShowRoomTalkTexts;
    const BYTE ownState = own ? own->byTalkState : 0;
    if (ownState == kTalkStateInTalk) return {texts.ownInTalk, 0};
    if (!peer) {
        ondise::Trace(ondise::ETraceUnit::ChatDialog, u8"没有找到请求对聊用户，ID：%I64d", user);
        return {texts.peerMissing, 0};
    }
    if (ownState == kTalkStateOnMic) return {texts.ownOnMic, 0};
    if (peer->byTalkState == kTalkStateOnMic && texts.peerOnMic) return {texts.peerOnMic, user};
    if (peer->byTalkState == kTalkStateInTalk) return {texts.peerInTalk, user};
    return {};
}

}  // namespace

void CChatDialog::OnQuestionLink(const STRU_QUESTION_ANSWER* answer) {
    if (!answer || answer->byFirst != kQuestionTalkRequest) return;
    AnswerTalkRequest(answer->strLineID, answer->i64Sender, answer->nSecond, answer->strLabel);
}

void CChatDialog::AnswerTalkRequest(const CString& elementId, INT64 user, int accept,
                                    const CString& text) {
    // Only a request that really reached this window can be answered: a
    // link naming anyone else would send an answer nobody asked for.
    if (PendingTalkRequests(user) == 0) return;
    if (!accept) {
        if (ondise::Profile().bDeclineTalkRefuses) SendUserOperate(kRefuseTalk, user);
    } else {
        if (RefuseTalkAcceptance(user)) return;
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_TALK_ANSWER;
        msg.i64FromUser = ondise::OwnId();
        msg.i64ToUser = user;
        if (m_pModule) m_pModule->SendToHost(0, 0, &msg);
    }
    if (--m_PendingTalk[user] == 0) m_PendingTalk.erase(user);
    ReplaceQuestionLine(elementId, text);
}

bool CChatDialog::RefuseTalkAcceptance(INT64 user) {
    // The host answers id 0 with the own record; the own user is no partner either.
    const _STRU_USERE_ENTER_INFO* peer =
        user == ondise::OwnId() ? nullptr : ondise::PeerRecord(user);
    const TALK_REFUSAL refusal = JudgeTalkAcceptance(ondise::OwnRecord(), peer, user);
    if (!refusal.text) return false;
    AddChatLine(kLineWarning, 0, refusal.i64Receiver, CString(), CString(), CString(refusal.text));
    return true;
}

void CChatDialog::ReplaceQuestionLine(const CString& elementId, const CString& text) {
    m_PrivatePane.ReplaceElementText(elementId.View(), text.View());
    m_PublicPane.ReplaceElementText(elementId.View(), text.View());
    for (const auto& page : m_TabPages)
        if (page && page->pView) page->pView->ReplaceElementText(elementId.View(), text.View());
}

void CChatDialog::NoteTalkRequest(INT64 user) {
    if (IsSystemSender(user)) return;
    ++m_PendingTalk[user];
}

int CChatDialog::PendingTalkRequests(INT64 user) const {
    const auto it = m_PendingTalk.find(user);
    return it == m_PendingTalk.end() ? 0 : it->second;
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

void CChatDialog::ForbidUserSpeak(INT64 user, BOOL forbid) {
    // Receiver 0 means everyone to the host: a stop meant for one user must
    // never reach the whole room.
    if (IsSystemSender(user) || !m_pModule) return;
    _STRU_MIC_OPERATE operate;
    operate.byOperate = forbid ? kMicForbidSpeech : kMicAllowSpeech;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_MIC_OPERATE;
    msg.i64FromUser = ondise::OwnId();
    msg.i64ToUser = user;
    msg.pData = &operate;
    m_pModule->SendToHost(0, 0, &msg);
}

void CChatDialog::OnBnClickedButtonInvaFriend() {
    ondise::Trace(ondise::ETraceUnit::ChatDialog,
                  u8"CChatDialog::OnBnClickedButtonInvaFriend::Begin");
    SendRoomInfo();
    ondise::Trace(ondise::ETraceUnit::ChatDialog,
                  u8"CChatDialog::OnBnClickedButtonInvaFriend::End");
}

void CChatDialog::SendRoomInfo() {
    const CRoomInfo* room = ondise::Room();
    // Without a room there is nothing to invite anyone to.
    if (!room || !m_pModule) return;
    ROOM_INFO_FIELDS fields;
    fields.i64SelfID = ondise::OwnId();
    fields.dwRoomIP = room->GetRoomIP();
    fields.wRoomPort = room->GetRoomPort();
    fields.nRoomID = room->GetRoomID();
    fields.strFunNameGbk = RoomInfoName(room->GetFunName());
    fields.strHallNameGbk = RoomInfoName(room->GetHallName());
    fields.dwProperty0 = static_cast<DWORD>(room->GetRoomProperty(kRoomPropertyInvite));
    STRU_ROOM_INFO_RECORD record = WriteRoomInfoRecord(fields);
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_ROOM_INFO;
    msg.i64FromUser = fields.i64SelfID;
    msg.pData = &record;
    m_pModule->SendToHost(0, 0, &msg);
}
