/*
 * Converts between the content of a rich edit document and a compact text code for its fonts and
 * images. Encoding walks the characters, merges neighbours of equal format into runs, appends the
 * image list and then blanks zero fields. Decoding sets the plain text first, formats it run by
 * run from the start, and puts the images in last. Both directions move the document's selection
 * as they work and leave it at the end. ParseHex reads a blank field as no value, which the run
 * decoder turns back into zero.
 */
#include "FormatFontCode.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

std::u16string Hex(std::uint32_t v) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    char16_t buf[8];
    int n = 0;
    // The digits come out lowest first and are reversed below. The loop body runs at least once,
    // so 0 gives "0", and eight places hold any 32-bit value.
    do {
        buf[n++] = kDigits[v & 0xF];
        v >>= 4;
    } while (v != 0);
    std::u16string out;
    out.reserve(static_cast<std::size_t>(n));
    while (n > 0) out += buf[--n];
    return out;
}

unsigned StyleBits(const STRU_FONT_STYLE& f) {
    return (f.bBold ? kStyleBold : 0) | (f.bItalic ? kStyleItalic : 0) |
           (f.bUnderline ? kStyleUnderline : 0) | (f.bStrikeOut ? kStyleStrikeOut : 0);
}

STRU_FONT_STYLE FontOf(const plat::CharFormat& cf) {
    STRU_FONT_STYLE f;
    f.strFace = cf.face;
    f.crColor = cf.color;
    f.bBold = cf.effects & CFE_BOLD;
    f.bItalic = cf.effects & CFE_ITALIC;
    f.bUnderline = cf.effects & CFE_UNDERLINE;
    f.bStrikeOut = cf.effects & CFE_STRIKEOUT;
    // Twips are twentieths of a point, and the division drops fractions: 225 twips gives 11.
    f.nSize = cf.heightTwips / 20;
    return f;
}

void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::u16string::npos) {
        s.replace(pos, from.size(), to);
        // The search resumes after the inserted text, so a separator just written cannot start
        // another match: ",0,0," becomes ",,0,".
        pos += to.size();
    }
}

// Keeps empty parts, which the blanked zero fields depend on: "Arial,b,," gives four parts. An
// empty input gives one empty part. The parts are views into s and must not outlive it.
std::vector<std::u16string_view> Split(std::u16string_view s, char16_t sep) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::u16string_view::npos ? at : at - start));
        if (at == std::u16string_view::npos) break;
        start = at + 1;
    }
    return parts;
}


// Decodes one run "LEN:FACE,SIZE,STYLE,COLOUR" into a length and a format;
// false when it is malformed.
bool DecodeRun(std::u16string_view run, LONG& len, plat::CharFormat& fmt) {
    const std::size_t colon = run.find(u':');
    if (colon == std::u16string_view::npos || colon == 0) return false;
    const auto fields = Split(run.substr(colon + 1), u',');
    // Fields after the fourth are ignored.
    if (fields.size() < 4) return false;
    // Held at the largest LONG, so that a huge length cannot turn negative in the cast.
    len = static_cast<LONG>(
        std::min<std::uint32_t>(ParseHex(run.substr(0, colon)).value_or(0), 0x7FFFFFFF));
    std::u16string_view face = fields[0];
    if (face.empty()) face = kDefaultFace;
    fmt.face = std::u16string(face.substr(0, kMaxFaceLength));
    // Sizes beyond what any font offers are held at the cap instead of
    // overflowing the twips value.
    const std::uint32_t size = std::min<std::uint32_t>(ParseHex(fields[1]).value_or(0), 0xFFFF);
    fmt.heightTwips = static_cast<LONG>(size * 20);
    // The mask keeps the four style bits and drops the rest, so a code cannot switch on other
    // effects.
    fmt.effects = ParseHex(fields[2]).value_or(0) & 0xF;
    fmt.color = ParseHex(fields[3]).value_or(0);
    return true;
}

}  // namespace

std::optional<std::uint32_t> ParseHex(std::u16string_view field) {
    std::uint64_t v = 0;
    std::size_t i = 0;
    for (; i < field.size(); ++i) {
        const char16_t c = field[i];
        unsigned d;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (c >= u'a' && c <= u'f') {
            d = c - u'a' + 10;
        } else if (c >= u'A' && c <= u'F') {
            d = c - u'A' + 10;
        } else {
            break;
        }
        // Clamped at each digit, so v * 16 stays well within 64 bits however long the field is.
        v = std::min<std::uint64_t>(v * 16 + d, 0xFFFFFFFFull);
    }
    // Stopping at the first other character is no error once a digit was read: "1fz" gives 31,
    // while "z" gives nullopt.
    if (i == 0) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}


