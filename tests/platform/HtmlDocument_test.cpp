/*
 * Tests the HTML document, the parser for script calls and the view that joins them. A view loads
 * a page, finds the functions its script defines, and runs a call by parsing the function name and
 * literal arguments and then changing the document as that function would. The document tests edit
 * the tree directly and read it back as markup, text or bytes, and the view tests take the whole
 * path from script text to changed elements. Scrolling and copying work on the content that
 * results.
 */
#include "html/HtmlDocument.h"

#include <gtest/gtest.h>

#include "html/HtmlView.h"
#include "html/ScriptCall.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"

namespace {

// The two functions differ on purpose: one finds its box through getElementById and appends, the
// other names the element directly, uses single quotes and inserts at the front. The view has to
// recognise both forms.
constexpr char16_t kPage[] =
    u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
    u"<script>function pushchat(chat) { document.getElementById(\"OUR_MSG\")"
    u".insertAdjacentHTML(\"beforeEnd\", chat); }\n"
    u"function other(x){ LIST.insertAdjacentHTML('afterBegin', x) }</script></head>"
    u"<body id=\"body\"><input type=\"hidden\" name=\"LOCAL_DISP_SIGN\" value=\"OUR_MSG\">"
    u"<div id=\"OUR_MSG\"></div><div id=\"LIST\"></div></body></html>";

class HtmlDocumentTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture and so an unedited page; if loading fails here, the test body
    // is not run.
    void SetUp() override { ASSERT_TRUE(doc.Load(kPage)); }
    plat::HtmlDocument doc;
};

TEST_F(HtmlDocumentTest, InsertedFragmentsBecomeElementChildren) {
    auto* box = doc.GetElementById(u"OUR_MSG");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(doc.InsertAdjacentHtml(box, u"beforeEnd", u"<div>一</div>"));
    // The position word is matched without regard to case.
    EXPECT_TRUE(doc.InsertAdjacentHtml(box, u"BEFOREEND", u"<div>二<b>!</b></div>text"));
    // Only elements count as children, so the loose "text" after the second div is not a third.
    EXPECT_EQ(doc.ChildCount(box), 2u);
    EXPECT_EQ(doc.InnerHtml(box), u"<div>一</div><div>二<b>!</b></div>text");
    EXPECT_TRUE(doc.RemoveFirstChild(box));
    EXPECT_EQ(doc.OuterHtml(box), u"<div id=\"OUR_MSG\"><div>二<b>!</b></div>text</div>");
    EXPECT_EQ(doc.OuterText(box), u"二!text");
    EXPECT_FALSE(doc.InsertAdjacentHtml(box, u"sideways", u"<i>x</i>"));
}

TEST_F(HtmlDocumentTest, BlockTextsAreTheInnermostBlocksInOrder) {
    auto* box = doc.GetElementById(u"OUR_MSG");
    ASSERT_TRUE(doc.InsertAdjacentHtml(
        box, u"beforeEnd",
        u"<div><a href=\"qzid:1\">小明</a>说：好</div><div><p>甲</p><p>乙</p></div>"));
    // A block that contains other blocks is left out in favour of those inside it, so the div
    // around 甲 and 乙 has no entry. Inline links join the text around them, and the empty LIST
    // gives the last, empty entry.
    EXPECT_EQ(doc.BlockTexts(), (std::vector<std::u16string>{u"小明说：好", u"甲", u"乙", u""}));
}

TEST_F(HtmlDocumentTest, MarkupInTextStaysTextAndStrayEndTagsKeepTheRest) {
    auto* box = doc.GetElementById(u"OUR_MSG");
    doc.InsertAdjacentHtml(box, u"beforeEnd", u"<div>&lt;script&gt;x&lt;/script&gt;</div>");
    EXPECT_EQ(doc.ChildCount(box), 1u);
    EXPECT_EQ(doc.OuterText(box), u"<script>x</script>");
    // The stray end tag must not close the box itself: "a" stays as loose text and the paragraph
    // becomes the second child.
    doc.InsertAdjacentHtml(box, u"beforeEnd", u"a</div><p>b</p>");
    EXPECT_EQ(doc.OuterText(box), u"<script>x</script>ab");
    EXPECT_EQ(doc.ChildCount(box), 2u);
}

TEST_F(HtmlDocumentTest, GetElementsByNameAlsoFindsIds) {
    auto* box = doc.GetElementById(u"OUR_MSG");
    doc.InsertAdjacentHtml(box, u"beforeEnd",
                           u"<img id=\"43.gif\" src=\"a\"><img name=\"43.gif\">");
    EXPECT_EQ(doc.GetElementsByName(u"43.gif").size(), 2u);
    EXPECT_EQ(doc.GetElementsByName(u"LOCAL_DISP_SIGN").size(), 1u);
    // The list is fetched once, before the first replacement, so replacing one element must leave
    // the pointer to the next one usable.
    for (auto* e : doc.GetElementsByName(u"43.gif")) doc.SetOuterHtml(e, u"<b>ok</b>");
    EXPECT_EQ(doc.InnerHtml(box), u"<b>ok</b><b>ok</b>");
}

TEST_F(HtmlDocumentTest, StylePropertiesAreSetOneByOne) {
    auto* body = doc.Body();
    doc.SetStyleProperty(body, u"background-image", u"url(a.jpg)");
    doc.SetStyleProperty(body, u"background-repeat", u"no-repeat");
    // Setting a property again replaces its value where it stands, so background-image stays first
    // and appears once.
    doc.SetStyleProperty(body, u"background-image", u"none");
    EXPECT_EQ(doc.GetAttribute(body, u"style"),
              u"background-image: none; background-repeat: no-repeat;");
    EXPECT_EQ(doc.GetStyleProperty(body, u"Background-Repeat"), u"no-repeat");
}

