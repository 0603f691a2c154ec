// The game host's stand-ins do what the module relies on: synchronous,
// nesting UI delivery that survives unsubscribing, packets to every
// subscriber, and the widget desktop's bookkeeping.
#include <gtest/gtest.h>

#include <functional>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/game/ResXml.h"
#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "platform/win32/Clock.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

// A subscriber whose reaction each test supplies. Without one it does nothing; the check is needed
// because calling an empty std::function throws.
class Sub : public IUiEventSubscriber {
public:
    void Invoke(UiWord a, UiWord b, int) override {
        if (action) action(a, b);
    }
    std::function<void(UiWord, UiWord)> action;
};

class Listener : public IUiEventListener {
public:
    bool OnEvent(int event, UiWord a, UiWord) override {
        // The event is recorded before the action runs, so events nested inside the action are
        // listed after the one that caused them.
        events.push_back({event, a});
        if (action) action(event);
        return true;
    }
    std::vector<std::pair<int, UiWord>> events;
    std::function<void(int)> action;
};

TEST(UiEventHub, NestedDeliveryHappensBeforeTheOuterCallReturns) {
    UiEventHub hub;
    Listener wnd;
    Sub bubble;
    hub.SetListener(101, &wnd);
    hub.Subscribe(101, 8, &bubble);
    std::vector<std::string> order;
    wnd.action = [&](int event) {
        order.push_back("post " + std::to_string(event));
        // The window is still inside its handler when the bubble posts 9 back to it, so the
        // handler is entered a second time before the first call returns.
        if (event == 3) hub.Fire(101, 8, 1, 2);
        if (event == 3) order.push_back("post 3 returns");
    };
    bubble.action = [&](UiWord, UiWord) {
        order.push_back("fire 8");
        hub.Post(101, 9, 0, 0);
    };
    hub.Post(101, 3, 0, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"post 3", "fire 8", "post 9", "post 3 returns"}));
    hub.Post(102, 3, 0, 0);  // no listener: only logged
    // Two posts and one fire were delivered, and the post to window 102 is logged as well, which
    // makes four.
    EXPECT_EQ(hub.log.size(), 4u);
}

TEST(UiEventHub, UnsubscribingDuringDeliveryIsSafe) {
    UiEventHub hub;
    Sub first, second, third;
    int calls = 0;
    first.action = [&](UiWord, UiWord) {
        ++calls;
        // The subscriber removes itself while the hub is still going through the list it stands
        // in.
        hub.Unsubscribe(101, 1, &first);
        hub.Unsubscribe(101, 1, &second);  // not yet reached: skipped
    };
    second.action = [&](UiWord, UiWord) { ++calls; };
    third.action = [&](UiWord, UiWord) { ++calls; };
    hub.Subscribe(101, 1, &first);
    hub.Subscribe(101, 1, &second);
    hub.Subscribe(101, 1, &third);
    // The same subscriber on another event shows that unsubscribing goes by window, event and
    // subscriber together, not by subscriber alone.
    hub.Subscribe(101, 2, &second);
    hub.Fire(101, 1, 0, 0);
    // The first and the third ran; the second was removed before its turn.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(hub.SubscriberCount(101, 1), 1);
    EXPECT_EQ(hub.SubscriberCount(101, 2), 1);
}

// Keeps a copy of the latest packet, so that a test can compare its bytes after the delivery is
// over.
class Sink : public IGameEventSink {
public:
    void Invoke(const void* data, int length, int) override {
        got.assign(static_cast<const std::uint8_t*>(data),
                   static_cast<const std::uint8_t*>(data) + length);
        if (action) action();
    }
    std::vector<std::uint8_t> got;
    std::function<void()> action;
};

