/*
 * Reads a single function call with string literal arguments by moving one shared position forward
 * through the text. ParseScriptCall handles the name, brackets and commas and hands each argument
 * to ReadScriptLiteral, which passes whatever follows a backslash to ReadEscape. Each step leaves
 * the position just past what it consumed, so the next can go on from there. A failure at any
 * depth gives up the whole call, and no partial result is returned.
 */
#include "html/ScriptCall.h"

namespace plat {

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
bool IsIdent(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'$';
}
bool IsLineBreak(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Needs exactly the given number of digits. On failure pos stays at the offending character and
// out holds a partial value, so callers must drop both.
bool ReadHex(std::u16string_view s, std::size_t& pos, int digits, char32_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i, ++pos) {
        if (pos >= s.size() || HexValue(s[pos]) < 0) return false;
        out = out * 16 + static_cast<char32_t>(HexValue(s[pos]));
    }
    return true;
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
        return;
    }
    // Above 0xFFFF a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, whose upper bits
    // 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
}

// Legacy octal escapes: up to three digits while the value stays below 256.
char16_t ReadOctal(std::u16string_view s, std::size_t& pos) {
    unsigned v = 0;
    for (int i = 0; i < 3 && pos < s.size() && s[pos] >= u'0' && s[pos] <= u'7'; ++i) {
        const unsigned next = v * 8 + (s[pos] - u'0');
        // The digit that would overflow is left unread and becomes ordinary text: \400 yields the
        // value 32 from "40", followed by the character 0.
        if (next > 0xFF) break;
        v = next;
        ++pos;
    }
    return static_cast<char16_t>(v);
}

// Expects pos just after the backslash and, on success, leaves it after the whole escape. A
// backslash at the very end of the text fails.
bool ReadEscape(std::u16string_view s, std::size_t& pos, std::u16string& out) {
    if (pos >= s.size()) return false;
    const char16_t c = s[pos];
    switch (c) {
        case u'n':
            out += u'\n';
            ++pos;
            return true;
        case u'r':
            out += u'\r';
            ++pos;
            return true;
        case u't':
            out += u'\t';
            ++pos;
            return true;
        case u'b':
            out += u'\b';
            ++pos;
            return true;
        case u'f':
            out += u'\f';
            ++pos;
            return true;
        case u'v':
            out += u'\v';
            ++pos;
            return true;
        case u'x': {
            char32_t v;
            ++pos;
            if (!ReadHex(s, pos, 2, v)) return false;
            out += static_cast<char16_t>(v);
            return true;
        }
        case u'u': {
            ++pos;
            char32_t v = 0;
            if (pos < s.size() && s[pos] == u'{') {
                ++pos;
                std::size_t digits = 0;
                // Six digits at most keep v far from overflowing; a seventh digit then stands
                // where the closing brace must be, and the escape fails.
                while (pos < s.size() && HexValue(s[pos]) >= 0 && digits < 6) {
                    v = v * 16 + static_cast<char32_t>(HexValue(s[pos++]));
                    ++digits;
                }
                if (digits == 0 || pos >= s.size() || s[pos] != u'}' || v > 0x10FFFF) return false;
                ++pos;
            } else if (!ReadHex(s, pos, 4, v)) {
                return false;
            }
            AppendCodePoint(out, v);
            return true;
        }
        case u'\r':  // line continuation
            ++pos;
            // CR LF counts as one line break, so both are swallowed; otherwise the LF would be met
            // as a raw line break and end the literal with an error.
            if (pos < s.size() && s[pos] == u'\n') ++pos;
            return true;
        case u'\n':
        case 0x2028:
        case 0x2029:
            ++pos;
            return true;
        default:
            break;
    }
    if (c >= u'0' && c <= u'7') {
        out += ReadOctal(s, pos);
        return true;
    }
    out += c;  // \' \" \\ and any other character stand for themselves
    ++pos;
    return true;
}

void SkipSpace(std::u16string_view s, std::size_t& pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
}

}  // namespace

std::optional<std::u16string> ReadScriptLiteral(std::u16string_view s, std::size_t& pos) {
    if (pos >= s.size() || (s[pos] != u'\'' && s[pos] != u'"')) return std::nullopt;
    const char16_t quote = s[pos++];
    std::u16string out;
    // No escape produces more code units than it takes up, so the remaining length is enough for
    // the result.
    out.reserve(s.size() - pos);
    while (pos < s.size()) {
        const char16_t c = s[pos];
        // Only the opening kind of quote closes the literal. An escaped quote never gets here,
        // because ReadEscape consumes it together with its backslash.
        if (c == quote) {
            ++pos;
            return out;
        }
        // A raw line break ends the script with a syntax error; a raw NUL
        // cuts the script where the engine's wide string ends.
        if (IsLineBreak(c) || c == 0) return std::nullopt;
        ++pos;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (!ReadEscape(s, pos, out)) return std::nullopt;
    }
    return std::nullopt;
}

// For f('a', "b"); the function is f and the arguments are a and b. Empty brackets give a call
// without arguments.
std::optional<ScriptCall> ParseScriptCall(std::u16string_view script) {
    std::size_t pos = 0;
    SkipSpace(script, pos);
    ScriptCall call;
    while (pos < script.size() && IsIdent(script[pos])) call.function += script[pos++];
    if (call.function.empty()) return std::nullopt;
    SkipSpace(script, pos);
    if (pos >= script.size() || script[pos] != u'(') return std::nullopt;
    ++pos;
    SkipSpace(script, pos);
    if (pos < script.size() && script[pos] == u')') {
        ++pos;
    } else {
        while (true) {
            SkipSpace(script, pos);
            auto arg = ReadScriptLiteral(script, pos);
            if (!arg) return std::nullopt;
            call.args.push_back(std::move(*arg));
            SkipSpace(script, pos);
            if (pos < script.size() && script[pos] == u',') {
                ++pos;
                // After a comma the loop demands another literal, so a trailing comma as in
                // f('a',) is a syntax error.
                continue;
            }
            if (pos < script.size() && script[pos] == u')') {
                ++pos;
                break;
            }
            return std::nullopt;
        }
    }
    SkipSpace(script, pos);
    if (pos < script.size() && script[pos] == u';') ++pos;
    SkipSpace(script, pos);
    // One semicolon and blanks may follow the call. With f('a'); g('b') the position stops at g,
    // short of the end, and the whole script is refused.
    if (pos != script.size()) return std::nullopt;
    return call;
}

}  // namespace plat
