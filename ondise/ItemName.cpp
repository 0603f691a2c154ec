/*
 * Decides whether a file name may serve as an item file, and turns it into a disk path, a URL
 * segment or a download request. Names pass a character and length test, then an extension test
 * for their kind; ItemPath adds a check of the resolved location on disk, and MissingItemRequest
 * settles the name to fetch before testing it. PercentEncodeName, ItemStem and ReadItemNumber do
 * not validate their input. No state is kept between calls.
 */
#include "ondise/ItemName.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <system_error>

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace ondise {

namespace {

constexpr std::array<std::u16string_view, 5> kImageExtensions = {u"gif", u"jpg", u"jpeg", u"png",
                                                                 u"bmp"};
constexpr std::array<std::u16string_view, 4> kWinkExtensions = {u"pkg", u"swf", u"jpg", u"gif"};

// Folds ASCII letters only, so the result does not depend on the locale; other units must match
// exactly.
char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool HasExtensionOf(std::u16string_view name, EItemKind kind) {
    const std::size_t dot = name.rfind(u'.');
    // A leading dot starts no extension, so ".gif" is refused; "a." yields an empty extension,
    // which is in neither list.
    if (dot == std::u16string_view::npos || dot == 0) return false;
    const std::u16string_view ext = name.substr(dot + 1);
    auto matches = [ext](std::u16string_view known) { return EqualNoCase(ext, known); };
    if (kind == EItemKind::Wink)
        return std::any_of(kWinkExtensions.begin(), kWinkExtensions.end(), matches);
    return std::any_of(kImageExtensions.begin(), kImageExtensions.end(), matches);
}

bool IsForbiddenUnit(char16_t c) {
    return c < 0x20 || c == 0x7F || c == u'\\' || c == u'/' || c == u':' || c == u'"' ||
           c == u'\'' || c == u'<' || c == u'>' || c == u'|' || c == u'*' || c == u'?' || c == u'%';
}

bool IsBlank(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// weakly_canonical follows the links in the part of the path that exists and keeps the rest as
// written, so a file not yet on disk can still be resolved. An error gives an empty path, which
// ItemPath takes as a refusal.
std::filesystem::path Resolved(std::u16string_view windowsPath) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(plat::MapPath(windowsPath), ec);
    if (ec) return {};
    return p.lexically_normal();
}

}  // namespace

std::optional<EItemKind> ItemKindOf(char kind) {
    switch (kind) {
        case 'e':
            return EItemKind::Emotion;
        case 'f':
            return EItemKind::Gift;
        case 'g':
            return EItemKind::Wink;
        default:
            return std::nullopt;
    }
}

std::u16string_view ItemFolderOf(EItemKind kind) {
    switch (kind) {
        case EItemKind::Gift:
            return u"\\Emotions\\GiftImage\\";
        case EItemKind::Wink:
            return u"\\Emotions\\winks\\";
        case EItemKind::Emotion:
            break;
    }
    return u"\\Emotions\\EmotionsImage\\";
}

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name.size() > kMaxItemNameLength) return false;
    if (std::any_of(name.begin(), name.end(), IsForbiddenUnit)) return false;
    // Two dots in a row are refused anywhere, so "a..gif" fails too.
    return name.find(u"..") == std::u16string_view::npos;
}

bool IsPlainItemName(std::u16string_view name, EItemKind kind) {
    return IsPlainFileName(name) && HasExtensionOf(name, kind);
}

// Gifts share the image list with emotions, so testing two kinds covers all three.
bool IsPlainItemName(std::u16string_view name) {
    return IsPlainItemName(name, EItemKind::Emotion) || IsPlainItemName(name, EItemKind::Wink);
}

std::optional<std::u16string> ItemPath(std::u16string_view appPath, EItemKind kind,
                                       std::u16string_view name) {
    if (!IsPlainItemName(name, kind)) return std::nullopt;
    std::u16string folder(appPath);
    folder += ItemFolderOf(kind);
    std::u16string path = folder + std::u16string(name);
    // parent_path() below carries no trailing separator, so the folder must be resolved without
    // one for the two to compare equal.
    folder.pop_back();  // the trailing backslash
    const std::filesystem::path realFolder = Resolved(folder);
    const std::filesystem::path realPath = Resolved(path);
    if (realFolder.empty() || realPath.empty()) return std::nullopt;
    // A dangling link would create its target wherever it points.
    std::error_code ec;
    // symlink_status looks at the link itself, while exists follows it to its target.
    const std::filesystem::path mapped(plat::MapPath(path));
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(mapped, ec)) &&
        !std::filesystem::exists(mapped, ec))
        return std::nullopt;
    // A link inside the folder may still lead out of it.
    if (realPath.parent_path() != realFolder) return std::nullopt;
    return path;
}

std::u16string PercentEncodeName(std::u16string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    // The byte must be unsigned: a signed 0xC3 would be negative and index outside kHex. U+00E9 is
    // C3 A9 in UTF-8 and comes out as "%C3%A9".
    for (unsigned char b : plat::WideToUtf8(name)) {
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                                b == '~';
        if (unreserved) {
            out += static_cast<char16_t>(b);
            continue;
        }
        out += u'%';
        out += static_cast<char16_t>(kHex[b >> 4]);
        out += static_cast<char16_t>(kHex[b & 0xF]);
    }
    return out;
}

std::u16string_view ItemStem(std::u16string_view name) {
    const std::size_t dot = name.rfind(u'.');
    return dot == std::u16string_view::npos ? name : name.substr(0, dot);
}

int ReadItemNumber(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    constexpr long long kMax = std::numeric_limits<int>::max();
    // The magnitude of the lowest int, 2147483648, is one above kMax, so the digits are gathered
    // as a positive long long and negated last.
    constexpr long long kMin = -static_cast<long long>(std::numeric_limits<int>::min());
    const long long limit = negative ? kMin : kMax;
    long long value = 0;
    // Clamping after each digit keeps value * 10 far inside long long however many digits follow.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i] - u'0'), limit);
    return static_cast<int>(negative ? -value : value);
}

bool IsBundledEmotion(std::u16string_view name) {
    constexpr int kLastBundled = 100;
    const int number = ReadItemNumber(ItemStem(name));
    // "007.gif" reads as 7 and is bundled, "101.gif" is not, and "smile.gif" reads as 0 and is
    // not.
    return number != 0 && number <= kLastBundled;
}

std::optional<EItemKind> ItemKindOfLine(BYTE lineKind) {
    switch (lineKind) {
        case 0:
            return EItemKind::Emotion;
        case 1:
            return EItemKind::Gift;
        case 2:
            return EItemKind::Wink;
        default:
            return std::nullopt;
    }
}

std::optional<std::u16string> MissingItemRequest(BYTE lineKind, std::u16string_view missing) {
    const std::optional<EItemKind> kind = ItemKindOfLine(lineKind);
    if (!kind) return std::nullopt;
    std::u16string name(missing);
    // "kiss.swf" becomes "kiss.pkg"; the plain-name test below runs on this new name, so its
    // length and extension are what count.
    if (*kind == EItemKind::Wink) name = std::u16string(ItemStem(missing)) + u".pkg";
    if (*kind == EItemKind::Emotion && IsBundledEmotion(name)) return std::nullopt;
    if (!IsPlainItemName(name, *kind)) return std::nullopt;
    return name;
}

}  // namespace ondise
