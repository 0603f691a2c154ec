// The speaking path: Enter in the input line, the speaking rules' refusals
// and the records that leave for the server.
#include <cstring>

#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"
#include "tavrin/WriteLog.h"

namespace {

std::string G(const char8_t* utf8) {
    return plat::gbk(utf8);
}

// Calendar time in whole seconds, for the one-second whisper rule.
std::int64_t CalendarSeconds() {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    // Days from 1970-01-01 of a proleptic Gregorian date.
    std::int64_t y = t.wYear - (t.wMonth <= 2 ? 1 : 0);
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t m = t.wMonth;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.wDay - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + t.wHour * 3600 + t.wMinute * 60 + t.wSecond;
}

IGameStateHub* GameState() {
    return g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
}

std::string OwnName() {
    IGameStateHub* hub = GameState();
    const char* name = hub ? hub->GetOwnName() : nullptr;
    return name ? name : "";
}

const std::string& kTooLongText() {
    static const std::string text = G(u8"输入的内容太长,不能发送");
    return text;
}

std::string WaitText(int seconds) {
    return G(u8"请不要太快说话,离下次发言还剩下") + std::to_string(seconds) + G(u8"秒");
}

// Below level 30 (attribute 0 counts from 0) and never reborn.
bool EmoteRefused() {
    IGameStateHub* hub = GameState();
    if (!hub) return false;
    return hub->GetAttribute(kAttrLevel) + 1 < kEmoteLevel && hub->GetAttribute(kAttrRebirth) < 1;
}

void PutU32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::string ChatWnd::InputText() const {
    const char* t = m_InputEdit ? m_InputEdit->GetWindowTextA() : nullptr;
    return t ? t : "";
}

std::string ChatWnd::TargetText() const {
    const char* t = m_TargetEdit ? m_TargetEdit->GetWindowTextA() : nullptr;
    return t ? t : "";
}

void ChatWnd::SetInputText(const std::string& text) {
    if (m_InputEdit) m_InputEdit->SetWindowTextA(text.c_str());
}

void ChatWnd::ShowNotice(const std::string& text) {
    if (m_ChannelSelect) m_ChannelSelect->ShowNotice(text);
}

void ChatWnd::OnEnter() {
    std::uint32_t now = GetTickCount();
    if (m_EnterSeen && now - m_LastEnterTick < kEnterGuardMs) return;
    m_EnterSeen = true;
    m_LastEnterTick = now;

    std::string text = InputText();
    if (text.empty()) {
        // Nothing to say: the keyboard goes back to the game.
        if (m_Desktop) {
            bool hadFocus = m_Desktop->GetFocusWindow() == m_InputEdit;
            m_Desktop->SetFocusWindow(nullptr);
            m_Desktop->SetActiveWindow(nullptr);
            if (!hadFocus && m_InputEdit) m_InputEdit->OnKillFocus();
        }
        return;
    }
    if (m_SayList) m_SayList->AddText(text);
    if (text[0] == '/') {
        m_WhisperRefused = false;
        if (m_Commands.Dispatch(text) != 0) {
            if (!m_WhisperRefused) SetInputText("");
            return;
        }
    }
    if (g_pSiftwell) {
        // The filter's output holds 255 bytes: a longer line cannot come
        // back whole, so it is refused rather than sent cut or unfiltered.
        if (text.size() >= kFilterOutputSize) {
            ShowNotice(kTooLongText());
            return;
        }
        std::array<char, kFilterOutputSize> out{};
        if (g_pSiftwell->Filter(text.c_str(), out.data(), static_cast<int>(out.size()), 0) != 0) {
            std::size_t length = strnlen(out.data(), out.size());
            // An output without its terminator was cut: it is not the line.
            if (length == out.size()) {
                ShowNotice(kTooLongText());
                return;
            }
            text.assign(out.data(), length);
        }
    }
    if (g_SpeakChannel == kChannelPrivate && TargetText().empty()) {
        if (m_ChannelSelect) {
            m_ChannelSelect->SelectNearby();
            m_ChannelSelect->SetVisible(0);
        }
        g_SpeakChannel = kChannelNearby;
        ShowFloatNotice(G(u8"因为私聊对象没有输入，所以自动切换到当前频道发言.."));
    }
    SendChat(text.c_str());
}

void ChatWnd::ShowRefusal(int result) {
    switch (result) {
        case kSendRepeat:
            ShowNotice(G(u8"相同的话不能说3次以上"));
            break;
        case kSendVitality:
            ShowNotice(G(u8"活力值不够...不能广播聊天信息..."));
            break;
        case kSendLevel:
            ShowNotice(G(u8"在世界频道和传闻频道发言要10级以上"));
            break;
        default:
            ShowNotice(WaitText(result));
            break;
    }
}

void ChatWnd::SendChat(const char* raw) {
    std::string text = raw ? raw : "";
    int channel = g_SpeakChannel;
    if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
        ui->Fire(kChatWindowId, kUiLevelQuery, 0, 0);
    }
    // The emote rule comes before the speaking guard, so that a refused
    // emote does not start the broadcast wait.
    if (!text.empty() && text[0] == '/' && EmoteRefused()) {
        ShowNotice(G(u8"达到30级或者已转生的角色才可以发动作..."));
        return;
    }
    int result =
        channel != kChannelPrivate && m_LineInfo ? m_LineInfo->CheckSend(text, channel) : 0;
    if (result != 0) {
        ShowRefusal(result);
        return;
    }
    std::uint32_t now = GetTickCount();
    if (channel == kChannelPrivate) {
        std::string target = TargetText();
        if (target.empty()) {
            ShowFloatNotice(G(u8"在私聊频道发言,请选择私聊对象.."));
            return;
        }
        if (!SendWhisperLine(text, channel)) return;
        m_LastEnterTick = now;
        if (m_TargetList) m_TargetList->AddName(target);
        SetInputText("");
        return;
    }
    WriteOutRecord(channel, now, text);
    if (m_LineInfo) m_LineInfo->RememberLine(text);
    FireOutRecord();
    m_LastEnterTick = now;
    SetInputText("");
}

