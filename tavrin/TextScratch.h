// Cutting a piece out of a chat line. The piece is a copy of its own, so
// there is no shared buffer to outlive and no length beyond which a line
// would be lost.
#pragma once

#include <string>

class TextScratch {
public:
    // s[start, start + length): empty when start is outside 0..size; a
    // negative length counts as 0 and a length past the end stops at the end.
    static std::string Substr(const std::string& s, int start, int length);
};
