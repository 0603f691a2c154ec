// The receive path of the chat window: one world line (parse, lay out,
// append to the history) for short and full-length lines, against a
// history already holding many lines; and redrawing the view from a
// history of 10,000 and 100,000 lines. Counters report lines per second.
#include <benchmark/benchmark.h>

#include "hosts/tavrin/game/GameHost.h"
#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinModule.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"

namespace {

// Answers null to each request, so the module runs here without any external library.
class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

struct Game {
    // The loader, desktop, window resources, own id and tick count are all set before CreateTavrin
    // runs; FindChatWnd comes last, to look up the window once the module exists.
    Game() {
        SetLibraryLoader(&libraries);
        XDesktop::SetGame(&desktop);
        auto package = std::make_unique<ResPackage>();
        ResNode* chat = package->AddWindow(101, XWindowKind::MainWnd, {0, 500, 400, 560});
        // The bound is inclusive: eleven buttons go in ahead of the two edits.
        for (int i = 0; i <= 10; ++i) chat->AddChild(XWindowKind::Button, {0, 0, 18, 18});
        chat->AddChild(XWindowKind::Edit, {0, 20, 300, 40});
        chat->AddChild(XWindowKind::Edit, {300, 20, 400, 40});
        package->AddWindow(206, XWindowKind::MainWnd, {0, 300, 400, 500})
            ->AddChild(XWindowKind::Chat, {0, 0, 400, 200});
        host.resLoader.Add("scp\\chatwnd.res", std::move(package));
        host.state.ownId = 42;
        plat::SetTickCount(100000);
        ITavrin* module = nullptr;
        CreateTavrin(1, &module, &host.global);
        wnd = FindChatWnd();
    }
    // The constructor hands out the addresses of these members, so a Game must stay where it was
    // built.
    NoLibraries libraries;
    GameHost host;
    XDesktop desktop{1024, 768};
    ChatWnd* wnd = nullptr;
};

// One game, built on first use and shared by the benchmarks. It is never deleted, so no teardown
// runs at exit.
Game& TheGame() {
    static Game* game = new Game;
    return *game;
}

// "(" tag ")" CR sender LF, the head of a world line.
std::string WorldHead() {
    std::string head = "(";
    head.append(plat::gbk(u8"世界")).append(")\r").append(plat::gbk(u8"商人")).append("\n");
    return head;
}

// Repeats the body until the text reaches textBytes, then cuts it back. The head is 12 bytes and
// the body 25, so 1023 grows to 1037; a plain cut at 1023 would split a two-byte character, hence
// GbkCutLength.
std::vector<std::uint8_t> WorldRecord(std::size_t textBytes) {
    ChatRecord r;
    r.channel = 4;
    r.sender = 7;
    r.text = WorldHead();
    std::string body = plat::gbk(u8"出售宝剑一把，价格面议#5 ");
    while (r.text.size() < textBytes) r.text += body;
    r.text.resize(plat::GbkCutLength(r.text, textBytes));
    return r.Encode();
}

// Starts from an empty history, so the count does not depend on the benchmark that ran before.
void FillHistory(ChatWnd* wnd, std::size_t lines) {
    wnd->History()->Clear();
    std::string line = WorldHead().append("hello");
    for (std::size_t i = 0; i < lines; ++i) wnd->History()->Append(line, 4);
}

// range(0): text bytes; range(1): history lines before the run.
void ReceiveWorldLine(benchmark::State& state) {
    Game& g = TheGame();
    auto record = WorldRecord(static_cast<std::size_t>(state.range(0)));
    FillHistory(g.wnd, static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        g.wnd->OnEvent(kUiIncomingChat, reinterpret_cast<UiWord>(record.data()), record.size());
        if (g.wnd->GetChatView()->GetItemContainer()->GetLineCount() > 500) {
            // Clearing the view bounds its size and is kept out of the measured time; the history
            // is not cleared here.
            state.PauseTiming();
            g.wnd->GetChatView()->Clear();
            state.ResumeTiming();
        }
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    g.wnd->History()->Clear();
}
BENCHMARK(ReceiveWorldLine)
    ->Args({80, 0})
    ->Args({80, 100000})
    ->Args({1023, 0})
    ->Args({1023, 100000});

void ShowLinesFromHistory(benchmark::State& state) {
    Game& g = TheGame();
    FillHistory(g.wnd, static_cast<std::size_t>(state.range(0)));
    const auto& lines = g.wnd->History()->AllLines();
    for (auto _ : state) g.wnd->ShowLines(lines);
    // Each iteration shows the whole history, so 10 iterations over 10,000 lines count as 100,000.
    // The size is read before the history is cleared below.
    state.counters["lines/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(lines.size()),
        benchmark::Counter::kIsRate);
    // The game is shared, so the view and history are emptied for the next run.
    g.wnd->GetChatView()->Clear();
    g.wnd->History()->Clear();
}
BENCHMARK(ShowLinesFromHistory)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