// The private channel speaks as the "m" command would, with the whole
// target line as the target (a blank in it does not split it).
bool ChatWnd::SendWhisperLine(const std::string& text, int channel) {
    std::string target = TargetText();
    WriteOutRecord(channel, GetTickCount(), text);
    m_WhisperRefused = false;
    SendWhisper(G(u8"悄悄对") + G(u8"你") + G(u8"说:") + text, target,
                G(u8"(私聊)你悄悄对") + target + G(u8"说:"), text);
    return !m_WhisperRefused;
}

void ChatWnd::WriteOutRecord(int channel, std::uint32_t tick, const std::string& text) {
    PutU32(m_OutRecord.data() + ChatRecord::kTickOffset, tick);
    WriteOutText(channel, text);
}

void ChatWnd::WriteOutText(int channel, const std::string& text) {
    PutU32(m_OutRecord.data(), static_cast<std::uint32_t>(channel));
    // The message is cut at a whole character so that the record, with
    // its terminator, stays within its limit.
    std::size_t n = plat::GbkCutLength(text, kOutTextLimit);
    std::memcpy(m_OutRecord.data() + ChatRecord::kHeadSize, text.data(), n);
    m_OutRecord[ChatRecord::kHeadSize + n] = 0;
    m_OutTextLength = n;
}

void ChatWnd::FireOutRecord() {
    IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr;
    if (!ui) return;
    ui->Fire(kChatWindowId, kUiSendChat, reinterpret_cast<UiWord>(m_OutRecord.data()),
             m_OutTextLength + ChatRecord::kHeadSize + 1);
}

void ChatWnd::SendSystemRecord(const std::string& text) {
    WriteOutText(kChannelSystem, text);
    FireOutRecord();
}

void ChatWnd::SendSystem(std::string text) {
    SendSystemRecord(G(u8"系统消息:") + text);
}

void ChatWnd::SendPrefixed(const std::string& prefix, const std::string& argument) {
    SendSystemRecord(prefix + argument);
}

void ChatWnd::SendWhisper(std::string prefix, std::string target, std::string echoPrefix,
                          std::string text) {
    std::int64_t now = CalendarSeconds();
    // A clock set back (a change of summer time) does not hold whispers
    // back until it catches up again.
    if (now >= m_LastWhisperTime && now - m_LastWhisperTime < 1) {
        ShowNotice(WaitText(1));
        m_WhisperRefused = true;
        return;
    }
    std::string own = OwnName();
    // The target and the own name are display text for the receiver; the
    // head is never cut, so a head that leaves no room is refused.
    std::string head = G(u8"私聊:") + target + " " + G(u8"(私聊)") + "\r" + own + "\n";
    if (head.size() >= kOutTextLimit) {
        WriteLog(g_traceHolder, "tavrin whisper refused: target name too long");
        m_WhisperRefused = true;
        return;
    }
    m_LastWhisperTime = now;
    EmoteCommand* emote = m_Commands.GetEmoteCommand();
    XItemContainer* view = m_ChatView ? m_ChatView->GetItemContainer() : nullptr;
    if (emote->IsEmoteText(text)) {
        SendSystemRecord(head + text);
        std::string echo = G(u8"(私聊)") + "\r" + own + "\n" + text;
        emote->ComposeReceivedLine(echo);
        if (m_Parser && view) {
            m_Parser->SetTargetContainer(view);
            m_Parser->AddLineWithNameLink(echo, 0);
            if (m_AutoScroll) m_ChatView->AdjustScroll();
        }
        return;
    }
    SendSystemRecord(head + prefix);
    if (m_Parser && view) {
        m_Parser->SetTargetContainer(view);
        m_Parser->AddWhisperEcho(echoPrefix, text);
        if (m_AutoScroll) m_ChatView->AdjustScroll();
    }
    if (m_History) m_History->Append(echoPrefix + text, kChannelPrivate);
}
