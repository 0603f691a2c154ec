/*
 * Checks the HTML that the renderer makes from chat lines, mostly by comparing whole lines or
 * searching for fragments of them. A fixed clock and tick count and an in-memory room with a few
 * users and files make each result repeatable. A line's type picks its template, while its source,
 * given or worked out from the sender, decides whether its text is escaped. Format codes are cut
 * into runs before links go in, and image files that are not found are gathered in the formatter
 * object, so tests that look at them keep one formatter alive. The last test puts the real room
 * data behind the same interface.
 */
#include "ChatLineFormatter.h"

#include <gtest/gtest.h>

#include "ChatLineFormatterRoom.h"
#include "ChatLineFormatterTestContext.h"
#include "hosts/ondise/RoomDataMgr.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

// Turns the text into UTF-8 so that a failed comparison prints readable Chinese.
std::string U8(const std::u16string& s) {
    return plat::WideToUtf8(s);
}

class ChatLineFormatterTest : public ::testing::Test {
protected:
    // Fixes everything a line takes from its surroundings: the time 12:34:56 shown in talk lines
    // and the tick 456 that question lines use as their id. Only 43.gif is on disk at first, so
    // other item names count as missing unless a test adds them.
    void SetUp() override {
        plat::ResetClock();
        SYSTEMTIME t;
        t.wYear = 2024;
        t.wMonth = 1;
        t.wDay = 1;
        t.wHour = 12;
        t.wMinute = 34;
        t.wSecond = 56;
        plat::SetLocalTime(t);
        plat::SetTickCount(456);
        room.nicks[7] = u"小明";
        room.nicks[123] = u"Bob";
        room.nicks[1000] = u"Me";
        room.files.insert(u"C:\\Host\\Emotions\\EmotionsImage\\43.gif");
    }
    // Leaves the source out, so the sender decides it: with the default sender 0 a line is the
    // system's, with a user such as 7 it is a peer's. Tests that need another pairing call
    // FormatLine with a source.
    std::u16string Line(int type, std::u16string_view text, INT64 from = 0, INT64 to = 0,
                        std::u16string_view prefix = u"", std::u16string_view code = u"") {
        // A new formatter for each call means its list of missing files is gone afterwards.
        CChatLineFormatter f(room);
        return f.FormatLine(type, text, from, to, prefix, code);
    }
    // Builds the expected link. The name goes in as it stands, so callers pass it already escaped.
    std::u16string Link(std::u16string cls, INT64 id, std::u16string name) {
        return u"<a class=\"" + cls + u"\" style=\"text-decoration:none\" href=\"qzid:" +
               plat::Utf8ToWide(std::to_string(id)) + u"\">" + name + u"</a>";
    }
    CTestLineContext room;
};

