// The geometry of every control and pane of the chat window, in client
// coordinates; R is the client rectangle (left = top = 0).
#include <algorithm>
#include <iterator>

#include "ondise/ChatDialog.h"
#include "ondise/VariantProfile.h"

namespace {

// The FromBottom values are distances up from the client area's lower edge: in a client area 600
// high, this row starts at 490.
constexpr int kToolRowFromBottom = 110;  // top of the tool buttons above R.bottom
constexpr int kToolButtonSize = 24;
constexpr int kToolButtonGap = 4;
constexpr int kToolRowRightMargin = 10;
constexpr int kWhisperCheckX = 10;
constexpr int kWhisperCheckFromBottom = 106;
constexpr int kWhisperCheckWidth = 57;
constexpr int kWhisperCheckHeight = 19;
// Equals the right edge of the whisper check box, 10 + 57, so a change to that box's place or
// width belongs here too.
constexpr int kReferenceRight = 67;  // right edge of the tool row's reference rectangle
constexpr int kComboFromBottom = 109;
constexpr int kComboWidth = 80;
constexpr int kComboHeight = 22;
constexpr int kComboGap = 4;
// The tool buttons in row order; gift and wink are never shown.
constexpr UINT kToolRow[] = {IDC_BTN_EMOTION, IDC_BTN_FLOWER, IDC_BTN_FONT,     IDC_BTN_VIEWMENU,
                             IDC_BTN_PHOTO,   IDC_BTN_RECORD, IDC_BTN_AUTOREPLY};

constexpr int kInputX = 3;
constexpr int kInputFromBottom = 85;
constexpr int kInputRightMargin = 66;
constexpr int kInputHeight = 60;
constexpr int kSendWidth = 50;
constexpr int kSendHeight = 40;

constexpr int kTabStripFromBottom = 25;
constexpr int kTabStripRightMargin = 6;
constexpr int kTabStripHeight = 24;

constexpr int kPaneMargin = 3;
constexpr int kRaceBand = 24;  // the contest tab strip's band at the top of contest rooms
constexpr int kPaneBottomFromBottom = 115;
constexpr int kPaneAreaFromBottom = 111;  // B = R.bottom - 111
constexpr int kPaneGap = 5;
constexpr int kSplitterHeight = 2;
constexpr int kSplitterRange = 60;

constexpr int kRaceTabRightMargin = 4;
constexpr int kRaceTabIncise = 7;
constexpr int kRaceViewRightTrim = 3;  // the contest window stops short of the pane's right edge

constexpr int kFontBarX = 5;
constexpr int kFontBarHeight = 30;
constexpr int kFontBarFromBottom = 112;

// The show-room build's geometry.
class CShowRoomPanes final : public ondise::IChatPaneRule {
public:
    // Places a view that has the whole pane area to itself. For a client area of 800 by 600, the
    // unsplit public view gets (3, 3, 797, 485). With split screen, or for a view that is not
    // public, the right edge is 794. In contest rooms the public view starts at 24, below the tab
    // strip.
    CRect PlaceChatView(const CRect& r, bool isPublic, bool raceRoom,
                        bool splitScreen) const override {
        const int top = (isPublic && raceRoom) ? kRaceBand : kPaneMargin;
        const int right =
            (isPublic && !splitScreen) ? r.right - kPaneMargin : r.right - 2 * kPaneMargin;
        return CRect(kPaneMargin, top, right, r.bottom - kPaneBottomFromBottom);
    }

