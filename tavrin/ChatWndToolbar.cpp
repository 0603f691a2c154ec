// The chat window's toolbar buttons and the Enter of its private-target line.
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChannelFilterWnd.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatHistoryWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/FacePanelWnd.h"
#include "tavrin/ImeSelectWnd.h"
#include "tavrin/NameMenuWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"

namespace {

// The click that closed a popup (by taking the activation) must not open
// it again: a popup closed less than 300 ms ago stays closed.
bool JustClosed(std::uint32_t closedTick) {
    // A tick of 0 counts as no close at all. The unsigned subtraction stays right when the tick
    // counter wraps: closed at 0xFFFFFFF0 and asked at 0x10 gives 32 ms, still inside the guard.
    return closedTick != 0 && GetTickCount() - closedTick < kPopupReopenGuardMs;
}

// Shows a hidden popup on top and active; hides a shown one.
void TogglePopup(XMainWnd* popup, XDesktop* desktop) {
    if (popup->IsVisible()) {
        popup->SetVisible(0);
        return;
    }
    popup->SetVisible(1);
    if (desktop) desktop->SetActiveWindow(popup);
    popup->BringToTopLevel();
}

}  // namespace

void ChatWnd::ToggleTargetList() {
    if (!m_TargetList || JustClosed(m_TargetList->LastDeactivateTick())) return;
    TogglePopup(m_TargetList, m_Desktop);
}

void ChatWnd::ToggleSayList() {
    if (!m_SayList || JustClosed(m_SayList->LastDeactivateTick())) return;
    TogglePopup(m_SayList, m_Desktop);
}

void ChatWnd::ToggleImeSelect() {
    if (!m_ImeSelect) return;
    // A window that reports Picked() skips the reopen guard, so the button can show it again at
    // once; otherwise a click within the guard time is ignored.
    if (!m_ImeSelect->Picked() && JustClosed(m_ImeSelect->LastDeactivateTick())) return;
    TogglePopup(m_ImeSelect, m_Desktop);
}

void ChatWnd::ToggleFacePanel() {
    if (!m_FacePanel || JustClosed(m_FacePanel->LastDeactivateTick())) return;
    if (m_FacePanel->IsVisible()) {
        m_FacePanel->SetVisible(0);
        return;
    }
    m_FacePanel->SetVisible(1);
    m_FacePanel->StartTimer();
    m_FacePanel->InvalidRect();
    m_FacePanel->BringToTopLevel();
    if (m_Desktop) {
        // The capture sends presses outside the panel to its OnMouseDown, which closes it; the
        // panel gives the capture up again in its OnActivate(0).
        m_Desktop->SetCaptureWindow(m_FacePanel);
        m_Desktop->SetActiveWindow(m_FacePanel);
    }
}

void ChatWnd::ToggleHistoryWnd() {
    if (!m_HistoryWnd || JustClosed(m_HistoryWnd->LastDeactivateTick())) return;
    if (m_HistoryWnd->IsVisible()) {
        m_HistoryWnd->SetVisible(0);
        return;
    }
    if (m_Desktop) m_Desktop->SetActiveWindow(m_HistoryWnd);
    m_HistoryWnd->SetVisible(1);
    m_HistoryWnd->InvalidRect();
    m_HistoryWnd->BringToTopLevel();
    // The list is filled anew at each opening, from all lines and not from the display filter's
    // selection, so lines that came in while the window was hidden appear too.
    if (m_History) m_HistoryWnd->ShowList(m_History->AllLines());
}

void ChatWnd::ToggleFilterWnd() {
    if (!m_FilterWnd) return;
    if (m_FilterWnd->IsVisible()) {
        m_FilterWnd->SetVisible(0);
        return;
    }
    if (m_FilterWnd->ScrollBar() && m_ChatPane) {
        m_FilterWnd->ScrollBar()->SetScrollPos(*m_ChatPane->BackAlpha(), 1);
    }
    m_FilterWnd->SetVisible(1);
    m_FilterWnd->InvalidRect();
    m_FilterWnd->BringToTopLevel();
}

