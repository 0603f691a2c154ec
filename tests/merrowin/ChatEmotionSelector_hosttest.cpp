// Drives the emotion selector of libmerrowin.so as the casual-game client
// does: made by the exported factory, shown over the game window, picked
// with the mouse and released through its interface.
#include <dlfcn.h>

#include <string>
#include <utility>
#include <vector>

#include "merrowin/IEmotionSelector.h"
#include "mfc/Wnd.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

using CreateSelectorFn = IEmotionSelector* (*)(const GUID*, DWORD);

class GameHost : public IEmotionSelectListener {
public:
    virtual ~GameHost() = default;
    void OnEmotionSelected(int index, const char* code) override {
        // A null code is recorded as an empty string, since std::string cannot be made from a null
        // pointer.
        picks.emplace_back(index, code != nullptr ? code : "");
    }
    std::vector<std::pair<int, std::string>> picks;
};

// Finds a window by class name and control id, because the host holds only the interface and has
// no access to the selector's window objects. Gives null when nothing matches.
HWND WindowOf(const char16_t* className, int id) {
    for (HWND hwnd : plat::AllWindows())
        if (plat::GetClassNameOf(hwnd) == className && ::GetDlgCtrlID(hwnd) == id) return hwnd;
    return nullptr;
}

LPARAM At(int x, int y) {
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

class SelectorHostTest : public MerrowinFixture {
protected:
    void SetUp() override {
        MerrowinFixture::SetUp();
        // RTLD_NOW resolves the library's symbols at load time, so an unresolved function fails
        // here and not in the middle of a test.
        m_library = dlopen(CHAT_LIB_DIR "/libmerrowin.so", RTLD_NOW);
        ASSERT_NE(m_library, nullptr) << dlerror();
        m_create = reinterpret_cast<CreateSelectorFn>(dlsym(m_library, "CreateEmotionSelector"));
        ASSERT_NE(m_create, nullptr);
        RECT area{0, 0, 1024, 768};
        ASSERT_TRUE(
            m_game.CreateEx(0, u"GameWindow", u"", WS_POPUP | WS_VISIBLE, area, nullptr, 0));
    }
    void TearDown() override {
        // The game window goes first, and the popups it owns go with it, while the library that
        // holds their code is still loaded.
        m_game.DestroyWindow();
        // TearDown also runs after a failed assertion in SetUp, so the library may not have been
        // loaded.
        if (m_library != nullptr) dlclose(m_library);
        MerrowinFixture::TearDown();
    }

    void* m_library = nullptr;
    CreateSelectorFn m_create = nullptr;
    CWnd m_game;
};

TEST_F(SelectorHostTest, TheHostOpensTheSelectorPicksAnEmotionAndReleasesIt) {
    IEmotionSelector* selector = m_create(&IID_IEmotionSelector, 0x01010000);
    ASSERT_NE(selector, nullptr);
    GameHost host;
    selector->SetListener(&host);
    selector->Toggle(&m_game, 200, 100);

    const HWND tab = WindowOf(u"SkinTabCtrl", 1000);
    ASSERT_NE(tab, nullptr);
    const HWND popup = ::GetParent(tab);
    EXPECT_TRUE(::IsWindowVisible(popup));
    RECT r;
    ::GetWindowRect(popup, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right - r.left, 259);
    EXPECT_EQ(r.bottom - r.top, 168);

    // The first page holds, in index order, /a, /ab, /笑 and /哭: the third
    // cell is /笑 of index 12.
    const HWND grid = WindowOf(u"EmotionSelectWnd", 2000);
    ASSERT_NE(grid, nullptr);
    const int x = 2 * 23 + 12, y = 12;
    // The move has to come first because it makes the cell hot. The point is x = 2 × 23 + 12 = 58,
    // in the third column.
    plat::DeliverInput(grid, WM_MOUSEMOVE, 0, At(x, y));
    plat::DeliverInput(grid, WM_LBUTTONDOWN, 1, At(x, y));
    EXPECT_EQ(host.picks, (std::vector<std::pair<int, std::string>>{{12, plat::gbk(u8"/笑")}}));
    EXPECT_FALSE(::IsWindowVisible(popup));

    // The pick left the popup hidden but not destroyed, so the first toggle shows the same window
    // again and the second one hides it.
    selector->Toggle(&m_game, 300, 120);
    EXPECT_TRUE(::IsWindowVisible(popup));
    selector->Toggle(&m_game, 300, 120);
    EXPECT_FALSE(::IsWindowVisible(popup));
    EXPECT_TRUE(selector->Release());
    EXPECT_FALSE(::IsWindow(popup));
    EXPECT_FALSE(::IsWindow(grid));
}

}  // namespace
