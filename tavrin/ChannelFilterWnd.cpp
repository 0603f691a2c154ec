/*
 * Lets the user pick the channels to display and set the chat pane's background alpha. Box k
 * stands for bit k - 1 of g_DisplayMask. Showing the window loads the boxes from the mask, and
 * ticks change nothing until OnOk writes the mask back and sends it. Closing therefore drops the
 * ticks, since the next showing reloads them. The scroll bar, by contrast, works at once on the
 * target given to SetAlphaTarget.
 */
#include "tavrin/ChannelFilterWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WindowCreate.h"
#include "tavrin/WireRecords.h"

namespace {

// Bits 6 to 15 have no box in this window, so OnOk leaves them set.
constexpr std::uint32_t kFilterBaseMask = 0xFFFF;
enum FilterChild {
    kScrollChild = 0,
    kOkChild = 7,
    kCloseChild = 8,
    kClose2Child = 9,
    kHostChild = 10
};

template <class T>
T* ChildOfKind(XWindow* parent, int id, XWindowKind kind) {
    // The kind is compared before the cast. A missing child or one of another kind gives null, and
    // the window then works without that control.
    XWindow* w = parent->FindWindowByID(id);
    return w && w->GetWindowType() == static_cast<int>(kind) ? static_cast<T*>(w) : nullptr;
}

}  // namespace

void ChannelFilterWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id,
                              XWindow* owner) {
    m_Owner = owner;
    // This must come first, because the lookups below search this window's children.
    CreateModuleWindow(this, helper, parent, res, id, true);
    m_ScrollBar = ChildOfKind<XScrollBar>(this, kScrollChild, XWindowKind::ScrollBar);
    for (int k = 1; k <= kFilterBoxes; ++k) {
        XCheckBox* box = ChildOfKind<XCheckBox>(this, k, XWindowKind::CheckBox);
        m_Boxes[static_cast<std::size_t>(k - 1)] = box;
        if (box) box->SetState(1);
    }
    if (m_ScrollBar) {
        m_ScrollBar->SetScrollRange(0, kAlphaRangeMax, 0);
        // The start position is set before the signal is connected, so it does not go through
        // OnAlphaScroll.
        m_ScrollBar->SetScrollPos(0, 1);
        m_ScrollBar->sigScroll.connect(this, &ChannelFilterWnd::OnAlphaScroll);
    }
    if (auto* b = ChildOfKind<XButton>(this, kOkChild, XWindowKind::Button))
        b->sigClick.connect(this, &ChannelFilterWnd::OnOk);
    if (auto* b = ChildOfKind<XButton>(this, kCloseChild, XWindowKind::Button))
        b->sigClick.connect(this, &ChannelFilterWnd::OnClose);
    if (auto* b = ChildOfKind<XButton>(this, kClose2Child, XWindowKind::Button))
        b->sigClick.connect(this, &ChannelFilterWnd::OnClose);
    if (auto* b = ChildOfKind<XButton>(this, kHostChild, XWindowKind::Button))
        b->sigClick.connect(this, &ChannelFilterWnd::OnOpenHostWindow);
    SetVisible(0);
}

void ChannelFilterWnd::SetAlphaTarget(XWindow* window, int* value) {
    // Either may be null; OnAlphaScroll tests each one separately.
    m_AlphaWindow = window;
    m_AlphaValue = value;
}

void ChannelFilterWnd::SetVisible(int visible) {
    if (visible == 1) {
        for (int k = 1; k <= kFilterBoxes; ++k) {
            if (XCheckBox* box = Box(k)) box->SetState((g_DisplayMask >> (k - 1)) & 1u);
        }
    }
    XMainWnd::SetVisible(visible);
}

void ChannelFilterWnd::OnOk() {
    // Starts with everything shown and clears the unticked bits: with boxes 2 and 6 unticked,
    // 0xFFFF loses 0x22 and becomes 0xFFDD. A missing box counts as ticked.
    g_DisplayMask = kFilterBaseMask;
    for (int k = 1; k <= kFilterBoxes; ++k) {
        XCheckBox* box = Box(k);
        if (box && box->GetState() == 0) g_DisplayMask &= ~(1u << (k - 1));
    }
    auto bytes = FilterRecord{0, g_DisplayMask}.Encode();
    if (IUiEventHub* ui = g_pGlobal ? g_pGlobal->m_pUiEvents : nullptr) {
        // The event carries the address of a local buffer, which ends with this method, so a
        // receiver must copy what it wants to keep.
        ui->Fire(kChatWindowId, kUiSendFilter, reinterpret_cast<UiWord>(bytes.data()),
                 bytes.size());
    }
    SetVisible(0);
    InvalidRect();
}

void ChannelFilterWnd::OnClose() {
    SetVisible(0);
    InvalidRect();
}

void ChannelFilterWnd::OnOpenHostWindow() {
    XDesktop* desktop = GetDesktop();
    if (XWindow* host = desktop ? desktop->FindWindowByID(kHostSettingsWndId) : nullptr) {
        host->SetVisible(1);
    }
    SetVisible(0);
}

void ChannelFilterWnd::OnAlphaScroll(int position) {
    // The value is stored before the repaint is asked for, so the pane is painted with the new
    // alpha.
    if (m_AlphaValue) *m_AlphaValue = position;
    if (m_AlphaWindow) m_AlphaWindow->InvalidRect();
}
