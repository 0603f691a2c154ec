/*
 * Checks how the selector's popup is built, placed, hidden, rebuilt and destroyed, and which
 * requests the factory accepts. Making a selector creates no window: the first ShowAt builds the
 * popup, its tab control and a grid for each shown page, and later calls reuse them until the
 * popup is destroyed. Tests therefore call MakeSelector and then ShowAt before they touch a tab or
 * a grid. Many compare a record kept outside the selector, such as the platform's window list, the
 * resource history or the logged ShowWindow calls, before and after a step.
 */
#include "merrowin/ChatEmotionSelector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hosts/merrowin/veskel/SkinWnd.h"
#include "merrowin/ComponentFactory.h"
#include "tests/merrowin/ChatEmotionSelectorFixture.h"

using namespace selector_test;

namespace {

using SelectorBuild = SelectorFixture;

RECT WindowRect(HWND hwnd) {
    RECT r;
    ::GetWindowRect(hwnd, &r);
    return r;
}

// Compares width and height instead of the right and bottom edges, so the expected size stays the
// same wherever the popup is shown.
void ExpectRect(HWND hwnd, LONG left, LONG top, LONG width, LONG height) {
    const RECT r = WindowRect(hwnd);
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right - r.left, width);
    EXPECT_EQ(r.bottom - r.top, height);
}

TEST_F(SelectorBuild, FirstShowAtBuildsOneTabPerShownPageAndShowsThePopupAtThePoint) {
    // In pageIndex order the catalogue holds pages -1, 0 and 1; -1 gets no tab.
    CChatEmotionSelector& selector = MakeSelector({{0, 3}, {-1, 2}, {1, 4}});
    selector.ShowAt(&m_host, 100, 50);

    CChatEmotionSelectTab* tab = selector.GetTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(selector.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(tab->GetSafeHwnd()), selector.GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(tab->GetSafeHwnd()), 1000);
    EXPECT_EQ(tab->GetBackImages(), (std::vector<std::string>{"data\\ChatEmotion\\left.bmp",
                                                              "data\\ChatEmotion\\middle.bmp",
                                                              "data\\ChatEmotion\\right.bmp"}));
    ASSERT_EQ(tab->GetTabCount(), 2);
    ASSERT_EQ(selector.GetGridCount(), 2u);
    // The shown pages are 0 and 1, so tab position and page number agree here and n can stand for
    // both.
    for (int n = 0; n < 2; ++n) {
        const CSkinTabCtrl::Tab* shown = tab->GetTab(n);
        CChatEmotionSelectWnd& grid = Grid(static_cast<std::size_t>(n));
        EXPECT_EQ(shown->caption, plat::gbk(u8"页") + std::to_string(n));
        EXPECT_EQ(shown->image, "data\\ChatEmotion\\tab" + std::to_string(n) + ".bmp");
        EXPECT_EQ(shown->imageStates, 3);
        EXPECT_EQ(shown->page, grid.GetSafeHwnd());
        EXPECT_EQ(::GetDlgCtrlID(grid.GetSafeHwnd()), 2000 + n);
        EXPECT_EQ(::GetParent(grid.GetSafeHwnd()), tab->GetSafeHwnd());
        EXPECT_EQ(grid.GetPageNumber(), n);
        EXPECT_EQ(grid.GetPageImage(), CSkinImageManager::getSingleton().GetImage(
                                           "data\\ChatEmotion\\page" + std::to_string(n) + ".bmp"));
    }
    // The popup and the tab control cover the same area. The strip takes the top 25 pixels, so the
    // page below starts at y = 50 + 25 = 75 and is 168 - 25 = 143 high.
    ExpectRect(selector.GetSafeHwnd(), 100, 50, 259, 168);
    ExpectRect(tab->GetSafeHwnd(), 100, 50, 259, 168);
    // The first page is the panel below the tab strip.
    ExpectRect(Grid(0).GetSafeHwnd(), 100, 75, 258, 143);
    EXPECT_TRUE(selector.IsWindowVisible());
    EXPECT_TRUE(tab->IsWindowVisible());
    EXPECT_TRUE(Grid(0).IsWindowVisible());
    EXPECT_FALSE(Grid(1).IsWindowVisible());
    // The focus must be on the tab control, since its loss of focus is one of the events that hide
    // the popup.
    EXPECT_EQ(::GetFocus(), tab->GetSafeHwnd());
    EXPECT_EQ(::GetActiveWindow(), selector.GetSafeHwnd());
    // The grid and its preview are framework windows of their own classes.
    for (const char16_t* name : {u"EmotionSelectWnd", u"EmotionShowFloatWnd"}) {
        const SkinWndClass* registered = CSkinWnd::FindWndClass(name);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->style, CS_DBLCLKS);
        EXPECT_EQ(registered->cursor, SkinCursor::Arrow);
    }
    const HWND grid = Grid(0).GetSafeHwnd();
    EXPECT_EQ(plat::GetClassNameOf(grid), u"EmotionSelectWnd");
    // WS_VISIBLE is masked out because it changes with showing and hiding, while the other style
    // bits are fixed when the grid is created.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(grid, GWL_STYLE)) & ~WS_VISIBLE,
              WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // The preview exists as soon as the grid does, before any hover. Its id equals the tab
    // control's, which does no harm because GetDlgItem searches only the children of the given
    // window.
    const HWND preview = ::GetDlgItem(grid, 1000);
    EXPECT_EQ(preview, Grid(0).Preview().GetSafeHwnd());
    EXPECT_EQ(plat::GetClassNameOf(preview), u"EmotionShowFloatWnd");
}

