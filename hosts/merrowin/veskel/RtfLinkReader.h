// Reads back the one RTF shape the chat module writes for a link run: a
// HYPERLINK field with a quoted target and a result label. Lets the rich edit
// turn such a text into a link run, and tests recover target and label.
#pragma once

#include <string>
#include <string_view>

struct RtfLinkFields {
    std::string target;  // GBK
    std::string label;   // GBK
};

class RtfLinkReader {
public:
    // True when every "{" has its "}" (escaped braces do not count).
    static bool BracesBalance(std::string_view rtf);
    // The field's target and label; false when the text is not that shape
    // or its braces do not balance.
    static bool Read(std::string_view rtf, RtfLinkFields& link);
};
