// Loads libtavrin.so as the game does and drives it through its exports only.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/game/ITavrin.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

// One game for the whole process: the loaded module keeps its host object
// and trace sink between starts, as it does in the game.
struct LoadedGame {
    // If the library does not load, the constructor stops with the handle and both function
    // pointers null, and the tests assert on those before using them.
    LoadedGame() {
        // RTLD_LOCAL keeps the module's symbols out of the global scope, so the exports are
        // fetched with dlsym.
        handle = dlopen(CHAT_LIB_DIR "/libtavrin.so", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        create = reinterpret_cast<CreateTavrinFn>(dlsym(handle, "CreateTavrin"));
        get = reinterpret_cast<GetTavrinFn>(dlsym(handle, "GetTavrin"));
        XDesktop::SetGame(&desktop);
        host.resLoader.Add(kScriptPath, MakeChatPackage());
        host.state.ownId = kOwnId;
        host.state.ownName = "me";
        plat::SetTickCount(5000000);
    }
    GameHost host;
    XDesktop desktop{1024, 768};
    void* handle = nullptr;
    CreateTavrinFn create = nullptr;
    GetTavrinFn get = nullptr;
};

LoadedGame& Game() {
    static LoadedGame* game = new LoadedGame;  // lives until the process ends, like the module
    return *game;
}

// Finds the container behind the chat view, the first child of window 206. The window kind is
// compared before the downcast because static_cast checks nothing at run time; a missing or
// different window gives null.
XItemContainer* ChatLines(XDesktop& desktop) {
    XWindow* pane = desktop.FindWindowByID(206);
    if (!pane || pane->Children().empty()) return nullptr;
    XWindow* view = pane->Children()[0];
    if (view->GetWindowType() != static_cast<int>(XWindowKind::Chat)) return nullptr;
    return static_cast<XChat*>(view)->GetItemContainer();
}

TEST(TavrinHostLoad, ExportsStartChatAndReleaseTheModule) {
    LoadedGame& g = Game();
    ASSERT_NE(g.handle, nullptr) << dlerror();
    ASSERT_NE(g.create, nullptr);
    ASSERT_NE(g.get, nullptr);
    EXPECT_EQ(g.get(), nullptr);

    // A marker address that is never dereferenced; finding it unchanged shows that the refused
    // call did not write to the out pointer.
    ITavrin* out = reinterpret_cast<ITavrin*>(0x1);
    EXPECT_FALSE(g.create(2, &out, &g.host.global));
    EXPECT_EQ(out, reinterpret_cast<ITavrin*>(0x1));
    EXPECT_EQ(g.get(), nullptr);
    ASSERT_EQ(g.host.trace.lines.size(), 1u);
    EXPECT_EQ(g.host.trace.lines[0].text, "CreateTavrin() : Version error!");

    ITavrin* module = nullptr;
    ASSERT_TRUE(g.create(1, &module, &g.host.global));
    EXPECT_EQ(g.get(), module);
    EXPECT_EQ(g.host.trace.lines.back().text, "create tavrin ok!");
    // Seven is three game-state events plus four window events; both hubs must be back at zero
    // after Release.
    EXPECT_EQ(g.host.state.SubscriberCount() + g.host.ui.SubscriberCount(), 7);
    ASSERT_EQ(g.host.net.packets.size(), 1u);  // the display filter, packet 204
    // Byte 4 is the low byte of the packet number: 204 is 0xCC.
    EXPECT_EQ(g.host.net.packets[0][4], 0xCC);

    // A received nearby line is shown in the chat view.
    std::vector<std::uint8_t> record(32, 0);
    for (char c : std::string("(") + G(u8"附近") + ")\rA\nhello")
        record.push_back(static_cast<std::uint8_t>(c));
    // The record is 32 zero bytes, the text and this terminator. In the text, the name sits
    // between \r and \n, which the view shows as "[A]".
    record.push_back(0);
    g.host.state.InjectPacket(88, record);
    XItemContainer* lines = ChatLines(g.desktop);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetLineCount(), 1);
    EXPECT_EQ(lines->GetLineText(0), "(" + G(u8"附近") + ")[A]hello");

    XItemContainer target;
    target.MoveWindow(0, 0, 300, 50);
    EXPECT_TRUE(module->RenderLine(&target, "hi"));
    EXPECT_EQ(target.GetLineText(0), "hi");

    module->Release();
    EXPECT_EQ(g.get(), nullptr);
    EXPECT_EQ(g.host.state.SubscriberCount() + g.host.ui.SubscriberCount(), 0);
    // Release drops the subscriptions but leaves the window on the desktop, ready for the next
    // start.
    EXPECT_NE(g.desktop.FindWindowByID(101), nullptr);

    // Started again, the module reuses window 101.
    std::size_t windows = g.desktop.Children().size();
    ASSERT_TRUE(g.create(1, &module, &g.host.global));
    // An equal child count shows that the second start added no further top-level window.
    EXPECT_EQ(g.desktop.Children().size(), windows);
    module->Release();
}

TEST(TavrinHostLoad, NullHostObjectIsRefused) {
    LoadedGame& g = Game();
    ASSERT_NE(g.create, nullptr);
    ITavrin* out = nullptr;
    EXPECT_FALSE(g.create(1, &out, nullptr));
    EXPECT_EQ(out, nullptr);
}

}  // namespace
