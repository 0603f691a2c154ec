/*
 * Implements the string's editing, searching and comparing, together with a printf-style
 * formatter. FormatText walks the format, has ParseField read each conversion into a Field, pairs
 * it with the next argument and lets Convert turn both into text, which Pad brings up to the
 * width. The CString members then assign or append the finished text. Case mapping and trimming
 * know ASCII characters only.
 */
#include "mfc/String.h"

#include <algorithm>
#include <cstdio>

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Maps the ASCII letters, whose cases lie 32 apart, so 'A' (65) becomes 'a' (97); accented and
// other letters pass unchanged.
char16_t Lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}
char16_t Upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
}

// One parsed conversion. Each '%' needs a fresh one, since ParseField adds to these defaults and
// does not reset them.
struct Field {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    int width = 0;
    // -1 means that no precision was given, which differs from 0: the value 0 prints as "0" under
    // %d but as nothing under %.0d.
    int precision = -1;
    char16_t conversion = 0;
};

std::u16string Ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// Fills body up to the width and never cuts it. The '-' flag wins over '0', and zeros go between
// the sign and the digits, so -42 under %06d becomes -00042.
std::u16string Pad(std::u16string body, const Field& conv, bool numeric) {
    if (static_cast<int>(body.size()) >= conv.width) return body;
    const std::size_t fill = static_cast<std::size_t>(conv.width) - body.size();
    if (conv.left) return body + std::u16string(fill, u' ');
    if (conv.zero && numeric && conv.precision < 0) {
        std::size_t signLen =
            (!body.empty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' ')) ? 1 : 0;
        return body.substr(0, signLen) + std::u16string(fill, u'0') + body.substr(signLen);
    }
    return std::u16string(fill, u' ') + body;
}

// Divides repeatedly and puts each digit in front of the earlier ones. Zero yields no digits in
// the loop, so the minimum digit count supplies its "0".
std::u16string Digits(unsigned long long v, int base, bool upper, int precision) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::u16string out;
    while (v != 0) {
        out.insert(out.begin(), static_cast<char16_t>(set[v % static_cast<unsigned>(base)]));
        v /= static_cast<unsigned>(base);
    }
    const int minDigits = precision < 0 ? 1 : precision;
    if (static_cast<int>(out.size()) < minDigits)
        out.insert(0, static_cast<std::size_t>(minDigits) - out.size(), u'0');
    return out;
}

// arg is null when the format asks for more arguments than it was given. An unknown conversion
// letter writes nothing.
std::u16string Convert(const Field& conv, const CString::Arg* arg) {
    using Kind = CString::Arg::Kind;
    switch (conv.conversion) {
        case u'd':
        case u'i': {
            // Without a usable number the body is empty but the width still applies, so %5d given
            // a text writes five spaces.
            if (!arg || arg->GetKind() == Kind::Text) return Pad(u"", conv, false);
            long long v = arg->AsSigned();
            // Negating after the cast to unsigned also works for the smallest long long, whose
            // magnitude does not fit the signed type.
            unsigned long long mag = v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                                           : static_cast<unsigned long long>(v);
            std::u16string sign = v < 0 ? u"-" : conv.plus ? u"+" : conv.space ? u" " : u"";
            return Pad(sign + Digits(mag, 10, false, conv.precision), conv, true);
        }
        case u'u':
        case u'x':
        case u'X': {
            if (!arg || arg->GetKind() == Kind::Text) return Pad(u"", conv, false);
            int base = conv.conversion == u'u' ? 10 : 16;
            return Pad(Digits(arg->AsUnsigned(), base, conv.conversion == u'X', conv.precision),
                       conv, true);
        }
        case u'c': {
            if (!arg || arg->GetKind() == Kind::Text) return Pad(u"", conv, false);
            return Pad(std::u16string(1, static_cast<char16_t>(arg->AsUnsigned())), conv, false);
        }
        case u's': {
            std::u16string text = arg ? arg->AsText() : u"";
            // For text the precision is a maximum length: %.3s of "abcdef" writes "abc".
            if (conv.precision >= 0 && static_cast<int>(text.size()) > conv.precision)
                text.resize(static_cast<std::size_t>(conv.precision));
            return Pad(text, conv, false);
        }
        case u'f': {
            if (!arg || arg->GetKind() == Kind::Text) return Pad(u"", conv, false);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.*f", conv.precision < 0 ? 6 : conv.precision,
                          arg->AsReal());
            return Pad(Ascii(buf), conv, true);
        }
        default:
            return u"";
    }
}

