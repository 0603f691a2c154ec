// The chat-target list, its combo and menu, the current target and the
// whisper controls.
#include "hosts/ondise/controls/KqMenu.h"
#include "ondise/ChatDialog.h"
#include "ondise/ChatWindowProfile.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/VariantProfile.h"

namespace {

constexpr const char16_t* kEveryoneCaption = u"大家";
constexpr const char16_t* kFirstTabPrefix = u"大家->";
constexpr int kReportWhisper = 25;

// A stored handle can outlast its window, so a non-null handle alone is not enough.
bool HasWindow(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && ::IsWindow(wnd.GetSafeHwnd());
}

}  // namespace

// The profile picks which of two controls holds the whisper state. Reading it through here keeps
// the other methods independent of that choice.
bool CChatDialog::WhisperChecked() const {
    if (ondise::Profile().bWhisperToggle) return m_btnWhisper.IsDown();
    return m_chkWhisper.GetCheck() != 0;
}

// The control has the last word on the current target's flag. Copying a list entry or tab peer
// into m_CurrentTarget brings that entry's stored flag along, so callers run this after such a
// copy.
void CChatDialog::ReadWhisperCheck() {
    m_CurrentTarget.byFlag = WhisperChecked() ? 1 : 0;
}

// Runs its steps only while the list is empty, so a second call cannot add a second "everyone"
// entry.
void CChatDialog::InitTargetList() {
    if (!m_Targets.Empty()) return;
    m_Targets.AddEveryone();
    FillTargetCombo();
    ReadWhisperCheck();
}

// Works on its own copy, so stamping the whisper flag leaves the caller's record as it was.
void CChatDialog::AddTarget(STRU_CHAT_TARGET target) {
    target.byFlag = WhisperChecked() ? 1 : 0;
    m_Targets.Add(target);
}

void CChatDialog::RemoveTarget(INT64 id) {
    // The mutex is recursive because ShowTargetMenu may already hold it on this thread when a
    // message handled in the menu loop removes a user.
    std::lock_guard<std::recursive_mutex> lock(m_TargetLock);
    m_Targets.Remove(id);
}

// The combo's list is about to open: users who left the room go.
void CChatDialog::PruneTargets() {
    {
        // The lock covers only the change to the list and is released before the controls are
        // refreshed.
        std::lock_guard<std::recursive_mutex> lock(m_TargetLock);
        m_Targets.Prune([](INT64 id) { return ondise::PeerRecord(id) != nullptr; });
    }
    UpdateTargetState();
    FillTargetCombo();
    UpdateCurrentTarget();
}

// Each item carries a pointer to its list entry, so the combo has to be refilled after entries are
// added or removed, or its items would point at entries that are gone.
void CChatDialog::FillTargetCombo() {
    if (!HasWindow(m_TargetCombo)) return;
    m_TargetCombo.ResetContent();
    for (std::size_t i = 0; i < m_Targets.Size(); ++i) {
        STRU_CHAT_TARGET* entry = m_Targets.At(i);
        const int item = m_TargetCombo.AddString(entry->strNickName.Str().c_str());
        m_TargetCombo.SetItemData(item, reinterpret_cast<DWORD_PTR>(entry));
    }
    // The first entry is selected only on the room tab. On a private tab the target is that tab's
    // user, so -1 leaves the combo without a selection.
    m_TargetCombo.SetCurSel(CurrentTab() == 0 && !m_Targets.Empty() ? 0 : -1);
}

void CChatDialog::FillTargetMenu(CMenu& menu) {
    for (std::size_t i = 0; i < m_Targets.Size(); ++i) {
        // Ids start at 1 because TrackPopupMenu returns 0 when nothing is chosen: entry 0 gets id
        // 1, entry 1 gets id 2.
        const UINT id = static_cast<UINT>(i + 1);
        menu.AppendMenu(MF_STRING, id, m_Targets.At(i)->strNickName.Str().c_str());
    }
    // The first entry is the room tab's target, hence the check mark on item 1.
    menu.CheckMenuItem(1, MF_CHECKED);
}

