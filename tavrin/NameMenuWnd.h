// The player-name menu (window 592), opened at the mouse by a click on a
// sender's name: start a private chat, invite the player, or hand the name
// to the game's window 22. The name is display text from a chat line; the
// server decides what an invitation of that name means.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kNameMenuId = 592;
constexpr std::size_t kNameMenuNameMax = 31;
constexpr std::uint32_t kPopupReopenGuardMs = 300;
constexpr int kGameNameWindowId = 22;
constexpr int kGameNameEvent = 13;
constexpr int kInviteSelfMessageKind = 30;
constexpr int kInvitePacketCapacity = 256;
constexpr int kNameMenuOffsetX = 120;
constexpr int kNameMenuOffsetY = 50;

class NameMenuWnd : public XMainWnd {
public:
    // False when a child is missing (its button then does nothing).
    bool Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    bool IsTransparent() override { return false; }
    void OnActivate(int active) override;

    // Keeps at most 31 bytes of the name, never half a character.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_Name; }
    void ShowAtCursor();
    void Hide();
    // Tick at which the open menu last lost activation; 0 while it never did.
    std::uint32_t LastHideTick() const { return m_HideTick; }

    void StartPrivateChat();
    void Invite();
    void ForwardName();

private:
    std::string m_Name;
    std::uint32_t m_HideTick = 0;
};