// Reads one conversion after its '%'; returns the index past it.
std::size_t ParseField(std::u16string_view f, std::size_t i, Field& conv) {
    // Flags may repeat and come in any order; '#' is accepted without effect.
    for (; i < f.size(); ++i) {
        char16_t c = f[i];
        if (c == u'-')
            conv.left = true;
        else if (c == u'0')
            conv.zero = true;
        else if (c == u'+')
            conv.plus = true;
        else if (c == u' ')
            conv.space = true;
        else if (c == u'#')
            continue;
        else
            break;
    }
    // The bound keeps the int from overflowing: 99999 may still take one more digit, so the width
    // reaches 999999 at most.
    while (i < f.size() && f[i] >= u'0' && f[i] <= u'9' && conv.width < 100000)
        conv.width = conv.width * 10 + (f[i++] - u'0');
    if (i < f.size() && f[i] == u'.') {
        conv.precision = 0;
        ++i;
        while (i < f.size() && f[i] >= u'0' && f[i] <= u'9' && conv.precision < 100000)
            conv.precision = conv.precision * 10 + (f[i++] - u'0');
    }
    // Size prefixes are skipped because an argument carries its own kind and holds integers as
    // long long.
    if (f.substr(i, 3) == u"I64") i += 3;
    while (i < f.size() && (f[i] == u'l' || f[i] == u'h')) ++i;
    // A format that ends inside a conversion leaves this at 0, for which Convert writes nothing.
    if (i < f.size()) conv.conversion = f[i++];
    return i;
}

}  // namespace

// Only the member that matches m_kind was set, so the numeric accessors read that one and convert
// it; a text falls through to a member left at 0.
long long CString::Arg::AsSigned() const {
    if (m_kind == Kind::Unsigned) return static_cast<long long>(m_unsigned);
    if (m_kind == Kind::Real) return static_cast<long long>(m_real);
    return m_signed;
}

unsigned long long CString::Arg::AsUnsigned() const {
    if (m_kind == Kind::Signed) return static_cast<unsigned long long>(m_signed);
    if (m_kind == Kind::Real) return static_cast<unsigned long long>(m_real);
    return m_unsigned;
}

double CString::Arg::AsReal() const {
    if (m_kind == Kind::Signed) return static_cast<double>(m_signed);
    if (m_kind == Kind::Unsigned) return static_cast<double>(m_unsigned);
    return m_real;
}

namespace mfc {

std::u16string FormatText(std::u16string_view format, std::initializer_list<CString::Arg> args) {
    std::u16string out;
    const CString::Arg* next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        char16_t c = format[i++];
        if (c != u'%') {
            out += c;
            continue;
        }
        // "%%" is settled before an argument is drawn, so it uses none.
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        Field conv;
        i = ParseField(format, i, conv);
        // Arguments are taken strictly left to right, one for each conversion, even for one that
        // writes nothing.
        const CString::Arg* arg = next != args.end() ? next : nullptr;
        if (arg) ++next;
        out += Convert(conv, arg);
    }
    return out;
}

}  // namespace mfc

// Takes exactly length units, zeros included, so the caller must have that many behind text.
CString::CString(const char16_t* text, int length) {
    if (text && length > 0) m_str.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char16_t ch, int repeat) {
    if (repeat > 0) m_str.assign(static_cast<std::size_t>(repeat), ch);
}

char16_t CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return 0;
    return m_str[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char16_t ch) {
    if (index < 0 || index >= GetLength()) return;
    m_str[static_cast<std::size_t>(index)] = ch;
}

CString& CString::operator=(const char16_t* text) {
    m_str = text ? text : u"";
    return *this;
}

