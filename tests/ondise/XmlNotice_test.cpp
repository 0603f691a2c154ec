// The XML notice's lines, and what the reader refuses.
#include "ondise/XmlNotice.h"

#include <gtest/gtest.h>

#include "win32/CodePage.h"

// Feeds XmlNoticeLines GBK text and checks the UTF-16 lines it returns. Each msg gives one line in
// document order, and elements beside them give none. A msg without content still gives an empty
// line, so lines and msgs stay matched in number.
TEST(XmlNotice, EachMsgContentIsOneLine) {
    const std::string xml = plat::gbk(
        u8"<root><msg><content>第一条</content></msg><x/><msg><content>second</content></msg>"
        u8"<msg><title>no content</title></msg></root>");
    const auto lines = XmlNoticeLines(xml.c_str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"第一条");
    EXPECT_EQ(lines[1], u"second");
    EXPECT_EQ(lines[2], u"");
}

TEST(XmlNotice, RefusedTextsGiveNoLines) {
    const std::string entity =
        "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r><msg><content>&e;</content>"
        "</msg></r>";
    const std::string external =
        "<!DOCTYPE r SYSTEM \"http://example.invalid/x.dtd\"><r><msg><content>x</content></msg>"
        "</r>";
    // The filler alone fills kMaxXmlNoticeBytes, so the tags around it take the text over the
    // limit.
    const std::string big =
        "<r><msg><content>" + std::string(kMaxXmlNoticeBytes, 'a') + "</content></msg></r>";
    for (const std::string& text : {entity, external, big, std::string("<r><msg>"), std::string()})
        EXPECT_TRUE(XmlNoticeLines(text.c_str()).empty()) << text.substr(0, 40);
    EXPECT_TRUE(XmlNoticeLines(nullptr).empty());
    // Well-formed text without a msg gives the same empty result as refused text.
    EXPECT_TRUE(XmlNoticeLines("<r><other/></r>").empty());
}
