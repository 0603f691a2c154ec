// The one road of a chat line into the chat window: the receive filter and
// its refusals, the automatic reply, rendering, the recording, the views,
// tab flashing, the new-line report, the wink action and the requests for
// item files that are not on disk.
#include "hosts/ondise/MsgIds.h"
#include "ondise/AutoReply.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatLineFormatter.h"
#include "ondise/ChatLineFormatterRoom.h"
#include "ondise/ItemName.h"
#include "ondise/ReceiveFilter.h"
#include "ondise/RoomData.h"

namespace {

// Takes a line from its arguments to the screen in a fixed order: log, item name check, filter,
// choice of views, formatting, recording, display and follow-up actions. An early return at any
// stage drops all later ones. The formatter collects the files it could not find while it builds
// the HTML, and that list decides whether a wink is played now or its files are requested.
// Replies, refusals and reports go to the host through the module, if there is one.
constexpr int kLineExtraText17 = 17;
constexpr int kLineExtraText20 = 20;

bool IsItemLine(BYTE kind) {
    return kind == kItemKindGift || kind == kItemKindWink;
}

}  // namespace

void CChatDialog::AddChatLine(int type, INT64 sender, INT64 addressee, const CString& prefix,
                              const CString& format, const CString& text, BYTE itemKind,
                              const CString& extraText, BYTE extraFlag) {
    // The short form only works out the line's source from its sender; everything else happens in
    // the full form.
    AddChatLine(SourceOfSender(sender), type, sender, addressee, prefix, format, text, itemKind,
                extraText, extraFlag);
}

void CChatDialog::AddChatLine(ELineSource source, int type, INT64 sender, INT64 addressee,
                              const CString& prefix, const CString& format, const CString& text,
                              BYTE itemKind, const CString& extraText, BYTE extraFlag) {
    // A line that only a peer's text fills is the peer's whoever is named as sender.
    if (!IsSystemSender(sender)) source = ELineSource::Peer;
    // Logged before the checks, so refused and invisible lines are kept too, with the source as
    // corrected above.
    CHAT_DIALOG_LOG::Keep(m_log.lines, CHAT_LINE_CALL{type, sender, addressee, prefix, format, text,
                                                      itemKind, extraText, extraFlag, source});
    // A gift or wink line names its file in place of the prefix.
    if (IsItemLine(itemKind) &&
        !ondise::IsPlainItemName(prefix.View(), itemKind == kItemKindGift
                                                    ? ondise::EItemKind::Gift
                                                    : ondise::EItemKind::Wink))
        return;
    // The filter also acts: it may send a refusal or an automatic reply. This happens before the
    // views are chosen, so a reply can go out for a line that no view shows.
    if (!PassesReceiveFilter(type, sender, addressee, prefix, itemKind)) return;

    const LINE_VIEWS views = GetLineView(type, sender, addressee);
    if (!views.pMain && !views.pExtra) return;
    CRoomLineContext context(g_pRoomDataMgr);
    CChatLineFormatter formatter(context);
    const std::u16string html =
        IsItemLine(itemKind) ? formatter.FormatGiftLine(itemKind, sender, addressee, prefix.View())
                             : formatter.FormatLine(source, type, text.View(), sender, addressee,
                                                    prefix.View(), format.View());
    // Recorded once, even when the line goes to two views, and only when at least one view takes
    // it.
    RecordLine(html);
    if (views.pMain) {
        views.pMain->AppendLine(html);
        if (extraFlag && (type == kLineExtraText17 || type == kLineExtraText20))
            views.pMain->AppendLine(u"<div>" + ExtraTextHtml(type, source, extraText) + u"</div>");
    }
    if (views.pExtra) {
        views.pExtra->AppendLine(html);
        // The user's own lines do not flash the tab.
        if (sender != ondise::OwnId()) FlashTabOf(views.pExtra);
    }
    if (type == kLineQuestion) NoteTalkRequest(sender);
    NotifyNewLine(addressee, type);
    // MissingFiles is filled by the formatting above, so it can only be asked afterwards. If a
    // file is missing the wink is not played here; the loop below requests it.
    if (itemKind == kItemKindWink && formatter.MissingFiles().empty())
        ApplyItem(0, static_cast<char>(ondise::EItemKind::Wink), prefix, 0);
    for (const std::u16string& missing : formatter.MissingFiles()) {
        const std::optional<std::u16string> name = ondise::MissingItemRequest(itemKind, missing);
        if (name) RequestItemDownload(itemKind, *name);
    }
}