TEST_F(HtmlDocumentTest, SerializesInThePageCodePageWithoutLosingCharacters) {
    doc.InsertAdjacentHtml(doc.GetElementById(u"OUR_MSG"), u"beforeEnd", u"<div>宋体😀</div>");
    const std::string bytes = doc.Serialize("GB2312");
    EXPECT_NE(bytes.find(plat::gbk(u8"宋体")), std::string::npos);
    // The emoji has no GB2312 code and is written as one decimal reference for the whole
    // character, 0x1F600 = 128512, not as two surrogate halves.
    EXPECT_NE(bytes.find("&#128512;"), std::string::npos);
}

TEST_F(HtmlDocumentTest, ExternalEntitiesAreNotLoaded) {
    // The entity names a local file. The document must still load, but the file's content, which
    // would include "root", must not appear in its text.
    plat::HtmlDocument evil;
    ASSERT_TRUE(
        evil.Load(u"<!DOCTYPE html [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                  u"<html><body><div id=\"d\">&x;</div></body></html>"));
    EXPECT_EQ(evil.OuterText(evil.GetElementById(u"d")).find(u"root"), std::u16string::npos);
}

TEST(ScriptCall, ReadsLiteralsByTheLanguageRules) {
    struct Case {
        std::u16string script;
        // False unless the script is one finished call with plain literals. A raw line feed,
        // U+2028 or null inside the quotes, a missing end, a second statement and an expression
        // are each refused, although the escaped forms of those characters are accepted.
        bool ok;
        std::u16string arg;
    };
    // Octal escapes give character codes: \47 is 4 × 8 + 7 = 39, the apostrophe, \134 is 92, the
    // backslash, and \15\12 is CR LF. \400 would be 256, so the escape ends at \40 = 32, a blank,
    // and the 0 stays as text.
    const Case cases[] = {
        {u"pushchat('a\\47b\\134c\\15\\12d')", true, u"a'b\\c\r\nd"},
        {u"pushchat(\"x\\\"y\");", true, u"x\"y"},
        {u"pushchat('\\u2028\\u2029\\u0000\\x41\\u{1F600}')", true,
         u"\u2028\u2029" + std::u16string(1, 0) + u"A😀"},
        {u"pushchat('\\400')", true, u" 0"},  // octal stops below 256
        {u"pushchat('a\nb')", false, u""},
        {u"pushchat('a\u2028b')", false, u""},
        {u"pushchat('a" + std::u16string(1, 0) + u"b')", false, u""},
        {u"pushchat('open", false, u""},
        {u"pushchat('a'); alert(1)", false, u""},
        {u"pushchat('a' + x)", false, u""},
    };
    for (const auto& c : cases) {
        auto call = plat::ParseScriptCall(c.script);
        ASSERT_EQ(call.has_value(), c.ok) << plat::WideToUtf8(c.script);
        if (!c.ok) continue;
        EXPECT_EQ(call->function, u"pushchat");
        ASSERT_EQ(call->args.size(), 1u);
        EXPECT_EQ(call->args[0], c.arg) << plat::WideToUtf8(c.script);
    }
}

TEST(HtmlView, RunsOnlyThePageOwnFunctions) {
    plat::HtmlView view;
    ASSERT_TRUE(view.Navigate(u"res://m/5004", kPage));
    EXPECT_TRUE(view.DefinesFunction(u"pushchat"));
    EXPECT_TRUE(view.DefinesFunction(u"other"));
    EXPECT_TRUE(view.ExecScript(u"pushchat('<div>1</div>')", u"javascript"));
    EXPECT_TRUE(view.ExecScript(u"other('<i>a</i>')", u"JScript"));
    EXPECT_TRUE(view.ExecScript(u"other('<i>b</i>')", u"javascript"));
    EXPECT_FALSE(view.ExecScript(u"alert('x')", u"javascript"));
    EXPECT_FALSE(view.ExecScript(u"pushchat('x')", u"vbscript"));
    EXPECT_FALSE(view.ExecScript(u"pushchat('x'", u"javascript"));
    auto& doc = view.Document();
    // The function inserts at the front, so the later call's element comes first.
    EXPECT_EQ(doc.InnerHtml(doc.GetElementById(u"LIST")), u"<i>b</i><i>a</i>");
    EXPECT_EQ(view.ScriptsRun(), 3u);
    // An unknown function, a foreign language and a syntax error each leave one entry, and none of
    // them adds to the run count.
    EXPECT_EQ(view.ScriptErrors().size(), 3u);
}

TEST(HtmlView, ScrollsWithinTheContentAndCopiesTheSelection) {
    plat::HtmlView view;
    ASSERT_TRUE(view.Navigate(u"res://m/5004", kPage));
    view.SetClientHeight(100);
    for (int i = 0; i < 20; ++i) view.ExecScript(u"pushchat('<div>line</div>')", u"javascript");
    EXPECT_EQ(view.ScrollHeight(),
              2 * plat::HtmlView::kPageMarginPx + 22 * plat::HtmlView::kLineHeightPx);
    view.ScrollTo(0, 100000);
    // The furthest scroll position puts the end of the content at the bottom of the 100-pixel
    // client area.
    EXPECT_EQ(view.ScrollTop(), view.ScrollHeight() - 100);
    view.ScrollTo(0, -5);
    EXPECT_EQ(view.ScrollTop(), 0);

    // Copy needs a selection, and none exists until selectall has run.
    EXPECT_FALSE(view.QueryCommandEnabled(u"copy"));
    ASSERT_TRUE(view.ExecCommand(u"selectall"));
    ASSERT_TRUE(view.ExecCommand(u"copy"));
    EXPECT_EQ(plat::GetClipboardText().substr(0, 8), u"lineline");
}

}  // namespace
