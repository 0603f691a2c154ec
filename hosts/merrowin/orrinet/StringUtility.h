// Orrinet's string utilities as the casual-game modules call them. Narrow
// texts are GBK; wide texts are UTF-16. The in-place forms return their
// argument so that calls can be chained.
#pragma once

#include <string>
#include <string_view>

class StringUtility {
public:
    // GBK to UTF-16 and back through the project's converter; an unmappable
    // character becomes '?'.
    static std::u16string Ansi2WChar(std::string_view text);
    static std::string WChar2Ansi(std::u16string_view text);

    // Lowers the single-byte ASCII letters A-Z only: the bytes of a GBK
    // double-byte character are never touched, even when a trail byte falls
    // in the range of the capital letters.
    static std::string& toLowerCase(std::string& text);
    static std::u16string& toLowerCase(std::u16string& text);

    // Removes leading and trailing blanks (space, tab, CR, LF).
    static std::string& trim(std::string& text);
    // Removes every space (0x20); a GBK byte is never 0x20, so no character
    // is cut.
    static std::string& clearSpace(std::string& text);
};
