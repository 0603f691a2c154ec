/*
 * Reads a notice in two steps: the narrow form bounds and converts the text, the wide form parses
 * it and collects the lines.
 */
#include "ondise/XmlNotice.h"

#include <cstring>

#include "hosts/ondise/common/StringConv.h"
#include "hosts/ondise/controls/XMLControl.h"

std::vector<std::u16string> XmlNoticeLines(const char* gbkText) {
    std::vector<std::u16string> lines;
    if (!gbkText) return lines;
    // Never read further than one byte past the limit looking for the end.
    const std::size_t length = strnlen(gbkText, kMaxXmlNoticeBytes + 1);
    // Without a terminator in the first 65537 bytes strnlen returns 65537, so one test drops both
    // unterminated and oversized texts; exactly 65536 bytes pass.
    if (length == 0 || length > kMaxXmlNoticeBytes) return lines;
    return XmlNoticeLines(AStringToWString(std::string_view(gbkText, length)));
}

std::vector<std::u16string> XmlNoticeLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    if (text.empty() || text.size() > kMaxXmlNoticeBytes / 2) return lines;
    CXMLControl xml;
    if (!xml.LoadXml(std::u16string(text))) return lines;
    for (XML_NODE msg : xml.FindNode(u"//msg"))
        lines.push_back(xml.GetNodeName(xml.SelectChild(msg, u"content")));
    return lines;
}
