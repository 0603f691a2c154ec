// The private-chat tabs: their pages, the unsent input kept per tab, opening,
// switching and closing, and the splitter between the panes.
#include "hosts/ondise/controls/KqMenu.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "mfc/WinApp.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/FormatFontCode.h"
#include "ondise/ModuleHelpers.h"

namespace {

constexpr const char16_t* kTabLimitText = u"您打开的标签页已达到最大数量限制！";
constexpr const char16_t* kTabLimitCaption = u"提示";
constexpr const char16_t* kRaceTabPublic = u"公聊";
constexpr const char16_t* kRaceTabContest = u"赛事信息";
constexpr const char16_t* kCloseTabText = u"关闭";
constexpr UINT kCloseTabItem = 1;

bool HasWindow(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && ::IsWindow(wnd.GetSafeHwnd());
}

}  // namespace

bool CChatDialog::IsPrivateTab(int tab) const {
    return tab >= 1 && tab < m_TabCtrl.GetItemCount() &&
           static_cast<std::size_t>(tab) <= m_TabPeers.size();
}

void CChatDialog::CreateTabPage(const STRU_CHAT_TARGET& target) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto page = std::make_unique<STRU_TAB_PAGE>();
    page->i64UserID = target.i64UserID;
    page->byFlag = target.byFlag;
    page->pView = std::make_unique<CChatContentDlg>();
    page->pView->SetOwner(this);
    page->pView->SetSettings(m_viewSettings);
    if (m_hWnd) page->pView->Create(m_hWnd);
    page->pView->SetAutoScroll(IsAutoScroll());
    if (HWND view = page->pView->GetSafeHwnd()) {
        ::ShowWindow(view, SW_HIDE);
        LayoutChatView(page->pView.get());
    }
    m_TabPages.push_back(std::move(page));
}

void CChatDialog::InitTabs(const STRU_CHAT_TARGET& target) {
    if (m_TabCtrl.GetItemCount() > 0) return;
    CreateTabPage(target);
    m_TabCtrl.InsertItem(0, STRU_TAB_ITEM{target.strNickName.Str(), 0});
    if (!HasWindow(m_RaceTabCtrl) || m_RaceTabCtrl.GetItemCount() > 0) return;
    m_RaceTabCtrl.InsertItem(0, STRU_TAB_ITEM{kRaceTabPublic, 0});
    m_RaceTabCtrl.InsertItem(1, STRU_TAB_ITEM{kRaceTabContest, 0});
    m_RaceTabCtrl.SetCurSel(0);
}

int CChatDialog::FindTabPeer(INT64 id) const {
    for (std::size_t i = 0; i < m_TabPeers.size(); ++i)
        if (m_TabPeers[i]->i64UserID == id) return static_cast<int>(i);
    return -1;
}

bool CChatDialog::CheckTabLimit(INT64) {
    if (m_TabPeers.size() < kMaxPrivateTabs) return false;
    KqMessageBox(nullptr, kTabLimitText, kTabLimitCaption, 0, u"", u"");
    return true;
}

// Window command 1004: the user's tab, or a new one within the limit.
void CChatDialog::OnUserPrivate(const STRU_CHAT_TARGET& target) {
    const int peer = FindTabPeer(target.i64UserID);
    if (peer >= 0) {
        if (peer + 1 < m_TabCtrl.GetItemCount()) SelectTab(peer + 1);
        m_CurrentTarget = target;
        ReadWhisperCheck();
        return;
    }
    if (CheckTabLimit(target.i64UserID)) return;
    OpenTab(target);
}

