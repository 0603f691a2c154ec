// The chat window's keys, mouse, tooltips and small toggles.
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/FacePanelWnd.h"
#include "tavrin/ImeSelectWnd.h"
#include "tavrin/NameMenuWnd.h"
#include "tavrin/TavrinGlobals.h"

namespace {

// Turns keys, clicks and hovering into changes of focus, channel, popups and tooltips. Channel
// keys work through the channel selector's own Select methods, and the speaking channel is only
// read here to find the next one. The Enter accelerator shares its tick and flag with OnEnter, so
// one key press cannot both focus the input line and send it. Windows that were not built stay
// null, which is why the handlers test them before use.
const WPixel kToolTipText{0, 0, 0};
const WPixel kToolTipBack{255, 255, 255};

// Tab walks the channels in this order, cyclically.
int NextChannel(int channel) {
    switch (channel) {
        case kChannelNearby:
            return kChannelWorld;
        case kChannelWorld:
            return kChannelPrivate;
        case kChannelPrivate:
            return kChannelClan;
        case kChannelClan:
            return kChannelTeam;
        case kChannelTeam:
            return kChannelRumour;
        case kChannelRumour:
            return kChannelNearby;
        default:
            // Choose ignores -1, so Tab on a channel outside the cycle changes nothing.
            return -1;
    }
}

// The selector must not be null; OnAccelKey checks it before calling.
void Choose(ChannelSelectWnd* s, int channel) {
    switch (channel) {
        case kChannelNearby:
            s->SelectNearby();
            break;
        case kChannelTeam:
            s->SelectTeam();
            break;
        case kChannelClan:
            s->SelectClan();
            break;
        case kChannelPrivate:
            s->SelectPrivate();
            break;
        case kChannelWorld:
            s->SelectWorld();
            break;
        case kChannelRumour:
            s->SelectRumour();
            break;
        default:
            break;
    }
}

// Ctrl+1..6 by digit: nearby, world, private, clan, team, rumour.
constexpr int kDigitChannel[] = {kChannelNearby, kChannelWorld, kChannelPrivate,
                                 kChannelClan,   kChannelTeam,  kChannelRumour};

// Right and bottom are exclusive: a window from 10 to 20 contains x 10 to 19. The point must be in
// the coordinates GetWindowRect uses.
bool Inside(XWindow* w, XPoint pt) {
    XRect r = w->GetWindowRect();
    return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
}

}  // namespace

int ChatWnd::OnAccelKey(int key, int) {
    if (!m_ChannelSelect) return 0;
    // '1' gives index 0 and '6' index 5, the last entry of the table.
    if (key >= '1' && key <= '6') Choose(m_ChannelSelect, kDigitChannel[key - '1']);
    if (key == kKeyTab) Choose(m_ChannelSelect, NextChannel(g_SpeakChannel));
    m_ChannelSelect->SetVisible(0);
    if (key == kKeyEnter) {
        // Enter only brings the keyboard to the chat; sending is the input line's Enter.
        if (m_Desktop) m_Desktop->SetActiveWindow(this);
        FocusInput();
        if (m_InputEdit) m_InputEdit->OnSetFocus();
        // Arms the guard in OnEnter: after an accelerator at tick 5000, an Enter at 5050 is
        // dropped and one at 5080 is taken.
        m_LastEnterTick = GetTickCount();
        m_EnterSeen = true;
    }
    return 0;
}

int ChatWnd::OnKeyDown(int key, int modifiers) {
    if (key == kKeyTab && m_Desktop) {
        m_Desktop->SetFocusWindow(m_InputEdit);
        // Shift must be the only modifier to reach the target line; with Ctrl+Shift the focus
        // stays on the input line set just above.
        if (modifiers == kModShiftOnly) m_Desktop->SetFocusWindow(m_TargetEdit);
    }
    // Ctrl is tested as a bit, so other modifiers may be held too. The key ends here and the base
    // class does not see it.
    if (key == kKeyEnter && (modifiers & kModCtrl)) {
        OnEnter();
        return 0;
    }
    return XMainWnd::OnKeyDown(key, modifiers);
}

void ChatWnd::OnActivate(int active) {
    if (active && m_Desktop) {
        XWindow* focus = m_Desktop->GetFocusWindow();
        // The test for a focus window keeps a null focus from matching an edit that was never
        // built.
        if (focus && focus == m_InputEdit) m_InputEdit->OnSetFocus();
        if (focus && focus == m_TargetEdit) m_TargetEdit->OnSetFocus();
    }
    XMainWnd::OnActivate(active);
}

