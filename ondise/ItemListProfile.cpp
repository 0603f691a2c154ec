/*
 * Reads and changes profile files of "[section]" headers and "key=value" lines. A lookup loads the
 * whole file into lines, finds the section header, then the key between it and the next header,
 * and takes the value from that line. A write makes the same search, changes the lines in memory
 * and stores the whole file again, so lines it does not touch keep their text and place. No state
 * is kept between calls, which means every call reads the file anew.
 */
#include "ondise/ItemListProfile.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ondise/ItemName.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace ondise {

namespace {

// The little-endian UTF-16 mark; a file without it is read as GBK.
constexpr char kUtf16Bom[] = {'\xFF', '\xFE'};

// The flag records how the file was encoded so that writing keeps it; a new file starts as GBK.
struct ProfileText {
    std::vector<std::u16string> lines;
    bool utf16 = false;
};

// A carriage return counts as blank because lines are split at the line feed only and still carry
// it.
std::u16string_view Trim(std::u16string_view s) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so other letters in section and key names must match exactly.
char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

std::optional<ProfileText> ReadProfile(std::u16string_view file) {
    std::string bytes;
    if (!plat::ReadWholeFile(file, bytes)) return std::nullopt;
    ProfileText text;
    std::u16string wide;
    if (bytes.size() >= 2 && bytes[0] == kUtf16Bom[0] && bytes[1] == kUtf16Bom[1]) {
        text.utf16 = true;
        // A single byte left over at the end is dropped. The casts to unsigned char keep bytes
        // from 0x80 up from being sign-extended.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    } else {
        wide = plat::GbkToWide(bytes);
    }
    std::size_t start = 0;
    while (start <= wide.size()) {
        const std::size_t end = wide.find(u'\n', start);
        const std::size_t stop = end == std::u16string::npos ? wide.size() : end;
        text.lines.emplace_back(wide.substr(start, stop - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    // A final line feed leaves an empty piece behind it: "a\nb\n" splits into "a", "b" and "".
    // Dropping that piece keeps the file from growing by a blank line on each write.
    if (!text.lines.empty() && Trim(text.lines.back()).empty()) text.lines.pop_back();
    return text;
}

bool WriteProfile(std::u16string_view file, const ProfileText& text) {
    std::u16string wide;
    for (const auto& line : text.lines) {
        wide += line;
        // Lines read from a CRLF file still have their carriage return; new lines and those from
        // an LF file get one here.
        if (line.empty() || line.back() != u'\r') wide += u'\r';
        wide += u'\n';
    }
    std::string bytes;
    if (text.utf16) {
        bytes.assign(kUtf16Bom, kUtf16Bom + 2);
        for (char16_t c : wide) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
    } else {
        bytes = plat::WideToGbk(wide);
    }
    return plat::WriteWholeFile(file, bytes);
}

// The section name of a "[name]" line, or none.
std::optional<std::u16string_view> SectionOf(std::u16string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != u'[') return std::nullopt;
    // Text after the bracket is ignored, so "[ 1 ] x" names section "1".
    const std::size_t close = line.find(u']');
    if (close == std::u16string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, or none.
std::optional<std::u16string_view> KeyOf(std::u16string_view line) {
    // Splits at the first equals sign, so a value may contain more of them. A line such as
    // ";file=x" has the key ";file" and does not match "file".
    const std::size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos) return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::u16string_view ValueOf(std::u16string_view line) {
    std::u16string_view v = Trim(line.substr(line.find(u'=') + 1));
    // Strips one pair of matching quotes, which lets a value keep blanks at its ends. The size
    // test leaves a lone quote alone.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Index of the section's header line, or none.
std::optional<std::size_t> FindSection(const ProfileText& text, std::u16string_view section) {
    // Where a section occurs twice, the first one is used; FindKey treats repeated keys the same
    // way.
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const auto name = SectionOf(text.lines[i]);
        if (name && SameName(*name, section)) return i;
    }
    return std::nullopt;
}

// One past the section's last line.
std::size_t SectionEnd(const ProfileText& text, std::size_t header) {
    std::size_t i = header + 1;
    while (i < text.lines.size() && !SectionOf(text.lines[i])) ++i;
    return i;
}

std::optional<std::size_t> FindKey(const ProfileText& text, std::size_t header,
                                   std::u16string_view key) {
    const std::size_t end = SectionEnd(text, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto name = KeyOf(text.lines[i]);
        if (name && SameName(*name, key)) return i;
    }
    return std::nullopt;
}

// No value means the file, section or key was not found; a key with nothing after its equals sign
// gives an empty string instead.
std::optional<std::u16string> LookUp(std::u16string_view file, std::u16string_view section,
                                     std::u16string_view key) {
    const auto text = ReadProfile(file);
    if (!text) return std::nullopt;
    const auto header = FindSection(*text, section);
    if (!header) return std::nullopt;
    const auto line = FindKey(*text, *header, key);
    if (!line) return std::nullopt;
    // Copied into a string because the view points into text, which ends with this function.
    return std::u16string(ValueOf(text->lines[*line]));
}

std::u16string_view View(LPCWSTR s) {
    return s ? std::u16string_view(s) : std::u16string_view();
}

}  // namespace

std::u16string ReadProfileString(std::u16string_view file, std::u16string_view section,
                                 std::u16string_view key, std::size_t maxChars) {
    std::u16string value = LookUp(file, section, key).value_or(u"");
    if (value.size() > maxChars) value.resize(maxChars);
    return value;
}

// Returns the number of characters copied, without the terminator. The default is used only when
// nothing was found, not for an empty value.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR out, DWORD size,
                               LPCWSTR file) {
    if (!out || size == 0) return 0;
    std::u16string value;
    const auto found = (section && key && file) ? LookUp(file, section, key) : std::nullopt;
    value = found ? *found : std::u16string(Trim(View(def)));
    // Leaves room for the terminator: with size 4, "hello" is cut to "hel" and 3 is returned.
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.begin(), n, out);
    out[n] = u'\0';
    return static_cast<DWORD>(n);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file) {
    const auto found = (section && key && file) ? LookUp(file, section, key) : std::nullopt;
    // A negative default passes through UINT and comes back unchanged when the caller casts to
    // int.
    if (!found) return static_cast<UINT>(def);
    return static_cast<UINT>(ReadItemNumber(*found));
}

// A null key removes the whole section and a null value removes one key, while an empty value is
// stored as "key=".
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
    if (!section || !file) return FALSE;
    // A missing file counts as an empty one, so the first write creates it.
    ProfileText text = ReadProfile(file).value_or(ProfileText{});
    auto header = FindSection(text, section);
    if (!key) {
        if (header)
            text.lines.erase(
                text.lines.begin() + static_cast<std::ptrdiff_t>(*header),
                text.lines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(text, *header)));
        return WriteProfile(file, text) ? TRUE : FALSE;
    }
    const std::u16string line = std::u16string(key) + u"=" + std::u16string(View(value));
    if (!header) {
        // There is nothing to delete in a section that does not exist, so this succeeds without
        // touching the file.
        if (!value) return TRUE;
        std::u16string head(1, u'[');
        head += section;
        head += u']';
        text.lines.push_back(std::move(head));
        text.lines.push_back(line);
        return WriteProfile(file, text) ? TRUE : FALSE;
    }
    const auto at = FindKey(text, *header, key);
    if (at && !value) {
        text.lines.erase(text.lines.begin() + static_cast<std::ptrdiff_t>(*at));
    } else if (at) {
        text.lines[*at] = line;
    } else if (value) {
        // After the section's last non-blank line, before any blank ones.
        std::size_t end = SectionEnd(text, *header);
        while (end > *header + 1 && Trim(text.lines[end - 1]).empty()) --end;
        // The search stops just below the header, so a section holding only blank lines gets its
        // key there, and the blank lines before the next section stay.
        text.lines.insert(text.lines.begin() + static_cast<std::ptrdiff_t>(end), line);
    }
    return WriteProfile(file, text) ? TRUE : FALSE;
}

}  // namespace ondise