TEST_F(SelectorBuild, ClickingATabOnTheStripShowsItsPageOnly) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}, {1, 3}, {2, 3}});
    selector.ShowAt(&m_host, 0, 0);
    CChatEmotionSelectTab& tab = *selector.GetTab();
    // Each pair is an x on the strip and the page expected afterwards. The last click, at 190,
    // lies beyond the third tab, so page 0 stays from the click at 5. The extra click at (65, 30)
    // has the second tab's x but is below the strip, so it must not select page 1.
    const std::vector<std::pair<int, int>> clicks = {{65, 1}, {130, 2}, {5, 0}, {190, 0}};
    for (const auto& [x, shown] : clicks) {
        SCOPED_TRACE(x);
        // Past the last tab or below the strip nothing changes.
        Click(tab, x, 5);
        Click(tab, 65, 30);
        EXPECT_EQ(tab.GetCurSel(), shown);
        for (int n = 0; n < 3; ++n)
            EXPECT_EQ(Grid(static_cast<std::size_t>(n)).IsWindowVisible() != FALSE, n == shown);
    }
    EXPECT_TRUE(selector.IsWindowVisible());
}

TEST_F(SelectorBuild, TheTabStripPaintsItsImagesAndTheSelectedTabsLastState) {
    // Every image gets a colour of its own, so one sampled pixel tells which image, or which state
    // of a tab, was drawn there.
    constexpr COLORREF kLeft = RGB(200, 0, 0), kMiddle = RGB(0, 200, 0), kRight = RGB(0, 0, 200);
    constexpr COLORREF kNormal = RGB(90, 90, 90), kSelected = RGB(250, 250, 0);
    CSkinImageManager& images = CSkinImageManager::getSingleton();
    images.AddImage("data\\ChatEmotion\\left.bmp", CxImage(4, 25, kLeft));
    images.AddImage("data\\ChatEmotion\\middle.bmp", CxImage(1, 25, kMiddle));
    images.AddImage("data\\ChatEmotion\\right.bmp", CxImage(4, 25, kRight));
    for (const char* tab : {"data\\ChatEmotion\\tab0.bmp", "data\\ChatEmotion\\tab1.bmp"}) {
        CxImage states(180, 25, kNormal);  // three 60-pixel states side by side
        for (int y = 0; y < 25; ++y)
            for (int x = 120; x < 180; ++x) states.SetPixel(x, y, kSelected);
        images.AddImage(tab, std::move(states));
    }
    CChatEmotionSelector& selector = MakeSelector({{0, 3}, {1, 3}});
    selector.ShowAt(&m_host, 0, 0);
    const HWND tab = selector.GetTab()->GetSafeHwnd();
    plat::PaintWindow(tab);
    const plat::Bitmap* strip = plat::WindowSurface(tab);
    ASSERT_NE(strip, nullptr);
    // Above the tab names drawn over the images.
    EXPECT_EQ(strip->At(30, 2), kSelected);
    EXPECT_EQ(strip->At(90, 2), kNormal);
    EXPECT_EQ(strip->At(200, 10), kMiddle);
    EXPECT_EQ(strip->At(257, 10), kRight);
    selector.GetTab()->SetCurSel(1);
    plat::PaintWindow(tab);
    EXPECT_EQ(plat::WindowSurface(tab)->At(30, 2), kNormal);
    EXPECT_EQ(plat::WindowSurface(tab)->At(90, 2), kSelected);
}

