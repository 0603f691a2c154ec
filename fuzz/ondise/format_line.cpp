// The format-code parser and the line renderer over a peer's line: no crash,
// no read out of bounds, and nothing of the peer's becomes markup. Every tag
// of the line must be well formed, hold only the renderer's own elements and
// attributes with quoted, escaped values, and nest properly; the text between
// tags holds only known entities and no control character.
//
// The input is UTF-16 units: a head unit (line type and switches), then
// prefix, code, text and nickname separated by U+FFFF. With the objects
// switch the code is built instead: one run over the whole text and an image
// on every blank, the images named by the code field's ';'-separated pieces.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ondise/ChatLineFormatter.h"
#include "win32/CodePage.h"

namespace {

constexpr char16_t kFieldEnd = 0xFFFF;
constexpr unsigned kEscapeCasts = 0x100;
constexpr unsigned kObjects = 0x200;
constexpr unsigned kOddFolder = 0x400;
constexpr std::size_t kMaxObjects = 16;

class CFuzzRoom : public IChatLineContext {
public:
    INT64 GetSelfID() const override { return 1000; }
    bool FindNickName(INT64 id, std::u16string& nick) const override {
        if (id != 7) return false;
        nick = nickname;
        return true;
    }
    std::u16string GetAppPath() const override { return appPath; }
    bool EscapeRoomCasts() const override { return escapeCasts; }
    bool ItemFileExists(const std::u16string& path) const override { return path.size() % 2 == 0; }
    std::u16string nickname;
    // A program folder with "%1" in it must reach the page as it stands.
    std::u16string appPath = u"C:\\Host";
    bool escapeCasts = false;
};

// The line being checked, shown when the check fails.
std::u16string_view g_line;

[[noreturn]] void Fail() {
    std::fprintf(stderr, "bad markup: %s\n", plat::WideToUtf8(g_line).c_str());
    std::abort();
}

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::u16string LowerName(std::u16string_view name) {
    std::u16string out(name);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The attributes the renderer writes on each of its elements.
bool IsOwnAttribute(std::u16string_view element, std::u16string_view attribute) {
    if (element == u"div")
        return attribute == u"class" || attribute == u"style" || attribute == u"id";
    if (element == u"font") return attribute == u"class";
    if (element == u"a")
        return attribute == u"class" || attribute == u"style" || attribute == u"href";
    if (element == u"img") return attribute == u"id" || attribute == u"src";
    return false;
}

bool IsOwnElement(std::u16string_view name) {
    for (std::u16string_view own :
         {u"div", u"font", u"a", u"strong", u"em", u"s", u"b", u"i", u"img", u"br"})
        if (name == own) return true;
    return false;
}

bool IsVoid(std::u16string_view name) {
    return name == u"img" || name == u"br";
}

// An entity at s[i] ('&'); returns its length, or fails.
std::size_t EntityAt(std::u16string_view s, std::size_t i) {
    for (std::u16string_view e :
         {u"&amp;", u"&lt;", u"&gt;", u"&quot;", u"&nbsp;", u"&#39;", u"&#10;", u"&#13;"})
        if (s.substr(i, e.size()) == e) return e.size();
    Fail();
}

void CheckHref(std::u16string_view value) {
    for (std::u16string_view prefix : {u"qzid:", u"question:", u"playflash:"})
        if (value.substr(0, prefix.size()) == prefix) return;
    Fail();
}

// A quoted value holds no quote, no '<' or '>' and no control character but
// tab, and each '&' starts an entity.
void CheckValue(std::u16string_view value) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (c == u'<' || c == u'>' || (c < u' ' && c != u'\t') || c == 0x7F) Fail();
        if (c == u'&') i += EntityAt(value, i) - 1;
    }
}

class CMarkupChecker {
public:
    explicit CMarkupChecker(std::u16string_view html) : m_s(html) {}

    void Run() {
        while (m_i < m_s.size()) {
            const char16_t c = m_s[m_i];
            if (c == u'<') {
                Tag();
                continue;
            }
            if (c == u'>' || c == u'"' || c < u' ' || c == 0x7F) {
                if (c != u'\t') Fail();
            }
            m_i += c == u'&' ? EntityAt(m_s, m_i) : 1;
            m_lastOpenImg = false;
        }
        if (!m_open.empty()) Fail();
    }

private:
    void SkipBlanks() {
        while (m_i < m_s.size() && m_s[m_i] == u' ') ++m_i;
    }
    std::u16string Name() {
        const std::size_t from = m_i;
        while (m_i < m_s.size() && IsLetter(m_s[m_i])) ++m_i;
        if (m_i == from) Fail();
        return LowerName(m_s.substr(from, m_i - from));
    }
    void Expect(char16_t c) {
        if (m_i >= m_s.size() || m_s[m_i] != c) Fail();
        ++m_i;
    }

