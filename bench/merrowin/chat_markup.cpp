// The chat markup parser with the sample catalogue's 132 emotions on long
// texts full of "/" (emotion codes, tags and near misses): the cost must grow
// linearly with the text.
#include <benchmark/benchmark.h>

#include <string>

#include "merrowin/ChatTextParser.h"
#include "merrowin/EmotionConfig.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

const CEmotionConfig& Catalogue() {
    static const CEmotionConfig* catalogue = [] {
        plat::SetFileRoot(CHAT_SOURCE_DIR "/samples/merrowin");
        return new CEmotionConfig(GetEmotionFolder() + "Emotion.xml");
    }();
    return *catalogue;
}

struct CountingSink : IChatTextSink {
    void OnText(const char*) override { ++runs; }
    void OnEmotion(int, int, const char*, const char*) override { ++runs; }
    void OnLink(const char*, const char*) override { ++runs; }
    void OnColour(COLORREF) override { ++runs; }
    long runs = 0;
};

std::string TextOfLength(std::size_t characters) {
    // Mostly codes that miss every emotion after a shared prefix, the worst
    // case for the lookup, with some real codes and tags between them.
    const std::u8string pieces[] = {u8"/动作0",      u8"你好",   u8"/微笑", u8"/<c=FF00",
                                    u8"/<e=1>a</e>", u8"/表情9", u8"/x"};
    std::u16string text;
    for (std::size_t i = 0; text.size() < characters; ++i)
        text += plat::wide(pieces[i % std::size(pieces)]);
    text.resize(characters);
    return plat::WideToGbk(text);
}

void BM_ParseLongText(benchmark::State& state) {
    const std::string text = TextOfLength(static_cast<std::size_t>(state.range(0)));
    CountingSink sink;
    CChatTextParser parser(&sink);
    parser.SetCatalogue(&Catalogue());
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.Parse(text.c_str(), CChatTextParser::kAll));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLongText)->RangeMultiplier(2)->Range(625, 10000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