TEST(GameStateHub, InjectedPacketsReachTheirOpcodesSubscribers) {
    GameStateHub hub;
    Sink a, b;
    hub.Subscribe(88, &a);
    hub.Subscribe(89, &b);
    // The sink unsubscribes from within its own delivery, which must still complete with the bytes
    // already copied.
    a.action = [&] { hub.Unsubscribe(88, &a); };
    hub.InjectPacket(88, {1, 2, 3});
    EXPECT_EQ(a.got, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(b.got.empty());
    EXPECT_EQ(hub.SubscriberCount(88), 0);
    hub.InjectPacket(89, {});
    EXPECT_TRUE(b.got.empty());
    hub.attributes[5] = -4;
    EXPECT_EQ(hub.GetAttribute(5), -4);
    // An attribute that was never set reads as 0.
    EXPECT_EQ(hub.GetAttribute(6), 0);
}

// Records the ids of the timers that fire, in order, and then runs the test's action, which may
// change the time axis during the tick.
class Ticker : public ITimerSink {
public:
    void OnTimer(int id) override {
        fired.push_back(id);
        if (action) action(id);
    }
    std::vector<int> fired;
    std::function<void(int)> action;
};

TEST(XTimeAxis, RunsOnTheProjectClockAcrossTheWrap) {
    plat::ResetClock();
    // This is 256 ms before the 32-bit tick count returns to 0. The first 179 ms stay below the
    // wrap and the next 361 ms cross it, so due times have to be compared by difference and not by
    // size.
    plat::SetTickCount(0xFFFFFF00u);
    XTimeAxis axis;
    Ticker t;
    axis.AddTimer(0, &t, 180);
    plat::AdvanceClock(179);
    axis.Update();
    EXPECT_TRUE(t.fired.empty());
    plat::AdvanceClock(1 + 360);  // passes the wrap; three periods due
    axis.Update();
    // 179 + 361 is 540 ms, three periods of 180. One update makes up for all of them with a call
    // each.
    EXPECT_EQ(t.fired, (std::vector<int>{0, 0, 0}));
    // Adding the same id and sink again replaces the timer.
    axis.AddTimer(0, &t, 1000);
    EXPECT_EQ(axis.Count(), 1u);
    plat::AdvanceClock(999);
    axis.Update();
    // The new period counts from the second AddTimer. Had the old timer of 180 ms survived, it
    // would have fired five more times within 999 ms.
    EXPECT_EQ(t.fired.size(), 3u);
}

TEST(XTimeAxis, AddingAndRemovingDuringATickIsSafe) {
    plat::ResetClock();
    XTimeAxis axis;
    Ticker a, b;
    a.action = [&](int) {
        // The timer of b is due in this same update, but it is removed before its turn and must
        // not fire.
        axis.RemoveTimer(1, &b);
        axis.AddTimer(2, &b, 10);
        // Five periods of a are due after 50 ms. Removing its own timer in the first call has to
        // stop the other four.
        axis.RemoveTimer(0, &a);
    };
    axis.AddTimer(0, &a, 10);
    axis.AddTimer(1, &b, 10);
    plat::AdvanceClock(50);
    axis.Update();
    EXPECT_EQ(a.fired, (std::vector<int>{0}));
    EXPECT_TRUE(b.fired.empty());
    // The timer added during the update is kept but does not fire in it; its 10 ms count from the
    // moment it was added.
    EXPECT_TRUE(axis.HasTimer(2, &b));
    plat::AdvanceClock(10);
    axis.Update();
    EXPECT_EQ(b.fired, (std::vector<int>{2}));
}

TEST(XDesktop, ForgetsAWindowThatIsDestroyed) {
    XDesktop desktop(800, 600);
    auto* main = new XMainWnd;
    auto* edit = new XEdit;
    main->MoveWindow(10, 10, 200, 100);
    edit->MoveWindow(5, 5, 100, 20);
    desktop.AddWindow(main);
    main->AddWindow(edit);
    desktop.SetFocusWindow(edit);
    desktop.SetActiveWindow(main);
    edit->SetCapture();
    desktop.RegisterAccelKey(13, 0, main);
    EXPECT_EQ(desktop.GetCaptureWindow(), edit);
    // A child's position is relative to its parent: 10 + 5 gives 15.
    EXPECT_EQ(edit->GetWindowRect(), (XRect{15, 15, 115, 35}));
    EXPECT_EQ(desktop.GetChildWindowFromPoint(20, 20), edit);
    // Only the outer window is destroyed by hand. The focus and the capture belong to its child,
    // so the desktop has to forget the child's pointers too, together with the accelerator of the
    // window itself.
    main->DestroyWindow();
    EXPECT_EQ(desktop.GetFocusWindow(), nullptr);
    EXPECT_EQ(desktop.GetActiveWindow(), nullptr);
    EXPECT_EQ(desktop.GetCaptureWindow(), nullptr);
    EXPECT_FALSE(desktop.HasAccelKey(13, 0));
    EXPECT_TRUE(desktop.Children().empty());
}

TEST(XDesktop, AcceleratorsMouseAndSignals) {
    XDesktop desktop(800, 600);
    // Records the accelerators that reach the window; the 0 it returns is what the desktop's
    // KeyDown hands back.
    struct Target : XMainWnd {
        int OnAccelKey(int key, int mods) override {
            keys.push_back({key, mods});
            return 0;
        }
        std::vector<std::pair<int, int>> keys;
    };
    auto* target = new Target;
    target->MoveWindow(0, 0, 100, 100);
    desktop.AddWindow(target);
    desktop.RegisterAccelKey('1', kModCtrl, target);
    EXPECT_EQ(desktop.KeyDown('1', kModCtrl), 0);
    // The key without its modifier matches no accelerator, and KeyDown says so with -1.
    EXPECT_EQ(desktop.KeyDown('1', 0), -1);
    EXPECT_EQ(target->keys, (std::vector<std::pair<int, int>>{{'1', kModCtrl}}));

    struct Watcher {
        void Enter(XWindow* w) { entered.push_back(w); }
        std::vector<XWindow*> entered;
    } watcher;
    desktop.sigMouseEnter.connect(&watcher, &Watcher::Enter);
    EXPECT_EQ(desktop.MouseMove({10, 10}), kMouseHandled);
    // A move within the same window is handled but does not signal another entry, so the watcher
    // sees the target once.
    EXPECT_EQ(desktop.MouseMove({20, 20}), kMouseHandled);
    EXPECT_EQ(desktop.MouseMove({500, 500}), kMousePassThrough);
    EXPECT_EQ(watcher.entered, (std::vector<XWindow*>{target}));
    EXPECT_EQ(desktop.MouseDown(1, {5, 5}), kMouseHandled);
    // The press also made the window the active one, without a separate call.
    EXPECT_EQ(desktop.GetActiveWindow(), target);
}

TEST(XButton, ClickNeedsPressAndReleaseInside) {
    XDesktop desktop(800, 600);
    auto* button = new XButton;
    button->MoveWindow(0, 0, 20, 20);
    desktop.AddWindow(button);
    struct Counter {
        void Hit() { ++n; }
        int n = 0;
    } counter;
    button->sigClick.connect(&counter, &Counter::Hit);
    desktop.MouseDown(1, {5, 5});
    // The press captured the mouse, so the button still gets this release and can end the press
    // without counting a click.
    desktop.MouseUp(1, {50, 50});  // captured, but released outside
    EXPECT_EQ(counter.n, 0);
    desktop.MouseDown(1, {5, 5});
    desktop.MouseUp(1, {6, 6});
    EXPECT_EQ(counter.n, 1);
    button->SetEnabled(0);
    // A disabled button ignores a click made from code as well as one made with the mouse.
    button->Click();
    EXPECT_EQ(counter.n, 1);
}

TEST(CPlexarHelper, BuildsStockWindowsFromResources) {
    XDesktop desktop(800, 600);
    // The helper takes the game's desktop from this static pointer. It points at a local object,
    // so it is cleared before the test returns.
    XDesktop::SetGame(&desktop);
    CPlexarHelper helper;
    EXPECT_EQ(helper.GetGameDesktop(), &desktop);
    ResNode res(XWindowKind::Button, {1, 2, 31, 22}, "OK");
    res.SetAttribute("visible", "0");
    XWindow* w = helper.CreateXWindow(&desktop, &res, 7, nullptr);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetWindowType(), static_cast<int>(XWindowKind::Button));
    EXPECT_EQ(w->GetID(), 7);
    // The rectangle holds left, top, right and bottom, so the width is 31 − 1.
    EXPECT_EQ(w->GetWidth(), 30);
    EXPECT_STREQ(w->GetWindowTextA(), "OK");
    EXPECT_FALSE(w->IsVisible());
    EXPECT_EQ(w->GetResObject(), &res);
    EXPECT_EQ(desktop.FindWindowByID(7), w);
    // A missing resource gives null instead of an empty window, which callers have to check.
    EXPECT_EQ(helper.CreateXWindow(&desktop, nullptr, 8, nullptr), nullptr);
    XDesktop::SetGame(nullptr);
}

