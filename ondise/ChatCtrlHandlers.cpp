// The dispatch map and its thin handlers: they show or enable the window, or
// hand a block, unchanged or rebuilt, to the chat window's command handler.
#include <algorithm>

#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatCtrl.h"
#include "ondise/RoomData.h"
#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"

namespace {

// Users at or below this id are the host's own accounts and never targets.
constexpr INT64 kLastServiceUserId = 10000;
// OnRoomProperty sends the own id to the host only for these modes: 2 and 4 do, 3 does not.
constexpr ULONGLONG kContestModes[] = {2, 4};

const char16_t kMicQueueText[] = u"管理员%1将用户%2补麦至麦序第";
const char16_t kMicQueueTail[] = u"位";

bool IsContestMode(ULONGLONG mode) {
    for (ULONGLONG contest : kContestModes) {
        if (mode == contest) return true;
    }
    return false;
}

}  // namespace

// The table is written in the core's ids and stored under the host's, which is the form OnMessage
// looks up. A handler the profile omits is never stored, so its block ends at the failed lookup.
void CChatCtrl::InitHandlers() {
    const std::pair<WORD, ChannelMsgHandler> table[] = {
        {MSG_DOWNLOAD, &CChatCtrl::OnDownloadDone},
        {MSG_ROOM_PROPERTY, &CChatCtrl::OnRoomProperty},
        {MSG_IGNORED_511, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_512, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_514, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_521, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_537, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_542, &CChatCtrl::OnIgnore},
        {MSG_IGNORED_546, &CChatCtrl::OnIgnore},
        {MSG_TALK_REQUEST, &CChatCtrl::OnRequestTalk},
        {MSG_MIC_CHANGE, &CChatCtrl::OnMicChange},
        {MSG_FLOWER, &CChatCtrl::OnFlowerMessage},
        {MSG_CHAT, &CChatCtrl::OnChatMessage},
        {MSG_REFUSE, &CChatCtrl::OnRefuseNotice},
        {MSG_BROADCAST, &CChatCtrl::OnBroadcast},
        {MSG_USER_UPDATE, &CChatCtrl::OnUserUpdate},
        {MSG_ITEM, &CChatCtrl::OnItemMessage},
        {MSG_ROOM_ENTERED, &CChatCtrl::OnRoomEntered},
        {MSG_REQUEST_OWN_ID, &CChatCtrl::OnRequestOwnId},
        {MSG_MIC_QUEUE_NOTICE, &CChatCtrl::OnMicQueueNotice},
        {MSG_USER_ENTER, &CChatCtrl::OnUserEnter},
        {MSG_USER_PRIVATE, &CChatCtrl::OnUserPrivate},
        {MSG_USER_LEAVE, &CChatCtrl::OnUserLeave},
        {MSG_SHOW_WINDOW, &CChatCtrl::OnShowWindow},
        {MSG_TYPED_LINE, &CChatCtrl::OnTypedLine},
        {MSG_TYPED_LINE_2, &CChatCtrl::OnTypedLine},
        {MSG_EMOTION_REQUEST, &CChatCtrl::OnRelay},
        {MSG_DATA_MGR_CHANGED, &CChatCtrl::OnDataMgrChanged},
        {MSG_HOST_LINE, &CChatCtrl::OnRelay},
        {MSG_HOST_PRIVATE_LINE, &CChatCtrl::OnRelay},
        {MSG_3515, &CChatCtrl::OnRelay},
        {MSG_PROBE_ALL, &CChatCtrl::OnRelay},
        {MSG_START_USER_COMPARE, &CChatCtrl::OnStartUserCompare},
        {MSG_CONTEST_REFRESH, &CChatCtrl::OnForward},
        {MSG_ROOM_BACKGROUND, &CChatCtrl::OnForward},
        {MSG_PLAYBILL, &CChatCtrl::OnForward},
        {MSG_XML_NOTICE, &CChatCtrl::OnForward},
        {MSG_CONTEST_1008, &CChatCtrl::OnForward},
        {MSG_CONTEST_ROLE, &CChatCtrl::OnForward},
        {MSG_CONTEST_USER, &CChatCtrl::OnForward},
        {MSG_CONFIG_CHANGED, &CChatCtrl::OnForward},
        {MSG_3041, &CChatCtrl::OnForward},
        {MSG_3520, &CChatCtrl::OnForward},
        {MSG_MESSENGER_HINT_0, &CChatCtrl::OnForward},
        {MSG_MESSENGER_HINT_1, &CChatCtrl::OnForward},
        {MSG_MESSENGER_HINT_2, &CChatCtrl::OnForward},
    };
    const ondise::VARIANT_PROFILE& profile = ondise::Profile();
    for (const auto& [id, handler] : table) {
        const auto& omitted = profile.omittedHandlers;
        // Compares the core's id, so the profile's list must hold ids from before ToHostId.
        if (std::find(omitted.begin(), omitted.end(), id) != omitted.end()) continue;
        // Assignment lets a later entry replace an earlier one, so two core ids that translate to
        // the same host id would leave only the second handler.
        m_mapMsgHandler[ondise::ToHostId(id)] = handler;
    }
    if (profile.bHallCloseChannel)
        m_mapMsgHandler[MSG_HALL_CLOSE_CHANNEL] = &CChatCtrl::OnHallCloseChannel;
}

