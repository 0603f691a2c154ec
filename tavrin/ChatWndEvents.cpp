// The chat window's UI events.
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/GamePackets.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"

namespace {

constexpr int kFilterPacketCapacity = 1024;

// A UI word as a record length; absurd values count as too short.
int LengthOf(UiWord word) {
    return word > 0x7FFFFFFFu ? -1 : static_cast<int>(word);
}

}  // namespace

bool ChatWnd::OnEvent(int event, UiWord word1, UiWord word2) {
    switch (event) {
        case kUiIncomingChat:
            return OnIncomingChat(word1, word2);
        case kUiAnnouncement:
            return OnAnnouncement(word1, word2);
        case kUiOwnName:
            return OnOwnName();
        case kUiLevelValue:
            return OnLevelValue(word1);
        default:
            return false;
    }
}

bool ChatWnd::OnIncomingChat(UiWord record, UiWord length) {
    XScrollBar* bar = m_ChatView ? m_ChatView->GetVScrollBar() : nullptr;
    int scrollPos = bar ? bar->GetScrollPos() : 0;
    auto chat = ChatRecord::Decode(reinterpret_cast<const std::uint8_t*>(record), LengthOf(length));
    if (!chat) return false;
    std::string text = chat->text.substr(0, plat::GbkCutLength(chat->text, kReceivedTextLimit));

    int channel = ChatLineInfo::GetChannelOfLine(text);
    if (m_History) m_History->Append(text, channel);
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    bool own = hub && chat->sender == hub->GetOwnId();
    if (!own && (g_DisplayMask & (1u << channel)) == 0) return false;

    if (m_Parser && m_ChatView) {
        m_Parser->SetTargetContainer(m_ChatView->GetItemContainer());
        // An empty line still takes its place in the view, as one blank.
        m_Parser->AddChannelLine(text.empty() ? " " : text);
    }
    if (m_AutoScroll && m_ChatView) {
        if (m_Desktop && m_Desktop->GetCaptureWindow() == bar) {
            bar->SetScrollPos(scrollPos, 1);
        } else {
            m_ChatView->AdjustScroll();
        }
    }
    if (chat->channel == kChannelNearby || chat->channel == kChannelTeam) {
        if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
            ui->Fire(kChatWindowId, kUiBubbleQuery, record, length);
        }
    }
    return true;
}

bool ChatWnd::OnAnnouncement(UiWord record, UiWord length) {
    auto notice =
        AnnounceRecord::Decode(reinterpret_cast<const std::uint8_t*>(record), LengthOf(length));
    if (notice && m_NoticeBar) m_NoticeBar->AddAnnouncement(*notice);
    return true;
}

bool ChatWnd::OnOwnName() {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    if (!hub) return false;
    auto bytes = FilterRecord{hub->GetOwnId(), g_DisplayMask}.Encode();
    SendGamePacket(kOpFilter, bytes.data(), static_cast<int>(bytes.size()), kFilterPacketCapacity);
    return false;
}

bool ChatWnd::OnLevelValue(UiWord value) {
    if (m_LineInfo) m_LineInfo->SetLevel(static_cast<std::uint32_t>(value));
    return false;
}
