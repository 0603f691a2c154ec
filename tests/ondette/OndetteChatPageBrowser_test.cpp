// The older build's chat page in a real browser: a pane made under the older
// build's profile gets lines of each kind, its page is written out with the
// pane's scripts and opened in headless Chromium, and the document the browser
// built is checked. Skipped when Chromium is not installed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ChatContentDlg.h"
#include "ChatLineFormatter.h"
#include "html/HtmlDocument.h"
#include "ondette/OndetteProfile.h"
#include "tests/ondise/ChatLineFormatterTestContext.h"
#include "tests/ondise/HeadlessChromium.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"

namespace {

constexpr INT64 kPeer = 7;

struct LINE {
    ELineSource source;
    int type;
    std::u16string text;
    std::u16string shown;  // what a person reads of it
};

// Every text but the host's own type 4 holds markup that must stay text: from
// a peer in every type, and from the host in the types this build escapes.
const std::vector<LINE> kLines = {
    {ELineSource::Peer, 0, u"<img/src=x/onerror=document.title='pwned'>",
     u"小明对大家说：<img/src=x/onerror=document.title='pwned'>"},
    {ELineSource::Peer, 1, u"<u>粗体？</u>", u"小明对大家说：<u>粗体？</u>"},
    {ELineSource::Peer, 2, u"<script>document.title='pwned'</script>",
     u"「悄悄地」小明对大家说：<script>document.title='pwned'</script>"},
    {ELineSource::Peer, 4, u"<iframe>冒充</iframe>", u"★系统广播★<iframe>冒充</iframe>"},
    {ELineSource::Peer, 6, u"<u>广播</u>", u"★房间广播★<u>广播</u>[小明发布]"},
    {ELineSource::Peer, 13, u"<u>花</u>", u"小明对大家说：<u>花</u>"},
    {ELineSource::Peer, 0, u"上\r\n下", u"小明对大家说：上\n下"},
    {ELineSource::Peer, 0, u"左\n右", u"小明对大家说：左\n右"},
    {ELineSource::System, 4, u"<b>维护</b>", u"★系统广播★维护"},
    {ELineSource::System, 7, u"<u>警告</u>", u"※警告：<u>警告</u>"},
    {ELineSource::System, 8, u"<u>公告</u>", u"★房间公告★<u>公告</u>"},
    {ELineSource::System, 9, u"<u>来了</u>", u"<u>来了</u>"},
    {ELineSource::System, 10, u"<u>提示</u>", u"※提示：<u>提示</u>"},
    {ELineSource::System, 15, u"<u>主题</u>", u"★房间主题★<u>主题</u>"},
};

class OndetteChatPageInBrowser : public ::testing::Test {
protected:
    void SetUp() override {
        if (!chromium_test::Installed())
            GTEST_SKIP() << "Chromium is not installed at " << chromium_test::kChromium;
        plat::ResetClock();
        room.nicks[kPeer] = u"小明";
        view.KeepReplay(true);
        ASSERT_TRUE(view.Create(nullptr));
        view.FireDocumentComplete(view.ResourceUrl());
    }

    // The profile comes first: the pane takes its build's page when it is made.
    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
    CTestLineContext room;
    CChatContentDlg view;
};

TEST_F(OndetteChatPageInBrowser, EachLineShowsAsTextAndNoPeerMarkupBecomesAnElement) {
    for (const LINE& l : kLines) {
        const INT64 from = l.source == ELineSource::Peer ? kPeer : 0;
        view.AppendLine(CChatLineFormatter(room).FormatLine(l.source, l.type, l.text, from, 0,
                                                            u"%1对%2说：", u""));
    }
    const std::string file = chromium_test::MakeTempDir() + "/ondette-chat.html";
    std::ofstream(file, std::ios::binary) << view.ExportPageBytes();
    const std::string dom = chromium_test::DumpDom(file);
    ASSERT_FALSE(dom.empty()) << "the browser printed nothing";
    plat::HtmlDocument shown;
    ASSERT_TRUE(shown.Load(plat::Utf8ToWide(dom)));
    const plat::HtmlElement box = shown.GetElementById(u"OUR_MSG");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shown.GetAttribute(box, u"class"), u"scroll_t");
    EXPECT_EQ(shown.ChildCount(box), kLines.size());
    // Only the host's type-4 line brought an element of its own (its "b"); the
    // CR LF pair is the one line break.
    EXPECT_EQ(shown.CountDescendants(box, {"img", "script", "iframe", "u", "i"}), 0u);
    EXPECT_EQ(shown.CountDescendants(box, {"br"}), 1u);
    const std::u16string text = shown.OuterText(box);
    std::size_t at = 0;
    for (const LINE& l : kLines) {
        const std::size_t found = text.find(l.shown, at);
        EXPECT_NE(found, std::u16string::npos) << plat::WideToUtf8(l.shown);
        if (found != std::u16string::npos) at = found + l.shown.size();
    }
    // No peer script ran, and the page is this build's.
    EXPECT_NE(dom.find("<title>chat</title>"), std::string::npos);
    EXPECT_EQ(dom.find("chatroom_VIPLoginInfo"), std::string::npos);
}

}  // namespace
