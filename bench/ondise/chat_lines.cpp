// Rendering and appending chat lines: a typical line (70 characters, 3 runs,
// 2 images) and a heavy one (4 KB, 500 runs, 50 images), formatting alone
// and through the view, and the cost of a line after many already shown.
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "ChatContentDlg.h"
#include "ChatLineFormatter.h"

namespace {

class CBenchRoom : public IChatLineContext {
public:
    // The answers are constants, so a timed line pays nothing for real lookups behind the context.
    INT64 GetSelfID() const override { return 1000; }
    bool FindNickName(INT64 id, std::u16string& nick) const override {
        // Render passes 7, the one id with a nickname; for another id nick is left untouched.
        if (id != 7) return false;
        nick = u"小明";
        return true;
    }
    std::u16string GetAppPath() const override { return u"C:\\Host"; }
    bool EscapeRoomCasts() const override { return false; }
    bool ItemFileExists(const std::u16string& path) const override { return files.count(path) > 0; }
    // Only 1.gif is listed, so a query for the 2.gif that MakeLine gives even-numbered images
    // answers false.
    std::set<std::u16string> files = {u"C:\\Host\\Emotions\\EmotionsImage\\1.gif"};
};

std::u16string Hex(std::size_t v) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    // Digits come out lowest first and go in at the front: 70 gives "6", then "46". The do-while
    // lets 0 yield "0", not an empty string.
    std::u16string out;
    do {
        out.insert(out.begin(), kDigits[v & 0xF]);
        v >>= 4;
    } while (v != 0);
    return out;
}

struct LineSample {
    std::u16string text;
    std::u16string code;
};

// runs runs of equal length over a text of length chars, with images on
// blanks spread through it.
LineSample MakeLine(std::size_t chars, int runs, int images) {
    LineSample s;
    for (std::size_t i = 0; i < chars; ++i) s.text += static_cast<char16_t>(u'a' + i % 26);
    const std::size_t step = chars / static_cast<std::size_t>(images + 1);
    std::u16string objects;
    for (int i = 1; i <= images; ++i) {
        const std::size_t pos = step * static_cast<std::size_t>(i);
        // The blank overwrites a letter, so the text keeps its length and the run lengths still
        // add up to it.
        s.text[pos] = u' ';
        if (!objects.empty()) objects += u';';
        objects += Hex(pos) + (i % 2 ? u":1.gif" : u":2.gif");
    }
    const std::size_t len = chars / static_cast<std::size_t>(runs);
    for (int r = 0; r < runs; ++r) {
        // The last run takes the remainder: 70 over 3 gives 23, 23, 24, and 4096 over 500 gives
        // 499 runs of 8 and one of 104.
        const std::size_t n = r == runs - 1 ? chars - len * static_cast<std::size_t>(r) : len;
        if (r) s.code += u';';
        s.code += Hex(n) + (r % 2 ? u":Arial,c,1,ff" : u":宋体,b,,");
    }
    // For 70, 3, 2 the part after the bar is "17:1.gif;2e:2.gif", the hex of positions 23 and 46.
    s.code += u"|" + objects;
    return s;
}

const LineSample& Typical() {
    static const LineSample s = MakeLine(70, 3, 2);
    return s;
}
const LineSample& Heavy() {
    static const LineSample s = MakeLine(4096, 500, 50);
    return s;
}

std::u16string Render(const CBenchRoom& room, const LineSample& s) {
    // A new formatter for each line, so its construction counts in the measured time.
    CChatLineFormatter f(room);
    return f.FormatLine(ELineSource::Peer, 0, s.text, 7, 0, u"%1对%2说：", s.code);
}

void Format(benchmark::State& state, const LineSample& s) {
    CBenchRoom room;
    for (auto _ : state) benchmark::DoNotOptimize(Render(room, s));
    state.SetItemsProcessed(state.iterations());
}

struct LoadedView {
    LoadedView() {
        view.Create(nullptr);
        view.FireDocumentComplete(view.ResourceUrl());
    }
    CChatContentDlg view;
};

void Append(benchmark::State& state, const LineSample& s) {
    CBenchRoom room;
    LoadedView v;
    for (int i = 0; i < 200; ++i) v.view.AppendLine(Render(room, s));
    // Times formatting and appending together, whereas AppendAfter renders once beforehand and
    // times the append alone.
    for (auto _ : state) v.view.AppendLine(Render(room, s));
    state.SetItemsProcessed(state.iterations());
}

// The cost of one line once `shown` lines have passed through the view.
void AppendAfter(benchmark::State& state) {
    CBenchRoom room;
    LoadedView v;
    const std::u16string line = Render(room, Typical());
    for (int64_t i = 0; i < state.range(0); ++i) v.view.AppendLine(line);
    for (auto _ : state) v.view.AppendLine(line);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(Format, Typical, Typical());
BENCHMARK_CAPTURE(Format, Heavy, Heavy());
BENCHMARK_CAPTURE(Append, Typical, Typical());
BENCHMARK_CAPTURE(Append, Heavy, Heavy());
// The fixed count bounds the growth during timing, from 300 to 2,300 lines and from 100,000 to
// 102,000, and avoids trial runs that would repeat the untimed filling.
BENCHMARK(AppendAfter)->Arg(300)->Arg(100000)->Iterations(2000);
BENCHMARK_MAIN();
