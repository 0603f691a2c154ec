/*
 * Starts and releases the chat module against a recording game host and checks what each start
 * leaves behind: trace lines, subscriptions, the packet sent and the windows. A start loads the
 * script package, finds or builds window 101 and then subscribes its observer; a failed one
 * returns false and leaves the caller's pointer alone. Window 101 outlives the module, so later
 * starts, even with another host object, must attach to the same window. The last tests cover the
 * log writer, the interface holder and the colour packing.
 */
#include "tavrin/TavrinModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "hosts/tavrin/game/ITavrin.h"
#include "hosts/tavrin/win32extra/DebugOutput.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/ConsignBrowserWnd.h"
#include "tavrin/FloatNoticeWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/WriteLog.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

using ::testing::ElementsAre;

// No keyword-filter library anywhere: the loader finds nothing.
class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string& path) override {
        // The path is kept although the load fails, so a test can check where the module looked.
        paths.push_back(path);
        return nullptr;
    }
    void* Symbol(void*, const char*) override { return nullptr; }
    std::vector<std::string> paths;
};

class ModuleTest : public TavrinHostTest {
protected:
    void SetUp() override {
        TavrinHostTest::SetUp();
        ResetTavrinGlobals();
        SetLibraryLoader(&libraries);
        tavrin_host::ClearDebugOutput();
    }
    // The order matters: the module is released while its host and desktop still exist, then the
    // desktop goes, then the globals are reset. The loader is cleared before the libraries member
    // is destroyed.
    void TearDown() override {
        if (g_pModule) g_pModule->Release();
        desktop.reset();
        ResetTavrinGlobals();
        SetLibraryLoader(nullptr);
        TavrinHostTest::TearDown();
    }
    std::vector<std::string> TraceTexts() const {
        std::vector<std::string> out;
        for (const TraceLine& l : host.trace.lines) out.push_back(l.text);
        return out;
    }
    ITavrin* Create() {
        ITavrin* module = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed start the caller gets null.
        EXPECT_TRUE(CreateTavrin(1, &module, &host.global));
        return module;
    }
    NoLibraries libraries;
};

// A marker that is never dereferenced. Unlike null, it also reveals a refused start that clears
// the out pointer.
ITavrin* const kUntouched = reinterpret_cast<ITavrin*>(0x1234);