TEST_F(SelectorBuild, ResourcesAreTheModulesDuringTheBuildOnly) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}});
    const HINSTANCE before = CEmotionSelectorResources::Current();
    selector.ShowAt(&m_host, 0, 0);
    // The history lists each switch of the resource handle: first to the module's, then back to
    // the one in use before. A build that forgot to restore would leave a single entry.
    EXPECT_EQ(CEmotionSelectorResources::History(),
              (std::vector<HINSTANCE>{CEmotionSelectorResources::ModuleHandle(), before}));
    EXPECT_EQ(CEmotionSelectorResources::Current(), before);
    EXPECT_EQ(before, CEmotionSelectorResources::ProgramHandle());
    EXPECT_EQ(plat::FindDialogTemplate(150)->style & WS_POPUP, WS_POPUP);
}

TEST_F(SelectorBuild, AnOwnerThatIsNoWindowLeavesEarlyAndStillRestoresTheResources) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}});
    CWnd gone;
    RECT area{0, 0, 10, 10};
    ASSERT_TRUE(gone.CreateEx(0, u"Gone", u"", WS_POPUP, area, nullptr, 0));
    // After this the CWnd object still exists but has no window behind it, which is the kind of
    // owner the test needs.
    gone.DestroyWindow();
    const std::size_t windows = plat::AllWindows().size();
    selector.ShowAt(&gone, 5, 5);
    EXPECT_EQ(selector.GetSafeHwnd(), nullptr);
    EXPECT_EQ(plat::AllWindows().size(), windows);
    // Two entries mean that the switch to the module and the way back both took place, although
    // the build stopped early.
    EXPECT_EQ(CEmotionSelectorResources::History().size(), 2u);
    EXPECT_EQ(CEmotionSelectorResources::Current(), CEmotionSelectorResources::ProgramHandle());
    // Hiding and toggling stay safe, and a real owner then gets the popup.
    selector.Hide();
    selector.ShowAt(&m_host, 5, 5);
    EXPECT_TRUE(selector.IsWindowVisible());
}

TEST_F(SelectorBuild, ASecondShowAtMovesTheSamePopupWithoutBuildingAgain) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}, {1, 2}});
    selector.ShowAt(&m_host, 100, 50);
    const HWND popup = selector.GetSafeHwnd();
    const HWND grid = Grid(1).GetSafeHwnd();
    // Counted while the popup is built, so the comparison after the second ShowAt shows that no
    // window was added or lost.
    const std::size_t windows = plat::AllWindows().size();
    selector.Hide();
    selector.ShowAt(&m_host, 300, 200);
    EXPECT_EQ(selector.GetSafeHwnd(), popup);
    EXPECT_EQ(Grid(1).GetSafeHwnd(), grid);
    EXPECT_EQ(selector.GetTab()->GetTabCount(), 2);
    EXPECT_EQ(plat::AllWindows().size(), windows);
    // Still only the two switches of the first build: moving an existing popup does not touch the
    // resources.
    EXPECT_EQ(CEmotionSelectorResources::History().size(), 2u);
    ExpectRect(popup, 300, 200, 259, 168);
    EXPECT_TRUE(selector.IsWindowVisible());
    EXPECT_EQ(::GetFocus(), selector.GetTab()->GetSafeHwnd());
}

