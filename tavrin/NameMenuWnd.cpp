/*
 * Runs a popup that acts on one stored player name. Create wires three buttons to the handlers and
 * leaves the window hidden; SetName stores the name and ShowAtCursor moves, shows and activates
 * the window. The handlers read m_Name, post an event or send a packet, and then hide the window,
 * except when Invite meets the user's own name. Losing activation hides it too and clears the
 * name, so SetName must run again before the next showing.
 */
#include "tavrin/NameMenuWnd.h"

#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/GamePackets.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WindowCreate.h"
#include "tavrin/WireRecords.h"

namespace {

// static_cast checks nothing itself, so the window kind is tested first; a missing child and one
// of another kind both give null.
XButton* ButtonAt(XWindow* menu, int id) {
    XWindow* w = menu->FindWindowByID(id);
    if (!w || w->GetWindowType() != static_cast<int>(XWindowKind::Button)) return nullptr;
    return static_cast<XButton*>(w);
}

}  // namespace

bool NameMenuWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, true);
    XButton* whisper = ButtonAt(this, 0);
    XButton* invite = ButtonAt(this, 1);
    XButton* forward = ButtonAt(this, 2);
    if (whisper) whisper->sigClick.connect(this, &NameMenuWnd::StartPrivateChat);
    if (invite) invite->sigClick.connect(this, &NameMenuWnd::Invite);
    if (forward) forward->sigClick.connect(this, &NameMenuWnd::ForwardName);
    SetWindowPos(m_X + kNameMenuOffsetX, m_Y + kNameMenuOffsetY);
    SetVisible(0);
    return whisper && invite && forward;
}

void NameMenuWnd::SetName(const std::string& name) {
    m_Name = name.substr(0, plat::GbkCutLength(name, kNameMenuNameMax));
}

void NameMenuWnd::ShowAtCursor() {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    XPoint at = desktop->GetCursorPos();
    XRect r = GetWindowRect();
    // m_X and m_Y need not be screen coordinates, so the window moves by the gap between the
    // cursor and its screen corner: with m_X 120, left 300 and the cursor at 350, the new x is
    // 170.
    SetWindowPos(m_X + at.x - r.left, m_Y + at.y - r.top);
    SetVisible(1);
    BringToTopLevel();
    desktop->SetActiveWindow(this);
}

void NameMenuWnd::Hide() {
    SetVisible(0);
}

void NameMenuWnd::OnActivate(int active) {
    if (active == 0) {
        // The click that took the activation must not open the menu again.
        if (IsVisible()) m_HideTick = GetTickCount();
        // Comes after the visibility test, so a menu already closed by one of its handlers leaves
        // the tick as it was.
        Hide();
        m_Name.clear();
    }
    XMainWnd::OnActivate(active);
}

void NameMenuWnd::StartPrivateChat() {
    // The copy keeps the pointer given to Post valid even if OnActivate clears m_Name during the
    // call.
    std::string name = m_Name;
    if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
        ui->Post(kChatWindowId, kUiPrivateTarget, 0, reinterpret_cast<UiWord>(name.c_str()));
    }
    Hide();
}

void NameMenuWnd::Invite() {
    IGameStateHub* hub = g_pGlobal ? g_pGlobal->m_pGameState : nullptr;
    const char* own = hub ? hub->GetOwnName() : nullptr;
    if (own && m_Name == own) {
        static const std::string kSelf = plat::gbk(u8"不能邀请自己。");
        // The length passed on counts the terminating zero.
        hub->ShowSystemMessage(kInviteSelfMessageKind, kSelf.c_str(),
                               static_cast<int>(kSelf.size() + 1));
        return;
    }
    // Without a game-state hub the own-name test is skipped and the record carries 0 as its value.
    auto record = InviteRecord{m_Name, hub ? hub->GetInviteValue() : 0}.Encode();
    SendGamePacket(kOpInvite, record.data(), static_cast<int>(record.size()),
                   kInvitePacketCapacity);
    Hide();
}

void NameMenuWnd::ForwardName() {
    std::string name = m_Name;
    if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
        ui->Post(kGameNameWindowId, kGameNameEvent, 0, reinterpret_cast<UiWord>(name.c_str()));
    }
    Hide();
}