TEST_F(ModuleTest, CreateRefusals) {
    struct Case {
        const char* name;
        int version;
        bool nullHost;
        bool noPackage;
        bool noHub;
        std::vector<std::string> trace;
    } cases[] = {
        {"version 2", 2, false, false, false, {"CreateTavrin() : Version error!"}},
        {"version 0", 0, false, false, false, {"CreateTavrin() : Version error!"}},
        {"no package", 1, false, true, false, {"tavrin  create start!", "load tavrin scp error!"}},
        {"no hub",
         1,
         false,
         false,
         true,
         {"tavrin  create start!", "load tavrin scp ok!", " ChatWnd create ok!",
          "tavrin m_Observer create error!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case keeps trace lines and subscriber counts from carrying over.
        GameHost other;
        other.state.ownId = kOwnId;
        if (!c.noPackage) other.resLoader.Add(kScriptPath, MakeChatPackage());
        // Without the game state the start fails only at the observer, after the chat window has
        // been built.
        if (c.noHub) other.global.m_pGameState = nullptr;
        ResetTavrinGlobals();
        ITavrin* out = kUntouched;
        EXPECT_FALSE(CreateTavrin(c.version, &out, &other.global));
        EXPECT_EQ(out, kUntouched);
        EXPECT_EQ(GetTavrin(), nullptr);
        std::vector<std::string> texts;
        for (const TraceLine& l : other.trace.lines) texts.push_back(l.text);
        EXPECT_EQ(texts, c.trace);
        // Nothing stays subscribed after a failed start.
        EXPECT_EQ(other.state.SubscriberCount(), 0);
        EXPECT_EQ(other.ui.SubscriberCount(), 0);
        // The chat window built before a later failure stays on the desktop.
        XWindow* w = desktop->FindWindowByID(101);
        // Removed so that a following case would not find window 101 already there. Afterwards w
        // is only compared with null, never followed.
        if (w) w->DestroyWindow();
        EXPECT_EQ(w != nullptr, c.noHub);
    }
}

TEST_F(ModuleTest, VersionErrorKeepsAnEarlierModule) {
    ITavrin* first = Create();
    ITavrin* out = kUntouched;
    EXPECT_FALSE(CreateTavrin(2, &out, &host.global));
    EXPECT_EQ(out, kUntouched);
    // A wrong version is refused without replacing or releasing the module that is already
    // running.
    EXPECT_EQ(GetTavrin(), first);
}

TEST_F(ModuleTest, NullHostGoesToTheDebuggerOutput) {
    ITavrin* out = kUntouched;
    EXPECT_FALSE(CreateTavrin(1, &out, nullptr));
    EXPECT_EQ(out, kUntouched);
    // With no host object there is no trace sink to reach, so the message takes the debugger
    // route, which adds the line ending.
    EXPECT_THAT(tavrin_host::DebugOutput(), ElementsAre("tavrin pGlobal == NULL\r\n"));
    EXPECT_TRUE(host.trace.lines.empty());
}

TEST_F(ModuleTest, SuccessfulStart) {
    ITavrin* module = Create();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(GetTavrin(), module);
    EXPECT_THAT(TraceTexts(),
                ElementsAre("tavrin  create start!", "load tavrin scp ok!", " ChatWnd create ok!",
                            "tavrin m_Observer  create ok!", "create tavrin ok!"));
    for (const TraceLine& l : host.trace.lines) {
        EXPECT_EQ(l.color, 0xFF0000u);
        EXPECT_EQ(l.size, 9);
        EXPECT_EQ(std::make_tuple(l.a, l.b, l.c), std::make_tuple(0, 1, 0));
    }
    // The window script, then the emote table with the same key.
    ASSERT_EQ(host.resLoader.calls.size(), 2u);
    EXPECT_EQ(host.resLoader.calls[0].path, "scp\\chatwnd.res");
    EXPECT_EQ(host.resLoader.calls[0].flags, 0);
    EXPECT_EQ(host.resLoader.calls[0].key, "qmtv");
    EXPECT_EQ(host.resLoader.calls[1].path, "scp\\ChatMotion.res");
    EXPECT_EQ(host.resLoader.calls[1].key, "qmtv");
    // Three game-state events and four window events for window 101 make up the seven
    // subscriptions that Release must undo.
    for (int ev : {88, 89, 173}) EXPECT_EQ(host.state.SubscriberCount(ev), 1) << ev;
    for (int ev : {1, 2, 4, 8}) EXPECT_EQ(host.ui.SubscriberCount(101, ev), 1) << ev;
    EXPECT_EQ(host.ui.SubscriberCount(), 4);
    EXPECT_TRUE(host.ui.HasListener(101));

    // Event 6 with the own name reached the chat window, which sent the filter.
    auto names = UiEvents(6);
    ASSERT_EQ(names.size(), 1u);
    // The event's first word carries the address of a terminated string, not the text itself.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(names[0].word1)), host.state.ownName);
    ASSERT_EQ(host.net.packets.size(), 1u);
    const auto& p = host.net.packets[0];
    // The first word is 16, the packet's 18 bytes without that word itself, low byte first. The
    // packet number follows at byte 4 (0xCC is 204), and the last four bytes, from 14 on, are all
    // ones.
    ASSERT_EQ(p.size(), 18u);
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin(), p.begin() + 6),
              (std::vector<std::uint8_t>{0x10, 0, 5, 0, 0xCC, 0}));
    EXPECT_EQ(p[6], 0x88);
    EXPECT_EQ(p[13], 0x11);
    EXPECT_EQ(std::vector<std::uint8_t>(p.begin() + 14, p.end()),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));

    ChatWnd* wnd = FindChatWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_NE(wnd->GetChatView(), nullptr);
    EXPECT_NE(wnd->GetInputEdit(), nullptr);
    EXPECT_NE(wnd->GetTargetEdit(), nullptr);
    for (int i = 0; i <= 10; ++i) EXPECT_NE(wnd->GetButton(i), nullptr) << i;
    EXPECT_NE(g_ConsignBrowser, nullptr);
    EXPECT_FALSE(g_ConsignBrowser->IsVisible());
    // Start-up re-armed the floating notice's timer at 100 ms.
    ASSERT_NE(wnd->GetFloatNotice(), nullptr);
    EXPECT_EQ(desktop->TimeAxis().Period(0, wnd->GetFloatNotice()), 100u);
    // Without the keyword-filter library the module still runs, unfiltered,
    // and it looked for the library only beside itself, by absolute path.
    EXPECT_EQ(g_pSiftwell, nullptr);
    ASSERT_EQ(libraries.paths.size(), 1u);
    EXPECT_EQ(libraries.paths[0], ModuleDirectory() + "/libSiftwell.so");
    EXPECT_EQ(libraries.paths[0][0], '/');
}