std::u16string FormatFontCode(STRU_FONT_STYLE& font) {
    // Corrected in the caller's record too, so record and code agree on the size.
    if (font.nSize < kMinFontSize || font.nSize > kMaxFontSize) font.nSize = kDefaultFontSize;
    std::u16string out = font.strFace;
    out += u',';
    out += Hex(static_cast<std::uint32_t>(font.nSize));
    out += u',';
    out += Hex(StyleBits(font));
    out += u',';
    out += Hex(font.crColor);
    return out;
}

RICH_TEXT_CODE EncodeRichText(plat::RichEditDocument& input) {
    RICH_TEXT_CODE result;
    result.strText = input.GetText();
    const LONG n = input.GetTextLength();
    std::u16string runs;
    LONG runLength = 0;
    plat::CharFormat previous;
    // Writes the run that ends just before the current character, using previous; it must
    // therefore run before previous is overwritten. FormatFontCode may change the size, so it gets
    // a local copy.
    auto closeRun = [&] {
        STRU_FONT_STYLE font = FontOf(previous);
        runs += u';';
        runs += Hex(static_cast<std::uint32_t>(runLength));
        runs += u':';
        runs += FormatFontCode(font);
    };
    for (LONG i = 0; i < n; ++i) {
        const plat::CharFormat current = input.FormatAt(i);
        if (i == 0) {
            runLength = 1;
        } else if (current == previous) {
            ++runLength;
        } else {
            closeRun();
            runLength = 1;
        }
        previous = current;
    }
    input.SetSel(n, n);
    // The loop closes a run only when the format changes, so the last one is still open here.
    if (n > 0) closeRun();
    if (!runs.empty()) runs.erase(0, 1);

    std::u16string objects;
    for (const auto& obj : input.Objects()) {
        objects += u';';
        objects += Hex(static_cast<std::uint32_t>(obj.position));
        objects += u':';
        objects += obj.name;
    }
    if (!objects.empty()) objects.erase(0, 1);

    // The bar is written even without images. Five characters of 11-point Arial with no style and
    // colour 0 give "5:Arial,b,0,0|", which the replacements below shorten to "5:Arial,b,,|".
    std::u16string code = runs + u"|" + objects;
    // Zero fields are written empty; the order of these replacements is part
    // of the format peers read.
    ReplaceAll(code, u",0,", u",,");
    ReplaceAll(code, u";0,", u";,");
    ReplaceAll(code, u",0;", u",;");
    ReplaceAll(code, u",0|", u",|");
    ReplaceAll(code, u"|0,", u"|,");
    result.strFormat = std::move(code);
    return result;
}

void DecodeRichText(std::u16string_view text, std::u16string_view code,
                    plat::RichEditDocument& input, std::u16string_view appPath) {
    const std::size_t bar = code.find(u'|');
    // Without a bar, npos makes this the whole code and the image part stays empty.
    const std::u16string_view runPart = code.substr(0, bar);
    const std::u16string_view objectPart =
        bar == std::u16string_view::npos ? std::u16string_view{} : code.substr(bar + 1);

    input.SetText(text);
    LONG p = 0;
    for (auto run : Split(runPart, u';')) {
        LONG len = 0;
        plat::CharFormat fmt;
        // A malformed run ends the formatting, as the start of later runs depends on its length.
        // The text stays and the images are still handled.
        if (!DecodeRun(run, len, fmt)) break;
        if (p >= input.GetTextLength()) break;
        input.SetSel(p,
                     static_cast<LONG>(std::min<std::int64_t>(std::int64_t{p} + len, 0x7FFFFFFF)));
        CHARFORMAT2W cf;
        plat::FillCharFormat(fmt, cf);
        input.SetSelectionCharFormat(cf);
        // Advances by no more than the text left, so p never passes the end.
        p += std::min<LONG>(len, input.GetTextLength() - p);
    }
    if (!objectPart.empty()) {
        for (auto obj : Split(objectPart, u';')) {
            const std::size_t colon = obj.find(u':');
            if (colon == std::u16string_view::npos || colon == 0) continue;
            const auto pos = ParseHex(obj.substr(0, colon));
            const std::u16string_view file = obj.substr(colon + 1);
            // Bad image entries are skipped one at a time, since their positions do not depend on
            // each other.
            if (!pos || *pos >= static_cast<std::uint32_t>(input.GetTextLength())) continue;
            // The name becomes a path: only plain item names are accepted.
            if (!ondise::IsPlainItemName(file)) continue;
            const LONG at = static_cast<LONG>(*pos);
            // Selects the one character that stands for the image, so the insertion takes its
            // place and later positions still hold.
            input.SetSel(at, at + 1);
            std::u16string path(appPath);
            path += kEmotionFolder;
            path += file;
            input.InsertObject(file, path);
        }
    }
    const LONG end = input.GetTextLength();
    input.SetSel(end, end);
}
