/*
 * Builds the RTF of a link by joining fixed pieces around an escaped target and label. Both go
 * through Escape, which walks the GBK bytes once and decides for each whether it starts a pair, is
 * a lone lead byte, needs hex or can stand as it is. WholeCharacters uses the same pair test, so
 * its result shows the text that Build really writes.
 */
#include "merrowin/RtfLink.h"

#include "win32/CodePage.h"

namespace {

// The fixed frame of a link run; the escaped target and label go between the
// pieces.
constexpr std::string_view kLinkHead =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052 "
    "{\\fonttbl{\\f0\\fmodern\\fprq6\\fcharset134 ";
constexpr std::string_view kLinkFonts =
    ";}{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}"
    "{\\colortbl;\\red0\\green0\\blue255;\\red255\\green0\\blue255;}"
    "\\viewkind4\\uc1\\pard{\\cf1\\ul\\f0\\fs18\\lang2052{\\field{\\*\\fldinst{HYPERLINK \"";
constexpr std::string_view kLinkMiddle = "\"}}{\\fldrslt{";
constexpr std::string_view kLinkTail = "}}}}\\cf2\\f0\\fs20\\lang1033}";

// The high half of the byte picks the first digit: 0xCB becomes \'cb.
void AppendHexByte(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\'";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// Only a real pair is kept together: a lead byte before a byte that cannot
// trail it stands alone, so that byte keeps its own escaping.
bool IsPair(std::string_view text, std::size_t i) {
    // The length test comes first, so that reading text[i + 1] below stays in range; a lead byte
    // at the very end is no pair.
    if (i + 1 >= text.size() || !plat::IsGbkLeadByte(static_cast<unsigned char>(text[i])))
        return false;
    const auto trail = static_cast<unsigned char>(text[i + 1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

bool NeedsHex(unsigned char byte) {
    return byte < 0x20 || byte >= 0x7F;
}

std::string Escape(std::string_view text, bool fieldTarget) {
    std::string out;
    // Only a starting size: a hex escape takes four characters for one byte, so the string may
    // still grow.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (IsPair(text, i)) {
            AppendHexByte(out, byte);
            // The increment consumes the trail byte, which may have the value of a backslash or a
            // brace and must not be escaped as one.
            AppendHexByte(out, static_cast<unsigned char>(text[++i]));
            continue;
        }
        if (plat::IsGbkLeadByte(byte)) {
            out += '?';
            continue;
        }
        if (NeedsHex(byte)) {
            AppendHexByte(out, byte);
            continue;
        }
        // The field's escape is a backslash, which RTF itself writes as "\\".
        if (fieldTarget && (byte == '"' || byte == '\\')) out += "\\\\";
        // Together with the line above, a backslash in a target becomes four, in a label two; a
        // quote in a target gets two backslashes before it.
        if (byte == '\\' || byte == '{' || byte == '}') out += '\\';
        out += static_cast<char>(byte);
    }
    return out;
}

}  // namespace

std::string RtfLink::WholeCharacters(std::string_view text) {
    std::string out(text);
    // Each replacement is one byte for one byte, so the length and the positions of later pairs do
    // not change.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (IsPair(out, i)) {
            ++i;
        } else if (plat::IsGbkLeadByte(static_cast<unsigned char>(out[i]))) {
            out[i] = '?';
        }
    }
    return out;
}

std::string RtfLink::EscapeText(std::string_view text) {
    return Escape(text, false);
}

std::string RtfLink::EscapeFieldTarget(std::string_view target) {
    return Escape(target, true);
}

std::string RtfLink::Build(std::string_view target, std::string_view label) {
    std::string rtf;
    rtf += kLinkHead;
    rtf += plat::gbk(u8"宋体");
    rtf += kLinkFonts;
    rtf += EscapeFieldTarget(target);
    rtf += kLinkMiddle;
    rtf += EscapeText(label);
    rtf += kLinkTail;
    return rtf;
}
