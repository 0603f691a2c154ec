/*
 * Switches the channel the user speaks on. A click runs Select, which sets g_SpeakChannel, closes
 * the popup, dresses the chat window's channel button, returns the focus to the input line and
 * writes a notice. EnterPrivate and LeavePrivate change the channel from code, without touching
 * the popup or the focus. Create fills the button table these paths read, while SetLinks,
 * SetPaneValue and SetParser supply the chat window's parts; any part still null just skips its
 * step.
 */
#include "tavrin/ChannelSelectWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChatParser.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WindowCreate.h"

namespace {

// Child id of each channel's button, by channel.
constexpr std::array<int, kSpeakChannels> kButtonChild = {5, 1, 2, 3, 4, 0};

// The texts stand in channel order and are converted once, on first use. The index is not checked,
// so the channel must be 0 to 5.
const std::string& NoticeText(int channel) {
    static const std::array<std::string, kSpeakChannels> texts = {
        plat::gbk(u8"切换到附近频道发言"), plat::gbk(u8"切换到队伍频道发言"),
        plat::gbk(u8"切换到氏族频道发言"), plat::gbk(u8"切换到私聊频道发言"),
        plat::gbk(u8"切换到世界频道发言"), plat::gbk(u8"切换到传闻频道发言")};
    return texts[static_cast<std::size_t>(channel)];
}

// Accepts check boxes as well as plain buttons, and gives null for any other kind, so callers must
// test the result.
XButton* AsButton(XWindow* w) {
    if (!w) return nullptr;
    int type = w->GetWindowType();
    bool button = type == static_cast<int>(XWindowKind::Button) ||
                  type == static_cast<int>(XWindowKind::CheckBox);
    return button ? static_cast<XButton*>(w) : nullptr;
}

}  // namespace

ChannelSelectWnd::ChannelSelectWnd() {
    // A new selector resets the global channel, whatever it was before, and writes no notice.
    g_SpeakChannel = 0;
}

void ChannelSelectWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    for (int c = 0; c < kSpeakChannels; ++c) {
        // The slot is the channel, not the child id: channel 0 finds child 5, channel 5 finds
        // child 0, and channels 1 to 4 match their ids.
        XButton* b = AsButton(FindWindowByID(kButtonChild[static_cast<std::size_t>(c)]));
        m_Buttons[static_cast<std::size_t>(c)] = b;
        if (!b) continue;
        switch (c) {
            case 0:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectNearby);
                break;
            case 1:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectTeam);
                break;
            case 2:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectClan);
                break;
            case 3:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectPrivate);
                break;
            case 4:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectWorld);
                break;
            default:
                b->sigClick.connect(this, &ChannelSelectWnd::SelectRumour);
                break;
        }
    }
    // The script makes the selector shown; a popup starts hidden.
    ToggleVisible();
}

void ChannelSelectWnd::SetLinks(XWindow* channelButton, XWindow* inputLine, XWindow* chatWnd) {
    m_ChatChannelButton = AsButton(channelButton);
    m_InputLine = inputLine;
    m_ChatWnd = chatWnd;
}

void ChannelSelectWnd::Select(int channel) {
    g_SpeakChannel = channel;
    // A pick comes from the open popup, so the toggle closes it; calling Select while it is hidden
    // would open it instead.
    ToggleVisible();
    ApplyButtonImages(m_Buttons[static_cast<std::size_t>(channel)]);
    if (m_ChatView) ShowNotice(NoticeText(channel));
}

void ChannelSelectWnd::EnterPrivate() {
    // Only the pictures are copied here. ApplyButtonImages would also move the active window and
    // the focus.
    if (XButton* b = m_Buttons[kChannelPrivate]; b && m_ChatChannelButton) {
        const XButtonImages& im = b->GetImages();
        m_ChatChannelButton->SetImages(im.up, im.down, im.hover, im.disabled);
    }
    g_SpeakChannel = kChannelPrivate;
    if (m_ChatView) ShowNotice(NoticeText(kChannelPrivate));
}

void ChannelSelectWnd::LeavePrivate() {
    // Acts only while the private channel is still current, so a channel picked in the meantime is
    // kept.
    if (g_SpeakChannel != kChannelPrivate) return;
    if (XButton* b = m_Buttons[kChannelNearby]; b && m_ChatChannelButton) {
        const XButtonImages& im = b->GetImages();
        m_ChatChannelButton->SetImages(im.up, im.down, im.hover, im.disabled);
    }
    g_SpeakChannel = kChannelNearby;
    if (m_ChatView) ShowNotice(NoticeText(kChannelNearby));
}

int ChannelSelectWnd::ShowNotice(const std::string& text) {
    if (!m_Parser || !m_ChatView) return 0;
    XItemContainer* container = m_ChatView->GetItemContainer();
    if (!container) return 0;
    // The parser is pointed at this view's container before the text is added, so that the notice
    // lands in the chat view.
    m_Parser->SetItemContainer(container);
    return m_Parser->AddWrappedText(text, kSystemTextColor, kSystemBoxColor, 1, nullptr);
}

void ChannelSelectWnd::ApplyButtonImages(XButton* button) {
    // Without a button the whole step is dropped, including the return of focus to the input line.
    if (!button) return;
    if (m_ChatChannelButton) {
        const XButtonImages& im = button->GetImages();
        m_ChatChannelButton->SetImages(im.up, im.down, im.hover, im.disabled);
    }
    if (XDesktop* desktop = GetDesktop()) {
        if (m_ChatChannelButton) desktop->SetActiveWindow(m_ChatChannelButton);
        if (m_ChatWnd) desktop->SetActiveWindow(m_ChatWnd);
        // Focus is set after both activations, so that they cannot take it away from the input
        // line again.
        if (m_InputLine) desktop->SetFocusWindow(m_InputLine);
    }
    if (m_ChatChannelButton) m_ChatChannelButton->InvalidRect();
}

void ChannelSelectWnd::ToggleVisible() {
    if (IsVisible()) {
        SetVisible(0);
    } else {
        SetVisible(1);
        BringToTopLevel();
    }
    InvalidRect();
}

void ChannelSelectWnd::OnActivate(int active) {
    if (active == 0) {
        // Hidden outright, not toggled: after a pick the popup is already closed, and a toggle
        // would open it again.
        SetVisible(0);
        // The tick count wraps after about 49.7 days, so compare it by unsigned subtraction.
        m_LastDeactivate = GetTickCount();
    }
    XMainWnd::OnActivate(active);
}