TEST_F(SelectorBuild, ADestroyedPopupIsBuiltAgainOnTheNextShowAt) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}});
    selector.ShowAt(&m_host, 0, 0);
    // The owner takes its pop-ups with it.
    m_host.DestroyWindow();
    // Windows destroys owned pop-ups along with their owner, so the selector loses its window
    // without having asked for it. The object itself lives on and must drop its handle and its
    // grids, or the next ShowAt would work with dead ones.
    EXPECT_EQ(selector.GetSafeHwnd(), nullptr);
    EXPECT_EQ(selector.GetGridCount(), 0u);
    RECT area{0, 0, 800, 600};
    ASSERT_TRUE(
        m_host.CreateEx(0, u"CasualGameHost", u"", WS_POPUP | WS_VISIBLE, area, nullptr, 0));
    selector.ShowAt(&m_host, 10, 10);
    // Exactly one grid shows that the rebuild started from an empty list and did not add to the
    // old one.
    ASSERT_EQ(selector.GetGridCount(), 1u);
    EXPECT_TRUE(Grid(0).IsWindowVisible());
}

TEST_F(SelectorBuild, HideBeforeThePopupWasBuiltDoesNothing) {
    CChatEmotionSelector& selector = MakeSelector({{0, 3}});
    const std::size_t windows = plat::AllWindows().size();
    std::vector<plat::ShowWindowCall> shown;
    plat::RecordShowWindowCalls(&shown);
    selector.Hide();
    selector.GetInterface()->Hide();
    // The recorder holds the address of the local vector, so recording is switched off before the
    // test goes on and before it ends.
    plat::RecordShowWindowCalls(nullptr);
    EXPECT_TRUE(shown.empty()) << "no window call, not even on a null handle";
    EXPECT_EQ(selector.GetSafeHwnd(), nullptr);
    EXPECT_EQ(plat::AllWindows().size(), windows);
    EXPECT_TRUE(CEmotionSelectorResources::History().empty());
    // Once built, Hide hides the tab control and then the popup.
    selector.ShowAt(&m_host, 10, 10);
    plat::RecordShowWindowCalls(&shown);
    selector.Hide();
    plat::RecordShowWindowCalls(nullptr);
    // Hiding the focused tab control takes its focus, whose loss hides again.
    ASSERT_FALSE(shown.empty());
    // Only the first and the last call are fixed, because the focus loss puts further hide calls
    // between them; the loop then checks that nothing but hiding happened, and only on these two
    // windows.
    EXPECT_EQ(shown.front().hwnd, selector.GetTab()->GetSafeHwnd());
    EXPECT_EQ(shown.back().hwnd, selector.GetSafeHwnd());
    for (const plat::ShowWindowCall& c : shown) {
        EXPECT_EQ(c.cmd, SW_HIDE);
        EXPECT_TRUE(c.hwnd == selector.GetTab()->GetSafeHwnd() || c.hwnd == selector.GetSafeHwnd());
    }
}

// One way of hiding or showing the popup: setUp brings the selector into the starting state and
// act is the event under test. The position is compared only when the popup is expected to be
// visible.
struct HideCase {
    const char* name;
    std::function<void(CChatEmotionSelector&, CWnd& host)> setUp;
    std::function<void(CChatEmotionSelector&, CWnd& host)> act;
    bool visible;
    POINT at;  // where a visible popup stands
};

TEST_F(SelectorBuild, HideTriggers) {
    const std::vector<HideCase> cases = {
        {"toggle on a visible popup",
         [](auto& s, auto& h) { s.ShowAt(&h, 10, 20); },
         [](auto& s, auto& h) { s.Toggle(&h, 30, 40); },
         false,
         {}},
        {"toggle on a hidden popup",
         [](auto& s, auto& h) {
             s.ShowAt(&h, 10, 20);
             s.Hide();
         },
         [](auto& s, auto& h) { s.Toggle(&h, 30, 40); },
         true,
         {30, 40}},
        {"toggle on a popup never built",
         [](auto&, auto&) {},
         [](auto& s, auto& h) { s.GetInterface()->Toggle(&h, 30, 40); },
         true,
         {30, 40}},
        {"the tab control loses the focus",
         [](auto& s, auto& h) { s.ShowAt(&h, 10, 20); },
         [](auto&, auto& h) { ::SetFocus(h.GetSafeHwnd()); },
         false,
         {}},
        {"the application is deactivated",
         [](auto& s, auto& h) { s.ShowAt(&h, 10, 20); },
         [](auto&, auto&) { plat::ActivateApp(false); },
         false,
         {}},
        {"the application is activated",
         [](auto& s, auto& h) { s.ShowAt(&h, 10, 20); },
         [](auto&, auto&) { plat::ActivateApp(true); },
         true,
         {10, 20}},
        {"hide through the interface",
         [](auto& s, auto& h) { s.ShowAt(&h, 10, 20); },
         [](auto& s, auto&) { s.GetInterface()->Hide(); },
         false,
         {}},
    };
    for (const HideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new selector, so one that was never built really has no window,
        // whatever the case before it did.
        ReleaseSelector();
        CChatEmotionSelector& selector = MakeSelector({{0, 3}});
        c.setUp(selector, m_host);
        c.act(selector, m_host);
        // Holds for the hidden cases too: hiding keeps the window, and its handle is needed for
        // the checks below.
        ASSERT_NE(selector.GetSafeHwnd(), nullptr);
        EXPECT_EQ(selector.IsWindowVisible() != FALSE, c.visible);
        EXPECT_EQ(selector.GetTab()->IsWindowVisible() != FALSE, c.visible);
        if (c.visible) ExpectRect(selector.GetSafeHwnd(), c.at.x, c.at.y, 259, 168);
    }
}

