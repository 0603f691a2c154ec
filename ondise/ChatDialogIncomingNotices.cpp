// The chat window's operations beside the incoming road: the XML notice,
// arrived item files, the room background, host-composed lines, the probe,
// the messenger hints, the announcement, the user refresh and the text
// recording.
#include "hosts/ondise/MsgIds.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatLineFormatter.h"
#include "ondise/ItemName.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"
#include "ondise/XmlNotice.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

// Carries out the window operations that Command, the download handler and the record button hand
// over. Lines that should pass the filter and the recording go through AddChatLine, while the
// messenger hint and the recording's end message are appended to a view directly. Chat blocks for
// the host are built on the stack and sent by SendChat. Recording depends on two states together,
// the pressed record button and the open recorder. The background depends on the stored image name
// and the current configuration.
const char16_t kPrefixSaid[] = u"%1对%2说：";
const char16_t kPrefixManagerShort[] = u"管理微笑着对%2说：";
const char16_t kProbePrefix[] = u"\n";
const char16_t kProbeFormat[] = u"4:|";
const char16_t kNoAnnounceInvisible[] = u"隐身时不能报幕。";
const char16_t kRecordingStarted[] = u"文本录制操作进行中!";
const char16_t kRecordingDone[] =
    u"<div><font color=\"#006600\">※提示：文本录制成功，<A href = \"savetxt:\"><font "
    u"color=\"#006600\">点击查看</font></A></font></div>";
const char16_t kFileInUse[] = u"文件正在被另一个程序使用！";
const char16_t kNoticeCaption[] = u"提示";

// The order must follow the table of MSG_MESSENGER_HINT ids in Command, since only the position
// connects an id with its text.
constexpr const char16_t* kMessengerHints[] = {
    u"<div><font color=\"#006600\">※提示：请先登录QZ，<A href = \"startim:\"><font "
    u"color=\"#006600\">点击登录</font></A></font></div>",
    u"<div><font color=\"#006600\">※提示：QZ正在启动,请稍后再试!</font></div>",
    u"<div><font color=\"#006600\">※提示：请先安装最新版本，<A href = \"downim:\"><font "
    u"color=\"#006600\">点击下载</font></A></font></div>",
    u"<div><font color=\"#006600\">※提示：您的QZ已经登录！</font></div>",
};

constexpr BYTE kProbeType = 11;
constexpr int kRefreshUserCommand = 1014;

void SendChat(IChannelModuleForDlg* module, INT64 to, STRU_CHAT_INFO& info) {
    if (!module) return;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_CHAT;
    msg.i64FromUser = ondise::OwnId();
    msg.i64ToUser = to;
    // The block borrows the caller's info, so the pointer is good only until SendToHost returns.
    msg.pData = &info;
    module->SendToHost(0, 0, &msg);
}

// The pane's HTML in code page 936, whatever code page the pane gives it in.
std::string PaneHtml936(const CChatContentDlg& pane) {
    const std::unique_ptr<char[]> html = pane.GetChatHtmlA();
    if (!html) return std::string();
    // When both constants name the same page the bytes are taken as they are; otherwise they go
    // through wide text to GBK.
    if (CP_ACP == CP_GBK) return std::string(html.get());
    return plat::WideToGbk(plat::NarrowToWide(html.get(), CP_ACP));
}

std::u16string ImageHtml(const std::u16string& path) {
    // The path stands inside a quoted attribute, so it is escaped to keep a quote or ampersand
    // from ending or changing it.
    return u"<IMG src = \"file:///" + CChatLineFormatter::EscapeAttribute(path) + u"\"></IMG>";
}

}  // namespace

void CChatDialog::ShowXmlNotice(void* payload) {
    if (!payload) return;
    // The profile alone tells which structure the payload is; nothing in the block itself is
    // checked. In the wide form no text is released here.
    if (ondise::Profile().bWideXmlNotice) {
        const auto* wide = static_cast<const STRU_XML_NOTICE_W*>(payload);
        for (const std::u16string& line : XmlNoticeLines(wide->strXml.View()))
            AddChatLine(kLineSystem, 0, 0, CString(), CString(), CString(line));
        return;
    }
    auto* notice = static_cast<STRU_XML_NOTICE*>(payload);
    // The module owns the text from the moment the block arrives.
    std::unique_ptr<char[]> text(notice->pszXml);
    // Clearing the block's pointer leaves one owner. Otherwise whoever handles the block next
    // could use or free text that is deleted at the end of this method.
    notice->pszXml = nullptr;
    for (const std::u16string& line : XmlNoticeLines(text.get()))
        AddChatLine(kLineSystem, 0, 0, CString(), CString(), CString(line));
}