    // Splits the area into public pane, splitter and lower pane. h is both input and output: the
    // clamped height goes back to the caller. For 800 by 600 and an h of 150 that the clamp leaves
    // alone, b is 489, the splitter may move from 60 to 429, the public pane runs from 3 to 337,
    // the splitter from 337 to 339 and the lower pane from 339 to 489.
    ondise::PANE_PLACES PlacePanes(const CRect& r, bool raceRoom, int& h) const override {
        const int b = r.bottom - kPaneAreaFromBottom;
        ondise::PANE_PLACES places;
        places.nSplitterMin = r.top + kSplitterRange;
        places.nSplitterMax = b - kSplitterRange;
        h = ondise::ClampLowerPaneHeight(h, b - r.top);
        const int top = raceRoom ? r.top + kRaceBand : r.top + kPaneMargin;
        // In contest rooms the top is taken off the base, so the public pane ends at b - h - 5.
        // Elsewhere the margin of 3 stays in the sum and the pane ends at b - h - 2, exactly where
        // the splitter begins.
        const int base = raceRoom ? b - top : b - r.top;
        places.publicPane =
            CRect(kPaneMargin, top, r.right - kPaneMargin, top + base - h - kPaneGap);
        places.lowerPane = CRect(kPaneMargin, b - h, r.right - kPaneMargin, b);
        places.splitter = CRect(r.left + 2, b - h - 2, r.right - 3, b - h - 2 + kSplitterHeight);
        return places;
    }

    CRect PlaceRaceTabs(const CRect& r) const override {
        return CRect(r.left, r.top, r.left + r.right - kRaceTabRightMargin, r.top + kRaceBand);
    }

    // The offset is the public pane's left top corner. GetRaceViewRect adds it to turn the pane's
    // own client rectangle into dialog coordinates, so it must agree with the corners that
    // PlaceChatView and PlacePanes use.
    ondise::RACE_VIEW_PLACE PlaceRaceView(bool raceRoom, bool) const override {
        return {POINT{kPaneMargin, raceRoom ? kRaceBand : kPaneMargin}, kRaceViewRightTrim,
                kRaceViewRightTrim};
    }

    // Gives client coordinates, which PlaceFontBar converts. With a height of 600 the bar covers
    // 458 to 488, just above the tool row at 490.
    POINT FontBarOrigin(const CRect& r) const override {
        return POINT{kFontBarX, r.bottom - kFontBarFromBottom - kFontBarHeight};
    }
};

// A layout rule in the profile takes precedence over the built-in geometry. It is looked up on
// each call, so the methods below need not know which one applies.
const ondise::IChatPaneRule& PaneRule() {
    static const CShowRoomPanes kShowRoom;
    if (const ondise::IChatLayoutRule* rule = ondise::Profile().pLayout) return *rule;
    return kShowRoom;
}

bool HasWindow(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && ::IsWindow(wnd.GetSafeHwnd());
}

void Place(HWND hwnd, int x, int y, int width, int height) {
    // A window never gets a negative extent, whatever the rules above give.
    ::MoveWindow(hwnd, x, y, std::max(width, 0), std::max(height, 0), TRUE);
}

void Place(HWND hwnd, const CRect& rc) {
    Place(hwnd, rc.left, rc.top, rc.Width(), rc.Height());
}

// Takes a null handle, so callers can pass a window that was never created.
void Show(HWND hwnd, bool show) {
    if (hwnd) ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
}

}  // namespace

void CChatDialog::LayoutToolBar() {
    // When LayoutBottomByRule returns true, the fixed positions below are skipped; the input box
    // and the tab strip do the same.
    if (!m_hWnd || LayoutBottomByRule()) return;
    CRect r;
    GetClientRect(&r);
    if (HasWindow(m_chkWhisper))
        Place(m_chkWhisper, kWhisperCheckX, r.bottom - kWhisperCheckFromBottom, kWhisperCheckWidth,
              kWhisperCheckHeight);
    const int comboX = kReferenceRight + kComboGap;
    if (HasWindow(m_TargetCombo))
        Place(m_TargetCombo, comboX, r.bottom - kComboFromBottom, kComboWidth, kComboHeight);
    // The combo box starts at 71, so the first button stands at 155 and each following one 28
    // further right, the seventh at 323.
    int x = comboX + kComboWidth + kToolButtonGap;
    const int top = r.bottom - kToolRowFromBottom;
    for (UINT id : kToolRow) {
        // The pointer is used without a null test, so Button must know each id listed in kToolRow.
        CKqButton* button = Button(id);
        const int left = x;
        // Advanced before the window test, so a button without a window leaves a gap and the
        // others keep their places.
        x += kToolButtonSize + kToolButtonGap;
        if (!HasWindow(*button)) continue;
        Place(*button, left, top, kToolButtonSize, kToolButtonSize);
        // A button that does not fit is hidden rather than cut off. The last one ends at 347 and
        // so needs a client width of at least 357.
        Show(*button, left + kToolButtonSize <= r.right - kToolRowRightMargin);
    }
    for (CKqButton* hidden : {&m_btnGift, &m_btnWink})
        if (HasWindow(*hidden)) Show(*hidden, false);
}

