/*
 * Builds what a chat test starts from: a window package held in memory, a 1024 by 768 desktop and
 * a host with a fixed own id and name. SetUp registers the package under kScriptPath and makes the
 * desktop the current one, and TearDown undoes the latter. Tests then read the host's UI log
 * through UiEvents.
 */
#include "tests/tavrin/TavrinTestFixture.h"

#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"

std::string G(const char8_t* utf8) {
    return plat::gbk(utf8);
}

std::unique_ptr<ResPackage> MakeChatPackage() {
    auto package = std::make_unique<ResPackage>();
    ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
    // Child positions follow the order of the calls: these buttons take 0 to 10, so the edits
    // added next become 11 and 12.
    for (int i = 0; i <= 10; ++i) {
        chat->AddChild(XWindowKind::Button, {i * 20, 0, i * 20 + 18, 18});
    }
    chat->AddChild(XWindowKind::Edit, {0, 20, 300, 40});
    chat->AddChild(XWindowKind::Edit, {300, 20, 400, 40});
    ResNode* pane = package->AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500});
    pane->AddChild(XWindowKind::Chat, {0, 0, 400, 200});
    package->AddWindow(209, XWindowKind::MainWnd, {0, 100, 300, 300});
    package->AddWindow(212, XWindowKind::MainWnd, {0, 0, 400, 20});
    ResNode* shop = package->AddWindow(213, XWindowKind::MainWnd, {100, 100, 500, 400});
    shop->AddChild(XWindowKind::List, {0, 20, 400, 340});
    for (int i = 1; i <= 5; ++i) shop->AddChild(XWindowKind::Button, {i * 60, 0, i * 60 + 58, 18});
    ResNode* history = package->AddWindow(201, XWindowKind::MainWnd, {100, 100, 500, 400});
    for (int i = 0; i <= 12; ++i) {
        // The view must be added on this turn to become child 10; adding it after the loop would
        // move buttons 11 and 12 down by one.
        if (i == 10) {
            history->AddChild(XWindowKind::Chat, {0, 20, 400, 280});
        } else {
            history->AddChild(XWindowKind::Button, {i * 30, 0, i * 30 + 28, 18});
        }
    }
    ResNode* select = package->AddWindow(202, XWindowKind::MainWnd, {140, 380, 200, 500});
    for (int i = 0; i < 6; ++i) select->AddChild(XWindowKind::Button, {0, i * 20, 60, i * 20 + 18});
    ResNode* filter = package->AddWindow(203, XWindowKind::MainWnd, {100, 200, 300, 400});
    filter->AddChild(XWindowKind::ScrollBar, {180, 0, 200, 200});
    for (int i = 1; i <= 6; ++i)
        filter->AddChild(XWindowKind::CheckBox, {0, i * 20, 60, i * 20 + 18});
    // i goes on as the child position, so 7 is taken off to start the row at x 0; button 10 spans
    // 120 to 158.
    for (int i = 7; i <= 10; ++i)
        filter->AddChild(XWindowKind::Button, {(i - 7) * 40, 170, (i - 7) * 40 + 38, 190});
    package->AddWindow(205, XWindowKind::MainWnd, {0, 100, 400, 400});
    package->AddWindow(207, XWindowKind::MainWnd, {300, 400, 400, 560});
    package->AddWindow(208, XWindowKind::MainWnd, {0, 400, 300, 560});
    package->AddWindow(210, XWindowKind::MainWnd, {200, 480, 300, 560});
    package->AddWindow(211, XWindowKind::MainWnd, {380, 0, 400, 20});
    ResNode* menu = package->AddWindow(592, XWindowKind::MainWnd, {0, 0, 80, 60});
    for (int i = 0; i < 3; ++i) menu->AddChild(XWindowKind::Button, {0, i * 20, 80, i * 20 + 18});
    return package;
}

void TavrinHostTest::SetUp() {
    plat::ResetClock();
    desktop = std::make_unique<XDesktop>(1024, 768);
    XDesktop::SetGame(desktop.get());
    host.resLoader.Add(kScriptPath, MakeChatPackage());
    host.state.ownId = kOwnId;
    host.state.ownName = G(u8"小明");
}

void TavrinHostTest::TearDown() {
    // The desktop goes while host still exists, then null replaces the raw pointer SetUp
    // registered, which must not outlast it.
    desktop.reset();
    XDesktop::SetGame(nullptr);
}

std::vector<UiEventRecord> TavrinHostTest::UiEvents(int event) const {
    std::vector<UiEventRecord> out;
    // Matches are copied, so the result does not change when the log grows later.
    for (const UiEventRecord& r : host.ui.log) {
        if (r.event == event) out.push_back(r);
    }
    return out;
}
