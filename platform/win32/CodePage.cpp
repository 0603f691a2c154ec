/*
 * Converts between UTF-16 and narrow text through iconv and keeps the process's ANSI code page.
 * The desktop calls and the string helpers both end in Narrow or Widen, which copy plain ASCII
 * straight across and otherwise run a converter cached per thread, putting '?' where iconv stops
 * at bad input. The desktop calls add the rules on terminators and buffer sizes. GbkCutLength and
 * IsValidUtf8 work on the bytes alone, without iconv.
 */
#include "win32/CodePage.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

std::atomic<UINT> g_ansiCodePage{CP_GBK};

// The ANSI code page a CP_ACP conversion uses.
UINT Resolved(UINT codePage) {
    return codePage == CP_ACP ? g_ansiCodePage.load() : codePage;
}

// The single-byte code pages the desktop may be set to, beside 936 and UTF-8.
bool IsSingleByte(UINT codePage) {
    return codePage == 437 || (codePage >= 1250 && codePage <= 1258);
}

// An empty name means the code page is not supported, and callers test for that. CP_ACP is
// resolved first, so it gives the name of the page in force.
std::string IconvName(UINT codePage) {
    codePage = Resolved(codePage);
    if (codePage == CP_UTF8) return "UTF-8";
    if (codePage == CP_GBK || IsSingleByte(codePage)) return "CP" + std::to_string(codePage);
    return std::string();
}

// One converter per thread, direction and code page; iconv descriptors are
// not thread-safe, and opening one per call is slow.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

iconv_t Cached(UINT codePage, bool toWide) {
    thread_local std::map<std::pair<UINT, bool>, std::unique_ptr<Converter>> converters;
    const std::string name = IconvName(codePage);
    if (name.empty()) return nullptr;
    // The key holds the resolved page, so a later SetAnsiCodePage leads CP_ACP to another
    // converter. A failed open stays in its slot too and gives null each time without a new try.
    auto& slot = converters[{Resolved(codePage), toWide}];
    if (!slot)
        slot = toWide ? std::make_unique<Converter>("UTF-16LE", name.c_str())
                      : std::make_unique<Converter>(name.c_str(), "UTF-16LE");
    return slot->ok() ? slot->get() : nullptr;
}

iconv_t ToWide(UINT codePage) {
    return Cached(codePage, true);
}

iconv_t FromWide(UINT codePage) {
    return Cached(codePage, false);
}

bool AllAscii(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

bool AllAscii(const char16_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] >= 0x80) return false;
    return true;
}

// Wide to narrow; unmappable characters become '?'.
bool Narrow(std::u16string_view in, UINT codePage, std::string& out, bool* usedDefault) {
    out.clear();
    // ASCII has the same bytes in each supported page, so no converter is needed. Empty text also
    // ends here, and the code page is not checked on this path.
    if (AllAscii(in.data(), in.size())) {
        out.assign(in.begin(), in.end());
        return true;
    }
    iconv_t cd = FromWide(codePage);
    if (!cd) return false;
    // The cached converter may hold state from an earlier text that stopped midway; this call puts
    // it back to its initial state.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Little-endian UTF-16 bytes, as iconv expects them.
    std::string src;
    src.reserve(in.size() * 2);
    for (char16_t c : in) {
        src.push_back(static_cast<char>(c & 0xFF));
        src.push_back(static_cast<char>(c >> 8));
    }
    char* inp = src.data();
    std::size_t inLeft = src.size();
    // Four bytes per UTF-16 unit is more than UTF-8 (three at most) or GBK (two) needs, and E2BIG
    // would only start another round with the buffer emptied.
    std::string buf(in.size() * 4 + 8, '\0');
    while (inLeft > 0) {
        char* outp = buf.data();
        std::size_t outLeft = buf.size();
        std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        out.append(buf.data(), buf.size() - outLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: one character (a surrogate pair counts as one)
        // that has no narrow form.
        out.push_back('?');
        if (usedDefault) *usedDefault = true;
        // A full surrogate pair is skipped whole, so U+1F600 (D83D DE00) gives one '?' in GBK,
        // while a lone surrogate skips just its own two bytes.
        std::size_t skip = 2;
        if (inLeft >= 4) {
            unsigned hi =
                static_cast<unsigned char>(inp[0]) | (static_cast<unsigned char>(inp[1]) << 8);
            unsigned lo =
                static_cast<unsigned char>(inp[2]) | (static_cast<unsigned char>(inp[3]) << 8);
            if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF) skip = 4;
        }
        if (skip > inLeft) skip = inLeft;
        inp += skip;
        inLeft -= skip;
    }
    return true;
}