bool CChatDialog::PassesReceiveFilter(int type, INT64 sender, INT64 addressee,
                                      const CString& prefix, BYTE itemKind) {
    STRU_INCOMING_LINE line{type, sender, addressee, prefix.View(), itemKind};
    STRU_RECEIVE_FACTS facts;
    facts.i64OwnId = ondise::OwnId();
    facts.pOwn = ondise::OwnRecord();
    facts.pSender = ondise::PeerRecord(sender);
    facts.pConfig = ondise::Config();
    const STRU_RECEIVE_VERDICT verdict = JudgeIncomingLine(line, facts);
    // A refusal is sent independently of bShow, so it must come before the early return.
    if (verdict.wRefusal) SendUserOperate(verdict.wRefusal, sender);
    if (!verdict.bShow) return false;
    if (verdict.bAutoReply && facts.pConfig) SendAutoReply(sender, *facts.pConfig);
    return true;
}

void CChatDialog::SendAutoReply(INT64 sender, const CConfigInfo& config) {
    STRU_CHAT_INFO info = MakeAutoReply(ondise::RoomId(), config);
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_CHAT;
    msg.i64FromUser = ondise::OwnId();
    msg.i64ToUser = sender;
    msg.pData = &info;
    // The reply is only sent, not added to the window, so it does not run through the filter here.
    if (m_pModule) m_pModule->SendToHost(0, 0, &msg);
}

std::u16string CChatDialog::ExtraTextHtml(int type, ELineSource source, const CString& extra) {
    // Text that need not be escaped is inserted as HTML unchanged, so MustEscapeLine's answer
    // decides whether markup in it takes effect.
    if (!MustEscapeLine(type, source)) return extra.Str();
    return CChatLineFormatter::EscapeHtmlText(extra.View());
}

void CChatDialog::FlashTabOf(CChatContentDlg* view) {
    const int tab = CurrentTab();
    // Tab 0 never counts as shown, because the views flashed here belong to private tabs.
    const bool shown = tab > 0 && static_cast<std::size_t>(tab) < m_TabPages.size() &&
                       m_TabPages[static_cast<std::size_t>(tab)]->pView.get() == view;
    if (shown) return;
    const int index = FindTabPageIndex(view);
    if (index != -1) m_TabCtrl.FlashItemTab(index, TRUE);
}

void CChatDialog::NotifyNewLine(INT64 addressee, int type) {
    // These two types are reported whoever is addressed. A kLinePublic line is reported only when
    // addressed to the own id, and one to somebody else is not.
    const bool always = type == kLinePublicRight || type == kLineRoomCast;
    const bool toMe = (type == kLinePublic || type == kLinePrivate) && addressee == ondise::OwnId();
    if (!always && !toMe) return;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_NEW_LINE;
    if (m_pModule) m_pModule->SendToHost(0, 0, &msg);
}

void CChatDialog::RequestItemDownload(int kind, const CString& name) {
    const std::optional<ondise::EItemKind> itemKind =
        ondise::ItemKindOfLine(static_cast<BYTE>(kind));
    // The name is checked here again because it goes into the download address; a kind without an
    // item folder ends the request.
    if (kind < 0 || !itemKind || !ondise::IsPlainItemName(name.View(), *itemKind)) return;
    SendDownloadRequest(static_cast<char>(*itemKind), DownloadUrl(*itemKind, name),
                        ItemFolder(*itemKind), 0);
}
