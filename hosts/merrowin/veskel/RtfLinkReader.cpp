/*
 * Recovers target and label from an RTF hyperlink field. Read checks the braces, decodes the
 * instruction group into plain bytes, takes the quoted target out of these, and then decodes the
 * result group that follows as the label. A backslash in the target is thus unescaped twice, first
 * as RTF and then as field text: four in the file become one.
 */
#include "hosts/merrowin/veskel/RtfLinkReader.h"

#include <cctype>

#include "win32/CodePage.h"

namespace {

constexpr std::string_view kFieldInstruction = "{\\*\\fldinst{";
constexpr std::string_view kFieldResult = "{\\fldrslt{";
constexpr std::string_view kHyperlink = "HYPERLINK ";

// -1 marks a character that is no hex digit, which makes the caller give up on the group.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Decodes the text of one group from pos (just inside its "{") up to its
// closing "}": escapes become their bytes, control words are dropped, nested
// groups are entered. pos ends after the "}". False when the group does not
// close.
bool DecodeGroup(std::string_view rtf, std::size_t& pos, std::string& out) {
    int depth = 0;
    while (pos < rtf.size()) {
        const char c = rtf[pos];
        if (c == '{') {
            ++depth;
            ++pos;
        } else if (c == '}') {
            ++pos;
            // The group's own "{" was consumed before pos, so a "}" at depth 0 closes the group
            // itself and not a nested one.
            if (depth == 0) return true;
            --depth;
        } else if (c != '\\') {
            // Raw line breaks in RTF source are layout, not text.
            if (c != '\r' && c != '\n') out += c;
            ++pos;
        } else if (pos + 1 >= rtf.size()) {
            return false;
        } else if (const char next = rtf[pos + 1]; next == '\\' || next == '{' || next == '}') {
            out += next;
            pos += 2;
        } else if (next == '\'') {
            // Both digits must be present before they are read. For \'c4 they give 12 * 16 + 4 =
            // 196, the byte 0xC4; a double-byte character takes two such escapes.
            if (pos + 3 >= rtf.size()) return false;
            const int high = HexValue(rtf[pos + 2]);
            const int low = HexValue(rtf[pos + 3]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            pos += 4;
        } else if (IsLetter(next)) {
            // A control word is letters, then an optional signed number.
            pos += 1;
            while (pos < rtf.size() && IsLetter(rtf[pos])) ++pos;
            if (pos < rtf.size() && rtf[pos] == '-') ++pos;
            while (pos < rtf.size() && IsDigit(rtf[pos])) ++pos;
            // One space ends the control word and belongs to it: "\cf1 abc" yields "abc", while a
            // second space would be kept as text.
            if (pos < rtf.size() && rtf[pos] == ' ') ++pos;
        } else {
            pos += 2;  // another control symbol, such as "\*" or "\~"
        }
    }
    return false;
}

bool IsPair(std::string_view text, std::size_t i) {
    if (i + 1 >= text.size() || !plat::IsGbkLeadByte(static_cast<unsigned char>(text[i])))
        return false;
    // A lead byte followed by anything outside the trail range is treated as a single byte, so a
    // stray one cannot swallow the closing quote.
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

// The quoted target of a field instruction; inside the quotes a backslash
// takes the next character literally. Works on whole GBK characters, since a
// trail byte may equal "\" or '"'.
bool ReadQuotedTarget(std::string_view instruction, std::string& target) {
    std::size_t pos = 0;
    while (pos < instruction.size() && instruction[pos] == ' ') ++pos;
    if (instruction.substr(pos, kHyperlink.size()) != kHyperlink) return false;
    pos += kHyperlink.size();
    if (pos >= instruction.size() || instruction[pos] != '"') return false;
    ++pos;
    while (pos < instruction.size()) {
        const auto byte = static_cast<unsigned char>(instruction[pos]);
        // This test has to come before the one for a backslash: a trail byte of 0x5C would
        // otherwise be taken for an escape and cut the character in two.
        if (IsPair(instruction, pos)) {
            target.append(instruction.substr(pos, 2));
            pos += 2;
        } else if (byte == '\\' && pos + 1 < instruction.size()) {
            target += instruction[pos + 1];
            pos += 2;
        } else if (byte == '"') {
            return true;
        } else {
            target += static_cast<char>(byte);
            ++pos;
        }
    }
    // The closing quote was not found; target may hold a partial text, which Read discards.
    return false;
}

}  // namespace

bool RtfLinkReader::BracesBalance(std::string_view rtf) {
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // the escaped character is no brace
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            // A "}" ahead of its "{" fails at once, so "}{" is refused although its counts are
            // equal.
            if (--depth < 0) return false;
        }
    }
    return depth == 0;
}

bool RtfLinkReader::Read(std::string_view rtf, RtfLinkFields& link) {
    if (!BracesBalance(rtf)) return false;
    std::size_t pos = rtf.find(kFieldInstruction);
    if (pos == std::string_view::npos) return false;
    pos += kFieldInstruction.size();
    std::string instruction;
    if (!DecodeGroup(rtf, pos, instruction)) return false;
    // Fields are gathered in a local, so link stays untouched when a later step fails.
    RtfLinkFields read;
    if (!ReadQuotedTarget(instruction, read.target)) return false;
    // The search goes on behind the instruction group, so a result placed before it is not
    // accepted.
    pos = rtf.find(kFieldResult, pos);
    if (pos == std::string_view::npos) return false;
    pos += kFieldResult.size();
    if (!DecodeGroup(rtf, pos, read.label)) return false;
    link = std::move(read);
    return true;
}