    void Tag() {
        ++m_i;  // '<'
        const bool closing = m_i < m_s.size() && m_s[m_i] == u'/';
        if (closing) ++m_i;
        const std::u16string name = Name();
        if (!IsOwnElement(name)) Fail();
        if (closing) {
            Expect(u'>');
            Close(name);
            return;
        }
        std::vector<std::u16string> seen;
        for (;;) {
            SkipBlanks();
            if (m_i < m_s.size() && m_s[m_i] == u'>') break;
            const std::u16string attribute = Name();
            if (!IsOwnAttribute(name, attribute)) Fail();
            if (std::find(seen.begin(), seen.end(), attribute) != seen.end()) Fail();
            seen.push_back(attribute);
            SkipBlanks();
            Expect(u'=');
            SkipBlanks();
            Value(name, attribute);
        }
        ++m_i;  // '>'
        m_lastOpenImg = name == u"img";
        if (!IsVoid(name)) m_open.push_back(name);
    }

    void Value(std::u16string_view element, std::u16string_view attribute) {
        if (m_i < m_s.size() && m_s[m_i] != u'"') {
            // The question line's id is the one unquoted value: a number.
            if (element != u"div" || attribute != u"id") Fail();
            const std::size_t from = m_i;
            while (m_i < m_s.size() && ((m_s[m_i] >= u'0' && m_s[m_i] <= u'9') || m_s[m_i] == u'-'))
                ++m_i;
            if (m_i == from) Fail();
            return;
        }
        Expect(u'"');
        const std::size_t end = m_s.find(u'"', m_i);
        if (end == std::u16string_view::npos) Fail();
        const std::u16string_view value = m_s.substr(m_i, end - m_i);
        CheckValue(value);
        if (attribute == u"href") CheckHref(value);
        m_i = end + 1;
    }

    void Close(const std::u16string& name) {
        // A wink's preview is written <IMG ...></IMG>.
        if (name == u"img" && m_lastOpenImg) {
            m_lastOpenImg = false;
            return;
        }
        if (m_open.empty() || m_open.back() != name) Fail();
        m_open.pop_back();
        m_lastOpenImg = false;
    }

    std::u16string_view m_s;
    std::size_t m_i = 0;
    std::vector<std::u16string> m_open;
    bool m_lastOpenImg = false;
};

void CheckMarkup(const std::u16string& html) {
    g_line = html;
    CMarkupChecker(html).Run();
}

std::u16string Hex(std::size_t n) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    std::u16string out;
    do {
        out.insert(out.begin(), kDigits[n % 16]);
        n /= 16;
    } while (n != 0);
    return out;
}

// One run over the whole text, and on each blank an image named by the next
// piece of names.
std::u16string CodeWithObjects(std::u16string_view text, std::u16string_view names) {
    std::u16string code = Hex(std::max<std::size_t>(text.size(), 1)) + u":,b,,|";
    std::size_t at = 0;
    std::size_t placed = 0;
    for (std::size_t i = 0; i < text.size() && placed < kMaxObjects; ++i) {
        if (text[i] != u' ') continue;
        const std::size_t end = std::min(names.find(u';', at), names.size());
        if (placed > 0) code += u';';
        code += Hex(i) + u':' + std::u16string(names.substr(at, end - at)) + u".gif";
        at = end < names.size() ? end + 1 : 0;
        ++placed;
    }
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    if (units.empty()) return 0;
    const unsigned head = units[0];
    const int type = static_cast<int>(head % 24);
    std::vector<std::u16string> fields(4);
    std::size_t f = 0;
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (units[i] == kFieldEnd && f + 1 < fields.size()) {
            ++f;
            continue;
        }
        fields[f] += units[i];
    }
    CFuzzRoom room;
    room.nickname = fields[3];
    room.escapeCasts = (head & kEscapeCasts) != 0;
    if (head & kOddFolder) room.appPath = u"C:\\Ho%1st%2";
    const std::u16string code =
        (head & kObjects) ? CodeWithObjects(fields[2], fields[1]) : fields[1];
    {
        CChatLineFormatter peer(room);
        CheckMarkup(peer.FormatLine(ELineSource::Peer, type, fields[2], 7, 1000, fields[0], code));
    }
    {
        // A gift or wink line names the peer's file.
        CChatLineFormatter gift(room);
        CheckMarkup(gift.FormatGiftLine(1 + static_cast<int>(head & 1), 7, 0, fields[2]));
    }
    {
        CChatLineFormatter system(room);
        system.FormatLine(ELineSource::System, type, fields[2], 0, 7, fields[0], code);
    }
    return 0;
}