void CChatDialog::LayoutInput() {
    if (!m_hWnd || LayoutBottomByRule()) return;
    CRect r;
    GetClientRect(&r);
    const int inputTop = r.bottom - kInputFromBottom;
    const int inputRight = kInputX + (r.right - kInputRightMargin);
    if (HasWindow(m_InputEdit))
        Place(m_InputEdit, kInputX, inputTop, r.right - kInputRightMargin, kInputHeight);
    if (!HasWindow(m_btnSend)) return;
    // Centres the button in the strip right of the input box. At a width of 800 the box ends at
    // 737, and the button starts at 737 + 13 / 2 = 743.
    const int x = inputRight + (r.right - inputRight - kSendWidth) / 2;
    // Works out to 10 below the box's top, which leaves 10 above and below a button 40 high in a
    // box 60 high.
    const int y = inputTop + (kInputHeight + 10 - kSendWidth) / 2;
    Place(m_btnSend, x, y, kSendWidth, kSendHeight);
}

void CChatDialog::LayoutTabStrip() {
    if (!m_hWnd || LayoutBottomByRule() || !HasWindow(m_TabCtrl)) return;
    CRect r;
    GetClientRect(&r);
    Place(m_TabCtrl, r.left, r.bottom - kTabStripFromBottom,
          r.right - r.left - kTabStripRightMargin, kTabStripHeight);
}

// Only places the view and leaves its visibility alone. The public pane is recognised by its
// address; any other view is treated as a tab page.
void CChatDialog::LayoutChatView(CChatContentDlg* view) {
    if (!m_hWnd || !view || !view->GetSafeHwnd()) return;
    CRect r;
    GetClientRect(&r);
    const bool isPublic = view == &m_PublicPane;
    Place(view->GetSafeHwnd(),
          PaneRule().PlaceChatView(r, isPublic, IsRaceRoom(), IsSplitScreen()));
}