TEST_F(ChatLineFormatterTest, EveryLineTypeHasItsTemplate) {
    const std::u16string def = u"<div class=\"Default_FontColor\" style=\"font:11pt\">";
    struct Case {
        int type;
        std::u16string expect;
    };
    // The prefix P shows which templates use it: only 0 to 3 and 13 print it, and those also end
    // with the time. Types 12, 14 and 21 give no line at all. Type 6 has no sender's name here
    // because the sender is 0.
    const Case cases[] = {
        {0, def + u"Phi(12:34:56)</div>"},
        {1, def + u"Phi(12:34:56)</div>"},
        {2, def + u"「悄悄地」Phi(12:34:56)</div>"},
        {3, def + u"Phi(12:34:56)</div>"},
        {4, u"<div class=\"chatroom_Message\" style=\"font:11pt\"><b>★系统广播★hi</b></div>"},
        {5, u"<div class=\"chatroom_ADInfo\" style=\"font:11pt\"><i>◎广告◎hi</i></div>"},
        {6, def + u"<font class=\"chatroom_RoomMsg\">★房间广播★</font>hi</div>"},
        {7, u"<div class=\"chatroom_Warnning\" style=\"font:11pt\">※警告：hi</div>"},
        {8, def + u"<font class=\"chatroom_CallBoard\">★房间公告★</font>hi</div>"},
        {9, u"<div class=\"chatroom_LoginInfo\" style=\"font:11pt\">hi</div>"},
        {10, u"<div class=\"chatroom_HintInfo\" style=\"font:11pt\">※提示：hi</div>"},
        {11, u"<div class=\"chatroom_Question\" id = 456 style=\"font:11pt\">hi</div>"},
        {12, u""},
        {13, def + u"Phi(12:34:56)</div>"},
        {14, u""},
        {15, def + u"<font class=\"chatroom_CallBoard\">★房间主题★</font>hi</div>"},
        {16, u"<div class=\"chatroom_LoginInfo\" style=\"font:11pt\">hi</div>"},
        {17, def + u"<font class=\"chatroom_HintInfo\">※道具：</font>hi</div>"},
        {18, u"<div class=\"chatroom_LoginInfo\" style=\"font:11pt\">hi</div>"},
        {19, u"<div class=\"chatroom_Message\" style=\"font:11pt\"><b>★Lumen消息★hi</b></div>"},
        {20, def + u"<font class=\"chatroom_HintInfo\">※道具：</font>hi</div>"},
        {21, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(Line(c.type, u"hi", 0, 0, u"P")), U8(c.expect)) << c.type;
}

TEST_F(ChatLineFormatterTest, PublicLineWithLinksRunAndTime) {
    // The code describes one run of 2 characters in 宋体 with size b, hexadecimal for 11. Style and
    // colour are left empty, which gives no emphasis and colour 0. In the prefix, %1 becomes the
    // sender's link and %2 the receiver's, where 0 reads as everyone.
    const auto html = Line(0, u"hi", 7, 0, u"%1对%2说：", u"2:宋体,b,,|");
    EXPECT_EQ(U8(html), U8(u"<div class=\"Default_FontColor\" style=\"font:11pt\">" +
                           Link(u"OtherSay_FromFontColor", 7, u"小明") + u"对" +
                           Link(u"OtherSay_ToFontColor", 0, u"大家") +
                           u"说：<a style=\"font-size: 11pt;color: 0; font-family: 宋体;\">hi</a>"
                           u"(12:34:56)</div>"));
}

TEST_F(ChatLineFormatterTest, UserLinksNameEveryoneYouUnknownUsersAndTheirClasses) {
    CChatLineFormatter f(room);
    struct Case {
        INT64 id;
        int type;
        bool sender;
        std::u16string expect;
    };
    // The own user is called 你 in talk, question and item lines but by nickname in types 8 and 16,
    // with the same class throughout. An id without a nickname is shown as its digits. For other
    // users, types 16 and 18 have classes of their own, whichever side the user is on.
    const Case cases[] = {
        {0, 0, true, Link(u"OtherSay_FromFontColor", 0, u"大家")},
        {7, 0, false, Link(u"OtherSay_ToFontColor", 7, u"小明")},
        {555, 0, true, Link(u"OtherSay_FromFontColor", 555, u"555")},
        {1000, 0, true, Link(u"chatroom_Self", 1000, u"你")},
        {1000, 2, false, Link(u"chatroom_Self", 1000, u"你")},
        {1000, 11, true, Link(u"chatroom_Self", 1000, u"你")},
        {1000, 13, true, Link(u"chatroom_Self", 1000, u"你")},
        {1000, 17, true, Link(u"chatroom_Self", 1000, u"你")},
        {1000, 8, true, Link(u"chatroom_Self", 1000, u"Me")},
        {1000, 16, true, Link(u"chatroom_Self", 1000, u"Me")},
        {7, 16, true, Link(u"chatroom_VeloraLoginInfo", 7, u"小明")},
        {7, 18, false, Link(u"chatroom_VIPLoginInfo", 7, u"小明")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(f.FormatUserLink(c.id, c.type, c.sender)), U8(c.expect))
            << c.id << "/" << c.type;
}

TEST_F(ChatLineFormatterTest, NicknamesAreEscaped) {
    room.nicks[66] = u"<b>\"x\" & y\r\n";
    CChatLineFormatter f(room);
    // CR LF in a nickname gives a single break, unlike in the text of a public line, where it
    // gives two.
    EXPECT_EQ(
        U8(f.FormatUserLink(66, 0, true)),
        U8(Link(u"OtherSay_FromFontColor", 66, u"&lt;b&gt;&quot;x&quot;&nbsp;&amp;&nbsp;y<br>")));
}

TEST_F(ChatLineFormatterTest, EscapingDependsOnTypeAndSource) {
    // A system notice of a raw type brings its own markup.
    EXPECT_NE(Line(10, u"<b>x</b>").find(u"※提示：<b>x</b>"), std::u16string::npos);
    // A public line is escaped; blanks keep their semicolon so a typed ";" survives.
    EXPECT_NE(Line(0, u"a<b ;\"&").find(u"a&lt;b&nbsp;;&quot;&amp;("), std::u16string::npos);
    // CR LF gives two breaks.
    EXPECT_NE(Line(0, u"a\r\nb").find(u"a<br><br>b"), std::u16string::npos);
    // A peer's line of a raw type is escaped all the same, prefix included.
    const auto peer = Line(10, u"<img src=x onerror=alert(1)>", 7, 0, u"<i>%1</i>");
    // The same type 10 left markup alone above, where the sender was 0. With sender 7 the line is
    // a peer's, and that alone turns the escaping on.
    EXPECT_EQ(peer.find(u"<img"), std::u16string::npos);
    EXPECT_NE(peer.find(u"&lt;img&nbsp;src=x&nbsp;onerror=alert(1)&gt;"), std::u16string::npos);
    CChatLineFormatter f(room);
    const auto prefixed = f.FormatLine(ELineSource::Peer, 0, u"x", 7, 0, u"<i>%1</i>", u"");
    // The prefix is escaped before the link goes in. The other way round, the link's own markup
    // would be escaped as well and show up as text.
    EXPECT_NE(
        prefixed.find(u"&lt;i&gt;" + Link(u"OtherSay_FromFontColor", 7, u"小明") + u"&lt;/i&gt;"),
        std::u16string::npos);
    // A host line of a raw type from a real sender may be marked as the system's.
    const auto host = f.FormatLine(ELineSource::System, 17, u"<b>prop</b>", 7, 0, u"", u"");
    EXPECT_NE(host.find(u"<b>prop</b>"), std::u16string::npos);
}

TEST_F(ChatLineFormatterTest, RunsNestEmphasisInStrongInStrikeAndUnderlineAsStyle) {
    STRU_CHAT_RUN run{u"x", u"Arial", u"12", u"#ff0000", 15, 1};
    // Style 15 sets all four bits. Three of them become nested tags, with em innermost, while
    // underline is written into the style attribute.
    EXPECT_EQ(U8(CChatLineFormatter::FormatRun(run)),
              "<a style=\"font-size: 12pt;color: #ff0000; font-family: Arial;text-decoration: "
              "underline;\"><s><strong><em>x</em></strong></s></a>");
    // With only bit 2 left just the em tag remains, and the underline part of the style attribute
    // is gone.
    run.byStyle = 2;
    EXPECT_EQ(U8(CChatLineFormatter::FormatRun(run)),
              "<a style=\"font-size: 12pt;color: #ff0000; font-family: Arial;\"><em>x</em></a>");
}

TEST_F(ChatLineFormatterTest, UserPlaceholdersInTheTextComeAfterTheRunsAreCut) {
    // Type 8 replaces %1 in the text: the run of 5 covers "%1 hi" whole.
    const auto html = Line(8, u"%1 hi!", 7, 0, u"", u"5:,b,,|");
    // Were the link put in first, a length of 5 would cut into its markup. The "!" lies beyond the
    // run and is dropped, so the line ends right after "hi".
    EXPECT_NE(html.find(u"font-family: 宋体;\">" + Link(u"OtherSay_FromFontColor", 7, u"小明") +
                        u"&nbsp;hi</a></div>"),
              std::u16string::npos)
        << U8(html);
    // Public, system and room-broadcast types leave %1 and %2 in the text alone.
    for (int type : {0, 1, 2, 4, 6}) {
        // Sender and receiver are both given, so there would be a link for each placeholder if
        // these types replaced them.
        const auto plain = Line(type, u"%1%2", 7, 123);
        EXPECT_NE(plain.find(u"%1%2"), std::u16string::npos) << type << U8(plain);
        EXPECT_EQ(plain.find(u"qzid:"), std::u16string::npos) << type << U8(plain);
    }
}

TEST_F(ChatLineFormatterTest, UserLinksGoOnlyIntoTheLinesOwnText) {
    // A program folder holding "%1" reaches the image tag as it stands,
    // while "%1" and "%2" in the text around the image become links.
    room.appPath = u"C:\\Host%1";
    room.files.insert(u"C:\\Host%1\\Emotions\\EmotionsImage\\43.gif");
    // The run covers the 5 characters of "%1 %2" and the image sits on position 2, the blank
    // between them. Both links and the image tag must end up inside the one run.
    const auto html = Line(8, u"%1 %2", 7, 123, u"", u"5:,b,,|2:43.gif");
    EXPECT_NE(
        html.find(u"\">" + Link(u"OtherSay_FromFontColor", 7, u"小明") +
                  u"<IMG id = \"43.gif\" src=\" C:\\Host%1\\Emotions\\EmotionsImage\\43.gif\">" +
                  Link(u"OtherSay_ToFontColor", 123, u"Bob") + u"</a>"),
        std::u16string::npos)
        << U8(html);
    // A link put in is never searched again: a nickname "%2" stays text.
    room.nicks[7] = u"%2";
    // The sender's nickname is itself "%2". A second search over the finished text would turn it
    // into the receiver's link, so Bob must not appear anywhere in the line.
    const auto nick = Line(8, u"%1!", 7, 123, u"%1:");
    EXPECT_NE(nick.find(Link(u"OtherSay_FromFontColor", 7, u"%2") + u"!"), std::u16string::npos)
        << U8(nick);
    EXPECT_EQ(nick.find(u"Bob"), std::u16string::npos);
}

TEST_F(ChatLineFormatterTest, ControlCharactersOfAPeerAreDroppedAndRunsStayInPlace) {
    // 1 to 5 are the escaping's own placeholders; tab and line breaks stay.
    const std::u16string junk =
        u"a\x01"
        u"b\x02"
        u"c\x03\x04\x05\x06\x1F\x7F\td";
    // The literals above are split because a hexadecimal escape takes in all hex digits that
    // follow: "\x01b" would be one character. Of the control characters only the tab is left over
    // between c and d.
    const auto plain = Line(0, junk, 7);
    EXPECT_NE(plain.find(u">abc\td("), std::u16string::npos) << U8(plain);
    room.nicks[7] =
        u"x\x01"
        u"y";
    const auto named = Line(8, u"\x02%1", 7, 0, u"\x03");
    // A control character in the nickname, the text or the prefix is dropped as well, so none can
    // be mistaken for one of the placeholders.
    EXPECT_NE(named.find(Link(u"OtherSay_FromFontColor", 7, u"xy") + u"</div>"),
              std::u16string::npos)
        << U8(named);
    for (char16_t c : Line(0, junk, 7, 0, u"\x05", u"3:,b,,|"))
        EXPECT_FALSE(c < u' ' && c != u'\t') << int{c};
    // The code's positions still count the dropped characters.
    const auto placed = Line(0,
                             u"\x01"
                             u"x y",
                             7, 0, u"", u"4:,b,,|2:43.gif");
    // Position 2 is the blank when the dropped character counts: \x01 is 0, x is 1, the blank is
    // 2. If it were removed before the runs are cut, position 2 would be y and no image would be
    // placed.
    EXPECT_NE(placed.find(u">x<IMG id = \"43.gif\""), std::u16string::npos) << U8(placed);
}

TEST_F(ChatLineFormatterTest, RoomBroadcastNamesItsSenderAndMayBeEscaped) {
    CChatLineFormatter f(room);
    // The sender's nickname is added after the text even for a system line, as long as the sender
    // is a user.
    EXPECT_NE(
        f.FormatLine(ELineSource::System, 6, u"hi", 7, 0, u"", u"").find(u"hi[小明发布]</div>"),
        std::u16string::npos);
    // The nickname is escaped on its own, although the text of this system line is not.
    room.nicks[8] = u"<x>";
    EXPECT_NE(
        f.FormatLine(ELineSource::System, 6, u"hi", 8, 0, u"", u"").find(u"hi[&lt;x&gt;发布]"),
        std::u16string::npos);
    // Neither 0 nor -1 is a user, so the line ends with the text and no name follows.
    EXPECT_NE(Line(6, u"hi", 0).find(u"</font>hi</div>"), std::u16string::npos);
    EXPECT_NE(Line(6, u"hi", -1).find(u"</font>hi</div>"), std::u16string::npos);
    // The room's setting now makes even a system broadcast escape its text, which without it would
    // keep its own markup.
    room.escapeCasts = true;
    EXPECT_NE(Line(6, u"<b>a b</b>\r\n", 0).find(u"&lt;b&gt;a&nbsp;b&lt;/b&gt;<br></div>"),
              std::u16string::npos);
    // A peer's broadcast is escaped once, not twice.
    EXPECT_NE(Line(6, u"<b>", 7).find(u"&lt;b&gt;[小明发布]"), std::u16string::npos);
}

TEST_F(ChatLineFormatterTest, QuestionLinksCarryCodeLineIdSenderAndLabel) {
    CChatLineFormatter f(room);
    // Each bracket of the form [digit:digit:label] becomes a link. Its address holds the two
    // digits, the line's id 456, the sender 123 and the label, in that order, while the text
    // around it stays as it is.
    EXPECT_EQ(U8(f.FormatQuestionLinks(u"你是[1:1:同意]还是[1:0:拒绝]?", 123, 456)),
              U8(u"你是<a class=\"chatroom_Message\" style=\"text-decoration:none\" "
                 u"href=\"question:1:1:456:123:同意\">同意</a>还是<a class=\"chatroom_Message\" "
                 u"style=\"text-decoration:none\" href=\"question:1:0:456:123:拒绝\">拒绝</a>?"));
    struct Case {
        std::u16string text;
        int links;
    };
    const Case cases[] = {
        {u"[1:1:a][1:1:a]", 2},  // both copies, each once
        {u"[1:1:[2:2:b]]", 1},   // a label holding "[" is not a label; the inner one is
        {u"[11:1:x]", 0},        // not the exact form
        {u"[1:1:]", 0},         {u"[1:1:x", 0}, {u"[", 0},
    };
    for (const auto& c : cases) {
        const auto out = f.FormatQuestionLinks(c.text, 123, 456);
        int n = 0;
        // Counts the links by their address, each search starting one character past the last hit
        // so that it moves on.
        for (auto p = out.find(u"href=\"question:"); p != std::u16string::npos;
             p = out.find(u"href=\"question:", p + 1))
            ++n;
        EXPECT_EQ(n, c.links) << U8(c.text) << " -> " << U8(out);
    }
    // The type-11 line gets its links from the line's own tick.
    const auto line = Line(11, u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?", 123, 1000);
    // The id 456 comes from the fixed tick count, not from an argument as in the direct calls
    // above.
    EXPECT_NE(line.find(u"href=\"question:1:1:456:123:同意\""), std::u16string::npos) << U8(line);
    EXPECT_NE(line.find(Link(u"OtherSay_FromFontColor", 123, u"Bob")), std::u16string::npos);
}

TEST_F(ChatLineFormatterTest, QuestionLabelsAreEscapedInAttributes) {
    const auto line = Line(11, u"[1:1:a\"b]", 123);
    // The label is used twice, in the address and as the visible text. A bare quote would end the
    // attribute early, so both places hold the escaped form.
    EXPECT_NE(line.find(u"href=\"question:1:1:456:123:a&quot;b\">a&quot;b</a>"),
              std::u16string::npos)
        << U8(line);
    // A line break in the label stays out of the markup inside the value.
    const auto broken = Line(11, u"[1:1:a\nb]", 123);
    // A break in running text becomes a br tag, but inside an attribute value that would be part
    // of the address. The label therefore carries the character reference for a line feed.
    EXPECT_NE(broken.find(u"href=\"question:1:1:456:123:a&#10;b\">a&#10;b</a>"),
              std::u16string::npos)
        << U8(broken);
}

TEST_F(ChatLineFormatterTest, ImagesAndMissingFiles) {
    CChatLineFormatter f(room);
    // The text has blanks at 1, 3 and 5, one for each image. Only 43.gif is on disk; both places
    // naming 9.gif show the default picture instead.
    const auto html = f.FormatLine(0, u"a b c ", 7, 0, u"", u"6:,b,,|1:43.gif;3:9.gif;5:9.gif");
    EXPECT_NE(
        html.find(u"a<IMG id = \"43.gif\" src=\" C:\\Host\\Emotions\\EmotionsImage\\43.gif\">b"),
        std::u16string::npos)
        << U8(html);
    EXPECT_NE(html.find(u"<IMG id = \"9.gif\" src=\" C:\\Host\\skin\\DefaultEmotion.GIF\">"),
              std::u16string::npos);
    // The missing file is named twice in the code but listed once.
    ASSERT_EQ(f.MissingFiles().size(), 1u);
    EXPECT_EQ(f.MissingFiles()[0], u"9.gif");
}

TEST_F(ChatLineFormatterTest, UnsafeItemNamesAndFacesNeverReachThePage) {
    CChatLineFormatter f(room);
    const auto html =
        f.FormatLine(0, u"a b", 7, 0, u"",
                     u"1:x}</style><script>alert(1)</script>,b,,;2:Arial,b,,|1:..\\..\\evil.gif;"
                     u"1:a\" onerror=\"x.gif");
    EXPECT_EQ(html.find(u"<script"), std::u16string::npos);
    // Both image entries point at position 1, which is a blank and could take one. Their names are
    // refused for the folder steps and the quote, so the blank remains and is written as a normal
    // space entity.
    EXPECT_EQ(html.find(u"<IMG"), std::u16string::npos);
    // A face name with characters outside the accepted ones is replaced by the default face. The
    // run keeps its text, and the second run's Arial is not affected.
    EXPECT_NE(html.find(u"font-family: 宋体;\">a</a>"), std::u16string::npos) << U8(html);
    EXPECT_NE(html.find(u"font-family: Arial;\">&nbsp;b</a>"), std::u16string::npos);
    // A refused name is not reported as missing, so nothing would try to fetch it.
    EXPECT_TRUE(f.MissingFiles().empty());
    EXPECT_TRUE(CChatLineFormatter::IsSafeFaceName(u"Times New Roman"));
    EXPECT_TRUE(CChatLineFormatter::IsSafeFaceName(u"微软雅黑"));
    // Windows font structures hold 31 characters and a terminator, so a name of 32 is too long.
    EXPECT_FALSE(CChatLineFormatter::IsSafeFaceName(std::u16string(32, u'a')));
    EXPECT_FALSE(CChatLineFormatter::IsSafeFaceName(u"a;b"));
}

TEST_F(ChatLineFormatterTest, GiftAndWinkLines) {
    room.files.insert(u"C:\\Host\\Emotions\\GiftImage\\rose.gif");
    room.files.insert(u"C:\\Host\\Emotions\\winks\\kiss.swf");
    // The start is the same for gift and wink lines: sender, 给, receiver. The own user as receiver
    // reads 你, as in talk lines.
    const std::u16string head = u"<div class=\"Default_FontColor\" style=\"font:11pt\">" +
                                Link(u"OtherSay_FromFontColor", 7, u"小明") + u"给" +
                                Link(u"chatroom_Self", 1000, u"你");
    {
        CChatLineFormatter f(room);
        // Kind 1 shows the picture itself from the gift folder and ends with the time.
        EXPECT_EQ(U8(f.FormatGiftLine(1, 7, 1000, u"rose.gif")),
                  U8(head + u"发送礼物:<IMG id = \"rose.gif\" src=\" "
                            u"C:\\Host\\Emotions\\GiftImage\\rose.gif\">(12:34:56)</div>"));
    }
    {
        CChatLineFormatter f(room);
        // For a wink the .swf must be on disk, while the page shows the .jpg of the same name and
        // a link that starts the film. That .jpg is not among the room's files, yet nothing is
        // reported as missing, so only the film is looked up.
        EXPECT_EQ(
            U8(f.FormatGiftLine(2, 7, 1000, u"kiss.swf")),
            U8(head + u"发送动漫:<IMG src = \"file:///C:\\Host\\Emotions\\winks\\kiss.jpg\">"
                      u"</IMG><A href = \"playflash:kiss.swf\">点此播放</A>(12:34:56)</div>"));
        EXPECT_TRUE(f.MissingFiles().empty());
    }
    {
        CChatLineFormatter f(room);
        const auto html = f.FormatGiftLine(2, 7, 1000, u"new.swf");
        // Without the film there is no play link to offer: the default picture takes its place,
        // and the name is listed as missing.
        EXPECT_NE(html.find(u"<IMG id = \"new.swf\" src=\" C:\\Host\\skin\\DefaultEmotion.GIF\">"),
                  std::u16string::npos);
        ASSERT_EQ(f.MissingFiles().size(), 1u);
        EXPECT_EQ(f.MissingFiles()[0], u"new.swf");
    }
    {
        CChatLineFormatter f(room);
        // A name that steps out of the folder gives no picture, not even the default one.
        EXPECT_EQ(f.FormatGiftLine(1, 7, 1000, u"..\\x.gif").find(u"<IMG"), std::u16string::npos);
        // An unknown kind still gives a line with both users and the time, only without a label or
        // an item.
        EXPECT_NE(f.FormatGiftLine(3, 7, 1000, u"x.gif").find(u">(12:34:56)</div>"),
                  std::u16string::npos);
    }
}

TEST_F(ChatLineFormatterTest, RoomDataManagerAnswersTheRenderer) {
    CRoomDataMgr manager;
    manager.SetAppPath(u"C:\\Show");
    manager.GetUserInfoList()->SetSelfID(1000);
    _STRU_USERE_ENTER_INFO self;
    self.i64UserID = 1000;
    self.strNickName = CString(u"Me");
    manager.GetUserInfoList()->AddUser(self);
    _STRU_USERE_ENTER_INFO other;
    other.i64UserID = 7;
    other.strNickName = CString(u"<七>");
    manager.GetUserInfoList()->AddUser(other);
    // This byte is the setting behind the escaping of broadcasts, which the type 6 line below
    // depends on.
    manager.GetConfigInfo()->byte10 = 1;
    CRoomLineContext context(&manager);
    CChatLineFormatter f(context);
    EXPECT_EQ(U8(f.FormatUserLink(7, 0, true)),
              U8(Link(u"OtherSay_FromFontColor", 7, u"&lt;七&gt;")));
    EXPECT_EQ(U8(f.FormatUserLink(0, 0, true)), U8(Link(u"OtherSay_FromFontColor", 0, u"大家")));
    EXPECT_EQ(U8(f.FormatUserLink(1000, 8, true)), U8(Link(u"chatroom_Self", 1000, u"Me")));
    // User 9 was never added, so the manager finds no nickname and the link falls back to the
    // digits.
    EXPECT_EQ(U8(f.FormatUserLink(9, 0, true)), U8(Link(u"OtherSay_FromFontColor", 9, u"9")));
    EXPECT_EQ(f.ItemFolder(), u"C:\\Show\\Emotions\\EmotionsImage\\");
    // A system line would keep its blank as typed; the entity shows that the setting came through
    // from the manager.
    EXPECT_NE(f.FormatLine(ELineSource::System, 6, u"a b", 0, 0, u"", u"").find(u"a&nbsp;b"),
              std::u16string::npos);
    // The context also has to answer without a manager. It then knows no users, so 7 is shown as
    // digits instead of the nickname it had above.
    CRoomLineContext empty(nullptr);
    CChatLineFormatter g(empty);
    EXPECT_EQ(U8(g.FormatUserLink(7, 0, true)), U8(Link(u"OtherSay_FromFontColor", 7, u"7")));
}

}  // namespace