// The images a draw records, in order.
std::vector<std::string> DrawnImages(XWindow& w) {
    XCanvas canvas;
    // Drawing goes to a recording canvas, so the picture chosen for a state can be read back by
    // its file name.
    w.OnDraw(canvas);
    std::vector<std::string> out;
    for (const XDrawOp& op : canvas.Ops())
        if (op.kind == XDrawOp::Image) out.push_back(op.image);
    return out;
}

TEST(XButton, ShowsThePictureOfItsStateFromItsResourceUntilReplaced) {
    XDesktop desktop(800, 600);
    CImageLoader::SetImageSize("u.tga", 18, 18);
    CImageLoader::SetImageSize("d.tga", 18, 18);
    CImageLoader::SetImageSize("h.tga", 18, 18);
    // The count of live pictures is shared by the whole test program, so the checks compare with
    // its value at the start rather than with fixed numbers.
    const int before = CImageLoader::LiveCount();
    ResNode res(XWindowKind::Button, {0, 0, 18, 18});
    res.SetAttribute("up", "u.tga");
    res.SetAttribute("down", "d.tga");
    res.SetAttribute("hover", "h.tga");
    CPlexarHelper helper;
    auto* button = static_cast<XButton*>(helper.CreateXWindow(&desktop, &res, 3, nullptr));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(CImageLoader::LiveCount(), before + 3);
    using Paths = std::vector<std::string>;
    EXPECT_EQ(DrawnImages(*button), Paths{"u.tga"});
    button->OnMouseEnter();
    EXPECT_EQ(DrawnImages(*button), Paths{"h.tga"});
    button->OnMouseDown(1, 0, {5, 5});
    // The pointer is still over the button, so the pressed picture takes precedence over the hover
    // one.
    EXPECT_EQ(DrawnImages(*button), Paths{"d.tga"});
    button->OnMouseUp(1, 0, {5, 5});
    // The pointer leaves before the button is disabled, so the up picture below cannot be mixed up
    // with a hover state.
    button->OnMouseExit();
    button->SetEnabled(0);  // no disabled picture: the up one
    EXPECT_EQ(DrawnImages(*button), Paths{"u.tga"});
    XBitmap other{"other.tga", 18, 18, nullptr};
    button->SetImages(&other, nullptr, nullptr, nullptr);
    EXPECT_EQ(DrawnImages(*button), Paths{"other.tga"});
    button->DestroyWindow();
    // The three pictures loaded from the resource are released, and the replacement, a local
    // object, is not the button's to free.
    EXPECT_EQ(CImageLoader::LiveCount(), before);
    CImageLoader::ClearImageSizes();
}