void ChatWnd::CycleDisplayFilter() {
    if (!m_History) return;
    // The modes go round as 0, 2, 1, 0: everything, then world, private and system, then system
    // only. In the two filtered cases the filter call must come before the lines are read, since
    // it decides what the history returns.
    switch (m_DisplayMode) {
        case 0: {
            m_DisplayMode = 2;
            m_History->FilterWorldPrivateSystem();
            std::vector<HistoryEntry> lines = m_History->SelectedLines();
            ShowLines(lines);
            ShowFloatNotice(plat::gbk(u8"只显示世界频道,私聊频道和系统频道的信息"));
            break;
        }
        case 2: {
            m_DisplayMode = 1;
            m_History->FilterChannel(kChannelSystem);
            std::vector<HistoryEntry> lines = m_History->FilteredLines();
            ShowLines(lines);
            ShowFloatNotice(plat::gbk(u8"只显示系统信息"));
            InvalidRect();
            break;
        }
        case 1: {
            m_DisplayMode = 0;
            std::vector<HistoryEntry> lines = m_History->AllLines();
            ShowLines(lines);
            ShowFloatNotice(plat::gbk(u8"显示所有信息"));
            InvalidRect();
            break;
        }
        default:
            // An unknown mode changes neither the lines nor the scroll position.
            return;
    }
    if (!m_ChatView) return;
    ScrollViewToEnd();
    XRect r = m_ChatView->GetClientRect();
    XRect w = m_ChatView->GetWindowRect();
    XRect p = m_ChatView->GetParent() ? m_ChatView->GetParent()->GetWindowRect() : XRect{};
    // The rectangles are absolute but the move is relative to the parent: a view at left 110 in a
    // parent at 100 is moved to 10, so it stays where it is. Without a parent the zero rectangle
    // leaves the position as read.
    m_ChatView->MoveWindow(w.left - p.left, w.top - p.top, r.right - r.left, r.bottom - r.top);
}

void ChatWnd::ToggleCopyMode() {
    m_CopyMode = m_CopyMode ? 0 : 1;
    if (m_ChatPane) m_ChatPane->SetCopyMode(m_CopyMode);
    if (!m_CopyButton) return;
    const std::array<IBitmap, 2>& images = m_CopyMode ? m_CopyOnImages : m_CopyOffImages;
    m_CopyButton->SetImages(images[0], images[1], images[0], images[0]);
}

void ChatWnd::ToggleAutoScroll() {
    m_AutoScroll = m_AutoScroll ? 0 : 1;
    ShowFloatNotice(plat::gbk(m_AutoScroll ? u8"滚屏开关:开" : u8"滚屏开关:关"));
    // Either way the view goes to its last line once.
    ScrollViewToEnd();
}

void ChatWnd::ScrollViewToEnd() {
    if (!m_ChatView) return;
    // The view's flag is raised for this one AdjustScroll and then set back to the user's choice,
    // so the jump to the end also works while automatic scrolling is off.
    m_ChatView->SetAutoScroll(1);
    m_ChatView->AdjustScroll();
    m_ChatView->SetAutoScroll(m_AutoScroll);
}

void ChatWnd::OnTargetEnter() {
    std::string name = TargetText();
    // An empty name means nearby chat: the channel changes and its window hides, but the name list
    // is left alone and the focus is not sent to the input line.
    if (name.empty()) {
        if (!m_ChannelSelect) return;
        m_ChannelSelect->SelectNearby();
        m_ChannelSelect->SetVisible(0);
        return;
    }
    if (m_TargetList) m_TargetList->AddName(name);
    if (m_ChannelSelect) {
        m_ChannelSelect->SelectPrivate();
        m_ChannelSelect->SetVisible(0);
    }
    FocusInput();
}