// The lock is held across the menu loop: a target removed by a message handled
// inside it re-enters the lock on this thread. The choice is resolved by the
// user the item showed, as the list may have changed meanwhile.
void CChatDialog::ShowTargetMenu() {
    // With a single entry there is nothing to choose between.
    if (m_Targets.Size() < 2) return;
    std::lock_guard<std::recursive_mutex> lock(m_TargetLock);
    std::vector<INT64> shown;
    for (std::size_t i = 0; i < m_Targets.Size(); ++i) shown.push_back(m_Targets.At(i)->i64UserID);
    CKqMenu menu;
    ondise::SkinMenuWidth(menu);
    menu.CreatePopupMenu();
    FillTargetMenu(menu);
    POINT at{};
    ::GetCursorPos(&at);
    const BOOL chosen =
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, &m_TabCtrl);
    menu.DestroyMenu();
    // Checked against the ids noted before the menu opened, not the present list. A choice of 3
    // reads shown[2]; 0, a dismissed menu, ends here.
    if (chosen < 1 || static_cast<std::size_t>(chosen) > shown.size()) return;
    const INT64 id = shown[static_cast<std::size_t>(chosen - 1)];
    // If the chosen user has left the list meanwhile, the loop finds no match and the target stays
    // as it is.
    for (std::size_t i = 0; i < m_Targets.Size(); ++i) {
        if (m_Targets.At(i)->i64UserID != id) continue;
        ChooseTarget(*m_Targets.At(i));
        return;
    }
}

void CChatDialog::OnTargetMenuCommand(int item) {
    // Item numbers start at 1; a 0 would become -1 and turn into a huge index in the cast below.
    if (item < 1) return;
    if (const STRU_CHAT_TARGET* entry = m_Targets.At(static_cast<std::size_t>(item - 1)))
        ChooseTarget(*entry);
}

void CChatDialog::OnTargetComboSelChange() {
    if (!HasWindow(m_TargetCombo)) return;
    const int item = m_TargetCombo.GetCurSel();
    if (item < 0) return;
    // The item data is only trusted while it is still one of the entries.
    const auto* entry = reinterpret_cast<const STRU_CHAT_TARGET*>(m_TargetCombo.GetItemData(item));
    if (m_Targets.IndexOf(entry) < 0) return;
    ChooseTarget(*entry);
}

// The list changes first, since the combo, the current target and the caption are all rebuilt from
// it. On a private tab UpdateCurrentTarget still takes the tab's user, so the choice then affects
// only the room tab's list and caption.
void CChatDialog::ChooseTarget(const STRU_CHAT_TARGET& target) {
    AddTarget(target);  // copies before target, maybe an entry, goes
    FillTargetCombo();
    ReadWhisperCheck();
    UpdateCurrentTarget();
    UpdateFirstTabCaption();
}

// Window command 1003: a user becomes the first target of the room tab.
void CChatDialog::SelectTarget(const STRU_CHAT_TARGET& target) {
    if (CurrentTab() != 0) return;
    // Id 0, everyone, is not added again; the combo and the first tab's state are only refreshed.
    if (target.i64UserID != 0) {
        ChooseTarget(target);
        return;
    }
    FillTargetCombo();
    UpdateTargetState();
}

void CChatDialog::EnableWink(bool enable) {
    if (HasWindow(m_btnWink)) m_btnWink.EnableWindow(enable ? TRUE : FALSE);
}

// On a private tab the wink follows the check box; on the room tab it also
// needs a target other than everyone.
bool CChatDialog::WinkAllowed(bool whisper) const {
    if (CurrentTab() > 0) return whisper;
    return whisper && m_CurrentTarget.i64UserID != 0;
}

void CChatDialog::UpdateCurrentTarget() {
    const int tab = CurrentTab();
    if (IsPrivateTab(tab)) {
        // Tab 0 is the room and has no peer, so peers lag tabs by one: tab 2 uses m_TabPeers[1].
        m_CurrentTarget = *m_TabPeers[static_cast<std::size_t>(tab - 1)];
    } else if (tab <= 0 && m_Targets.First()) {
        m_CurrentTarget = *m_Targets.First();
    } else {
        // Neither a peer nor a first entry exists to copy, so the previous target stays.
        return;
    }
    ReadWhisperCheck();
    EnableWink(WinkAllowed(WhisperChecked()));
    ReadWhisperCheck();
}