CString& CString::operator+=(const CString& other) {
    m_str += other.m_str;
    return *this;
}

CString& CString::operator+=(const char16_t* text) {
    if (text) m_str += text;
    return *this;
}

CString& CString::operator+=(char16_t ch) {
    m_str += ch;
    return *this;
}

int CString::Compare(const char16_t* other) const {
    return m_str.compare(other ? other : u"");
}

// Compares the common part with ASCII case folded, then sorts the shorter string first: "AB"
// equals "ab" and comes before "abc".
int CString::CompareNoCase(const char16_t* other) const {
    std::u16string_view b(other ? other : u"");
    std::size_t n = std::min(m_str.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = Lower(m_str[i]);
        char16_t y = Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (m_str.size() == b.size()) return 0;
    return m_str.size() < b.size() ? -1 : 1;
}

CString CString::Left(int count) const {
    if (count <= 0) return CString();
    return CString(m_str.substr(0, static_cast<std::size_t>(count)));
}

CString CString::Right(int count) const {
    if (count <= 0) return CString();
    // Without this check the subtraction below would wrap for a count above the length.
    if (count >= GetLength()) return *this;
    return CString(m_str.substr(m_str.size() - static_cast<std::size_t>(count)));
}

CString CString::Mid(int first) const {
    if (first < 0) first = 0;
    if (first >= GetLength()) return CString();
    return CString(m_str.substr(static_cast<std::size_t>(first)));
}

CString CString::Mid(int first, int count) const {
    // A negative start becomes 0 while count stays as given, so Mid(-2, 3) returns the first three
    // units.
    if (first < 0) first = 0;
    if (count <= 0 || first >= GetLength()) return CString();
    return CString(m_str.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

int CString::Find(char16_t ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    auto pos = m_str.find(ch, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

// An empty sub is found at start itself, even at the end of the text.
int CString::Find(const char16_t* sub, int start) const {
    if (!sub || start < 0 || start > GetLength()) return -1;
    auto pos = m_str.find(sub, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char16_t ch) const {
    auto pos = m_str.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

// Builds the result beside the original, so inserted text is not searched again: replacing "aa" by
// "b" in "aaa" gives "ba" and returns 1.
int CString::Replace(const char16_t* from, const char16_t* to) {
    std::u16string_view f(from ? from : u"");
    std::u16string_view t(to ? to : u"");
    // An empty pattern would match without advancing i, and the loop would not end.
    if (f.empty()) return 0;
    int count = 0;
    std::u16string out;
    std::size_t i = 0;
    while (true) {
        auto pos = m_str.find(f, i);
        if (pos == std::u16string::npos) break;
        out.append(m_str, i, pos - i);
        out += t;
        i = pos + f.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(m_str, i);
    m_str = std::move(out);
    return count;
}

int CString::Replace(char16_t from, char16_t to) {
    int count = 0;
    for (auto& c : m_str) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    return count;
}

// Returns the new length; a position outside the text moves to the nearer end.
int CString::Insert(int index, const char16_t* text) {
    index = std::clamp(index, 0, GetLength());
    if (text) m_str.insert(static_cast<std::size_t>(index), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0 || count <= 0 || index >= GetLength()) return GetLength();
    m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    // Counts the blanks first and erases them together, so the rest shifts only once.
    std::size_t i = 0;
    while (i < m_str.size() && IsBlank(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_str.empty() && IsBlank(m_str.back())) m_str.pop_back();
    return *this;
}

CString& CString::Trim() {
    return TrimLeft().TrimRight();
}

CString& CString::MakeLower() {
    for (auto& c : m_str) c = Lower(c);
    return *this;
}

CString& CString::MakeUpper() {
    for (auto& c : m_str) c = Upper(c);
    return *this;
}

void CString::FormatList(const char16_t* format, std::initializer_list<Arg> args) {
    // FormatText finishes before m_str changes, so format and the arguments may point into this
    // very string.
    m_str = mfc::FormatText(format ? format : u"", args);
}

void CString::AppendFormatList(const char16_t* format, std::initializer_list<Arg> args) {
    m_str += mfc::FormatText(format ? format : u"", args);
}
