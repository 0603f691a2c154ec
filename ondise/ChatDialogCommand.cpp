// The chat window's one entry for message blocks: host blocks, the views'
// link blocks and the window's own. Every id without a case goes to the host
// unchanged.
#include <algorithm>
#include <iterator>

#include "hosts/ondise/MsgIds.h"
#include "ondise/ChatDialog.h"
#include "ondise/ItemName.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"
#include "win32/Files.h"

namespace {

// Receives each block addressed to the chat window and turns it into an action on the window, a
// block for the host, or nothing. Command copies the block into a COMMAND_CALL and logs it, then
// offers it to CommandOfVariant. Only if that declines does its own switch run. The handlers below
// the switch work on the panes, the race room and the package file, or compose fresh blocks that
// leave through SendBlockToHost. Payloads are untyped pointers, so the message id alone decides
// how pData is read.
constexpr UINT_PTR kFocusTimer = 100;
constexpr UINT kFocusAfterClickMs = 100;
// Both delays use the same timer id, so a click during the first second after entry replaces the
// pending 1000 ms timer with one of 100 ms.
constexpr UINT kFocusAfterEntryMs = 1000;
// The position in this table is the number handed to ShowMessengerHint, so its order must match
// the hint texts there.
constexpr WORD kMessengerHints[] = {MSG_MESSENGER_HINT_0, MSG_MESSENGER_HINT_1,
                                    MSG_MESSENGER_HINT_2, MSG_MESSENGER_HINT_3};
constexpr const char16_t* kPrefixSaid = u"%1对%2说：";
constexpr const char16_t* kUpgradeText = u"你的版本好低哦，还是qz2008，来这里升级到新版本吧！ ";
constexpr char kWinkKind = 'g';
constexpr char kAutoReplyEmotionKind = 'h';
constexpr char kOutsideItemKind = 'i';

// Item names of downloads are checked as the kind they belong to; the
// auto-reply editor's emotions are emotions, and an outside window's item
// may be of any kind.
bool IsDownloadName(char kind, std::u16string_view name) {
    if (kind == kOutsideItemKind) return ondise::IsPlainItemName(name);
    const auto itemKind =
        kind == kAutoReplyEmotionKind ? ondise::EItemKind::Emotion : ondise::ItemKindOf(kind);
    // A kind letter that ItemKindOf does not know gives an empty optional, and the name is then
    // refused whatever it looks like.
    return itemKind && ondise::IsPlainItemName(name, *itemKind);
}

}  // namespace

// Without a module the block is dropped silently, so callers get no sign that nothing was sent.
void CChatDialog::SendBlockToHost(STRU_CHANNEL_MSG* msg) {
    if (m_pModule) m_pModule->SendToHost(0, 0, msg);
}