void CChatCtrl::OnDownloadDone(int, int, STRU_CHANNEL_MSG* msg) {
    auto* info = static_cast<STRU_DOWNLOAD_INFO*>(msg->pData);
    // The dispatcher has already refused a null msg, so handlers test only pData. Here a download
    // with any request number but 0 is dropped.
    if (!info || info->nRequest != 0) return;
    m_ChatDialog.Command(msg);
}

void CChatCtrl::OnRoomProperty(int, int, STRU_CHANNEL_MSG*) {
    CRoomInfo* room = ondise::Room();
    // Without a room the own id is not sent, but the race mode command below goes out in every
    // case, so the window also hears of a change away from a contest mode.
    if (room && IsContestMode(room->GetRoomProperty(kRoomPropertyMode))) SendOwnId();
    CommandRebuilt(MSG_RACE_MODE, 0, 0, nullptr);
}

// For the host the result is the same as a missing entry: the block is consumed without a reply or
// a line in the chat.
void CChatCtrl::OnIgnore(int, int, STRU_CHANNEL_MSG*) {}

void CChatCtrl::OnMicChange(int, int, STRU_CHANNEL_MSG* msg) {
    auto* change = static_cast<STRU_MIC_CHANGE*>(msg->pData);
    // The user whose microphone changed is the addressee, so changes that concern other users stop
    // here.
    if (!change || msg->i64ToUser != ondise::OwnId()) return;
    WORD id = 0;  // the command handler passes an unknown change on as id 0
    if (change->byChange == kMicChangeUp) id = MSG_MIC_UP;
    if (change->byChange == kMicChangeDown) id = MSG_MIC_DOWN;
    CommandRebuilt(id, 0, 0, nullptr);
}

void CChatCtrl::OnBroadcast(int, int, STRU_CHANNEL_MSG* msg) {
    auto* op = static_cast<_STRU_USER_OPERATE*>(msg->pData);
    if (!op) return;
    // A broadcast without a sender, id 0, is shown as a system line; any other id makes it a room
    // cast.
    const int type = msg->i64FromUser != 0 ? kLineRoomCast : kLineSystem;
    m_ChatDialog.AddChatLine(type, msg->i64FromUser, 0, CString(), CString(), op->strText);
}

void CChatCtrl::OnItemMessage(int, int, STRU_CHANNEL_MSG* msg) {
    auto* op = static_cast<_STRU_USER_OPERATE*>(msg->pData);
    if (!op) return;
    // Only gifts and winks are items; another kind would show its file name as a prefix.
    if (op->byKind != kItemKindGift && op->byKind != kItemKindWink) return;
    CConfigInfo* config = ondise::Config();
    // The switch hides winks only. Gifts pass whatever its value, and without a configuration
    // winks are shown too.
    if (op->byKind == kItemKindWink && config && config->byte7) return;
    const int type = op->byPrivate ? kLinePrivate : kLinePublic;
    // An item's strText goes in the prefix place, with format and text left empty, and the kind
    // follows as the seventh argument.
    m_ChatDialog.AddChatLine(type, msg->i64FromUser, msg->i64ToUser, op->strText, CString(),
                             CString(), op->byKind);
}

void CChatCtrl::OnRoomEntered(int, int, STRU_CHANNEL_MSG* msg) {
    // Enabled first, so that the command handler already works on an enabled window.
    m_ChatDialog.EnableWindow(TRUE);
    m_ChatDialog.Command(msg);
}

void CChatCtrl::OnRequestOwnId(int, int, STRU_CHANNEL_MSG*) {
    SendOwnId();
}

void CChatCtrl::OnMicQueueNotice(int, int, STRU_CHANNEL_MSG* msg) {
    auto* op = static_cast<_STRU_MIC_OPERATE*>(msg->pData);
    if (!op) return;
    CString text;
    // The %1 and %2 stand in an argument and not in the format string, so Format leaves them in
    // place for AddChatLine. Place 3 gives "管理员%1将用户%2补麦至麦序第3位".
    text.Format(u"%s%d%s", kMicQueueText, static_cast<int>(op->byPlace), kMicQueueTail);
    m_ChatDialog.AddChatLine(kLineLogin, msg->i64FromUser, msg->i64ToUser, CString(), CString(),
                             text);
}

