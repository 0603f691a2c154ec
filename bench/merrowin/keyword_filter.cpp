// Speed of the keyword filter on GBK chat lines, side by side with the best
// multi-pattern matcher where the machine has it (Hyperscan, from Debian's
// libhyperscan-dev: an optional, benchmark-only dependency; without it the
// program says so and gives the ratios to the plain per-keyword rules).
//
// The workload is the reference's, never the filter's: keywords of 2 to 5
// random common Chinese characters, one seed for every list size (the shorter
// lists are the first keywords of the longer one); 2,000 texts of 200
// characters per case (about 800 KB, beyond the L2 cache), clean texts picked
// by the plain rules, texts with hits made by writing keywords into clean
// ones; 20,000-character texts made of clean texts whose joins the plain rules
// checked. The matcher gets the same bytes and the GBK form of the same
// keywords, and stops at its first match for the test.
//
// Run: cmake --preset release && cmake --build build/release --target
// bench_merrowin_keyword_filter && build/release/bench/bench_merrowin_keyword_filter
// The ratios are printed after the table; bench/README.md has the last figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

#ifdef CHAT_HAVE_HYPERSCAN
#include <hs.h>
#endif

namespace {

constexpr unsigned kSeed = 20261219;
constexpr std::size_t kShortCharacters = 200;
constexpr std::size_t kTexts = 2000;
constexpr std::size_t kLongCharacters = 20000;
constexpr std::size_t kLongTexts = 500;
constexpr std::size_t kHitsPerText = 5;
constexpr std::size_t kEarlyHitWithin = 100;  // characters
constexpr std::size_t kLongestKeyword = 5;    // characters
constexpr int kLongList = 10000;

// A character of the common GBK block (lead 0xB0-0xD6, trail 0xA1-0xFE).
std::string RandomHanzi(std::mt19937& random) {
    const auto lead = static_cast<char>(std::uniform_int_distribution<int>(0xB0, 0xD6)(random));
    const auto trail = static_cast<char>(std::uniform_int_distribution<int>(0xA1, 0xFE)(random));
    return std::string{lead, trail};
}

std::size_t Pick(std::mt19937& random, std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
}

std::unique_ptr<CKeyWordFilter> LoadFilter(const std::vector<std::string>& keywords,
                                           double* seconds = nullptr) {
    std::string folder = (std::filesystem::temp_directory_path() / "kwbenchXXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return nullptr;
    plat::SetFileRoot(folder);
    {
        std::ofstream file(std::filesystem::path(folder) / "keywords.dat", std::ios::binary);
        for (const auto& keyword : keywords) file << keyword << "\n";
    }
    auto filter = std::make_unique<CKeyWordFilter>();
    const auto start = std::chrono::steady_clock::now();
    filter->LoadKeyWordList("keywords.dat");
    if (seconds)
        *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(folder);
    return filter;
}

#ifdef CHAT_HAVE_HYPERSCAN
// The matcher over the GBK form of the keywords the filter loaded.
class CMatcher {
public:
    CMatcher(const std::vector<std::string>& keywords, bool firstOnly) {
        std::vector<const char*> patterns;
        std::vector<std::size_t> lengths;
        std::vector<unsigned> flags(keywords.size(), firstOnly ? HS_FLAG_SINGLEMATCH : 0u);
        std::vector<unsigned> ids(keywords.size());
        for (std::size_t k = 0; k < keywords.size(); ++k) {
            patterns.push_back(keywords[k].data());
            lengths.push_back(keywords[k].size());
            ids[k] = static_cast<unsigned>(k);
        }
        hs_compile_error_t* error = nullptr;
        if (hs_compile_lit_multi(patterns.data(), flags.data(), ids.data(), lengths.data(),
                                 static_cast<unsigned>(keywords.size()), HS_MODE_BLOCK, nullptr,
                                 &m_Database, &error) != HS_SUCCESS) {
            std::fprintf(stderr, "hyperscan: %s\n", error ? error->message : "compile failed");
            hs_free_compile_error(error);
            std::abort();
        }
        hs_alloc_scratch(m_Database, &m_Scratch);
    }
    ~CMatcher() {
        hs_free_scratch(m_Scratch);
        hs_free_database(m_Database);
    }
    CMatcher(const CMatcher&) = delete;
    CMatcher& operator=(const CMatcher&) = delete;

    // True at the first match, where the scan stops.
    bool Has(const std::string& text) const {
        bool found = false;
        hs_scan(
            m_Database, text.data(), static_cast<unsigned>(text.size()), 0, m_Scratch,
            [](unsigned, unsigned long long, unsigned long long, unsigned, void* context) {
                *static_cast<bool*>(context) = true;
                return 1;
            },
            &found);
        return found;
    }
    // Every match, as masking needs them.
    std::size_t Matches(const std::string& text, std::vector<unsigned long long>& ends) const {
        ends.clear();
        hs_scan(
            m_Database, text.data(), static_cast<unsigned>(text.size()), 0, m_Scratch,
            [](unsigned, unsigned long long, unsigned long long to, unsigned, void* context) {
                static_cast<std::vector<unsigned long long>*>(context)->push_back(to);
                return 0;
            },
            &ends);
        return ends.size();
    }
    std::size_t DatabaseBytes() const {
        std::size_t bytes = 0;
        hs_database_size(m_Database, &bytes);
        return bytes;
    }

private:
    hs_database_t* m_Database = nullptr;
    hs_scratch_t* m_Scratch = nullptr;
};
#endif

struct SWorkload {
    std::vector<std::string> keywords;  // GBK, as written to the file
    std::unique_ptr<CKeyWordFilter> filter;
    double loadSeconds = 0;
    std::vector<std::string> clean;  // 200 characters, no keyword
    std::vector<std::string> hits;   // the clean texts with keywords written in
#ifdef CHAT_HAVE_HYPERSCAN
    std::unique_ptr<CMatcher> firstMatch;
    std::unique_ptr<CMatcher> allMatches;
    double compileSeconds = 0;
#endif
};

// The plain rules' narrow test.
class CReference {
public:
    explicit CReference(const CKeyWordFilter& filter)
        : m_Spaceless(keyword_reference::Spaceless(filter.KeyWords())) {}
    bool Has(const std::string& text) const {
        return keyword_reference::Has(m_Spaceless, keyword_reference::Normalised(text));
    }

private:
    std::vector<std::u16string> m_Spaceless;
};

std::vector<std::string> Keywords(std::size_t count) {
    std::mt19937 random(kSeed);
    std::vector<std::string> keywords;
    for (std::size_t k = 0; k < count; ++k) {
        std::string keyword;
        const int length = std::uniform_int_distribution<int>(2, kLongestKeyword)(random);
        for (int c = 0; c < length; ++c) keyword += RandomHanzi(random);
        keywords.push_back(keyword);
    }
    return keywords;
}

// Writes a keyword over whole characters of the text, starting within the
// first `within` characters.
void WriteKeyword(std::mt19937& random, const std::vector<std::string>& keywords, std::string& text,
                  std::size_t within) {
    const std::string& keyword = keywords[Pick(random, keywords.size())];
    const std::size_t characters = keyword.size() / 2;
    const std::size_t at = 2 * Pick(random, std::min(within, text.size() / 2 - characters + 1));
    text.replace(at, keyword.size(), keyword);
}

void MakeShortTexts(SWorkload& load, const CReference& reference) {
    std::mt19937 random(kSeed + 1);
    while (load.clean.size() < kTexts) {
        std::string text;
        for (std::size_t c = 0; c < kShortCharacters; ++c) text += RandomHanzi(random);
        if (!reference.Has(text)) load.clean.push_back(text);
    }
    for (const auto& clean : load.clean) {
        std::string text = clean;
        for (std::size_t k = 0; k < kHitsPerText; ++k)
            WriteKeyword(random, load.keywords, text, kShortCharacters);
        load.hits.push_back(text);
    }
}

struct SLongTexts {
    std::vector<std::string> clean;
    std::vector<std::string> earlyHit;       // a keyword within the first 100 characters
    std::vector<std::string> shortEarlyHit;  // the first 200 characters of those
};

// Long texts are clean texts end to end. A keyword across a join would lie
// within the longest keyword's reach on both sides; the plain rules check
// all joins of a text at once, kept apart by a "|" that no keyword holds.
SLongTexts MakeLongTexts(const SWorkload& load) {
    const CReference reference(*load.filter);
    SLongTexts texts;
    std::mt19937 random(kSeed + 2);
    const std::size_t reach = 2 * (kLongestKeyword - 1);
    while (texts.clean.size() < kLongTexts) {
        std::string text;
        std::string joins;
        while (text.size() < 2 * kLongCharacters) {
            const std::string& next = load.clean[Pick(random, load.clean.size())];
            if (!text.empty())
                joins += text.substr(text.size() - reach) + next.substr(0, reach) + "|";
            text += next;
        }
        if (!reference.Has(joins)) texts.clean.push_back(text);
    }
    for (const auto& clean : texts.clean) {
        std::string text = clean;
        WriteKeyword(random, load.keywords, text, kEarlyHitWithin);
        texts.earlyHit.push_back(text);
        texts.shortEarlyHit.push_back(text.substr(0, 2 * kShortCharacters));
    }
    return texts;
}

const SWorkload& Workload(int keywordCount) {
    static std::map<int, SWorkload> cache;
    auto found = cache.find(keywordCount);
    if (found != cache.end()) return found->second;
    SWorkload load;
    load.keywords = Keywords(static_cast<std::size_t>(keywordCount));
    load.filter = LoadFilter(load.keywords, &load.loadSeconds);
    const CReference reference(*load.filter);
    MakeShortTexts(load, reference);
#ifdef CHAT_HAVE_HYPERSCAN
    std::vector<std::string> gbk;
    for (const auto& keyword : keyword_reference::Spaceless(load.filter->KeyWords()))
        gbk.push_back(StringUtility::WChar2Ansi(keyword));
    const auto start = std::chrono::steady_clock::now();
    load.firstMatch = std::make_unique<CMatcher>(gbk, true);
    load.compileSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    load.allMatches = std::make_unique<CMatcher>(gbk, false);
#endif
    return cache.emplace(keywordCount, std::move(load)).first->second;
}

std::size_t TotalBytes(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const auto& text : texts) bytes += text.size();
    return bytes;
}

enum ETexts { kClean, kHits, kLongClean, kLongEarlyHit, kShortEarlyHit };

// The long texts are made for the longest list only, on first use.
const SLongTexts& LongTexts() {
    static const SLongTexts texts = MakeLongTexts(Workload(kLongList));
    return texts;
}

const std::vector<std::string>& Texts(const SWorkload& load, ETexts which) {
    switch (which) {
        case kHits:
            return load.hits;
        case kLongClean:
            return LongTexts().clean;
        case kLongEarlyHit:
            return LongTexts().earlyHit;
        case kShortEarlyHit:
            return LongTexts().shortEarlyHit;
        case kClean:
            break;
    }
    return load.clean;
}

using TTest = std::function<bool(const std::string&)>;

// One pass of an operation over every text of a case.
struct SPass {
    const std::vector<std::string>* texts;
    TTest test;
    double Run() const {
        std::size_t found = 0;
        const auto start = std::chrono::steady_clock::now();
        for (const auto& text : *texts) found += test(text) ? 1 : 0;
        benchmark::DoNotOptimize(found);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::size_t Found() const {
        std::size_t found = 0;
        for (const auto& text : *texts) found += test(text) ? 1 : 0;
        return found;
    }
};

// Two passes timed in turn in every iteration, so that both see the same
// load of the shared machine; the best time of each gives the figures.
// The table's time is ours.
void SideBySide(benchmark::State& state, const SPass& ours, const SPass& beside) {
    double bestOurs = 1e30;
    double bestBeside = 1e30;
    for (auto _ : state) {
        const double oursSeconds = ours.Run();
        bestBeside = std::min(bestBeside, beside.Run());
        bestOurs = std::min(bestOurs, oursSeconds);
        state.SetIterationTime(oursSeconds);
    }
    const auto mbps = [](const SPass& pass, double seconds) {
        return static_cast<double>(TotalBytes(*pass.texts)) / seconds / 1e6;
    };
    const auto usPerText = [](const SPass& pass, double seconds) {
        return seconds * 1e6 / static_cast<double>(pass.texts->size());
    };
    state.counters["MB/s"] = mbps(ours, bestOurs);
    state.counters["beside_MB/s"] = mbps(beside, bestBeside);
    state.counters["us/text"] = usPerText(ours, bestOurs);
    state.counters["beside_us/text"] = usPerText(beside, bestBeside);
    state.counters["found"] = static_cast<double>(ours.Found());
    state.counters["beside_found"] = static_cast<double>(beside.Found());
}

TTest NarrowTest(const SWorkload& load) {
    return [&load](const std::string& text) { return load.filter->HasKeyWord(text); };
}

TTest NarrowMask(const SWorkload& load) {
    return [&load, copy = std::string()](const std::string& text) mutable {
        copy = text;
        load.filter->ReplaceString(copy);
        benchmark::DoNotOptimize(copy.data());
        return copy != text;
    };
}

// The same texts made wide once; a pass reads them in the order of the GBK
// ones, whose bytes it is counted in.
TTest WideTest(const SWorkload& load, const std::vector<std::string>& texts) {
    auto wide = std::make_shared<std::vector<std::u16string>>();
    for (const auto& text : texts) wide->push_back(StringUtility::Ansi2WChar(text));
    return [&load, wide, next = std::size_t{0}](const std::string&) mutable {
        const std::u16string& text = (*wide)[next];
        next = next + 1 == wide->size() ? 0 : next + 1;
        return load.filter->HasKeyWord(text);
    };
}

#ifdef CHAT_HAVE_HYPERSCAN
constexpr bool kHaveMatcher = true;
TTest BesideTest(const SWorkload& load) {
    return [&load](const std::string& text) { return load.firstMatch->Has(text); };
}
TTest BesideMask(const SWorkload& load) {
    return [&load, ends = std::vector<unsigned long long>()](const std::string& text) mutable {
        return load.allMatches->Matches(text, ends) > 0;
    };
}
#else
constexpr bool kHaveMatcher = false;
TTest BesideTest(const SWorkload& load) {
    auto reference = std::make_shared<CReference>(*load.filter);
    return [reference](const std::string& text) { return reference->Has(text); };
}
// The plain rules' masking of the text as the narrow test reads it.
TTest BesideMask(const SWorkload& load) {
    auto keywords = std::make_shared<std::vector<std::u16string>>(
        keyword_reference::Spaceless(load.filter->KeyWords()));
    return [keywords](const std::string& text) {
        const std::u16string read = keyword_reference::Normalised(text);
        std::u16string masked = read;
        keyword_reference::Replace(*keywords, masked);
        return masked != read;
    };
}
#endif

// Loading a list, and what it holds; the matcher's compile beside it.
void LoadList(benchmark::State& state) {
    const SWorkload& load = Workload(kLongList);
    double seconds = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto filter = LoadFilter(load.keywords, &seconds);
        state.SetIterationTime(seconds);
        bytes = CKeyWordAutomaton(filter->KeyWords()).MemoryBytes();
    }
    state.counters["automaton_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
#ifdef CHAT_HAVE_HYPERSCAN
    state.counters["beside_compile_ms"] = load.compileSeconds * 1e3;
    state.counters["beside_MB"] =
        static_cast<double>(load.firstMatch->DatabaseBytes()) / (1024.0 * 1024.0);
#endif
}

// Prints the table, then each pair's ratio in words.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) m_Runs.push_back(run);
    }
    void PrintRatios() const {
        std::printf("\nRatios of this run (best of interleaved passes; beside = %s):\n",
                    kHaveMatcher ? "the matcher" : "the plain rules");
        for (const Run& run : m_Runs) {
            const auto ours = run.counters.find("us/text");
            const auto beside = run.counters.find("beside_us/text");
            if (ours == run.counters.end() || beside == run.counters.end()) continue;
            std::printf("  %-52s %9.3f us/text %8.1f MB/s | beside %9.3f us/text: x%.2f\n",
                        run.benchmark_name().c_str(), ours->second.value,
                        run.counters.at("MB/s").value, beside->second.value,
                        beside->second.value / ours->second.value);
        }
        if (kHaveMatcher) PrintTargets();
    }

private:
    const Run* Find(const std::string& name) const {
        for (const Run& run : m_Runs)
            if (run.benchmark_name() == name) return &run;
        return nullptr;
    }
    // The targets were set in MB/s beside this matcher testing clean texts
    // with 10,000 keywords at 965 MB/s on another machine; scaled by what the
    // matcher does here in the same run, they stay ratios.
    void PrintTargets() const {
        const Run* clean = Find("test/clean200/keywords:10000/manual_time");
        const Run* masked = Find("mask/hits200/manual_time");
        if (!clean || !masked) return;
        const double scale = clean->counters.at("beside_MB/s").value / 965.0;
        std::printf("\nTargets scaled by the matcher's clean test here (%.1f MB/s = x%.2f of 965):\n",
                    clean->counters.at("beside_MB/s").value, scale);
        const auto line = [&](const char* what, const Run* run, double target) {
            const double ours = run->counters.at("MB/s").value;
            std::printf("  %-40s %8.1f MB/s, target %8.1f MB/s (%.0f scaled): %s\n", what, ours,
                        target * scale, target, ours >= target * scale ? "met" : "NOT met");
        };
        line("test, clean 200-char texts", clean, 500.0);
        line("masking, 200-char texts with hits", masked, 300.0);
    }

public:

private:
    std::vector<Run> m_Runs;
};