int ChatWnd::OnMouseDown(int button, int flags, XPoint pt) {
    ReleaseCapture();
    // An open popup gets the clicks inside it, the face panel before the selector. A click outside
    // closes it and goes on, so one click can close both and still reach the base class.
    if (m_FacePanel && m_FacePanel->IsVisible()) {
        if (Inside(m_FacePanel, pt)) return m_FacePanel->OnMouseDown(button, flags, pt);
        m_FacePanel->SetVisible(0);
    }
    if (m_ChannelSelect && m_ChannelSelect->IsVisible()) {
        if (Inside(m_ChannelSelect, pt)) return m_ChannelSelect->OnMouseDown(button, flags, pt);
        m_ChannelSelect->SetVisible(0);
    }
    return XMainWnd::OnMouseDown(button, flags, pt);
}

int ChatWnd::OnMouseUp(int button, int flags, XPoint pt) {
    return XMainWnd::OnMouseUp(button, flags, pt);
}

void ChatWnd::OnMouseEnterWindow(XWindow* window) {
    if (!window) return;
    const std::pair<XButton*, const char8_t*> tips[] = {
        {m_DisplayButton, u8"显示切换"},  {m_HistoryButton, u8"聊天查询"},
        {m_CopyButton, u8"聊天内容复制"}, {m_ScrollButton, u8"滚屏开关"},
        {m_SettingsButton, u8"聊天设置"}, {m_PaneButton, u8"显示/隐藏聊天窗口"},
        {m_FaceButton, u8"表情选择"},     {m_ImeButton, u8"输入法"}};
    for (const auto& [button, text] : tips) {
        // Buttons missing from the table, such as the channel button and the two list buttons,
        // leave the tooltip as it is.
        if (!button || button != window) continue;
        std::string tip = plat::gbk(text);
        ToolTipSetInfo(nullptr, tip.c_str(), kToolTipText, kToolTipBack, 0);
        return;
    }
}

void ChatWnd::TogglePane() {
    if (!m_ChatPane) return;
    if (m_ChatPane->IsVisible()) {
        m_ChatPane->SetVisible(0);
        return;
    }
    m_ChatPane->SetVisible(1);
    m_ChatPane->BringToTopLevel();
}

void ChatWnd::OnInputLanguageChanged(XLanguageEvent event) {
    if (event.flag == 1 || !m_ImeSelect || !m_ImeButton) return;
    IBitmap picture = m_ImeSelect->GetLayoutBitmap(event.layout);
    // One picture serves all four button states; a layout without a picture keeps the previous
    // one.
    if (picture) m_ImeButton->SetImages(picture, picture, picture, picture);
}

void ChatWnd::ToggleChannelSelect() {
    if (!m_ChannelSelect) return;
    // The click that closed the selector must not open it again.
    std::uint32_t closed = m_ChannelSelect->LastDeactivateTick();
    // A tick of 0 means there is no closing to guard against. The unsigned difference survives the
    // counter's wrap: closed at 0xFFFFFFF0 and now 0x10 gives 32 ms.
    if (closed != 0 && GetTickCount() - closed < kPopupReopenGuardMs) return;
    m_ChannelSelect->ToggleVisible();
    // Active, the selector closes when the activation moves away and then
    // arms the guard above.
    m_ChannelSelect->InvalidRect();
    if (m_Desktop) m_Desktop->SetActiveWindow(m_ChannelSelect);
}

void ChatWnd::LeaveCopyMode() {
    // The window's flag, the pane's mode and the button's picture change together here, so that
    // the button keeps showing the real state.
    m_CopyMode = 0;
    if (m_ChatPane) m_ChatPane->SetCopyMode(0);
    if (m_CopyButton) {
        m_CopyButton->SetImages(m_CopyOffImages[0], m_CopyOffImages[1], m_CopyOffImages[0],
                                m_CopyOffImages[0]);
    }
}

void ChatWnd::FocusInput() {
    // Does nothing without an input line, since focusing a null window takes the keyboard away, as
    // OnEnter does for an empty line.
    if (m_Desktop && m_InputEdit) m_Desktop->SetFocusWindow(m_InputEdit);
}