void CChatDialog::OpenTab(STRU_CHAT_TARGET target) {
    // Pages and peers are counted from tab 0's page; without it a private tab
    // would take the room's place.
    if (m_TabCtrl.GetItemCount() == 0 && m_Targets.First()) InitTabs(*m_Targets.First());
    if (m_TabCtrl.GetItemCount() == 0) return;
    target.byFlag = WhisperChecked() ? 1 : 0;
    CreateTabPage(target);
    const auto view = reinterpret_cast<DWORD_PTR>(m_TabPages.back()->pView.get());
    m_TabCtrl.InsertItem(m_TabCtrl.GetItemCount(), STRU_TAB_ITEM{target.strNickName.Str(), view});
    m_TabPeers.push_back(std::make_unique<STRU_CHAT_TARGET>(target));
    if (target.nPrivate) SelectTab(m_TabCtrl.GetItemCount() - 1);
    // A tab opened behind leaves the target with the tab in front.
    UpdateCurrentTarget();
    ReadWhisperCheck();
}

// A selection made by the window runs the same switch as a person's click.
void CChatDialog::SelectTab(int tab) {
    const int before = CurrentTab();
    if (tab < 0 || tab >= m_TabCtrl.GetItemCount() || tab == before) return;
    m_TabCtrl.SetCurSel(tab);
    TAB_SEL_CHANGE change{before, tab};
    OnTabSelChange(m_TabCtrl.GetSafeHwnd(), &change);
}

void CChatDialog::OnTabSelChange(HWND strip, const TAB_SEL_CHANGE* change) {
    if (strip && strip == m_RaceTabCtrl.GetSafeHwnd()) {
        LayoutPanes(CurrentTab());
        ReadWhisperCheck();
        return;
    }
    // Only the strip's own notification carries a selection change.
    if (!change || strip != m_TabCtrl.GetSafeHwnd()) return;
    const int b = change->nNewItem;
    if (b < 0 || b >= m_TabCtrl.GetItemCount()) return;
    if (b >= 1 && IsPrivateTab(b))
        m_CurrentTarget = *m_TabPeers[static_cast<std::size_t>(b - 1)];
    else if (m_Targets.First())
        m_CurrentTarget = *m_Targets.First();
    ReadWhisperCheck();
    UpdateWhisperCheck(b);
    SwitchTabDraft(change->nOldItem, b);
    ReadWhisperCheck();
}

// The input leaves with tab a and what was left on tab b comes back. Without
// both pages the input stays as it is, so that nothing typed is lost.
void CChatDialog::SwitchTabDraft(int a, int b) {
    const auto pageAt = [this](int tab) -> STRU_TAB_PAGE* {
        if (tab < 0 || static_cast<std::size_t>(tab) >= m_TabPages.size()) return nullptr;
        return m_TabPages[static_cast<std::size_t>(tab)].get();
    };
    STRU_TAB_PAGE* from = pageAt(a);
    STRU_TAB_PAGE* to = pageAt(b);
    if (from && to) {
        const RICH_TEXT_CODE code = EncodeRichText(m_InputEdit.Document());
        CHARFORMAT2W cf;
        m_InputEdit.GetSelectionCharFormat(cf);
        if (!code.strText.empty())
            m_Drafts.Keep(
                STRU_TAB_DRAFT{from->i64UserID, from->byFlag, code.strText, code.strFormat});
        m_InputEdit.ClearContent();
        if (auto draft = m_Drafts.Take(to->i64UserID, to->byFlag))
            DecodeRichText(draft->strText, draft->strFormat, m_InputEdit.Document(), GetAppPath());
        m_InputEdit.SetSelectionCharFormat(cf);
    }
    // The room tab's layout leaves the pages alone; the page left must not
    // stay over the room's lower pane.
    ShowTabPage(b);
    LayoutPanes(b);
}

void CChatDialog::OnCloseTab(int tab) {
    if (tab <= 0) return;
    CloseTab(tab, false);
    UpdateWhisperCheck(CurrentTab());
    if (CurrentTab() == 0) FillTargetCombo();
}

bool CChatDialog::CloseTabOfUser(INT64 id) {
    for (int tab = 1; tab < m_TabCtrl.GetItemCount(); ++tab) {
        if (!IsPrivateTab(tab) || m_TabPeers[static_cast<std::size_t>(tab - 1)]->i64UserID != id)
            continue;
        CloseTab(tab, true);
        return true;
    }
    return false;
}