TEST(XFont, FixedMetrics) {
    ITTFont* f = XFontCreate::CreateFontA("any", 20, 0, 0, 0, 0, 0x80);
    EXPECT_EQ(f->GetTextWidth("ab"), 12);
    // Two double-byte characters at 12 px and one single-byte character at 6 px make 30.
    EXPECT_EQ(f->GetTextWidth(G(u8"中文") + "a"), 30);
    EXPECT_EQ(f->GetTextWidth("a\xD6"), 12);  // a lone lead byte counts narrow
    // The metrics are fixed: the height is 12 although 20 was asked for.
    EXPECT_EQ(f->GetHeight(), 12);
}

TEST(CImageLoader, SizesComeFromTheTable) {
    CImageLoader::SetImageSize("chat/main/btn.tga", 40, 20);
    CImageLoader loader;
    // The lookup ignores case and takes both kinds of slash as the same, so the resource files may
    // spell a path either way.
    IBitmap b = loader.LoadImageA("CHAT\\Main\\BTN.tga");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width, 40);
    EXPECT_EQ(b->height, 20);
    EXPECT_EQ(loader.LoadImageA("chat\\missing.tga"), nullptr);
    int live = CImageLoader::LiveCount();
    // A loaded picture belongs to the caller, who has to give it back through FreeImage.
    CImageLoader::FreeImage(b);
    EXPECT_EQ(CImageLoader::LiveCount(), live - 1);
    CImageLoader::ClearImageSizes();
}

TEST(ResXml, ReadsTheSamplePackage) {
    // The path is built from the source directory, so the test does not depend on the directory it
    // is started in.
    auto package =
        LoadResPackageXml(std::string(CHAT_SOURCE_DIR) + "/samples/tavrin/scp/chatwnd.res");
    ASSERT_TRUE(package);
    IResObject* chat = package->GetObject(101);
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->GetChildCount(), 13);
    EXPECT_EQ(chat->GetKind(), XWindowKind::MainWnd);
    ASSERT_NE(package->GetObject(206), nullptr);
    EXPECT_EQ(package->GetObject(206)->GetChildObject(0)->GetKind(), XWindowKind::Chat);
    EXPECT_EQ(package->GetObject(999), nullptr);
    // A file that cannot be read gives an empty pointer, not an exception.
    EXPECT_FALSE(LoadResPackageXml("/nonexistent/chatwnd.res"));
}

}  // namespace