enum EOp { kNarrowTest, kNarrowMask, kWideTest, kBesideTest, kBesideMask };

SPass MakePass(int count, ETexts which, EOp op) {
    const SWorkload& load = Workload(count);
    const std::vector<std::string>* texts = &Texts(load, which);
    switch (op) {
        case kNarrowTest:
            return {texts, NarrowTest(load)};
        case kNarrowMask:
            return {texts, NarrowMask(load)};
        case kWideTest:
            return {texts, WideTest(load, *texts)};
        case kBesideTest:
            return {texts, BesideTest(load)};
        case kBesideMask:
            break;
    }
    return {texts, BesideMask(load)};
}

struct SCase {
    const char* name;
    int count;
    ETexts oursTexts;
    EOp ours;
    ETexts besideTexts;
    EOp beside;
};

// The plain rules stand beside only where they finish in reasonable time.
const SCase kCases[] = {
    {"test/clean200/keywords:100", 100, kClean, kNarrowTest, kClean, kBesideTest},
    {"test/clean200/keywords:1000", 1000, kClean, kNarrowTest, kClean, kBesideTest},
    {"test/clean200/keywords:10000", kLongList, kClean, kNarrowTest, kClean, kBesideTest},
    {"test/hits200", kLongList, kHits, kNarrowTest, kHits, kBesideTest},
    {"mask/clean200", kLongList, kClean, kNarrowMask, kClean, kBesideMask},
    {"mask/hits200", kLongList, kHits, kNarrowMask, kHits, kBesideMask},
    {"wide_test/clean200", kLongList, kClean, kWideTest, kClean, kBesideTest},
    {"test/clean20000", kLongList, kLongClean, kNarrowTest, kLongClean, kBesideTest},
    {"test/early_hit20000", kLongList, kLongEarlyHit, kNarrowTest, kLongEarlyHit, kBesideTest},
    // The stop at the first keyword: a 20,000-character text against a
    // 200-character one, both tested by the filter.
    {"early_hit20000_vs_clean200", kLongList, kLongEarlyHit, kNarrowTest, kClean, kNarrowTest},
    {"early_hit20000_vs_its_first200", kLongList, kLongEarlyHit, kNarrowTest, kShortEarlyHit,
     kNarrowTest},
};

void RegisterAll() {
    for (const SCase& c : kCases) {
        const bool plainBeside =
            !kHaveMatcher && (c.beside == kBesideTest || c.beside == kBesideMask);
        if (plainBeside && (c.besideTexts == kLongClean || c.besideTexts == kLongEarlyHit))
            continue;
        auto* b = benchmark::RegisterBenchmark(c.name, [c](benchmark::State& state) {
            SideBySide(state, MakePass(c.count, c.oursTexts, c.ours),
                       MakePass(c.count, c.besideTexts, c.beside));
        });
        b->UseManualTime()->Unit(benchmark::kMicrosecond);
        if (plainBeside) b->Iterations(2);
    }
    benchmark::RegisterBenchmark("load/keywords:10000", LoadList)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
#ifdef CHAT_HAVE_HYPERSCAN
    std::printf("Hyperscan %s runs beside the filter.\n", hs_version());
#else
    std::printf(
        "Hyperscan is absent (Debian's libhyperscan-dev): the plain rules stand beside the "
        "filter.\n");
#endif
    RegisterAll();
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
