// The chat window's UI events.
#include <cstring>

#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/BubbleSet.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/GamePackets.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/PingMeterWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"

namespace {

// Handles the UI events sent to the chat window, whose two words may each be a number, a pointer
// or a length depending on the event. A received line is decoded, run through the emote command,
// stored in the history, tested against the display mask and only then parsed into the chat view.
// The same parser also fills speech bubbles, so the code that adds lines points it at its own
// container first. Events that hand a name or text to the input side end by activating the window
// and focusing the input line.
constexpr int kFilterPacketCapacity = 1024;

// A UI word as a record length; absurd values count as too short.
int LengthOf(UiWord word) {
    // 0x7FFFFFFF is the largest length an int holds; 0x80000000 gives -1 instead of a value that
    // depends on the cast.
    return word > 0x7FFFFFFFu ? -1 : static_cast<int>(word);
}

const char* TextOf(UiWord word) {
    return reinterpret_cast<const char*>(word);
}

IGameStateHub* GameState() {
    return g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
}

IUiEventHub* UiHub() {
    return g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
}

// Both a carriage return and a line feed must be present, and neither may come first:
// "(x)\rName\n" has a header, "\rName\n" has none because its return is at 0.
bool HasHeader(const std::string& text) {
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    return cr != std::string::npos && lf != std::string::npos && cr > 0 && lf > 0;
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
        case kUiBubble:
            return OnBubble(word1, word2);
        case kUiPrivateTarget:
            // This event carries its name in the second word, unlike the notice and append events,
            // which use the first.
            return OnPrivateTarget(word2);
        case kUiNotice:
            return OnNotice(word1);
        case kUiHistoryFilter:
            return OnHistoryFilter(word1, word2);
        case kUiAppendInput:
            return OnAppendInput(word1);
        case kUiLeaveCopyMode:
            LeaveCopyMode();
            return false;
        default:
            return false;
    }
}

bool ChatWnd::OnIncomingChat(UiWord record, UiWord length) {
    XScrollBar* bar = m_ChatView ? m_ChatView->GetVScrollBar() : nullptr;
    // Read before the line is added, because Rescroll puts this position back while the user drags
    // the bar.
    int scrollPos = bar ? bar->GetScrollPos() : 0;
    // The record is read within its length: the text stops at its first
    // terminator and is cut at a whole character to fit the text buffer.
    auto chat = ChatRecord::Decode(reinterpret_cast<const std::uint8_t*>(record), LengthOf(length));
    if (!chat) return false;
    std::string text = chat->text.substr(0, plat::GbkCutLength(chat->text, kReceivedTextLimit));

    IGameStateHub* hub = GameState();
    bool own = hub && chat->sender == hub->GetOwnId();
    // The tick difference is a round trip only for lines written by WriteOutRecord. System records
    // go through WriteOutText alone, which leaves an older tick in the buffer, so they are left
    // out.
    if (own && chat->channel != kChannelSystem && m_PingMeter) {
        m_PingMeter->SetPing(GetTickCount() - chat->sendTick);
    }
    // Rewrites the text in place when it is an emote, so the channel test, the history, the view
    // and the bubble below all work on the composed line.
    bool emote = m_Commands.GetEmoteCommand()->ComposeReceivedLine(text);
    int channel = ChatLineInfo::GetChannelOfLine(text);
    if (m_History) m_History->Append(text, channel);
    // One bit per channel: channel 3 tests mask value 8. Own lines pass whatever the mask says,
    // and a hidden line is already in the history by now, so a later history filter can still show
    // it.
    if (!own && (g_DisplayMask & (1u << channel)) == 0) return false;

    ShowReceivedLine(text, chat->sender, emote);
    Rescroll(scrollPos);
    if (chat->channel == kChannelNearby || chat->channel == kChannelTeam) {
        // The bubble shows the same checked text: the record goes on with it.
        ChatRecord checked = *chat;
        checked.text = text;
        auto bytes = checked.Encode();
        if (IUiEventHub* ui = UiHub()) {
            // The event carries a bare pointer into bytes, which is gone when this block ends, so
            // the record is valid only during the call.
            ui->Fire(kChatWindowId, kUiBubbleQuery, reinterpret_cast<UiWord>(bytes.data()),
                     bytes.size());
        }
    }
    return true;
}

void ChatWnd::ShowReceivedLine(const std::string& text, std::uint64_t sender, bool emote) {
    if (!m_Parser || !m_ChatView) return;
    // Needed for each line, since OnBubble leaves the parser aimed at a bubble box.
    m_Parser->SetTargetContainer(m_ChatView->GetItemContainer());
    if (HasHeader(text)) {
        if (emote) {
            m_Parser->AddEmoteLine(text);
        } else {
            m_Parser->AddLineWithNameLink(text, sender);
        }
        return;
    }
    // An empty line still takes its place in the view, as one blank.
    m_Parser->AddChannelLine(text.empty() ? " " : text);
}

void ChatWnd::Rescroll(int rememberedPos) {
    if (!m_AutoScroll || !m_ChatView) return;
    XScrollBar* bar = m_ChatView->GetVScrollBar();
    // While the user drags the scroll bar the view stays where it was.
    if (m_Desktop && m_Desktop->GetCaptureWindow() == bar) {
        bar->SetScrollPos(rememberedPos, 1);
    } else {
        m_ChatView->AdjustScroll();
    }
}

bool ChatWnd::OnAnnouncement(UiWord record, UiWord length) {
    auto notice =
        AnnounceRecord::Decode(reinterpret_cast<const std::uint8_t*>(record), LengthOf(length));
    // A record that does not decode is dropped, yet the event is still answered with true.
    if (notice && m_NoticeBar) m_NoticeBar->AddAnnouncement(*notice);
    return true;
}

