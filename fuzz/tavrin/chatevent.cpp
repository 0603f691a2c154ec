// The chat window's incoming-record event with any record of any length,
// as the hub hands it: a heap copy of exactly that length.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinModule.h"
#include "tavrin/UiEvents.h"

namespace {

class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

void MakePackage(GameHost& host) {
    auto package = std::make_unique<ResPackage>();
    ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
    for (int i = 0; i <= 10; ++i) chat->AddChild(XWindowKind::Button, {0, 0, 18, 18});
    chat->AddChild(XWindowKind::Edit, {0, 20, 300, 40});
    chat->AddChild(XWindowKind::Edit, {300, 20, 400, 40});
    package->AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500})
        ->AddChild(XWindowKind::Chat, {0, 0, 400, 200});
    for (int id : {201, 202, 205, 207, 208, 209, 210, 211, 212, 213, 592})
        package->AddWindow(id, XWindowKind::MainWnd, {0, 0, 100, 100});
    host.resLoader.Add("scp\\chatwnd.res", std::move(package));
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
        wnd = FindChatWnd();
    }
    NoLibraries libraries;
    GameHost host;
    XDesktop desktop{1024, 768};
    ChatWnd* wnd = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game* game = new Game;
    if (!game->wnd) std::abort();
    std::vector<std::uint8_t> record(data, data + size);
    // A record from the player entity now and then, so the bubble runs.
    if (record.size() >= 12 && (record[0] & 0x80)) {
        record[0] &= 1;
        record[4] = 7;
        for (int i = 5; i < 12; ++i) record[static_cast<std::size_t>(i)] = 0;
    }
    bool taken =
        game->wnd->OnEvent(kUiIncomingChat, reinterpret_cast<UiWord>(record.data()), record.size());
    if (taken != (size >= 32)) std::abort();
    for (const HistoryEntry& e : game->wnd->History()->AllLines()) {
        if (e.text.size() > kReceivedTextLimit) std::abort();
    }
    game->host.ui.log.clear();
    if (game->wnd->GetChatView()->GetItemContainer()->GetLineCount() > 200) {
        game->wnd->GetChatView()->Clear();
    }
    if (game->wnd->History()->AllLines().size() > 200) game->wnd->History()->Clear();
    return 0;
}