// Arranges the panes for a tab. Tab 0 uses one or two panes depending on the split state, while a
// private tab always uses the split placement, with its page as the lower pane.
void CChatDialog::LayoutPanes(int tab) {
    if (!m_hWnd || !m_PublicPane.GetSafeHwnd() || !m_PrivatePane.GetSafeHwnd() ||
        !HasWindow(m_Splitter))
        return;
    CRect r;
    GetClientRect(&r);
    // A minimised window has an empty client area. Going on would clamp m_nLowerHeight against a
    // negative height and lose the height the user had set.
    if (r.IsRectEmpty()) return;
    if (tab != 0) {
        Show(m_PrivatePane.GetSafeHwnd(), false);
        ShowTabPage(tab);
        if (HasWindow(m_TargetCombo)) {
            // The selection is dropped while a tab is in front. Returning to tab 0 enables the box
            // again but does not restore the selection here.
            m_TargetCombo.SetCurSel(-1);
            m_TargetCombo.EnableWindow(FALSE);
        }
    } else if (HasWindow(m_TargetCombo)) {
        m_TargetCombo.EnableWindow(TRUE);
    }
    if (!IsSplitScreen() && tab <= 0) {
        LayoutChatView(&m_PublicPane);
        // Must follow the placing of the public pane, because GetRaceViewRect reads that pane's
        // current size.
        LayoutRaceView(GetRaceViewRect());
        Show(m_PrivatePane.GetSafeHwnd(), false);
        ShowTabPage(0);
        Show(m_Splitter, false);
        return;
    }
    // m_nLowerHeight is passed by reference and comes back clamped to the present window size.
    const ondise::PANE_PLACES places = PaneRule().PlacePanes(r, IsRaceRoom(), m_nLowerHeight);
    m_Splitter.SetRange(places.nSplitterMin, places.nSplitterMax);
    Place(m_PublicPane.GetSafeHwnd(), places.publicPane);
    LayoutRaceView(GetRaceViewRect());
    if (tab == 0) {
        Place(m_PrivatePane.GetSafeHwnd(), places.lowerPane);
        Show(m_PrivatePane.GetSafeHwnd(), true);
    } else {
        // Only moves the page; ShowTabPage above has already made it the one visible page.
        MoveTabPage(tab, places.lowerPane);
    }
    Place(m_Splitter, places.splitter);
    Show(m_Splitter, true);
}

// Starts from the public pane's client rectangle, whose corner is 0,0, and shifts it to the pane's
// place in the dialog. A pane of 794 by 482 at 3,3 thus gives (3, 3, 797, 485), provided it has no
// border.
CRect CChatDialog::GetRaceViewRect() const {
    CRect rc;
    if (m_PublicPane.GetSafeHwnd()) ::GetClientRect(m_PublicPane.GetSafeHwnd(), &rc);
    const POINT offset = RaceViewPlace().offset;
    rc.OffsetRect(offset.x, offset.y);
    return rc;
}

ondise::RACE_VIEW_PLACE CChatDialog::RaceViewPlace() const {
    return PaneRule().PlaceRaceView(IsRaceRoom(), IsSplitScreen());
}

// With contest tab 1 the public pane gives way to the contest window.
void CChatDialog::LayoutRaceView(const CRect& rect) {
    HWND pane = m_PublicPane.GetSafeHwnd();
    if (!pane) return;
    if (!IsRaceRoom()) {
        Place(pane, rect.left, rect.top, rect.Width(), rect.Height());
        Show(pane, true);
        return;
    }
    // Without a tab control window, the room is shown as if the contest tab were not selected.
    const bool contestTab = HasWindow(m_RaceTabCtrl) && m_RaceTabCtrl.GetCurSel() == 1;
    if (contestTab) {
        Show(pane, false);
        if (!m_pRaceRoom) return;
        // Measured afresh from the public pane, which keeps its size while hidden; the rect
        // argument plays no part in this branch.
        CRect place = GetRaceViewRect();
        place.right -= RaceViewPlace().nLayoutTrim;
        m_pRaceRoom->MoveRoomView(&place);
        m_pRaceRoom->ShowRoomView();
        return;
    }
    Place(pane, rect.left, rect.top, rect.Width() - 2, rect.Height());
    Show(pane, true);
    if (m_pRaceRoom) m_pRaceRoom->HideRoomView();
}

void CChatDialog::SkinRaceTabs() {
    if (!HasWindow(m_RaceTabCtrl)) return;
    m_imgRaceNormal = std::make_unique<CSkinImage>(SkinPath(u"RaceRoom_Normal.png"));
    m_imgRaceSel = std::make_unique<CSkinImage>(SkinPath(u"RaceRoom_Sel.png"));
    m_imgRaceBack = std::make_unique<CSkinImage>(SkinPath(u"RaceRoom_Tab_BK.png"));
    // The control gets plain pointers while the members keep ownership, so the images must live as
    // long as the control uses them.
    m_RaceTabCtrl.SetImage(m_imgRaceBack.get(), m_imgRaceNormal.get(), m_imgRaceSel.get(), nullptr);
    m_RaceTabCtrl.EnabledItemBtn(FALSE);
    m_RaceTabCtrl.SetIncise(kRaceTabIncise);
    CRect r;
    GetClientRect(&r);
    Place(m_RaceTabCtrl, PaneRule().PlaceRaceTabs(r));
    Show(m_RaceTabCtrl, true);
}

