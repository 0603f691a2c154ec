/*
 * Carries channel messages both ways between the host and the chat window. Incoming blocks pass an
 * own-tag filter and a small switch, then a handler map; outgoing ones get the module's tag and
 * the host's id before they reach the sink. The module is a function-local static, and
 * CreateTheModule must run before there is a window to command. The kick queue and the run flag
 * are shared with the worker thread, so the queue is touched under m_kickLock and the flag is
 * atomic.
 */
#include "ondise/ChatCtrl.h"

#include "hosts/ondise/MsgIds.h"
#include "mfc/WinApp.h"
#include "ondise/RoomData.h"
#include "ondise/Trace.h"
#include "ondise/VariantProfile.h"

std::atomic<int> g_bUserCompareRun{0};

namespace {
const char16_t kEveryoneNick[] = u"大家";
}  // namespace

CChatCtrl& TheChatCtrl() {
    static CChatCtrl module;
    return module;
}

CChatCtrl& CreateTheModule(CRoomDataMgr* roomDataMgr) {
    // Stored before the first TheChatCtrl call constructs the module, and replaced on every call,
    // even when Create returns early because the window exists.
    g_pRoomDataMgr = roomDataMgr;
    CChatCtrl& module = TheChatCtrl();
    module.Create();
    return module;
}

CChatCtrl::CChatCtrl() {
    InitHandlers();
    m_ChannelTag = kModuleChannelTag;
    g_bUserCompareRun = 1;
}

// The worker wakes within one poll step of the run flag going down, so it is
// always waited for to its end and never killed.
CChatCtrl::~CChatCtrl() {
    using ondise::ETraceUnit;
    // The flag must go down before the join: CompareEnterUser loops until it reads 0, so a join
    // with the flag still up would not return.
    g_bUserCompareRun = 0;
    {
        std::lock_guard<std::mutex> lock(m_kickLock);
        m_vKickUser.clear();
    }
    ondise::Trace(ETraceUnit::ChatCtrl, u8"threadUserCompare quit begin ");
    // When the watch was never started there is no thread, and joining a thread that is not
    // joinable throws.
    if (m_hUserCompareThread.joinable()) m_hUserCompareThread.join();
    ondise::Trace(ETraceUnit::ChatCtrl, u8"CompareEnterUser thread was quit...");
    ondise::Trace(ETraceUnit::ChatCtrl, u8"threadUserCompare quit end ");
}

void CChatCtrl::Create() {
    if (::IsWindow(m_ChatDialog.GetSafeHwnd())) return;
    m_ChatDialog.CreateChatWindow();
    m_ChatDialog.SetModule(this);
    // The window stays disabled until OnRoomEntered enables it.
    m_ChatDialog.EnableWindow(FALSE);
    m_pWnd = &m_ChatDialog;
    InitFlowerTexts();
    AddDefaultTarget();
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.clear();
}

void CChatCtrl::AddDefaultTarget() {
    STRU_CHAT_TARGET everyone;
    everyone.strNickName = kEveryoneNick;
    everyone.byFlag = 1;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_ADD_TARGET;
    // Points at a local, so the target is valid only until Command returns.
    msg.pData = &everyone;
    m_ChatDialog.Command(&msg);
}

void CChatCtrl::InitFlowerTexts() {
    // The loop runs to the table's size while the member arrays hold kFlowerCount entries, so the
    // table must not be the longer one.
    for (std::size_t i = 0; i < ondise::kFlowerTable.size(); ++i) {
        m_strFlowerText[i] = ondise::kFlowerTable[i].text;
        m_strFlowerCode[i] = ondise::kFlowerTable[i].code;
    }
}

const CString& CChatCtrl::FlowerText(int index) const {
    // A static empty string keeps the returned reference valid for an index such as -1 or
    // kFlowerCount.
    static const CString kNone;
    if (index < 0 || index >= ondise::kFlowerCount) return kNone;
    return m_strFlowerText[static_cast<std::size_t>(index)];
}