TEST_F(ModuleTest, ReleaseUnsubscribesAllSevenAndKeepsTheWindow) {
    ITavrin* module = Create();
    EXPECT_EQ(host.state.SubscriberCount() + host.ui.SubscriberCount(), 7);
    // Shown first so that the check after Release proves that Release hides it; the browser starts
    // out hidden.
    g_ConsignBrowser->SetVisible(1);
    module->Release();
    EXPECT_EQ(host.state.SubscriberCount(), 0);
    EXPECT_EQ(host.ui.SubscriberCount(), 0);
    EXPECT_NE(desktop->FindWindowByID(101), nullptr);
    EXPECT_FALSE(g_ConsignBrowser->IsVisible());
    // The released module is no longer handed out.
    EXPECT_EQ(GetTavrin(), nullptr);
    // A packet arriving now reaches nobody (and nothing freed is touched).
    host.state.InjectPacket(88, std::vector<std::uint8_t>(40, 0));
    // Packet 88 normally reaches the chat window as window event 3, so the absence of that event
    // shows that the observer is gone.
    EXPECT_TRUE(UiEvents(3).empty());
}

TEST_F(ModuleTest, SecondStartReusesWindow101) {
    ITavrin* first = Create();
    XWindow* wnd = desktop->FindWindowByID(101);
    std::size_t windows = desktop->Children().size();
    first->Release();
    ITavrin* second = Create();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(desktop->FindWindowByID(101), wnd);
    EXPECT_EQ(desktop->Children().size(), windows);
    // A start writes five trace lines, at indexes 0 to 4, and Release adds none. The second start
    // therefore begins at 5, and its window line is at 7.
    EXPECT_EQ(TraceTexts()[7], " ChatWnd create ok!");
}

TEST_F(ModuleTest, AModuleStartedWithAnotherHostObjectGetsItsEvents) {
    // This leaves window 101 behind, built under the first host, so the next start has to move an
    // existing window to the new host's events.
    Create()->Release();
    GameHost other;
    other.resLoader.Add(kScriptPath, MakeChatPackage());
    ITavrin* second = nullptr;
    ASSERT_TRUE(CreateTavrin(1, &second, &other.global));
    XItemContainer* view = FindChatWnd()->GetChatView()->GetItemContainer();
    ChatRecord line;
    line.sender = 99;
    line.text = "hello";
    other.state.InjectPacket(88, line.Encode());
    ASSERT_EQ(view->GetLineCount(), 1);
    EXPECT_EQ(view->GetLineText(0), "hello");
    // The first host object's hub no longer reaches the window.
    host.ui.Post(101, 3, reinterpret_cast<UiWord>(line.Encode().data()), 33);
    EXPECT_EQ(view->GetLineCount(), 1);
    second->Release();
}

