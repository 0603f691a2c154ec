// Speed of the keyword filter on GBK chat lines: 200-character texts against
// lists of 2- to 5-character Chinese keywords. The one-pass filter should not
// slow down as the list grows; the plain per-keyword rules are measured
// beside it for comparison.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hosts/merrowin/orrinet/StringUtility.h"
#include "merrowin/KeyWordAutomaton.h"
#include "merrowin/KeyWordFilter.h"
#include "tests/merrowin/KeyWordFilterReference.h"
#include "win32/Files.h"

namespace {

constexpr std::size_t kTextCharacters = 200;
constexpr std::size_t kTextCount = 64;
constexpr int kKeywordsPerDirtyText = 5;

// A character of the common GBK block (lead 0xB0-0xD7, trail 0xA1-0xFE).
std::string RandomHanzi(std::mt19937& random) {
    const auto lead = static_cast<char>(std::uniform_int_distribution<int>(0xB0, 0xD6)(random));
    const auto trail = static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xFE)(random));
    return std::string{lead, trail};
}

struct SWorkload {
    std::unique_ptr<CKeyWordFilter> filter;
    std::vector<std::string> keywords;  // GBK
    std::vector<std::string> clean;     // texts without any keyword
    std::vector<std::string> dirty;     // texts with a few keywords in them
};

std::unique_ptr<CKeyWordFilter> LoadFilter(const std::vector<std::string>& keywords) {
    std::string folder = (std::filesystem::temp_directory_path() / "kwbenchXXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return nullptr;
    plat::SetFileRoot(folder);
    {
        std::ofstream file(std::filesystem::path(folder) / "keywords.dat", std::ios::binary);
        for (const auto& keyword : keywords) file << keyword << "\n";
    }
    auto filter = std::make_unique<CKeyWordFilter>();
    filter->LoadKeyWordList("keywords.dat");
    std::filesystem::remove_all(folder);
    return filter;
}

const SWorkload& Workload(std::size_t keywordCount) {
    static std::map<std::size_t, SWorkload> cache;
    auto found = cache.find(keywordCount);
    if (found != cache.end()) return found->second;
    std::mt19937 random(static_cast<unsigned>(keywordCount));
    SWorkload load;
    for (std::size_t k = 0; k < keywordCount; ++k) {
        std::string keyword;
        const int length = std::uniform_int_distribution<int>(2, 5)(random);
        for (int c = 0; c < length; ++c) keyword += RandomHanzi(random);
        load.keywords.push_back(keyword);
    }
    load.filter = LoadFilter(load.keywords);
    while (load.clean.size() < kTextCount) {
        std::string text;
        for (std::size_t c = 0; c < kTextCharacters; ++c) text += RandomHanzi(random);
        if (!load.filter->HasKeyWord(text)) load.clean.push_back(text);
    }
    for (const auto& clean : load.clean) {
        std::string text = clean;
        for (int k = 0; k < kKeywordsPerDirtyText; ++k) {
            const auto& keyword = load.keywords[std::uniform_int_distribution<std::size_t>(
                0, load.keywords.size() - 1)(random)];
            // Replace whole characters, so the text stays 200 characters long.
            const std::size_t at = 2 * std::uniform_int_distribution<std::size_t>(
                                           0, (text.size() - keyword.size()) / 2)(random);
            text.replace(at, keyword.size(), keyword);
        }
        load.dirty.push_back(text);
    }
    return cache.emplace(keywordCount, std::move(load)).first->second;
}

std::size_t TotalBytes(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const auto& text : texts) bytes += text.size();
    return bytes;
}

void HasKeyWordCleanText(benchmark::State& state) {
    const SWorkload& load = Workload(static_cast<std::size_t>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state)
        for (const auto& text : load.clean) found += load.filter->HasKeyWord(text);
    benchmark::DoNotOptimize(found);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(load.clean)));
    state.counters["texts_with_keyword"] = static_cast<double>(found);
}

void ReplaceStringDirtyText(benchmark::State& state) {
    const SWorkload& load = Workload(static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        for (const auto& dirty : load.dirty) {
            text = dirty;
            load.filter->ReplaceString(text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(load.dirty)));
}

void ReplaceStringCleanText(benchmark::State& state) {
    const SWorkload& load = Workload(static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        for (const auto& clean : load.clean) {
            text = clean;
            load.filter->ReplaceString(text);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(load.clean)));
}

// The plain rules: every keyword searched in turn in the wide text.
void ReferenceReplaceDirtyText(benchmark::State& state) {
    const SWorkload& load = Workload(static_cast<std::size_t>(state.range(0)));
    const auto& keywords = load.filter->KeyWords();
    for (auto _ : state) {
        for (const auto& dirty : load.dirty) {
            std::u16string wide = StringUtility::Ansi2WChar(dirty);
            keyword_reference::Replace(keywords, wide);
            benchmark::DoNotOptimize(wide.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes(load.dirty)));
}

void AutomatonMemory(benchmark::State& state) {
    const SWorkload& load = Workload(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        const CKeyWordAutomaton automaton(load.filter->KeyWords());
        bytes = automaton.MemoryBytes();
        nodes = automaton.NodeCount();
    }
    state.counters["automaton_bytes"] = static_cast<double>(bytes);
    state.counters["nodes"] = static_cast<double>(nodes);
}

BENCHMARK(HasKeyWordCleanText)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(ReplaceStringDirtyText)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(ReplaceStringCleanText)->Arg(10000);
BENCHMARK(ReferenceReplaceDirtyText)->Arg(100)->Arg(10000);
BENCHMARK(AutomatonMemory)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