void CChatDialog::ShowArrivedItem(char kind, const CString& name) {
    const std::optional<ondise::EItemKind> itemKind = ondise::ItemKindOf(kind);
    if (!itemKind || !g_pRoomDataMgr) return;
    const std::u16string appPath = g_pRoomDataMgr->GetAppPath().Str();
    std::u16string html;
    std::u16string element = name.Str();
    if (*itemKind == ondise::EItemKind::Wink) {
        // A wink arrives as its name without extension; its files add one.
        element += u".swf";
        const auto swf = ondise::ItemPath(appPath, *itemKind, element);
        if (!swf) return;
        // Removes the four characters of ".swf", so a path ending in "abc.swf" gives the picture
        // "abc.jpg" beside it.
        const std::u16string base = swf->substr(0, swf->size() - 4);
        html = ImageHtml(base + u".jpg") + u"<A href = \"playflash:" +
               CChatLineFormatter::EscapeAttribute(*swf) + u"\">点此播放</A>";
    } else {
        const auto path = ondise::ItemPath(appPath, *itemKind, element);
        if (!path) return;
        html = ImageHtml(*path);
    }
    // The element name is the key for the replacement, with ".swf" included for winks. Every pane
    // and tab is searched, since the line may stand in more than one.
    m_PrivatePane.ReplaceElementsHtml(element, html);
    m_PublicPane.ReplaceElementsHtml(element, html);
    for (const auto& page : m_TabPages)
        if (page && page->pView) page->pView->ReplaceElementsHtml(element, html);
}

void CChatDialog::SetRoomBackground(const STRU_ROOM_BACKGROUND* background) {
    if (!background) return;
    // The name has to be stored first, because UpdateRoomBackground reads it from the member.
    m_strRoomBackground = background->strImageName;
    if (m_pShell) m_pShell->OnRoomBackground(*background);
    UpdateRoomBackground();
}

void CChatDialog::UpdateRoomBackground() {
    // Without a stored name the pane is left as it is.
    if (m_strRoomBackground.IsEmpty()) return;
    const CConfigInfo* config = ondise::Config();
    const bool show = config && config->byte6;
    // A missing configuration counts as switched off, and an empty name is then passed. The stored
    // name stays, so a later MSG_CONFIG_CHANGED can bring the image back.
    m_PublicPane.SetBackgroundImage(show ? m_strRoomBackground.View() : std::u16string_view());
}

void CChatDialog::SelectTabOfUser(INT64 id) {
    for (std::size_t i = 0; i < m_TabPages.size(); ++i) {
        // Stops at the first page with this id; when none matches, the current tab stays.
        if (!m_TabPages[i] || m_TabPages[i]->i64UserID != id) continue;
        SelectTab(static_cast<int>(i));
        return;
    }
}

void CChatDialog::SendHostLine(const STRU_HOST_LINE* line) {
    if (!line) return;
    const int type = CurrentLineType();
    const INT64 target = m_CurrentTarget.i64UserID;
    // The line goes to the current target with the current type, so it must pass the sending rules
    // for exactly that pair before it is sent and shown.
    if (!CheckHostLineRules(type, target, line->strText, line->strFormat, kSendText)) return;
    STRU_CHAT_INFO info;
    info.nRoomID = ondise::RoomId();
    info.byType = static_cast<BYTE>(type);
    info.strPrefix = kPrefixSaid;
    info.strFormat = line->strFormat;
    info.strText = line->strText;
    SendChat(m_pModule, target, info);
    AddChatLine(type, ondise::OwnId(), target, kPrefixSaid, line->strFormat, line->strText);
}

// Unlike SendHostLine, this always sends a private line, applies no sending rules here and does
// not show the line in the own window.
void CChatDialog::SendHostPrivateLine(const STRU_HOST_LINE* line, INT64 addressee) {
    // Id 0 would answer with the own record: nobody else is called 0.
    if (!line || !ondise::PeerRecord(addressee)) return;
    const CConfigInfo* config = ondise::Config();
    STRU_CHAT_INFO info;
    info.nRoomID = ondise::RoomId();
    info.byType = kLinePrivate;
    info.strPrefix =
        config && config->byte26
            ? ondise::SendText(kPrefixManagerShort, &ondise::SEND_PATH_TEXTS::managerPrefix)
            : kPrefixSaid;
    info.strFormat = line->strFormat;
    info.strText = line->strText;
    SendChat(m_pModule, addressee, info);
}