// Handles one block synchronously and may change it: MSG_1521 rewrites the id in the caller's own
// block. RefreshUserInfo calls back into this method, so a handler can run nested inside another
// one.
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
    // The target is copied by value, and only for ids whose payload is a STRU_CHAT_TARGET. For
    // other ids call.target stays empty, and the log entry holds nothing of the payload but the
    // bare pointer.
    if (isTarget && msg->pData) call.target = *static_cast<const STRU_CHAT_TARGET*>(msg->pData);
    if (msg->wMsgID == MSG_DOWNLOAD && msg->pData)
        call.download = *static_cast<const STRU_DOWNLOAD_INFO*>(msg->pData);
    CHAT_DIALOG_LOG::Keep(m_log.commands, call);

    void* data = msg->pData;
    // The variant is asked before the switch, because for some ids it must keep the case below
    // from running at all.
    if (CommandOfVariant(*msg, call)) return;
    switch (msg->wMsgID) {
        case MSG_DOWNLOAD:
            if (data) OnItemArrived(*static_cast<const STRU_DOWNLOAD_INFO*>(data));
            return;
        case MSG_CONTEST_REFRESH:
        case MSG_CONTEST_1008:
            if (IsRaceRoom() && m_pRaceRoom) m_pRaceRoom->ResetAnnounceTimer();
            return;
        case MSG_SHOW_CONTEST:
            if (m_pRaceRoom) m_pRaceRoom->ShowRoomView();
            return;
        case MSG_CONTEST_USER:
            OnContestUser(*msg);
            return;
        case MSG_ROOM_BACKGROUND:
            if (data) SetRoomBackground(static_cast<const STRU_ROOM_BACKGROUND*>(data));
            return;
        case MSG_ROOM_ENTERED:
            OnRoomEntered();
            return;
        case MSG_PLAYBILL:
            if (data) OnPlaybill(*static_cast<const STRU_PLAYBILL_LIST*>(data));
            return;
        case MSG_XML_NOTICE:
            ShowXmlNotice(data);
            return;
        case MSG_USER_ENTER:
            if (call.target) SelectTarget(*call.target);
            return;
        case MSG_USER_PRIVATE:
            if (call.target) OnUserPrivate(*call.target);
            return;
        case MSG_USER_LEAVE:
            CloseTabOfUser(msg->i64FromUser);
            return;
        case MSG_CONTEST_ROLE:
            OnContestRole();
            return;
        case MSG_ADD_TARGET:
            // Without a payload there is no target, and the block ends here without reaching the
            // host.
            if (!call.target) return;
            InitTabs(*call.target);
            ShowTarget(*call.target);
            return;
        case MSG_PLAY_FLASH:
            // The payload is the animation's path as a zero-terminated wide text.
            if (data) PlayFlash(CString(static_cast<const char16_t*>(data)));
            return;
        case MSG_SELECT_TAB:
            SelectTabOfUser(msg->i64FromUser);
            return;
        case MSG_EMOTION_REQUEST:
            // Here the payload value is itself the window handle, not a pointer to one.
            SetEmotionRequester(static_cast<HWND>(data));
            OnBnClickedButtonEmotion();
            return;
        case MSG_QUESTION_LINK:
            OnQuestionLink(static_cast<const STRU_QUESTION_ANSWER*>(data));
            return;
        case MSG_1519:
            // Forwarded only while tab 0 is in front and the sender has a record; otherwise the
            // block is dropped.
            if (CurrentTab() == 0 && ondise::PeerRecord(msg->i64FromUser)) SendBlockToHost(msg);
            return;
        case MSG_1521:
            // The renamed block goes straight to the host and not back through Command, so the
            // MSG_USER_CLICK case below does not start the focus timer for it.
            msg->wMsgID = MSG_USER_CLICK;
            SendBlockToHost(msg);
            return;
        case MSG_CONFIG_CHANGED:
            UpdateRoomBackground();
            return;
        case MSG_RACE_MODE:
            UpdateRaceMode();
            LayoutTabPages();
            return;
        case MSG_UPGRADE_NOTICE:
            if (data) OnUpgradeNotice(*static_cast<const INT64*>(data));
            return;
        case MSG_INVISIBLE_CHECK:
            OnInvisibleCheck();
            return;
        // MSG_3041 gets this far only when the profile's bSwallow3041 is set; otherwise
        // CommandOfVariant has already passed it to the host.
        case MSG_3041:
        case MSG_3515:
            return;
        case MSG_USER_CLICK:
            // A click on a user gives the focus back to the window shortly after.
            if (!m_nFocusBlock && m_hWnd) SetTimer(kFocusTimer, kFocusAfterClickMs);
            return;
        case MSG_3505:
            if (data) m_dwHostNumber = *static_cast<const DWORD*>(data);
            return;
        case MSG_3508:
            SendBlockToHost(msg);
            return;
        case MSG_HOST_LINE:
            if (data) SendHostLine(static_cast<const STRU_HOST_LINE*>(data));
            return;
        case MSG_HOST_PRIVATE_LINE:
            if (data) SendHostPrivateLine(static_cast<const STRU_HOST_LINE*>(data), msg->i64ToUser);
            return;
        case MSG_PROBE_ALL:
            ProbeAllUsers();
            return;
        case MSG_3520:
            // Only the pointer is kept, so the sender's data has to outlive its use here. A null
            // payload clears it.
            m_pHostData = data;
            return;
        default:
            break;
    }
    const auto hint =
        std::find(std::begin(kMessengerHints), std::end(kMessengerHints), msg->wMsgID);
    if (hint != std::end(kMessengerHints)) {
        // The distance from the table's start is the hint number: MSG_MESSENGER_HINT_2 gives 2,
        // the text about installing the latest version.
        ShowMessengerHint(static_cast<int>(hint - std::begin(kMessengerHints)));
        return;
    }
    SendBlockToHost(msg);
}

// The cases in which the current build differs from the show-room build's
// handling below; true when the block was handled here.
bool CChatDialog::CommandOfVariant(STRU_CHANNEL_MSG& msg, const COMMAND_CALL& call) {
    const ondise::VARIANT_PROFILE& profile = ondise::Profile();
    switch (msg.wMsgID) {
        case MSG_HALL_CLOSE_CHANNEL:
            // Returning false leads to Command's default path, as its switch has no case for this
            // id, so the host receives the block.
            if (!profile.bHallCloseChannel) return false;
            OnHallCloseChannel();
            return true;
        case MSG_USER_PRIVATE:
            // With the flag set, Command goes on to OnUserPrivate. Without it the request is
            // answered in place, and a block lacking a target is still counted as handled.
            if (profile.bPrivateRequestSelectsTab) return false;
            if (call.target) OnPrivateRequestInPlace(*call.target);
            return true;
        case MSG_UPGRADE_NOTICE:
        case MSG_INVISIBLE_CHECK:
        case MSG_3041: {
            const bool own = msg.wMsgID == MSG_UPGRADE_NOTICE    ? profile.bUpgradeNotice
                             : msg.wMsgID == MSG_INVISIBLE_CHECK ? profile.bInvisibleCheck
                                                                 : profile.bSwallow3041;
            // A set flag leaves the block to Command's own case. A clear one sends it to the host
            // and reports it handled, so that OnUpgradeNotice, for example, does not run as well.
            if (own) return false;
            SendBlockToHost(&msg);
            return true;
        }
        default:
            return false;
    }
}

