// The player-name menu (window 592): opened by a click on a sender's name.
// Its entries come with a later change; here it keeps the name, opens at
// the mouse and remembers when it closed.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

constexpr int kNameMenuId = 592;
constexpr std::size_t kNameMenuNameMax = 31;
constexpr std::uint32_t kPopupReopenGuardMs = 300;

class NameMenuWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    void OnActivate(int active) override;

    // Keeps at most 31 bytes of the name, never half a character.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_Name; }
    void ShowAtCursor();
    void Hide();
    // Tick of the last close; 0 while it never closed.
    std::uint32_t LastHideTick() const { return m_HideTick; }

private:
    std::string m_Name;
    std::uint32_t m_HideTick = 0;
};