const CString& CChatCtrl::FlowerCode(int index) const {
    static const CString kNone;
    if (index < 0 || index >= ondise::kFlowerCount) return kNone;
    return m_strFlowerCode[static_cast<std::size_t>(index)];
}

std::size_t CChatCtrl::KickQueueSize() {
    std::lock_guard<std::mutex> lock(m_kickLock);
    return m_vKickUser.size();
}

// The map is keyed by the host's ids; a handler sees the block with the id
// the core gives its meaning.
void CChatCtrl::OnMessage(int a, int b, STRU_CHANNEL_MSG* msg) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!msg) return;
    // The host reflects the module's own blocks; they were handled when sent.
    if (IsSameChannelTag(msg->ChannelTag, m_ChannelTag)) return;
    // Comes before the map lookup, so even a block without a handler brings the watch switch up to
    // date.
    RefreshWatchSwitch();
    // These cases compare the id as the host sent it, before FromHostId. Clicks and hint 3 end
    // here, while the modal ids go on to the map lookup.
    switch (msg->wMsgID) {
        case MSG_USER_CLICK:
        case MSG_MESSENGER_HINT_3:
            m_ChatDialog.Command(msg);
            return;
        case MSG_MODAL_OPEN:
        case MSG_MODAL_OPEN_2:
            EnablePopups(FALSE);
            break;
        case MSG_MODAL_CLOSE:
        case MSG_MODAL_CLOSE_2:
            EnablePopups(TRUE);
            break;
        default:
            break;
    }
    auto it = m_mapMsgHandler.find(msg->wMsgID);
    if (it == m_mapMsgHandler.end()) return;
    const WORD id = ondise::FromHostId(msg->wMsgID);
    if (id == msg->wMsgID) {
        (this->*(it->second))(a, b, msg);
        return;
    }
    // A shallow copy takes the core's id, so the host's block keeps its own; pData still points at
    // the host's data.
    STRU_CHANNEL_MSG block = *msg;
    block.wMsgID = id;
    (this->*(it->second))(a, b, &block);
}

void CChatCtrl::EnablePopups(BOOL enable) {
    CWnd* autoReply = m_ChatDialog.GetAutoReplyWnd();
    if (autoReply && autoReply->GetSafeHwnd()) autoReply->EnableWindow(enable);
    CWnd* fontBar = m_ChatDialog.GetFontBarWnd();
    if (fontBar && fontBar->GetSafeHwnd()) fontBar->EnableWindow(enable);
}

BOOL CChatCtrl::PreTranslateMessage(MSG* msg) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!msg || !m_ChatDialog.GetSafeHwnd()) return FALSE;
    return m_ChatDialog.PreTranslateMessage(msg);
}

void CChatCtrl::SendToHost(int a, int b, STRU_CHANNEL_MSG* msg) {
    if (!m_pSink || !msg) return;
    // The auto-reply editor's 1515 and the room-information 1518 keep their
    // sender's tag, so that the host's echo of a 1515 passes the own-tag filter.
    if (msg->wMsgID != MSG_EMOTION_REQUEST && msg->wMsgID != MSG_ROOM_INFO)
        msg->ChannelTag = m_ChannelTag;
    // OnMessage drops a reflected flower by its tag, so under this profile the sender's own line
    // is shown from here.
    if (msg->wMsgID == MSG_FLOWER && ondise::Profile().bLocalFlowerEcho) OnFlowerMessage(0, 0, msg);
    // Changes the caller's block in place, so a caller that sends the same block again must first
    // set the id anew.
    msg->wMsgID = ondise::ToHostId(msg->wMsgID);
    m_pSink->OnChannelMessage(a, b, msg);
}

void CChatCtrl::SendOwnId() {
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_OWN_ID;
    msg.i64FromUser = ondise::OwnId();
    SendToHost(0, 0, &msg);
}

void CChatCtrl::CommandRebuilt(WORD id, INT64 from, INT64 to, void* data) {
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = id;
    msg.i64FromUser = from;
    msg.i64ToUser = to;
    msg.pData = data;
    m_ChatDialog.Command(&msg);
}
