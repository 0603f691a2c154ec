// The RTF text of a link run: a HYPERLINK field, blue and underlined, in the
// chat view's face. Target and label are outside text (player names, file
// paths), so every byte that RTF or the field syntax would read as markup is
// escaped.
#pragma once

#include <string>
#include <string_view>

class RtfLink {
public:
    // target and label are GBK; the result is GBK RTF on one line. They are
    // written as WholeCharacters gives them.
    static std::string Build(std::string_view target, std::string_view label);
    // The text with every lead byte that has no trail byte after it replaced
    // by '?': such a byte would pair with the escape that follows it in the
    // reader's eyes and swallow it.
    static std::string WholeCharacters(std::string_view text);
    // RTF-escapes a GBK text: "\", "{", "}" as control symbols and every
    // byte of a double-byte character, every other byte from 0x80 on and every
    // control byte as \'hh.
    static std::string EscapeText(std::string_view text);
    // The same for the quoted field target, where '"' and "\" also get the
    // field's own backslash, so that a '"' cannot end the target.
    static std::string EscapeFieldTarget(std::string_view target);
};