// Only the tab in front hands its input on; a tab closed behind it has no
// claim on what is being typed.
void CChatDialog::CloseTab(int tab, bool forget) {
    if (!IsPrivateTab(tab) || static_cast<std::size_t>(tab) >= m_TabPages.size()) return;
    const bool inFront = CurrentTab() == tab;
    if (inFront) SwitchTabDraft(tab, tab - 1);
    m_TabCtrl.DeleteItem(tab);
    if (inFront) m_TabCtrl.SetCurSel(tab - 1);
    const INT64 id = RemoveTabPeer(tab);
    DeleteTabPage(tab);
    ForgetTabUser(id, forget);
    ReadWhisperCheck();
}

INT64 CChatDialog::RemoveTabPeer(int tab) {
    const auto at = m_TabPeers.begin() + (tab - 1);
    const INT64 id = (*at)->i64UserID;
    m_TabPeers.erase(at);
    return id;
}

void CChatDialog::DeleteTabPage(int tab) {
    const auto at = m_TabPages.begin() + tab;
    if ((*at)->pView) (*at)->pView->SetOwner(nullptr);
    m_TabPages.erase(at);
}

// The target that follows is the one of the tab now in front.
void CChatDialog::ForgetTabUser(INT64 id, bool forget) {
    m_Drafts.Forget(id);
    if (forget) {
        RemoveTarget(id);
        FillTargetCombo();
        UpdateFirstTabCaption();
    }
    UpdateCurrentTarget();
    ReadWhisperCheck();
}

// The menu names a user's tab: tabs closed while it is up shift the others,
// so the choice closes that user's tab wherever it now is.
void CChatDialog::ShowTabMenu(int tab) {
    if (!IsPrivateTab(tab)) return;
    const INT64 peer = m_TabPeers[static_cast<std::size_t>(tab - 1)]->i64UserID;
    CKqMenu menu;
    ondise::SkinMenuWidth(menu);
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCloseTabItem, kCloseTabText);
    POINT at{};
    ::GetCursorPos(&at);
    const BOOL chosen =
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, &m_TabCtrl);
    menu.DestroyMenu();
    if (static_cast<UINT>(chosen) != kCloseTabItem) return;
    const int now = FindTabPeer(peer);
    if (now >= 0) OnCloseTab(now + 1);
}

// The lower pane's top edge follows the splitter; LayoutPanes then clamps.
void CChatDialog::OnSplitterMoved(int delta) {
    if (!m_hWnd || !m_PrivatePane.GetSafeHwnd()) return;
    RECT pane = WindowRectInClient(m_PrivatePane.GetSafeHwnd(), m_hWnd);
    pane.top += delta;
    ::MoveWindow(m_PrivatePane.GetSafeHwnd(), pane.left, pane.top, pane.right - pane.left,
                 pane.bottom - pane.top, FALSE);
    if (HasWindow(m_Splitter)) m_Splitter.Invalidate(TRUE);
    const int tab = CurrentTab();
    if (tab > 0) MoveTabPage(tab, CRect(pane.left, pane.top, pane.right, pane.bottom));
    m_nLowerHeight -= delta;
    LayoutPanes(tab);
}

bool CChatDialog::OnTabMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case kMsgTabSelChange:
            OnTabSelChange(reinterpret_cast<HWND>(wParam),
                           reinterpret_cast<const TAB_SEL_CHANGE*>(lParam));
            break;
        case kMsgTabButton:
            if (wParam == 0 && lParam == 1)
                ShowTargetMenu();
            else
                OnCloseTab(static_cast<int>(wParam));
            break;
        case kMsgTabRightClick:
            ShowTabMenu(static_cast<int>(wParam));
            break;
        case kMsgTabStripClick:
            if (CurrentTab() == 0 && HasWindow(m_TargetCombo) && m_TargetCombo.GetCount() > 0)
                m_TargetCombo.SetCurSel(0);
            break;
        case kMsgSplitterMoved:
            if (const auto* notify = reinterpret_cast<const SPLITTER_NOTIFY*>(lParam))
                OnSplitterMoved(notify->nDelta);
            break;
        default:
            return false;
    }
    *result = 0;
    return true;
}
