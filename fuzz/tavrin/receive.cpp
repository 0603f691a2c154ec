// The receive path of game events 88, 89 and 173: the first byte picks the
// event, the rest is the payload, of any length and content. The hub hands
// the module a heap copy of exactly that length, so any read outside it is
// caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinModule.h"

namespace {

class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

ResPackage* MakePackage(GameHost& host) {
    auto package = std::make_unique<ResPackage>();
    ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
    for (int i = 0; i <= 10; ++i) chat->AddChild(XWindowKind::Button, {0, 0, 18, 18});
    chat->AddChild(XWindowKind::Edit, {0, 20, 300, 40});
    chat->AddChild(XWindowKind::Edit, {300, 20, 400, 40});
    package->AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500})
        ->AddChild(XWindowKind::Chat, {0, 0, 400, 200});
    package->AddWindow(212, XWindowKind::MainWnd, {0, 0, 400, 20});
    package->AddWindow(213, XWindowKind::MainWnd, {0, 0, 400, 300});
    return host.resLoader.Add("scp\\chatwnd.res", std::move(package));
}

struct Game {
    Game() {
        SetLibraryLoader(&libraries);
        XDesktop::SetGame(&desktop);
        MakePackage(host);
        host.state.ownId = 42;
        host.entities.Add(7, kEntityKindPlayer);
        plat::SetTickCount(100000);
        ITavrin* module = nullptr;
        CreateTavrin(1, &module, &host.global);
    }
    NoLibraries libraries;
    GameHost host;
    XDesktop desktop{1024, 768};
};

Game& TheGame() {
    static Game* game = new Game;
    return *game;
}

constexpr int kEvents[] = {88, 89, 173};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Game& game = TheGame();
    int event = kEvents[data[0] % 3];
    std::vector<std::uint8_t> payload(data + 1, data + size);
    // Most chat records name the player entity, so the bubble path runs too.
    if (event == 88 && payload.size() >= 12 && (data[0] & 0x80)) {
        payload[4] = 7;
        for (int i = 5; i < 12; ++i) payload[static_cast<std::size_t>(i)] = 0;
    }
    game.host.state.InjectPacket(event, payload);
    game.host.ui.log.clear();
    game.host.state.systemMessages.clear();
    if (ChatWnd* wnd = FindChatWnd()) {
        // Keep memory flat over a long run.
        if (wnd->GetChatView() && wnd->GetChatView()->GetItemContainer()->GetLineCount() > 200) {
            wnd->GetChatView()->Clear();
        }
        if (wnd->History()->AllLines().size() > 200) wnd->History()->Clear();
    }
    return 0;
}
