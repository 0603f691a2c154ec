/*
 * Gives the items of a chat line their click and draw behaviour. A clicked link run is appended to
 * the input line, which then takes the focus, and a clicked player name opens or closes the name
 * menu found on the game desktop.
 */
#include "tavrin/ChatItems.h"

#include <algorithm>
#include <string>

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/NameMenuWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"

void ItemLinkText::Emit() {
    if (!m_InputLine) return;
    std::string text = m_InputLine->GetWindowTextA();
    text += GetText();
    m_InputLine->SetWindowTextA(text.c_str());
    if (XDesktop* desktop = m_InputLine->GetDesktop()) {
        desktop->SetActiveWindow(m_InputLine->GetParent());
        desktop->SetFocusWindow(m_InputLine);
    }
    if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
        ui->Post(kChatWindowId, kUiLeaveCopyMode, 0, 0);
    }
    // The run returns to its unvisited look, so copying it leaves no mark.
    SetVisited(false);
    SetTextColor(GetNotVisitedColor());
}

void ItemColorText::OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) {
    XRect box = clip;
    box.left = x;
    box.right = x + GetWidth() + 1;
    // The box is at most one text height, measured up from the bottom of the clip: a clip from 10
    // to 50 with height 16 starts at 34.
    box.top = std::max(box.top, box.bottom - GetHeight());
    canvas.FillRect(box, m_BoxColor, 255);
    canvas.DrawText(x, y, m_Text, m_Color, box);
}

void PlayerNameLink::Emit() {
    XDesktop* desktop = g_plexarHelper.GetGameDesktop();
    XWindow* w = desktop ? desktop->FindWindowByID(kNameMenuId) : nullptr;
    auto* menu = dynamic_cast<NameMenuWnd*>(w);
    if (!menu || GetText().empty()) return;
    // The click that closed the menu must not open it again at once.
    std::uint32_t hidden = menu->LastHideTick();
    // A tick of 0 counts as never hidden. The unsigned difference stays right when the tick count
    // wraps.
    if (hidden != 0 && GetTickCount() - hidden < kPopupReopenGuardMs) return;
    if (menu->IsVisible()) {
        menu->Hide();
        return;
    }
    menu->SetName(GetText());
    menu->ShowAtCursor();
}

void PlayerNameLink::OnMouseExit() {
    SetTextColor(GetNotVisitedColor());
}
