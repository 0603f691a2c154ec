// The game both receive-path fuzz targets play in: the chat module created
// headless with its window package, player 42 as the own id, player entity
// 7 for bubbles, and no keyword-filter library.
#pragma once

#include <memory>
#include <string>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinModule.h"

namespace tavrin_fuzz {

// Every load and symbol lookup fails, so the module has to run without the library.
class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

// The id fits one byte: the targets write 7 into byte 4 of a record and zero bytes 5 to 11.
constexpr int kPlayerEntity = 7;

struct HeadlessGame {
    // The loader, desktop, window package and host state must all be in place before CreateTavrin,
    // which builds the module on top of them.
    HeadlessGame() {
        SetLibraryLoader(&libraries);
        XDesktop::SetGame(&desktop);
        auto package = std::make_unique<ResPackage>();
        ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
        // The bound is inclusive, which makes eleven buttons.
        for (int i = 0; i <= 10; ++i) chat->AddChild(XWindowKind::Button, {0, 0, 18, 18});
        chat->AddChild(XWindowKind::Edit, {0, 20, 300, 40});
        chat->AddChild(XWindowKind::Edit, {300, 20, 400, 40});
        package->AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500})
            ->AddChild(XWindowKind::Chat, {0, 0, 400, 200});
        for (int id : {201, 202, 205, 207, 208, 209, 210, 211, 212, 213, 592})
            package->AddWindow(id, XWindowKind::MainWnd, {0, 0, 100, 100});
        // The loader owns the package from here on.
        host.resLoader.Add("scp\\chatwnd.res", std::move(package));
        host.state.ownId = 42;
        host.entities.Add(kPlayerEntity, kEntityKindPlayer);
        // A fixed tick gives every run the same starting time.
        plat::SetTickCount(100000);
        ITavrin* module = nullptr;
        CreateTavrin(1, &module, &host.global);
        // This may be null, so users of wnd check it first.
        wnd = FindChatWnd();
    }
    // Keeps memory flat over a long run.
    void Trim() {
        // The host's logs grow even without a window, so they are emptied before the check on wnd.
        host.ui.log.clear();
        host.state.systemMessages.clear();
        if (!wnd) return;
        if (wnd->GetChatView() && wnd->GetChatView()->GetItemContainer()->GetLineCount() > 200)
            wnd->GetChatView()->Clear();
        if (wnd->History()->AllLines().size() > 200) wnd->History()->Clear();
    }
    static HeadlessGame& Get() {
        // One game serves all inputs and is never destroyed, so chat state carries over from one
        // input to the next until Trim clears it.
        static HeadlessGame* game = new HeadlessGame;
        return *game;
    }

    NoLibraries libraries;
    GameHost host;
    XDesktop desktop{1024, 768};
    ChatWnd* wnd = nullptr;
};

}  // namespace tavrin_fuzz