TEST_F(SelectorBuild, ReleaseDestroysThePopupAndEveryWindowItMade) {
    CChatEmotionSelector& selector = MakeSelector({{0, 12}, {1, 3}});
    const std::size_t windows = plat::AllWindows().size();
    selector.ShowAt(&m_host, 0, 0);
    // The tooltip is made on first use, so without this hover there would be none for Release to
    // destroy.
    Move(Grid(0), CellX(2), CellY(2));
    EXPECT_GT(plat::AllWindows().size(), windows);
    EXPECT_TRUE(m_selector->GetInterface()->Release());
    Forget();
    // Looks through what is left instead of comparing counts, so a leftover window is reported by
    // its class name.
    for (HWND hwnd : plat::AllWindows()) {
        SCOPED_TRACE(plat::WideToUtf8(plat::GetClassNameOf(hwnd)));
        // Only the host window and the stand-ins' own timer windows remain.
        EXPECT_TRUE(hwnd == m_host.GetSafeHwnd() ||
                    plat::GetClassNameOf(hwnd) == u"OrrinetGifTimer");
        EXPECT_NE(plat::GetClassNameOf(hwnd), u"SkinToolTip");
    }
}

TEST_F(SelectorBuild, TheFactoryServesTheSelectorForEveryAcceptedRequest) {
    Catalogue({{0, 3}});
    const std::size_t windows = plat::AllWindows().size();
    for (const GUID* iid : {&IID_IEmotionSelector, &IID_IComponent}) {
        // The accepted versions reach up to 0x01010100. The next steps tried, 0x01010200 and
        // 0x01020000, are refused with a null pointer, by the factory and by QueryInterface
        // respectively.
        for (DWORD version : {0x01010000u, 0x010100FFu, 0x01010100u}) {
            IEmotionSelector* selector = CreateEmotionSelector(iid, version);
            ASSERT_NE(selector, nullptr);
            EXPECT_TRUE(selector->IsValid());
            // Both queries give back the same pointer, and one Release() follows for the whole
            // selector, so a successful query needs no release of its own.
            EXPECT_EQ(selector->QueryInterface(&IID_IComponent, version), selector);
            EXPECT_EQ(selector->QueryInterface(&IID_IEmotionSelector, version), selector);
            EXPECT_EQ(selector->QueryInterface(&IID_IMessageProxy, version), nullptr);
            EXPECT_EQ(selector->QueryInterface(&IID_IEmotionSelector, 0x01020000u), nullptr);
            // Never shown: released without any window made.
            EXPECT_TRUE(selector->Release());
            EXPECT_EQ(plat::AllWindows().size(), windows);
        }
    }
    EXPECT_EQ(CreateEmotionSelector(&IID_IEmotionSelector, 0x01010200u), nullptr);
    // An interface id the selector does not serve is refused even with a version that is accepted
    // otherwise.
    EXPECT_EQ(CreateEmotionSelector(&IID_IMessageProxy, 0x01010000u), nullptr);
    EXPECT_TRUE(CEmotionSelectorResources::History().empty());
}

}  // namespace
