/*
 * Runs the emotion popup from its first showing to its release. ShowAt builds the window once:
 * Build makes the tab control, and AddPages adds a grid for each usable catalogue page. A grid's
 * click signal arrives in OnCellClicked, which looks the emotion up, tells the listener and hides
 * the popup; the tab's loss of focus and a switch to another application hide it too. The nested
 * CInterface only forwards the host's calls to the dialog that contains it. Destroying the window
 * drops the tab and grids, so a later build starts afresh.
 */
#include "merrowin/ChatEmotionSelector.h"

#include <string>

#include "hosts/merrowin/veskel/SkinMemDC.h"
#include "hosts/merrowin/veskel/SkinWnd.h"
#include "merrowin/EmotionConfig.h"
#include "merrowin/EmotionSelectorPaths.h"
#include "merrowin/EmotionSelectorResource.h"

namespace {

// Selects the memory DC's no-fill mode: the popup draws nothing of its own.
constexpr COLORREF kPopupBackground = 0xFF000000;

}  // namespace

CChatEmotionSelector::CChatEmotionSelector()
    : CDialog(CEmotionSelectorResources::kSelectorDialog),
      m_interface(*this),
      m_tab(std::make_unique<CChatEmotionSelectTab>()),
      m_catalogue(nullptr),
      m_alive(std::make_shared<bool>(true)) {}

CChatEmotionSelector::CChatEmotionSelector(const CEmotionConfig& catalogue)
    : CChatEmotionSelector() {
    m_catalogue = &catalogue;
}

// The order matters. The flag falls first, for an OnCellClicked still on the stack; the signals
// are cut next, so that a focus loss during teardown cannot call Hide. The window must go here,
// while WM_DESTROY still reaches this class's OnWndMsg. The last call covers a popup that was
// never built, whose tab the constructor made all the same.
CChatEmotionSelector::~CChatEmotionSelector() {
    *m_alive = false;
    DisconnectAll();
    if (m_hWnd) DestroyWindow();
    DestroyChildren();
}

const CEmotionConfig& CChatEmotionSelector::Catalogue() const {
    return m_catalogue != nullptr ? *m_catalogue : CEmotionConfig::getSingleton();
}

IComponent* CChatEmotionSelector::QueryInterface(const GUID* iid, DWORD version) {
    return m_interface.QueryInterface(iid, version);
}

// Needs an object made with new. The pointer, and the interface inside it, are dead once this
// returns.
bool CChatEmotionSelector::Release() {
    if (m_hWnd) DestroyWindow();
    delete this;
    return true;
}

// Position counts the grids made, which falls behind the catalogue's position once AddPages has
// skipped a page.
CChatEmotionSelectWnd* CChatEmotionSelector::GetGrid(std::size_t position) {
    return position < m_grids.size() ? m_grids[position].get() : nullptr;
}

bool CChatEmotionSelector::Build(CWnd* parent) {
    CEmotionSelectorResourceScope resources;
    CEmotionSelectorResources::RegisterSelectorDialog();
    // The desktop refuses an owner that is no longer a window.
    if (parent != nullptr && !::IsWindow(parent->GetSafeHwnd())) return false;
    if (!Create(CEmotionSelectorResources::kSelectorDialog, parent)) return false;
    // The constructor made the first tab, but WM_DESTROY drops it, so a rebuild needs a new one.
    if (!m_tab) m_tab = std::make_unique<CChatEmotionSelectTab>();
    m_tab->Create(this, WS_CHILD | WS_VISIBLE, RECT{}, kTabId);
    m_tab->m_focusLost.Connect(this, &CChatEmotionSelector::Hide);
    m_tab->LoadBackImage(SelectorImagePath(kSelectorTabLeft), SelectorImagePath(kSelectorTabMiddle),
                         SelectorImagePath(kSelectorTabRight));
    AddPages();
    return true;
}

void CChatEmotionSelector::AddPages() {
    const CEmotionConfig& catalogue = Catalogue();
    for (int position = 0; position < catalogue.GetPageCount(); ++position) {
        const CEmotionPage* page = catalogue.GetPage(position);
        if (page == nullptr || page->pageIndex < 0) continue;
        // Numbered by grids made, not by position: if the page at position 1 is skipped, those at
        // 0 and 2 get ids 2000 and 2001.
        const UINT id = kFirstGridId + static_cast<UINT>(m_grids.size());
        auto grid = std::make_unique<CChatEmotionSelectWnd>(catalogue);
        grid->Create(WS_CHILD, RECT{}, m_tab.get(), id);
        grid->SetPageImage(SelectorImagePath(page->pagePath));
        grid->m_clicked.Connect(this, &CChatEmotionSelector::OnCellClicked);
        m_tab->AddTab(page->pageName, grid->GetSafeHwnd(), SelectorImagePath(page->tabPath),
                      kTabImageStates);
        // The page's own number, so that the grid finds the emotions it
        // draws even when the catalogue's numbers have gaps.
        grid->SetPageNumber(page->pageIndex);
        m_grids.push_back(std::move(grid));
    }
}