void CChatDialog::UpdateFirstTabCaption() {
    const STRU_CHAT_TARGET* first = m_Targets.First();
    STRU_TAB_ITEM item;
    // GetItem fails until the first tab exists. Reading the item before writing it back keeps its
    // other fields, as only the caption changes.
    if (!first || !m_TabCtrl.GetItem(0, item)) return;
    item.strCaption = CChatTargetList::IsEveryone(*first)
                          ? std::u16string(kEveryoneCaption)
                          : kFirstTabPrefix + first->strNickName.Str();
    m_TabCtrl.SetItem(0, item);
}

// This can only disable the wink button; enabling it again is left to UpdateCurrentTarget and the
// whisper handlers.
void CChatDialog::UpdateTargetState() {
    UpdateFirstTabCaption();
    const STRU_CHAT_TARGET* first = m_Targets.First();
    if (CurrentTab() == 0 && first && CChatTargetList::IsEveryone(*first)) EnableWink(false);
}

// The reverse of ReadWhisperCheck: the current target's flag is written to the control. The tab
// number passed in is not used.
void CChatDialog::UpdateWhisperCheck(int) {
    if (ondise::Profile().bWhisperToggle)
        m_btnWhisper.Down(m_CurrentTarget.byFlag != 0);
    else if (HasWindow(m_chkWhisper))
        m_chkWhisper.SetCheck(m_CurrentTarget.byFlag ? 1 : 0);
    EnableWink(WinkAllowed(m_CurrentTarget.byFlag != 0));
    HWND photo = m_btnPhoto.GetSafeHwnd();
    if (!m_hWnd || !photo) return;
    // The parent is what gets repainted, so the button's rectangle is needed in the parent's
    // client coordinates.
    const RECT area = WindowRectInClient(photo, m_hWnd);
    ::InvalidateRect(m_hWnd, &area, TRUE);
    ::UpdateWindow(m_hWnd);
}

// m_CurrentTarget is only a copy, so the flag is also stored in the tab peer or first entry it
// came from. The "everyone" entry never takes the flag here.
void CChatDialog::SetWhisperFlag(bool whisper) {
    const int tab = CurrentTab();
    if (IsPrivateTab(tab)) {
        m_TabPeers[static_cast<std::size_t>(tab - 1)]->byFlag = whisper ? 1 : 0;
        return;
    }
    STRU_CHAT_TARGET* first = m_Targets.First();
    if (tab <= 0 && first && !CChatTargetList::IsEveryone(*first)) first->byFlag = whisper ? 1 : 0;
}

void CChatDialog::OnWhisperChanged(bool whisper) {
    m_CurrentTarget.byFlag = whisper ? 1 : 0;
    ReportClick(kReportWhisper, 1);
    EnableWink(whisper && m_CurrentTarget.i64UserID != 0);
    SetWhisperFlag(whisper);
}

void CChatDialog::OnWhisperToggle() {
    // The new state is set and painted before OnWhisperChanged reads it back and passes it on.
    m_btnWhisper.Down(!m_btnWhisper.IsDown());
    if (HasWindow(m_btnWhisper)) {
        m_btnWhisper.Invalidate(TRUE);
        ::UpdateWindow(m_btnWhisper.GetSafeHwnd());
    }
    OnWhisperChanged(m_btnWhisper.IsDown());
}

// True means handled. False sends the command on to the base class in OnCommand, as happens for
// button codes other than 0, a click.
bool CChatDialog::OnTabCommand(WORD id, WORD code) {
    switch (id) {
        case IDC_CHECK_WHISPER:
            if (code != 0) return false;
            OnWhisperChanged(WhisperChecked());
            return true;
        case IDC_BTN_WHISPER:
            if (code != 0) return false;
            OnWhisperToggle();
            return true;
        case IDC_TARGET_COMBO:
            if (code == kCbnSelChange) {
                OnTargetComboSelChange();
                return true;
            }
            if (code == kCbnDropDown) {
                // Pruning at this moment means the list drops down without users whose record is
                // gone.
                PruneTargets();
                return true;
            }
            return false;
        default:
            return false;
    }
}