TEST_F(ModuleTest, TheFirstSinkStaysWhileAModuleRunsAndGoesWithTheLast) {
    ITavrin* first = Create();
    GameHost other;
    other.resLoader.Add(kScriptPath, MakeChatPackage());
    ITavrin* second = nullptr;
    ASSERT_TRUE(CreateTavrin(1, &second, &other.global));
    // The holder keeps the first sink attached to it, so the second module's start does not switch
    // logging to its own host.
    EXPECT_EQ(g_traceHolder.Get(), host.global.m_TraceSink.Get());
    second->Release();
    first->Release();
    // The first host object may be gone now; a new start logs to its own sink.
    EXPECT_EQ(g_traceHolder.Get(), nullptr);
    ASSERT_TRUE(CreateTavrin(1, &second, &other.global));
    EXPECT_EQ(g_traceHolder.Get(), other.global.m_TraceSink.Get());
    EXPECT_FALSE(other.trace.lines.empty());
    second->Release();
}

TEST_F(ModuleTest, AModuleStillRunningKeepsTheWindowsEventsWhenALaterOneIsReleased) {
    ITavrin* first = Create();
    ITavrin* second = Create();
    // Both modules share one window, so releasing the later one must not cut the window off from
    // the hub that the first still uses.
    second->Release();
    ChatRecord line;
    line.sender = 99;
    line.text = "still here";
    host.state.InjectPacket(88, line.Encode());
    XItemContainer* view = FindChatWnd()->GetChatView()->GetItemContainer();
    // Exactly one line: the packet arrives through the first module and is not shown a second
    // time.
    ASSERT_EQ(view->GetLineCount(), 1);
    EXPECT_EQ(view->GetLineText(0), "still here");
    // Released by hand through its own pointer, since TearDown releases only the module that
    // g_pModule names.
    first->Release();
}

TEST_F(ModuleTest, AWindow101ThatIsNoChatWindowIsRefused) {
    // A window with the right id but the wrong class. The start must check the class before
    // treating window 101 as a chat window, and it leaves the stranger in place.
    auto* stranger = new XMainWnd;
    stranger->SetID(101);
    desktop->AddWindow(stranger);
    ITavrin* out = kUntouched;
    EXPECT_FALSE(CreateTavrin(1, &out, &host.global));
    EXPECT_EQ(out, kUntouched);
    EXPECT_EQ(FindChatWnd(), nullptr);
    EXPECT_EQ(host.state.SubscriberCount(), 0);
    EXPECT_EQ(desktop->FindWindowByID(101), stranger);
}

TEST_F(ModuleTest, RenderLineIntoTheHostsContainer) {
    ITavrin* module = Create();
    XItemContainer target;
    target.MoveWindow(0, 0, 300, 100);
    EXPECT_FALSE(module->RenderLine(nullptr, "x"));
    // "!17" is markup: it selects entry 17 of g_colorTable, (255, 255, 0), and is not part of the
    // shown text.
    ASSERT_TRUE(module->RenderLine(&target, "!17gold"));
    ASSERT_EQ(target.GetLineCount(), 1);
    EXPECT_EQ(target.GetLineText(0), "gold");
    auto* item = ItemAt<XItemText>(target, 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTextColor(), WPixel(255, 255, 0));
    ASSERT_TRUE(module->RenderLine(&target, "plain"));
    auto* plain = ItemAt<XItemText>(target, 1, 0);
    ASSERT_NE(plain, nullptr);
    // The colour picked by the previous line does not carry over; each call begins in white again.
    EXPECT_EQ(plain->GetTextColor(), WPixel(255, 255, 255));
    // The chat view's own container is given back to the parser.
    EXPECT_EQ(FindChatWnd()->Parser()->GetItemContainer(), nullptr);
}

TEST_F(ModuleTest, RenderLineWithoutTheChatWindowChangesNothing) {
    ITavrin* module = Create();
    // The module is still running when its window goes away. RenderLine then reports failure and
    // adds nothing to the target.
    desktop->FindWindowByID(101)->DestroyWindow();
    XItemContainer target;
    EXPECT_FALSE(module->RenderLine(&target, "x"));
    EXPECT_EQ(target.GetLineCount(), 0);
}