void CChatEmotionSelector::ShowAt(CWnd* parent, int x, int y) {
    // The parent counts only when the popup is built; later calls just move and show the existing
    // window.
    if (!m_hWnd && !Build(parent)) return;
    m_tab->MoveWindow(0, 0, kPopupWidth, kPopupHeight, TRUE);
    MoveWindow(x, y, kPopupWidth, kPopupHeight, TRUE);
    ShowWindow(SW_SHOW);
    m_tab->ShowWindow(SW_SHOW);
    ::SetFocus(m_tab->GetSafeHwnd());
    CSkinWnd::BringWindowToTop(m_hWnd);
}

void CChatEmotionSelector::Toggle(CWnd* parent, int x, int y) {
    if (m_hWnd && IsWindowVisible()) {
        Hide();
        return;
    }
    ShowAt(parent, x, y);
}

void CChatEmotionSelector::Hide() {
    // Never built: there is nothing to hide.
    if (!m_hWnd) return;
    if (m_tab) m_tab->ShowWindow(SW_HIDE);
    ShowWindow(SW_HIDE);
}

void CChatEmotionSelector::OnCellClicked(int page, int cell) {
    // Cell -1 stands for no emotion. Such a click, or one without a listener, leaves the popup
    // open.
    if (cell == -1 || m_listener == nullptr) return;
    const CEmotionItem* emotion = Catalogue().GetEmotion(page, cell);
    // A local share of the flag outlives the selector; reading m_alive after the callback could
    // touch a deleted object.
    const std::shared_ptr<bool> alive = m_alive;
    if (emotion != nullptr) m_listener->OnEmotionSelected(emotion->index, emotion->code.c_str());
    // The host may have released the selector in its callback.
    if (!*alive) return;
    Hide();
}

BOOL CChatEmotionSelector::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        // Reports the background as erased without painting it, so the default erase does not run.
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_PAINT:
            OnPaint();
            *result = 0;
            return TRUE;
        case WM_ACTIVATEAPP:
            *result = DefWindowProc(msg, wParam, lParam);
            // wParam is zero when another application becomes active.
            if (!wParam) Hide();
            return TRUE;
        case WM_MOUSELEAVE:
            Invalidate(FALSE);
            *result = 0;
            return TRUE;
        case WM_DESTROY:
            *result = DefWindowProc(msg, wParam, lParam);
            // Empties the tab and grids along with the window, so GetGrid gives null until the
            // next build.
            DestroyChildren();
            return TRUE;
        default:
            return CDialog::OnWndMsg(msg, wParam, lParam, result);
    }
}

// The memory DC has a block of its own so that it is destroyed before EndPaint gives the window's
// DC back.
void CChatEmotionSelector::OnPaint() {
    PAINTSTRUCT ps;
    CDC dc(::BeginPaint(m_hWnd, &ps));
    RECT client;
    GetClientRect(&client);
    { CSkinMemDC memory(&dc, client, kPopupBackground); }
    ::EndPaint(m_hWnd, &ps);
}

// Can run twice, from WM_DESTROY and again from the destructor; the second pass finds both members
// empty.
void CChatEmotionSelector::DestroyChildren() {
    m_tab.reset();
    m_grids.clear();
}

bool CChatEmotionSelector::CInterface::IsValid() {
    return true;
}

// Deletes the dialog and with it this sub-object, so nothing may touch a member after the call.
bool CChatEmotionSelector::CInterface::Release() {
    if (!IsValid()) return true;
    return m_owner.Release();
}

IComponent* CChatEmotionSelector::CInterface::QueryInterface(const GUID* iid, DWORD version) {
    return AcceptsInterface(iid, version, IID_IEmotionSelector) ? this : nullptr;
}

void CChatEmotionSelector::CInterface::SetListener(IEmotionSelectListener* listener) {
    m_owner.SetListener(listener);
}

void CChatEmotionSelector::CInterface::ShowAt(CWnd* parent, int x, int y) {
    m_owner.ShowAt(parent, x, y);
}

void CChatEmotionSelector::CInterface::Toggle(CWnd* parent, int x, int y) {
    m_owner.Toggle(parent, x, y);
}

void CChatEmotionSelector::CInterface::Hide() {
    m_owner.Hide();
}