bool ChatWnd::OnOwnName() {
    IGameStateHub* hub = GameState();
    if (!hub) return false;
    // Pairs the own id with the same mask that OnIncomingChat tests; without a game state there is
    // no id, so nothing is sent.
    auto bytes = FilterRecord{hub->GetOwnId(), g_DisplayMask}.Encode();
    SendGamePacket(kOpFilter, bytes.data(), static_cast<int>(bytes.size()), kFilterPacketCapacity);
    return false;
}

bool ChatWnd::OnLevelValue(UiWord value) {
    if (m_LineInfo) m_LineInfo->SetLevel(static_cast<std::uint32_t>(value));
    return false;
}

bool ChatWnd::OnBubble(UiWord slotWord, UiWord textWord) {
    auto** slot = reinterpret_cast<IChatBubble**>(slotWord);
    if (!slot) return false;
    // The slot is the sender's own pointer: a new set is left in it and nothing here deletes it. A
    // filled slot must already hold a BubbleSet, as the cast below is unchecked.
    if (!*slot) *slot = new BubbleSet;
    auto* set = static_cast<BubbleSet*>(*slot);
    set->AddBubble();
    BubbleBox* box = set->GetNewest();
    if (!box || !m_Parser) return false;
    const char* raw = TextOf(textWord);
    if (!raw) return true;
    // Reads at most 1000 bytes. A result of exactly 1000 means no terminator was found in that
    // range and the text is not shown; 999 bytes is the longest that passes.
    std::string text(raw, strnlen(raw, kBubbleTextLimit));
    if (text.size() >= kBubbleTextLimit) return true;

    ChatLineInfo& info = m_Parser->GetLineInfo();
    // The colour is chosen from the line as it arrived, before the emote command rewrites it and
    // CutHeader shortens it.
    WPixel color = ChatLineInfo::GetChannelColor(info.GetChannelOfLine(text));
    m_Parser->SetTargetContainer(box);
    m_Commands.GetEmoteCommand()->ComposeReceivedLine(text);
    ChatLineInfo::CutHeader(text);
    m_Parser->AddLine(text, 1, color, 0, 0);
    set->PositionNewest();
    return true;
}

bool ChatWnd::OnPrivateTarget(UiWord nameWord) {
    const char* raw = TextOf(nameWord);
    if (!raw) return false;
    // The name is shown and used as the whisper target; it is no identity.
    std::string name = raw;
    IGameStateHub* hub = GameState();
    const char* own = hub ? hub->GetOwnName() : nullptr;
    // With no own name known the comparison is skipped and any name is accepted.
    if (own && name == own) {
        ShowFloatNotice(plat::gbk(u8"私聊对象不能是自己"));
        return false;
    }
    if (m_TargetEdit) m_TargetEdit->SetWindowTextA(name.c_str());
    ShowFloatNotice(plat::gbk(u8"私聊对象设置为:") + name);
    LeaveCopyMode();
    if (m_ChannelSelect) {
        m_ChannelSelect->SelectPrivate();
        m_ChannelSelect->SetVisible(0);
    }
    if (m_TargetList) m_TargetList->AddName(name);
    if (m_Desktop) m_Desktop->SetActiveWindow(this);
    FocusInput();
    return false;
}

bool ChatWnd::OnNotice(UiWord text) {
    if (const char* raw = TextOf(text)) ShowFloatNotice(raw);
    return false;
}

bool ChatWnd::OnHistoryFilter(UiWord first, UiWord last) {
    if (!m_History) return false;
    const auto* begin = reinterpret_cast<const std::int32_t*>(first);
    const auto* end = reinterpret_cast<const std::int32_t*>(last);
    std::vector<int> channels;
    // The words bound a half-open range of 32-bit channel numbers. A null, empty or reversed range
    // leaves the list empty, and the filter is still applied with it.
    if (begin && end && begin < end) channels.assign(begin, end);
    m_History->FilterChannels(channels);
    std::vector<HistoryEntry> lines = m_History->FilteredLines();
    ShowLines(lines);
    return false;
}

bool ChatWnd::OnAppendInput(UiWord word) {
    const char* raw = TextOf(word);
    if (!raw || !m_InputEdit) return false;
    std::string text = InputText() + raw;
    // The joined length is tested before anything changes: 240 bytes plus 10 is accepted, 240 plus
    // 11 leaves the line and the focus as they were.
    if (text.size() > kInputLineLimit) return false;
    if (m_Desktop) m_Desktop->SetActiveWindow(this);
    FocusInput();
    SetInputText(text);
    return false;
}

void ChatWnd::ShowLines(const std::vector<HistoryEntry>& lines) {
    if (!m_ChatView) return;
    // The lines passed in replace the whole view; without clearing they would be added below the
    // old ones.
    m_ChatView->Clear();
    for (const HistoryEntry& e : lines) ShowHistoryLine(e.text);
}

int ChatWnd::ShowHistoryLine(const std::string& line) {
    if (!m_Parser || !m_ChatView) return 1;
    m_Parser->SetTargetContainer(m_ChatView->GetItemContainer());
    if (HasHeader(line)) {
        // Only the text reaches this point, so the name link gets sender 0. Emotes were composed
        // before they were stored and need no second pass.
        m_Parser->AddLineWithNameLink(line, 0);
    } else {
        m_Parser->AddChannelLine(line.empty() ? " " : line);
    }
    return 1;
}
