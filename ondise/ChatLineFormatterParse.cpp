// The renderer's reading of a format code: runs cut from the line text, then
// the images placed into the runs that hold their positions.
#include <algorithm>
#include <cstdio>

#include "ChatLineFormatter.h"
#include "FormatFontCode.h"
#include "win32/CodePage.h"

namespace {

constexpr char16_t kPlaceholderBlank = 2;  // a blank after pass 1
constexpr int kFlowerLine = 13;

std::u16string ColourText(std::u16string_view field) {
    const auto v = ParseHex(field);
    if (field.empty() || !v) return u"0";
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%.2x%.2x%.2x", *v & 0xFF, (*v >> 8) & 0xFF, (*v >> 16) & 0xFF);
    return AsciiToWide(buf);
}

std::u16string SizeText(std::u16string_view field, int type) {
    const auto v = ParseHex(field);
    if (!v) return u"11";
    if (type != kFlowerLine && (*v < static_cast<std::uint32_t>(kMinFontSize) ||
                                *v > static_cast<std::uint32_t>(kMaxFontSize)))
        return u"11";
    return AsciiToWide(std::to_string(*v));
}

// Cuts s at sep; returns the part before and moves s past the separator.
std::u16string_view NextField(std::u16string_view& s, char16_t sep, bool& found) {
    const std::size_t at = s.find(sep);
    found = at != std::u16string_view::npos;
    const std::u16string_view part = s.substr(0, at);
    s = found ? s.substr(at + 1) : std::u16string_view{};
    return part;
}

// One placed image: which run, where in the run's original text, its HTML.
struct Placement {
    std::size_t run;
    std::size_t pos;
    std::u16string html;
};

}  // namespace

std::vector<STRU_CHAT_RUN> CChatLineFormatter::ParseFormatCode(std::u16string_view code,
                                                               std::u16string_view text, int type,
                                                               const STRU_USER_LINKS* links) {
    std::vector<STRU_CHAT_RUN> runs;
    std::u16string_view runPart = code;
    std::u16string_view objectPart;
    const std::size_t bar = code.find(u'|');
    if (bar != std::u16string_view::npos && bar >= 1) {
        runPart = code.substr(0, bar);
        objectPart = code.substr(bar + 1);
    }

    std::u16string_view remaining = text;
    bool more = !runPart.empty();
    while (more) {
        const std::u16string_view entry = NextField(runPart, u';', more);
        const std::size_t colon = entry.find(u':');
        if (entry.empty() || colon == std::u16string_view::npos || colon == 0) break;
        const std::uint32_t len = ParseHex(entry.substr(0, colon)).value_or(0);
        if (len == 0) break;
        std::u16string_view fields = entry.substr(colon + 1);
        bool f1, f2, f3;
        const std::u16string_view face = NextField(fields, u',', f1);
        const std::u16string_view size = NextField(fields, u',', f2);
        const std::u16string_view style = NextField(fields, u',', f3);
        if (!f1 || !f2 || !f3) break;
        STRU_CHAT_RUN run;
        const std::size_t take = std::min<std::size_t>(len, remaining.size());
        run.strText = std::u16string(remaining.substr(0, take));
        remaining.remove_prefix(take);
        run.nLength = run.strText.size();
        // The face reaches a style attribute: only plain font names pass.
        run.strFace = IsSafeFaceName(face) ? std::u16string(face) : std::u16string(kDefaultFace);
        run.strSize = SizeText(size, type);
        run.byStyle = static_cast<BYTE>(ParseHex(style).value_or(0));
        run.strColour = ColourText(fields);
        runs.push_back(std::move(run));
    }

    // Objects back to front. Positions are read against the runs' original
    // lengths, so a list in any order places each image where it belongs.
    std::vector<std::u16string_view> objects;
    for (bool go = !objectPart.empty(); go;) objects.push_back(NextField(objectPart, u';', go));
    std::vector<Placement> placed;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const std::size_t colon = it->find(u':');
        if (colon == std::u16string_view::npos || colon == 0) break;
        std::size_t pos = ParseHex(it->substr(0, colon)).value_or(0);
        std::size_t r = 0;
        while (r < runs.size() && pos >= runs[r].nLength) pos -= runs[r++].nLength;
        if (r == runs.size()) continue;
        const char16_t at = runs[r].strText[pos];
        if (at != u' ' && at != kPlaceholderBlank) continue;
        const bool taken = std::any_of(placed.begin(), placed.end(), [&](const Placement& p) {
            return p.run == r && p.pos == pos;
        });
        if (taken) continue;
        std::u16string html = FormatEmotionImage(it->substr(colon + 1));
        if (html.empty()) continue;
        placed.push_back({r, pos, std::move(html)});
    }
    std::sort(placed.begin(), placed.end(), [](const Placement& a, const Placement& b) {
        return a.run != b.run ? a.run < b.run : a.pos < b.pos;
    });
    // Each run is rebuilt from its own text between the images; only that
    // text takes the user links.
    const auto ownText = [&](std::u16string_view piece) {
        return links ? SubstituteUsers(piece, *links) : std::u16string(piece);
    };
    auto next = placed.begin();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (!links && (next == placed.end() || next->run != r)) continue;
        const std::u16string original = std::move(runs[r].strText);
        const std::u16string_view all(original);
        std::u16string rebuilt;
        std::size_t from = 0;
        for (; next != placed.end() && next->run == r; ++next) {
            rebuilt += ownText(all.substr(from, next->pos - from));
            rebuilt += next->html;
            from = next->pos + 1;
        }
        rebuilt += ownText(all.substr(from));
        runs[r].strText = std::move(rebuilt);
        runs[r].nLength = runs[r].strText.size();
    }
    return runs;
}
