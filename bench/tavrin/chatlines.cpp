// The hot path of every received line: classification and layout.
#include <benchmark/benchmark.h>

#include "hosts/tavrin/plexar/XChat.h"
#include "platform/win32/CodePage.h"
#include "tavrin/ChatLineInfo.h"
#include "tavrin/ChatParser.h"

namespace {

// The GBK bytes of a world line: "(" tag ")" CR sender LF, then the text with the code "#5" in it.
std::string WorldLine() {
    std::string line = "(";
    line.append(plat::gbk(u8"世界")).append(")\r").append(plat::gbk(u8"商人")).append("\n");
    return line.append(plat::gbk(u8"出售宝剑一把，价格面议#5")).append("!");
}

void ClassifyLine(benchmark::State& state) {
    std::string line = WorldLine();
    // DoNotOptimize keeps the compiler from dropping a call whose result is otherwise unused.
    for (auto _ : state) benchmark::DoNotOptimize(ChatLineInfo::GetChannelOfLine(line));
}
BENCHMARK(ClassifyLine);

void LayOutChannelLine(benchmark::State& state) {
    XChat view;
    view.MoveWindow(0, 0, 412, 200);
    ChatParser parser;
    parser.SetChatView(&view);
    parser.SetTargetContainer(view.GetItemContainer());
    std::string line = WorldLine();
    for (auto _ : state) {
        parser.AddChannelLine(line);
        // Keeps the container from growing with the iteration count; the occasional Clear is part
        // of the measured time.
        if (view.GetItemContainer()->GetLineCount() > 200) view.Clear();
    }
}
BENCHMARK(LayOutChannelLine);

}  // namespace

BENCHMARK_MAIN();
