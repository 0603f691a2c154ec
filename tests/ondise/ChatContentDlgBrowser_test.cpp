// The chat page in a real browser: the page written out with the pane's
// scripts is opened in headless Chromium, and the document it builds is
// checked. Skipped when Chromium is not installed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ChatContentDlg.h"
#include "ChatLineFormatter.h"
#include "ChatLineFormatterTestContext.h"
#include "HeadlessChromium.h"
#include "html/HtmlDocument.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

using chromium_test::DumpDom;
using chromium_test::MakeTempDir;

class ChatPageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!chromium_test::Installed())
            GTEST_SKIP() << "Chromium is not installed at " << chromium_test::kChromium;
        plat::ResetClock();
        room.nicks[7] = u"小明";
        room.nicks[8] = u"a\"b<i>😀";
        view.KeepReplay(true);
        ASSERT_TRUE(view.Create(nullptr));
        view.FireDocumentComplete(view.ResourceUrl());
    }

    void Add(ELineSource source, int type, std::u16string text, INT64 from) {
        CChatLineFormatter f(room);
        view.AppendLine(f.FormatLine(source, type, text, from, 0, u"%1对%2说：", u""));
    }

    // Writes the page out as the host program does and returns the line
    // container of the document the browser built from it.
    plat::HtmlElement Render() {
        const std::string dir = MakeTempDir();
        const std::string file = dir + "/ondise-chat.html";
        std::ofstream(file, std::ios::binary) << view.ExportPageBytes();
        dom = DumpDom(file);
        EXPECT_FALSE(dom.empty()) << "the browser printed nothing";
        EXPECT_TRUE(shown.Load(plat::Utf8ToWide(dom)));
        return shown.GetElementById(u"OUR_MSG");
    }

    CTestLineContext room;
    CChatContentDlg view;
    plat::HtmlDocument shown;
    std::string dom;
};

TEST_F(ChatPageInBrowser, PushChatBuildsOneElementPerLineAndKeepsTwoHundred) {
    for (int i = 1; i <= 250; ++i)
        Add(ELineSource::Peer, 0, u"line " + plat::Utf8ToWide(std::to_string(i)), 7);
    ASSERT_EQ(view.LineCount(), 200u);
    plat::HtmlElement box = Render();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shown.ChildCount(box), 200u);
    const std::u16string text = shown.OuterText(box);
    EXPECT_NE(text.find(u"line\u00a051("), std::u16string::npos);
    EXPECT_EQ(text.find(u"line\u00a050("), std::u16string::npos);
    EXPECT_NE(text.find(u"line\u00a0250("), std::u16string::npos);
}

TEST_F(ChatPageInBrowser, PeerMarkupArrivesAsText) {
    Add(ELineSource::Peer, 0, u"<img src=x onerror=document.title='pwned'>", 7);
    Add(ELineSource::Peer, 10, u"<script>document.title='pwned'</script>", 7);
    Add(ELineSource::Peer, 0, u"quote", 8);
    plat::HtmlElement box = Render();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shown.ChildCount(box), 3u);
    // Each line is its div, the two user links and nothing the peer wrote.
    EXPECT_EQ(shown.CountDescendants(box, {"img", "script", "i"}), 0u);
    const std::u16string text = shown.OuterText(box);
    // Blanks of a line are shown as no-break spaces.
    EXPECT_NE(text.find(u"<img\u00a0src=x\u00a0onerror=document.title='pwned'>"),
              std::u16string::npos);
    EXPECT_NE(text.find(u"<script>document.title='pwned'</script>"), std::u16string::npos);
    EXPECT_NE(text.find(u"a\"b<i>😀对大家说："), std::u16string::npos);
    // No peer script ran: the page keeps its own title.
    EXPECT_NE(dom.find("<title>chat</title>"), std::string::npos);
}

}  // namespace
