// The receive-side rules of the module object: chat lines, flowers, refusal
// notices and 1:1 talk requests from the host.
#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatCtrl.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr BYTE kModeratorLevel = 6;
constexpr BYTE kManagerLevel = 4;

const char16_t kPrefixSaid[] = u"%1对%2说：";
const char16_t kPrefixAutoReply[] = u"%1自动回复%2说：";
const char16_t kPrefixManager[] = u"管理员微笑着对%2说：";
const char16_t kPrefixManagerShort[] = u"管理微笑着对%2说：";
const char16_t kIllegalWordsNotice[] = u"%1发送的消息有非法词汇，已经被自动屏蔽。";
const char16_t kIllegalWordsNamed[] = u"%s发送的消息有非法词汇，已经被自动屏蔽。";
const char16_t kIllegalWordsById[] = u"%I64d发送的消息有非法词汇，已经被自动屏蔽。";
const char16_t kTalkRequest[] = u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?";
const char16_t kTalkRequestOnMic[] =
    u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?"
    u"对聊过程中如果此时轮到您上麦，系统将自动将麦序分配给您的下一位用户。";

constexpr WORD kRefuseTalk = 4112;

// A probe is a type-11 line with a line-feed prefix, no text and a format
// code starting with '4'; it is answered, never shown.
bool IsProbe(const STRU_CHAT_INFO& info) {
    return info.strPrefix.GetAt(0) == u'\n' && info.strText.IsEmpty() &&
           info.strFormat.GetAt(0) == u'4';
}

bool IsAcceptedPrefix(const CString& prefix, const _STRU_USERE_ENTER_INFO* sender) {
    if (prefix == kPrefixAutoReply || prefix == kPrefixSaid) return true;
    if (prefix == kPrefixManager || prefix == kPrefixManagerShort)
        return sender && sender->byLevel >= kManagerLevel;
    return false;
}

// The censor notice that names the sender in its own text: by nickname while
// the user list knows the sender, else by id.
CString NamedCensorNotice(INT64 from) {
    CString text;
    if (const _STRU_USERE_ENTER_INFO* sender = ondise::PeerRecord(from))
        text.Format(kIllegalWordsNamed, sender->strNickName);
    else
        text.Format(kIllegalWordsById, from);
    return text;
}

}  // namespace

void CChatCtrl::OnChatMessage(int, int, STRU_CHANNEL_MSG* msg) {
    auto* info = static_cast<STRU_CHAT_INFO*>(msg->pData);
    if (!info) return;
    const INT64 from = msg->i64FromUser;

    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    CConfigInfo* config = ondise::Config();
    if (own && own->byLevel >= kModeratorLevel && config && config->byte8 &&
        !IsSystemSender(from) && !g_pRoomDataMgr->CheckIllegal(info->strText))
        m_ChatDialog.AutoStopSpeak(from);

    const ondise::VARIANT_PROFILE& profile = ondise::Profile();
    if (!m_ChatDialog.IsLegalText(info->strText)) {
        // A nickname in the text is the peer's own and is never shown as HTML.
        if (profile.bNamedCensorNotice)
            m_ChatDialog.AddChatLine(ELineSource::Peer, kLineHint, 0, 0, CString(), CString(),
                                     NamedCensorNotice(from));
        else
            m_ChatDialog.AddChatLine(kLineHint, from, 0, CString(), CString(),
                                     kIllegalWordsNotice);
        return;
    }

    const _STRU_USERE_ENTER_INFO* sender = ondise::PeerRecord(from);
    // The type is changed for showing only; the host's record stays as sent.
    int type = info->byType;
    if (type == kLinePublic) {
        const _STRU_USERE_ENTER_INFO* addressee =
            msg->i64ToUser != 0 ? ondise::PeerRecord(msg->i64ToUser) : nullptr;
        if (HasUserRight(sender, kRightPromotesPublic) ||
            HasUserRight(addressee, kRightPromotesPublic))
            type = kLinePublicRight;
    }
    if (type == kLineQuestion && IsProbe(*info)) {
        STRU_CHANNEL_MSG answer;
        answer.wMsgID = MSG_PROBE_ANSWER;
        answer.i64FromUser = ondise::OwnId();
        SendToHost(0, 0, &answer);
        return;
    }
    if (type == kLineQuestion && !profile.bShowQuestionLines) return;
    if (profile.bChatPrefixCheck && !IsAcceptedPrefix(info->strPrefix, sender)) return;
    m_ChatDialog.AddChatLine(type, from, msg->i64ToUser, info->strPrefix, info->strFormat,
                             info->strText);
}

void CChatCtrl::OnFlowerMessage(int, int, STRU_CHANNEL_MSG* msg) {
    auto* op = static_cast<_STRU_USER_OPERATE*>(msg->pData);
    if (!op || op->nValue < 0 || op->nValue >= ondise::kFlowerCount) return;
    m_ChatDialog.AddChatLine(kLineFlower, msg->i64FromUser, msg->i64ToUser, kPrefixSaid,
                             FlowerCode(op->nValue), FlowerText(op->nValue));
}

void CChatCtrl::OnRefuseNotice(int, int, STRU_CHANNEL_MSG* msg) {
    auto* op = static_cast<_STRU_USER_OPERATE*>(msg->pData);
    if (!op) return;
    for (const auto& notice : ondise::Profile().refusals) {
        if (notice.nCode != op->nValue) continue;
        const CString text = notice.text ? CString(notice.text) : op->strText;
        if (text.IsEmpty()) return;
        // The sender is 0 so that "%2" names the refusing user; a peer's own
        // refusal text is still the peer's and is never shown as HTML.
        const ELineSource source = notice.text ? ELineSource::System : ELineSource::Peer;
        m_ChatDialog.AddChatLine(source, notice.nLineType, 0, msg->i64FromUser, CString(),
                                 CString(), text);
        return;
    }
}

void CChatCtrl::OnRequestTalk(int, int, STRU_CHANNEL_MSG* msg) {
    if (const ondise::ITalkRequestRule* rule = ondise::Profile().pTalkRequest) {
        rule->OnRequest(m_ChatDialog, *msg);
        return;
    }
    CConfigInfo* config = ondise::Config();
    if (config && config->byte31) {
        m_ChatDialog.SendUserOperate(kRefuseTalk, msg->i64FromUser);
        return;
    }
    CMicInfo* mic = ondise::Mic();
    const bool inMicQueue = mic && mic->byte0;
    m_ChatDialog.AddChatLine(kLineQuestion, msg->i64FromUser, msg->i64ToUser, CString(), CString(),
                             inMicQueue ? kTalkRequestOnMic : kTalkRequest);
    STRU_CHANNEL_MSG notify;
    notify.wMsgID = MSG_NEW_LINE;
    SendToHost(0, 0, &notify);
}