void CChatDialog::UpdateRaceMode() {
    // The mode must be read first, since the test below and the pane geometry depend on it.
    ReadRoomMode();
    if (!IsRaceRoom()) return;
    SkinRaceTabs();
    MoveRaceView();
}

void CChatDialog::PlaceFontBar() {
    CWnd* fontBar = FontBarWnd();
    if (!m_hWnd || !fontBar) return;
    CRect r;
    GetClientRect(&r);
    CRect bar;
    fontBar->GetWindowRect(&bar);
    // The origin is converted to screen coordinates because that is what MoveWindow expects for a
    // window that is not a child. The bar keeps its width; its height is always set to 30.
    POINT origin = PaneRule().FontBarOrigin(r);
    ::ClientToScreen(m_hWnd, &origin);
    fontBar->MoveWindow(origin.x, origin.y, bar.Width(), kFontBarHeight);
}

// Moves a popup so that it stands on the button's top edge, keeping its size. For a button at
// 900,700 and 24 wide, a popup of 200 by 150 on a screen 1024 wide would end at 1100, so it is
// aligned to the button's right edge instead and covers 724 to 924, from 550 to 700. Without a
// button window the rectangle stays unchanged.
void CChatDialog::AdjustPopupRect(CWnd* button, CRect& rect) const {
    if (!button || !HasWindow(*button)) return;
    const int w = rect.Width();
    const int h = rect.Height();
    CRect client;
    button->GetClientRect(&client);
    POINT origin{0, 0};
    ::ClientToScreen(button->GetSafeHwnd(), &origin);
    rect.bottom = origin.y + client.top;
    rect.top = rect.bottom - h;
    rect.left = origin.x + client.left;
    rect.right = rect.left + w;
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    if (rect.right > screenWidth) {
        rect.right = std::min<int>(origin.x + client.right, screenWidth);
        rect.left = rect.right - w;
    }
    // Only the left edge moves, so a popup that would start off the screen becomes narrower.
    if (rect.left < 0) rect.left = 0;
}

void CChatDialog::LayoutTabPages() {
    for (auto& page : m_TabPages) {
        if (!page || !page->pView || !page->pView->GetSafeHwnd()) continue;
        Show(page->pView->GetSafeHwnd(), false);
        LayoutChatView(page->pView.get());
    }
    // Comes last because it shows the current page again and moves it from the full area into the
    // lower pane.
    LayoutPanes(CurrentTab());
}

// Page indexes are tab numbers. A tab of 0 or less hides all the pages, and the page at index 0 is
// never shown by this method.
void CChatDialog::ShowTabPage(int tab) {
    for (std::size_t i = 0; i < m_TabPages.size(); ++i) {
        auto& page = m_TabPages[i];
        if (!page || !page->pView || !page->pView->GetSafeHwnd()) continue;
        Show(page->pView->GetSafeHwnd(), tab > 0 && static_cast<int>(i) == tab);
    }
}

void CChatDialog::MoveTabPage(int tab, const CRect& rect) {
    if (tab <= 0 || tab >= static_cast<int>(m_TabPages.size())) return;
    auto& page = m_TabPages[static_cast<std::size_t>(tab)];
    if (!page || !page->pView || !page->pView->GetSafeHwnd()) return;
    HWND view = page->pView->GetSafeHwnd();
    // After the move the view is invalidated and repainted at once instead of waiting for the next
    // paint message.
    Place(view, rect.left, rect.top, rect.Width(), rect.Height());
    ::InvalidateRect(view, nullptr, TRUE);
    ::UpdateWindow(view);
}