// A downloaded item: a wink's package is unpacked and its animation used; the
// name after the address's last '/', percent-decoded as the request encoded
// it, must be a plain file name of its kind.
void CChatDialog::OnItemArrived(const STRU_DOWNLOAD_INFO& d) {
    const bool use = d.nUse == 1;
    // The cut is made before decoding, so an encoded slash cannot move it and ends up in the name
    // that is checked next. An address ending in "/a%20b.swf" gives "a b.swf"; one without a slash
    // is taken whole.
    const int slash = d.strUrl.ReverseFind(u'/');
    CString name(UrlUnescape((slash < 0 ? d.strUrl : d.strUrl.Mid(slash + 1)).View()));
    // The check must come before the name is joined to strLocalPath or handed on.
    if (!IsDownloadName(d.chKind, name.View())) return;
    if (d.chKind == kWinkKind) {
        const CString stem(ondise::ItemStem(name.View()));
        m_PkgFile.SetName(stem);
        const CString package = d.strLocalPath + name;
        // The folder and name are joined without a separator, so strLocalPath has to end in one. A
        // missing package only skips the unpacking; the animation is still applied.
        if (plat::FileExists(package.View())) m_PkgFile.Load(package, d.strLocalPath);
        ApplyItem(use ? 1 : 0, d.chKind, stem + u".swf", 1);
        if (use) AddRecentItem(stem + u".JPG", d.chKind);
        // ShowArrivedItem adds ".swf" itself, so it gets the bare stem: for stem "abc", ApplyItem
        // receives "abc.swf", the recent list "abc.JPG" and ShowArrivedItem "abc".
        name = stem;
    } else {
        ApplyItem(use ? 1 : 0, d.chKind, name, 1);
        if (use) AddRecentItem(name, d.chKind);
    }
    ShowArrivedItem(d.chKind, name);
}

void CChatDialog::OnRoomEntered() {
    // Scrolling is off while the topic and welcome lines are added and must be switched on again
    // afterwards, or later lines would not scroll into view.
    m_PublicPane.SetAutoScroll(false);
    m_PrivatePane.SetAutoScroll(false);
    CRoomInfo* room = ondise::Room();
    const STRU_ROOM_SETTING_INFO topic = room ? room->GetRoomTopic() : STRU_ROOM_SETTING_INFO{};
    AddChatLine(kLineTopic, 0, 0, CString(), CString(), topic.strTopic);
    AddChatLine(kLineLogin, 0, ondise::OwnId(), CString(), CString(), topic.strWelcome);
    m_PublicPane.SetAutoScroll(true);
    m_PrivatePane.SetAutoScroll(true);
    if (m_pShell) m_pShell->OnRoomEntered();
    if (!m_hWnd) return;
    SetTimer(kFocusTimer, kFocusAfterEntryMs);
    UpdateWindow();
}

void CChatDialog::OnPlaybill(const STRU_PLAYBILL_LIST& list) {
    if (!list.pPlaybill || list.nCount <= 0) return;
    for (int i = 0; i < list.nCount; ++i) {
        if (m_pRaceRoom) m_pRaceRoom->AddProgram(&list.pPlaybill[i]);
        // Runs even without a race room, and re-enters Command once for each actor who has a
        // record.
        RefreshUserInfo(list.pPlaybill[i].i64ActorID);
    }
}

void CChatDialog::OnUpgradeNotice(INT64 user) {
    const CString text = CString(kUpgradeText) + m_strUpgradeUrl;
    // The rules are checked before anything is sent, so a refused notice neither reaches the user
    // nor appears in the window.
    if (!CheckSendRules(kLinePrivate, user, text, CString(), 0)) return;
    STRU_CHAT_INFO info;
    info.strPrefix = kPrefixSaid;
    info.strText = text;
    info.byType = kLinePrivate;
    info.nRoomID = ondise::RoomId();
    STRU_CHANNEL_MSG block;
    block.wMsgID = MSG_CHAT;
    block.i64FromUser = ondise::OwnId();
    block.i64ToUser = user;
    // The payload lives on this stack frame, so the pointer is valid only during the SendToHost
    // call.
    block.pData = &info;
    SendBlockToHost(&block);
    AddChatLine(kLinePrivate, ondise::OwnId(), user, kPrefixSaid, CString(), text);
}

void CChatDialog::OnInvisibleCheck() {
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!own || !HasUserRight(own, kRightInvisible)) return;
    _STRU_USER_OPERATE operate;
    operate.byKind = 1;
    operate.byPrivate = 0;
    STRU_CHANNEL_MSG block;
    // Sent directly to the host. The same id arriving in Command would reset the race room's
    // announcement timer instead.
    block.wMsgID = MSG_CONTEST_REFRESH;
    block.i64FromUser = own->i64UserID;
    block.pData = &operate;
    SendBlockToHost(&block);
}
