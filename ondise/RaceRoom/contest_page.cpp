/*
 * Builds the contest page's address by appending the path and the query pairs to the host in a
 * fixed order. Only the password needs encoding, as the other values are decimal numbers.
 */
#include "ondise/RaceRoom/contest_page.h"

#include "win32/CodePage.h"

namespace ondise {

namespace {

constexpr std::u16string_view kPagePath = u"interface/client_inf.php";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::u16string Decimal(INT64 value) {
    const std::string text = std::to_string(value);
    // Digits and the minus sign are ASCII, so widening char by char is enough.
    return std::u16string(text.begin(), text.end());
}

}  // namespace

std::u16string PercentEncode(std::u16string_view text) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    // Encoding works on UTF-8 bytes, so one character can give several groups: "é" becomes
    // "%C3%A9".
    for (const char ch : plat::WideToUtf8(text)) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += static_cast<char16_t>(c);
            continue;
        }
        out += u'%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

std::u16string ContestPageAddress(std::u16string_view host, INT64 actor, INT64 self,
                                  std::u16string_view encryptedPassword, int type, int room) {
    std::u16string address(host);
    if (address.empty() || address.back() != u'/') address += u'/';
    address += kPagePath;
    // Actor 5, self 7, no password, type 1 and room 3 give "?pid=5&qzid=7&type=1&hid=3".
    address += u"?pid=" + Decimal(actor);
    address += u"&qzid=" + Decimal(self);
    if (!encryptedPassword.empty()) address += u"&qzp=" + PercentEncode(encryptedPassword);
    address += u"&type=" + Decimal(type);
    address += u"&hid=" + Decimal(room);
    return address;
}

}  // namespace ondise