// Narrow to wide; bytes that do not form a character become '?'.
bool Widen(std::string_view in, UINT codePage, std::u16string& out) {
    out.clear();
    if (AllAscii(in.data(), in.size())) {
        out.assign(in.begin(), in.end());
        return true;
    }
    iconv_t cd = ToWide(codePage);
    if (!cd) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string src(in);
    char* inp = src.data();
    std::size_t inLeft = src.size();
    std::string buf(in.size() * 4 + 8, '\0');
    std::string wideBytes;
    while (inLeft > 0) {
        char* outp = buf.data();
        std::size_t outLeft = buf.size();
        std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        wideBytes.append(buf.data(), buf.size() - outLeft);
        if (r != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // The '?' is written as a UTF-16LE unit, low byte first, and one input byte is dropped, so
        // decoding resumes at the next. GBK bytes 41 81 give "A?", since 81 lacks its second byte.
        wideBytes.push_back('?');
        wideBytes.push_back('\0');
        ++inp;
        --inLeft;
    }
    out.resize(wideBytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(wideBytes[2 * i]) |
                                       (static_cast<unsigned char>(wideBytes[2 * i + 1]) << 8));
    return true;
}

std::size_t WideLength(LPCWSTR s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

// The whole text is converted before the size is looked at, so a buffer that is too small gets
// nothing and the result is 0. U+4E2D in GBK with srcLen -1 makes 3 bytes, terminator included:
// dstSize 0 returns 3, and dstSize 2 returns 0. With an explicit length no terminator is added.
int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR src, int srcLen, LPSTR dst, int dstSize,
                        LPCSTR, LPBOOL usedDefault) {
    if (!src || IconvName(codePage).empty() || dstSize < 0 || (dstSize > 0 && !dst)) return 0;
    bool withTerminator = srcLen < 0;
    std::size_t n = withTerminator ? WideLength(src) : static_cast<std::size_t>(srcLen);
    std::string out;
    bool used = false;
    if (!Narrow(std::u16string_view(src, n), codePage, out, &used)) return 0;
    if (withTerminator) out.push_back('\0');
    if (usedDefault) *usedDefault = used ? TRUE : FALSE;
    if (dstSize == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(dstSize)) return 0;
    std::memcpy(dst, out.data(), out.size());
    return static_cast<int>(out.size());
}

// Works as WideCharToMultiByte does, but sizes and the result count UTF-16 units, not bytes.
int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR src, int srcLen, LPWSTR dst, int dstSize) {
    if (!src || IconvName(codePage).empty() || dstSize < 0 || (dstSize > 0 && !dst)) return 0;
    bool withTerminator = srcLen < 0;
    std::size_t n = withTerminator ? std::strlen(src) : static_cast<std::size_t>(srcLen);
    std::u16string out;
    if (!Widen(std::string_view(src, n), codePage, out)) return 0;
    if (withTerminator) out.push_back(u'\0');
    if (dstSize == 0) return static_cast<int>(out.size());
    if (out.size() > static_cast<std::size_t>(dstSize)) return 0;
    std::memcpy(dst, out.data(), out.size() * sizeof(char16_t));
    return static_cast<int>(out.size());
}

UINT GetACP() {
    return g_ansiCodePage.load();
}

namespace plat {

void SetAnsiCodePage(UINT codePage) {
    // CP_ACP can't be stored, as it would then resolve to itself and have no converter name.
    if (codePage == CP_ACP || IconvName(codePage).empty()) return;
    g_ansiCodePage.store(codePage);
}

std::string WideToNarrow(std::u16string_view text, UINT codePage) {
    std::string out;
    // The result is ignored: non-ASCII text in an unsupported page gives an empty string, while
    // ASCII still passes.
    Narrow(text, codePage, out, nullptr);
    return out;
}

std::u16string NarrowToWide(std::string_view text, UINT codePage) {
    std::u16string out;
    Widen(text, codePage, out);
    return out;
}

// Must walk from the start, since a trail byte can have a value in the lead range and looks the
// same from behind. For bytes 61 D6 D0 and maxBytes 2, i reaches 1, the pair would end at 3, and
// the result is 1.
std::size_t GbkCutLength(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    std::size_t limit = maxBytes < text.size() ? maxBytes : text.size();
    while (i < limit) {
        std::size_t w = IsGbkLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + w > limit) break;
        i += w;
    }
    return i;
}

std::string gbk(std::u8string_view utf8) {
    std::string_view bytes(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    return WideToGbk(Utf8ToWide(bytes));
}

std::u16string wide(std::u8string_view utf8) {
    return Utf8ToWide(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        std::uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Indexed by sequence length: the smallest value that needs that many bytes. C0 80 decodes
        // to 0, below 0x80, and is refused as overlong; surrogates and values above 10FFFF are
        // refused too.
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace plat
