// The speaking-channel selector (window 202): six buttons, one per channel
// the user speaks on. Picking one sets g_SpeakChannel, puts the button's
// pictures on the chat window's channel button and writes a notice line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

class ChatParser;

constexpr int kChannelSelectId = 202;
constexpr int kSpeakChannels = 6;

class ChannelSelectWnd : public XMainWnd {
public:
    ChannelSelectWnd();

    bool IsTransparent() override { return m_Opaque == 0; }
    void ReleaseAllImage() override {}
    void OnActivate(int active) override;

    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // The three windows belong to the chat window and live as long as this one.
    void SetLinks(XWindow* channelButton, XWindow* inputLine, XWindow* chatWnd);
    void SetPaneValue(XChat* view) { m_ChatView = view; }
    void SetParser(ChatParser* parser) { m_Parser = parser; }

    void SelectNearby() { Select(0); }
    void SelectTeam() { Select(1); }
    void SelectClan() { Select(2); }
    void SelectPrivate() { Select(3); }
    void SelectWorld() { Select(4); }
    void SelectRumour() { Select(5); }
    void EnterPrivate();
    void LeavePrivate();

    // One system-coloured notice line in the chat view; 0 without a parser
    // or a container.
    int ShowNotice(const std::string& text);
    void ApplyButtonImages(XButton* button);
    void ToggleVisible();
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }

private:
    void Select(int channel);

    int m_Opaque = 1;
    std::uint32_t m_LastDeactivate = 0;
    XButton* m_ChatChannelButton = nullptr;            // the chat window's child
    XWindow* m_InputLine = nullptr;                    // the chat window's child
    XWindow* m_ChatWnd = nullptr;                      // owned by the desktop
    XChat* m_ChatView = nullptr;                       // the chat pane's child
    ChatParser* m_Parser = nullptr;                    // in the chat window's record set
    std::array<XButton*, kSpeakChannels> m_Buttons{};  // by channel; this window's children
};
