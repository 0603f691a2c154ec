// The framework's wide string: a value over std::u16string. Lengths and
// positions count UTF-16 units. Format takes its arguments type-checked at
// run time, so a format that does not match its arguments never reads memory
// it was not given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

class PLAT_API CString {
public:
    CString() = default;
    CString(const char16_t* text) : m_str(text ? text : u"") {}
    CString(const char16_t* text, int length);
    CString(std::u16string text) : m_str(std::move(text)) {}
    CString(std::u16string_view text) : m_str(text) {}
    CString(char16_t ch, int repeat = 1);

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const std::u16string& Str() const { return m_str; }
    std::u16string_view View() const { return m_str; }
    operator const char16_t*() const { return m_str.c_str(); }
    const char16_t* GetString() const { return m_str.c_str(); }

    // Out-of-range positions give 0 rather than reading past the text.
    char16_t GetAt(int index) const;
    void SetAt(int index, char16_t ch);

    CString& operator=(const char16_t* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const char16_t* text);
    CString& operator+=(char16_t ch);

    int Compare(const char16_t* other) const;
    int CompareNoCase(const char16_t* other) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    int Find(char16_t ch, int start = 0) const;
    int Find(const char16_t* sub, int start = 0) const;
    int ReverseFind(char16_t ch) const;
    int Replace(const char16_t* from, const char16_t* to);
    int Replace(char16_t from, char16_t to);
    int Insert(int index, const char16_t* text);
    int Delete(int index, int count = 1);

    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim();
    CString& MakeLower();
    CString& MakeUpper();

    // One argument of Format: a number or a text, remembered with its kind.
    class PLAT_API Arg {
    public:
        enum class Kind { Signed, Unsigned, Text, Real };
        Arg(int v) : m_kind(Kind::Signed), m_signed(v) {}
        Arg(long v) : m_kind(Kind::Signed), m_signed(v) {}
        Arg(long long v) : m_kind(Kind::Signed), m_signed(v) {}
        Arg(unsigned v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(unsigned long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(unsigned long long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(unsigned char v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(unsigned short v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(char16_t v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
        Arg(double v) : m_kind(Kind::Real), m_real(v) {}
        Arg(const char16_t* v) : m_kind(Kind::Text), m_text(v ? v : u"") {}
        Arg(const CString& v) : m_kind(Kind::Text), m_text(v.GetString()) {}
        Arg(const std::u16string& v) : m_kind(Kind::Text), m_text(v.c_str()) {}

        Kind GetKind() const { return m_kind; }
        long long AsSigned() const;
        unsigned long long AsUnsigned() const;
        double AsReal() const;
        const char16_t* AsText() const { return m_kind == Kind::Text ? m_text : u""; }

    private:
        Kind m_kind;
        long long m_signed = 0;
        unsigned long long m_unsigned = 0;
        double m_real = 0;
        const char16_t* m_text = u"";
    };

    // printf-style formatting for the conversions the modules use: %d %i %u
    // %x %X %c %s %f %% with flags "-0+ ", width and precision, and the size
    // prefixes I64, ll, l and h. A conversion without a matching argument, or
    // with an argument of the wrong kind, writes nothing for numbers-as-text
    // and "" for text; it never reaches past the arguments.
    template <class... Args>
    void Format(const char16_t* format, const Args&... args) {
        FormatList(format, {Arg(args)...});
    }
    void FormatList(const char16_t* format, std::initializer_list<Arg> args);
    void AppendFormatList(const char16_t* format, std::initializer_list<Arg> args);
    template <class... Args>
    void AppendFormat(const char16_t* format, const Args&... args) {
        AppendFormatList(format, {Arg(args)...});
    }

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char16_t* b) {
        return a.m_str == std::u16string_view(b ? b : u"");
    }
    friend bool operator<(const CString& a, const CString& b) { return a.m_str < b.m_str; }
    friend CString operator+(const CString& a, const CString& b) {
        return CString(a.m_str + b.m_str);
    }
    friend CString operator+(const CString& a, const char16_t* b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const char16_t* a, const CString& b) {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(const CString& a, char16_t b) {
        CString r(a);
        r += b;
        return r;
    }

private:
    std::u16string m_str;
};

namespace mfc {
// The formatter behind CString::Format, for callers that want a std::u16string.
PLAT_API std::u16string FormatText(std::u16string_view format,
                                   std::initializer_list<CString::Arg> args);
}  // namespace mfc