// Turns a user record into a chat target for both the enter and the private message. The target is
// a local, which is enough because CommandRebuilt calls the window directly and returns before it
// goes out of scope.
void CChatCtrl::UserTarget(STRU_CHANNEL_MSG* msg, int isPrivate) {
    auto* user = static_cast<_STRU_USERE_ENTER_INFO*>(msg->pData);
    // The limit itself is excluded: id 10000 is dropped and 10001 becomes a target.
    if (!user || user->i64UserID <= kLastServiceUserId) return;
    // The own user is kept out of the targets on entering only; a private request naming the own
    // id still goes through.
    if (!isPrivate && user->i64UserID == ondise::OwnId()) return;
    STRU_CHAT_TARGET target;
    target.i64UserID = user->i64UserID;
    target.strNickName = user->strNickName;
    target.byFlag = 1;
    target.nPrivate = isPrivate;
    CommandRebuilt(isPrivate ? MSG_USER_PRIVATE : MSG_USER_ENTER, 0, 0, &target);
}

void CChatCtrl::OnUserEnter(int, int, STRU_CHANNEL_MSG* msg) {
    UserTarget(msg, 0);
}
void CChatCtrl::OnUserPrivate(int, int, STRU_CHANNEL_MSG* msg) {
    UserTarget(msg, 1);
}

void CChatCtrl::OnUserLeave(int, int, STRU_CHANNEL_MSG* msg) {
    // The leaving user is named by i64FromUser alone, and the host's pData is not passed on.
    CommandRebuilt(MSG_USER_LEAVE, msg->i64FromUser, 0, nullptr);
}

void CChatCtrl::OnShowWindow(int, int, STRU_CHANNEL_MSG*) {
    m_ChatDialog.ShowWindow(SW_SHOW);
}

void CChatCtrl::OnTypedLine(int, int, STRU_CHANNEL_MSG* msg) {
    auto* line = static_cast<STRU_TYPED_LINE*>(msg->pData);
    if (!line) return;
    // Without the extras the line is still shown, but its extra text and flag are dropped.
    if (!ondise::Profile().bTypedLineExtras) {
        m_ChatDialog.AddChatLine(line->nLineType, msg->i64FromUser, msg->i64ToUser, CString(),
                                 CString(), line->strText);
        return;
    }
    // The 0 fills the item kind's place, the one OnItemMessage uses for gifts and winks, so that
    // the extra arguments land behind it.
    m_ChatDialog.AddChatLine(line->nLineType, msg->i64FromUser, msg->i64ToUser, CString(),
                             CString(), line->strText, 0, line->strExtraText, line->byExtraFlag);
}

void CChatCtrl::OnRelay(int, int, STRU_CHANNEL_MSG* msg) {
    // 1515 and 3513 name no users; 3514 to 3516 keep theirs.
    const bool keepUsers = msg->wMsgID != MSG_EMOTION_REQUEST && msg->wMsgID != MSG_HOST_LINE;
    // The id passed on is the core's, since OnMessage has translated it by now. The rebuilt block
    // does not carry the host's channel tag.
    CommandRebuilt(msg->wMsgID, keepUsers ? msg->i64FromUser : 0, keepUsers ? msg->i64ToUser : 0,
                   msg->pData);
}

void CChatCtrl::OnDataMgrChanged(int, int, STRU_CHANNEL_MSG* msg) {
    // A null manager would leave every later question without an answer.
    if (!msg->pData) return;
    // Only the pointer is kept, so the manager must outlive its use by later handlers, which reach
    // the room data through it.
    g_pRoomDataMgr = static_cast<CRoomDataMgr*>(msg->pData);
}

void CChatCtrl::OnForward(int, int, STRU_CHANNEL_MSG* msg) {
    // Unlike OnRelay, this hands over the whole block, with its channel tag and both user ids.
    m_ChatDialog.Command(msg);
}

void CChatCtrl::OnHallCloseChannel(int, int, STRU_CHANNEL_MSG* msg) {
    // The two traces bracket the command, so a begin without an end shows that Command did not
    // return normally.
    ondise::Trace(ondise::ETraceUnit::ChatCtrl, u8"CChatCtrl::OnHallCloseChannel_Begin");
    m_ChatDialog.Command(msg);
    ondise::Trace(ondise::ETraceUnit::ChatCtrl, u8"CChatCtrl::OnHallCloseChannel_End");
}
