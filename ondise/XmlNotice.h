// The XML notice (569) from the network: each <msg> element's <content>
// becomes one line. The text is bounded before it is read, and the document
// reader refuses DTDs, entities and network access.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Notices longer than this are dropped whole.
constexpr std::size_t kMaxXmlNoticeBytes = 64 * 1024;

// The contents of every "//msg" node's "content" child, in document order;
// empty for a null, unterminated-within-the-limit, oversized or malformed
// text. gbkText is zero-terminated, code page 936.
std::vector<std::u16string> XmlNoticeLines(const char* gbkText);
// The same for a wide text, read as it stands; texts of more than
// kMaxXmlNoticeBytes / 2 characters are dropped whole.
std::vector<std::u16string> XmlNoticeLines(std::u16string_view text);