void CChatDialog::ProbeAllUsers() {
    if (!g_pRoomDataMgr) return;
    const INT64 own = ondise::OwnId();
    for (const _STRU_USERE_ENTER_INFO* user :
         g_pRoomDataMgr->GetUserInfoList()->GetUserInfoList(1)) {
        // Each listed user except the own one gets a separate block addressed by id; strText is
        // left unset.
        if (!user || user->i64UserID == own) continue;
        STRU_CHAT_INFO info;
        info.nRoomID = ondise::RoomId();
        info.byType = kProbeType;
        info.strPrefix = kProbePrefix;
        info.strFormat = kProbeFormat;
        SendChat(m_pModule, user->i64UserID, info);
    }
}

void CChatDialog::ShowMessengerHint(int n) {
    const auto hint = static_cast<BYTE>(n);
    // Command passes 0 to 3. A value of -1 becomes 255 in the cast and is refused here.
    if (hint >= std::size(kMessengerHints)) return;
    CChatContentDlg* view = nullptr;
    const int tab = CurrentTab();
    if (tab > 0) {
        if (static_cast<std::size_t>(tab) < m_TabPages.size() && m_TabPages[tab])
            view = m_TabPages[static_cast<std::size_t>(tab)]->pView.get();
    } else {
        view = FrontPane();
    }
    // Appended directly, so the hint is neither filtered nor recorded. It appears in the private
    // tab in front, or in the front pane on tab 0.
    if (view) view->AppendLine(kMessengerHints[hint]);
}

void CChatDialog::SendAnnouncement(const CString& text) {
    // An invisible user gets a hint in the own window, and nothing is sent to the host.
    if (HasUserRight(ondise::OwnRecord(), kRightInvisible)) {
        AddChatLine(
            kLineHint, 0, 0, CString(), CString(),
            ondise::SendText(kNoAnnounceInvisible, &ondise::SEND_PATH_TEXTS::noAnnounceInvisible));
        return;
    }
    if (!m_pModule) return;
    _STRU_USER_OPERATE operate;
    operate.strText = text;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_BROADCAST;
    msg.i64FromUser = ondise::OwnId();
    msg.pData = &operate;
    m_pModule->SendToHost(0, 0, &msg);
}

void CChatDialog::RefreshUserInfo(INT64 id) {
    if (!ondise::PeerRecord(id)) return;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = kRefreshUserCommand;
    msg.i64ToUser = id;
    msg.pData = OwnRefreshMarker();
    // Goes through Command rather than straight to the host, so the block is logged and treated
    // like an incoming one.
    Command(&msg);
}

void CChatDialog::ToggleRecording() {
    // The button's state is the recording switch: it is flipped first, and the new state decides
    // between starting and stopping.
    const bool start = !m_btnRecord.IsDown();
    m_btnRecord.Down(start);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (!start) {
        m_Recorder.Stop();
        const LINE_VIEWS views = GetLineView(kLineHint, 0, 0);
        // The line type may lead to a pane or to a private tab's view, so whichever is set is
        // used. The recorder is already stopped, so this message is not in the file.
        CChatContentDlg* view = views.pMain ? views.pMain : views.pExtra;
        if (view) view->AppendLine(kRecordingDone);
        return;
    }
    // Added before the panes are read below, so the snapshot can contain it. RecordLine skips it
    // because the recorder is not open yet, which avoids a second copy.
    AddChatLine(kLineHint, 0, 0, CString(), CString(), kRecordingStarted);
    const CString userPath = g_pRoomDataMgr ? g_pRoomDataMgr->GetUserPath() : CString();
    const std::vector<std::string> panes = {PaneHtml936(m_PublicPane), PaneHtml936(m_PrivatePane)};
    if (!m_Recorder.Start(userPath.View(), now, panes)) ShowFileInUse();
}

void CChatDialog::RecordLine(const std::u16string& html) {
    // Both are needed: while recording starts, the button is already down but the recorder still
    // closed.
    if (!m_btnRecord.IsDown() || !m_Recorder.IsOpen()) return;
    if (!m_Recorder.WriteLine(html)) ShowFileInUse();
}

void CChatDialog::ShowFileInUse() {
    KqMessageBox(nullptr, kFileInUse, kNoticeCaption, 0, u"", u"");
}