TEST(WriteLog, CutsLongLinesAndNeverFormatsTheirText) {
    RecordingTraceSink sink;
    InterfaceHolder holder;
    holder.Attach(&sink);
    std::string text(3000, 'x');
    WriteLog(holder, "%s", text.c_str());
    ASSERT_EQ(sink.lines.size(), 1u);
    // A line is cut to 2047 bytes.
    EXPECT_EQ(sink.lines[0].text, std::string(2047, 'x'));

    // A cut never splits a double-byte character.
    std::string wide = "a";
    for (int i = 0; i < 1100; ++i) wide += G(u8"中");
    WriteLog(holder, "%s", wide.c_str());
    EXPECT_EQ(sink.lines[1].text.size(), 2047u);
    WriteLog(holder, "%s", ("b" + wide).c_str());
    // With "b" in front there are 2 single bytes, and 1022 double-byte characters bring the total
    // to 2046. The next one would end at 2048, so it is dropped whole. Without "b", 1 + 1023 * 2
    // is exactly 2047.
    EXPECT_EQ(sink.lines[2].text.size(), 2046u);

    WriteLog(holder, "%s", "100%s %d");
    // Format signs inside an argument arrive unchanged, so the finished line must not be used as a
    // format string again.
    EXPECT_EQ(sink.lines[3].text, "100%s %d");
}

TEST(WriteLog, EmptyHolderWritesTheDebuggerOutput) {
    tavrin_host::ClearDebugOutput();
    InterfaceHolder holder;
    WriteLog(holder, "n=%d", 5);
    EXPECT_THAT(tavrin_host::DebugOutput(), ElementsAre("n=5\r\n"));
}

TEST(InterfaceHolder, AttachKeepsTheFirstAndNeverReleases) {
    RecordingTraceSink a, b;
    {
        InterfaceHolder holder;
        EXPECT_FALSE(holder.Attach(nullptr));
        EXPECT_TRUE(holder.Attach(&a));
        // True means that the holder has an object, not that it took this one: &a stays.
        EXPECT_TRUE(holder.Attach(&b));
        EXPECT_EQ(holder.Get(), &a);
        // An attached object is only borrowed, so neither Release nor the destructor releases it.
        holder.Release();
        EXPECT_EQ(holder.Get(), &a);
    }
    EXPECT_EQ(a.releases, 0);
    EXPECT_EQ(b.releases, 0);
    static int freed = 0;
    {
        // This constructor makes the holder an owner: its destruction releases the object once and
        // calls the freeing function once. The lambda can count without a capture because freed is
        // static.
        InterfaceHolder owning(&a, reinterpret_cast<void*>(0x10), [](void*) { ++freed; });
    }
    EXPECT_EQ(a.releases, 1);
    EXPECT_EQ(freed, 1);
}

TEST(WPixel, PacksFiveSixFive) {
    EXPECT_EQ(WPixel(255, 255, 255).color, 0xFFFF);
    EXPECT_EQ(WPixel(255, 240, 0).color, 0xFF80);
    // Worked out: 136 >> 3 is 17, 201 >> 2 is 50 and 157 >> 3 is 19; 17 << 11 | 50 << 5 | 19 is
    // 0x8E53.
    EXPECT_EQ(WPixel(136, 201, 157).color, 0x8E53);
    EXPECT_EQ(WPixel(200, 0, 0).color, 0xC800);
    EXPECT_EQ(WPixel(0, 0, 0).color, 0x0000);
    EXPECT_EQ(WPixel(7, 3, 7).color, 0x0000);    // below each field's step
    // 511 >> 3 is 63, which needs six bits; the mask keeps 31, so nothing spills out of the red
    // field.
    EXPECT_EQ(WPixel(511, 0, 0).color, 0xF800);  // masked to the field's width
}

TEST(ColorTable, MarkupPalette) {
    EXPECT_EQ(g_colorTable[0], WPixel(0, 0, 0));
    // Entry 14 is the white that unmarked text is drawn in.
    EXPECT_EQ(g_colorTable[14], WPixel(255, 255, 255));
    EXPECT_EQ(g_colorTable[17], WPixel(255, 255, 0));
    EXPECT_EQ(g_colorTable[27], WPixel(255, 128, 64));
}

}  // namespace
