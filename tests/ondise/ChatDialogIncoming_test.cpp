// The incoming road through the real chat window: filter and refusals, the
// automatic reply, the views and tabs, the new-line report and item requests.
#include <gtest/gtest.h>

#include <set>

#include "ChatDialogIncomingFixture.h"

using namespace ondise_test;

namespace {

// Every test here feeds lines through the real window's AddChatLine and then looks at two sides of
// the result: what the panes and tabs show, and which blocks reached m_sink for the host. A line
// that is dropped must be checked on both, since it can vanish from view and still cause a
// message.
class IncomingLines : public ChatWindowFixture {
protected:
    // Returns the live room settings by reference, so a write such as Config().byte3 = 1 holds for
    // the next line without any reload.
    CConfigInfo& Config() { return *m_roomData.GetConfigInfo(); }
    // The order differs from AddChatLine: here the text comes before prefix and format, so that
    // most calls can leave those two out. For gifts and winks the prefix carries the item's file
    // name, which is why those tests pass it explicitly with an empty text.
    void Line(int type, INT64 from, INT64 to, const char16_t* text, BYTE kind = 0,
              const char16_t* prefix = u"%1对%2说：", const char16_t* format = u"") {
        Dialog().AddChatLine(type, from, to, prefix, format, text, kind);
    }
};

const char16_t kSaid[] = u"%1对%2说：";

}  // namespace

TEST_F(IncomingLines, FilterDecidesWhatThePublicPaneShowsAndWhoHearsOfIt) {
    // With one pane the private lines land in the public pane as well, so a single Shows check
    // serves the rows of type 2 and type 0 alike.
    Dialog().SetSplitScreen(false);
    const struct {
        const char* what;
        // A pointer to member lets each row name the one setting it switches on. The rows for
        // byte3 differ only in the addressee: a line to the own user is answered with 4109, the
        // same line to 0 disappears without an answer. The last row shows that byte4, which stops
        // type 2, leaves type 0 alone.
        BYTE CConfigInfo::*setting;
        int type;
        INT64 to;
        bool shown;
        int refusal;  // 0: none sent
    } cases[] = {
        {"private refused", &CConfigInfo::byte4, 2, kOwnId, false, 4102},
        {"public refused", &CConfigInfo::byte3, 0, kOwnId, false, 4109},
        {"public to all, dropped quietly", &CConfigInfo::byte3, 0, 0, false, 0},
        {"flower dropped quietly", &CConfigInfo::byte5, 13, kOwnId, false, 0},
        {"type 9 hidden", &CConfigInfo::byte0, 9, 0, false, 0},
        {"public shown", &CConfigInfo::byte4, 0, 0, true, 0},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Starting from a fresh configuration keeps the flags of earlier rows from adding up.
        // Without it byte4 from the first row would still be set when byte3 is under test.
        Config() = CConfigInfo();
        Config().*c.setting = 1;
        m_sink.Clear();
        // Panes are not emptied between rows, so each text needs its own number, line0 to line5. A
        // repeated text could be found from an earlier row and hide a dropped line.
        const std::u16string text = u"line" + plat::Utf8ToWide(std::to_string(n++));
        Line(c.type, kPeerId, c.to, text.c_str());
        EXPECT_EQ(Shows(Dialog().PublicPane(), text), c.shown) << c.what;
        const auto refusals = SentWithId(MSG_REFUSE);
        if (c.refusal == 0) {
            EXPECT_TRUE(refusals.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(refusals.size(), 1u) << c.what;
        EXPECT_EQ(refusals[0].i64ToUser, kPeerId);
        EXPECT_EQ(std::get<_STRU_USER_OPERATE>(refusals[0].payload).nValue, c.refusal);
    }
}

TEST_F(IncomingLines, SenderZeroHasNoRightsAndIsNeverRefused) {
    // The own record lends right 1 to nobody: a line from sender 0 passes rule 1.
    User(kOwnId)->dwRight = 0x8;
    Dialog().SetSplitScreen(false);
    Line(0, 0, kOwnId, u"system_says");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"system_says"));
    // The same setting sent refusal 4109 to kPeerId in the test above. Sender 0 is hidden by it
    // too, but there is no user to send the refusal to.
    Config().byte3 = 1;
    Line(0, 0, kOwnId, u"closed");
    EXPECT_FALSE(Shows(Dialog().PublicPane(), u"closed"));
    EXPECT_TRUE(SentWithId(MSG_REFUSE).empty());
}

TEST_F(IncomingLines, AutomaticReplyAnswersOncePrivatelyAndStillShowsTheLine) {
    // byte12 switches the reply on, string16 is its text and string20 its format; the checks below
    // find both strings unchanged in the sent block.
    Config().byte12 = 1;
    Config().string16 = u"我不在，稍后回复";
    Config().string20 = u"8:宋体,b,0,0;|";
    Dialog().SetSplitScreen(false);
    Line(2, kPeerId, kOwnId, u"在吗");
    const auto replies = SentWithId(MSG_CHAT);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].i64FromUser, kOwnId);
    EXPECT_EQ(replies[0].i64ToUser, kPeerId);
    const auto& info = std::get<STRU_CHAT_INFO>(replies[0].payload);
    EXPECT_EQ(info.byType, 2);
    EXPECT_EQ(info.nRoomID, kRoomId);
    EXPECT_EQ(info.strPrefix, u"%1自动回复%2说：");
    EXPECT_EQ(info.strText, u"我不在，稍后回复");
    EXPECT_EQ(info.strFormat, u"8:宋体,b,0,0;|");
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"在吗"));
    EXPECT_FALSE(Shows(Dialog().PublicPane(), u"我不在"));

    // Two lines that must stay unanswered. The first carries the automatic reply's own prefix:
    // answering it would let two windows with the reply switched on answer each other without end.
    // The second is private but addressed to somebody else.
    m_sink.Clear();
    Line(2, kPeerId, kOwnId, u"自动的", 0, u"%1自动回复%2说：");
    Line(2, kPeerId, kManagerId, u"给别人的");
    EXPECT_TRUE(SentWithId(MSG_CHAT).empty());
    EXPECT_TRUE(Shows(Dialog().PublicPane(), u"自动的"));
}

TEST_F(IncomingLines, ExtraTextGoesToTheMainViewOnly) {
    CChatContentDlg& tab = OpenPeerTab();
    // Counted after the tab is open, so that only the line below makes the difference: two more in
    // the private pane, the main text and the extra text, against one in the tab.
    const std::size_t before = Dialog().PrivatePane().LineCount();
    Dialog().AddChatLine(17, kPeerId, kOwnId, kSaid, u"", u"main", 0, u"<b>extra</b>", 1);
    EXPECT_EQ(Dialog().PrivatePane().LineCount(), before + 2);
    EXPECT_EQ(tab.LineCount(), 1u);
    // A peer's extra text is text, never markup.
    EXPECT_FALSE(Shows(Dialog().PrivatePane(), u"<b>extra</b>"));
    // Needed beside the check above, which would also pass if the extra text had been lost
    // altogether.
    EXPECT_TRUE(Shows(Dialog().PrivatePane(), u"extra"));
    EXPECT_FALSE(Shows(tab, u"extra"));
    // Type 20 carries its extra text too; other types never do.
    for (const auto& [type, added] : {std::pair{20, 2u}, std::pair{19, 1u}}) {
        // The sum of both panes is compared because the type decides which pane takes the line.
        // Type 20 adds two lines, type 19 just one although it is given the same extra text.
        const std::size_t lines =
            Dialog().PrivatePane().LineCount() + Dialog().PublicPane().LineCount();
        Dialog().AddChatLine(type, kPeerId, kOwnId, kSaid, u"", u"main", 0, u"more", 1);
        EXPECT_EQ(Dialog().PrivatePane().LineCount() + Dialog().PublicPane().LineCount(),
                  lines + added)
            << type;
    }
}

TEST_F(IncomingLines, PeerLinesFlashTheirTabUnlessItIsShown) {
    CChatContentDlg& tab = OpenPeerTab();
    (void)tab;
    // The order of the three steps matters, since nothing here resets a flashing tab. Both cases
    // that must not flash come first: an own line while tab 1 is hidden, then a peer's line while
    // it is selected. Only the last line may start it.
    Line(2, kOwnId, kPeerId, u"mine");
    EXPECT_FALSE(Dialog().TabStrip().IsFlashing(1));
    Dialog().TabStrip().SetCurSel(1);
    Line(2, kPeerId, kOwnId, u"shown");
    EXPECT_FALSE(Dialog().TabStrip().IsFlashing(1));
    Dialog().TabStrip().SetCurSel(0);
    Line(2, kPeerId, kOwnId, u"hidden");
    EXPECT_TRUE(Dialog().TabStrip().IsFlashing(1));
}

TEST_F(IncomingLines, NewLineReportByTypeAndAddressee) {
    // Types 1 and 6 are reported even when addressed to 0, whereas types 0 and 2 need the own user
    // as addressee. Types 4, 13 and 3 stay unreported even then.
    const struct {
        int type;
        INT64 to;
        bool reported;
    } cases[] = {
        {1, 0, true},       {6, 0, true},           {0, kOwnId, true},  {2, kOwnId, true},
        {0, 0, false},      {2, kManagerId, false}, {4, kOwnId, false}, {13, kOwnId, false},
        {3, kOwnId, false},  // no view: nothing is reported
    };
    for (const auto& c : cases) {
        m_sink.Clear();
        Line(c.type, kPeerId, c.to, u"x");
        const auto reports = SentWithId(MSG_NEW_LINE);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u) << c.type << " to " << c.to;
        // Runs once for a reported row and not at all for the others, so the fields are only
        // checked where a block exists.
        for (const auto& r : reports) {
            EXPECT_EQ(r.i64FromUser, 0);
            EXPECT_EQ(r.i64ToUser, 0);
            EXPECT_FALSE(r.bHasPayload);
        }
    }
}

TEST_F(IncomingLines, MissingEmotionsAreRequestedExceptTheBundledOnes) {
    // The format lists images after the bar as position:file, one for each of the six blanks 0 to
    // 5. This file makes here.gif present, and 57.gif and 100.gif count as bundled. That leaves
    // 0.gif, 101.gif and smile.gif to be requested, with 0 and 101 lying just outside the bundled
    // numbers.
    WriteFile("Emotions/EmotionsImage/here.gif", "GIF89a");
    // Each image stands on a blank of the text.
    Line(0, kPeerId, 0, u"      ", 0, kSaid,
         u"6:,b,,|0:57.gif;1:100.gif;2:0.gif;3:101.gif;4:smile.gif;5:here.gif");
    const auto requests = SentWithId(MSG_DOWNLOAD);
    std::set<std::u16string> urls;
    for (const auto& request : requests) {
        const auto& d = std::get<STRU_DOWNLOAD_INFO>(request.payload);
        EXPECT_EQ(d.chKind, 'e');
        EXPECT_EQ(d.nUse, 0);
        EXPECT_EQ(d.nRequest, 1);
        EXPECT_EQ(d.strLocalPath, u"C:\\Host\\Emotions\\EmotionsImage\\");
        // The fixed words the host reads around the two texts.
        EXPECT_EQ(d.nReserved12, 2);
        EXPECT_EQ((std::vector<int>{d.nReserved24, d.nReserved28, d.nReserved32, d.nReserved36}),
                  (std::vector<int>{1, 0, 3, 0}));
        urls.insert(d.strUrl.Str());
    }
    const std::u16string base = u"http://img.show.example/kelpie/qz/misc/gif/";
    EXPECT_EQ(urls,
              (std::set<std::u16string>{base + u"0.gif", base + u"101.gif", base + u"smile.gif"}));
    // The set above ignores order but also swallows duplicates, so the number of requests is
    // checked separately.
    EXPECT_EQ(requests.size(), 3u);
}

TEST_F(IncomingLines, WinkRequestsItsPackageOrPlaysWhenPresent) {
    // The line names the animation, heart.swf, but what gets requested is the package of the same
    // base name, heart.pkg. The second half repeats the line with the animation on disk, and then
    // no request may follow.
    Line(0, kPeerId, 0, u"", kItemKindWink, u"heart.swf");
    auto requests = SentWithId(MSG_DOWNLOAD);
    ASSERT_EQ(requests.size(), 1u);
    const auto& d = std::get<STRU_DOWNLOAD_INFO>(requests[0].payload);
    EXPECT_EQ(d.chKind, 'g');
    EXPECT_EQ(d.strUrl, u"http://img.show.example/kelpie/qz/misc/pkg/heart.pkg");
    EXPECT_EQ(d.strLocalPath, u"C:\\Host\\Emotions\\winks\\");

    m_sink.Clear();
    WriteFile("Emotions/winks/heart.swf", "FWS");
    Line(0, kPeerId, 0, u"", kItemKindWink, u"heart.swf");
    EXPECT_TRUE(SentWithId(MSG_DOWNLOAD).empty());
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty()) << "a peer's wink is played, never sent on";
}

TEST_F(IncomingLines, ItemNamesThatAreNoPlainNamesGoNowhere) {
    Dialog().SetSplitScreen(false);
    const std::size_t before = Dialog().PublicPane().LineCount();
    // One name for each way out: parent folders, a subfolder, a drive prefix and a foreign
    // extension. Each is tried as gift and as wink, and must neither add a line nor cause a
    // request.
    for (const char16_t* bad : {u"..\\..\\x.swf", u"a/b.gif", u"C:boot.gif", u"x.exe"}) {
        Line(0, kPeerId, 0, u"", kItemKindGift, bad);
        Line(0, kPeerId, 0, u"", kItemKindWink, bad);
    }
    EXPECT_EQ(Dialog().PublicPane().LineCount(), before);
    EXPECT_TRUE(SentWithId(MSG_DOWNLOAD).empty());
}

TEST_F(IncomingLines, ALongSessionKeepsOnlyTheLatestCallsInTheWindowLog) {
    constexpr int kLines = 5000;
    for (int i = 0; i < kLines; ++i) {
        const std::u16string text = u"l" + plat::Utf8ToWide(std::to_string(i));
        Line(0, kPeerId, 0, text.c_str());
    }
    EXPECT_LE(Lines().size(), CHAT_DIALOG_LOG::kMaxEntries);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, u"l4999");
    // The upper bound alone would also hold for a log that is nearly emptied when full. This lower
    // bound lets trimming drop a block of old entries, but no more than half of the limit.
    EXPECT_GE(Lines().size(), CHAT_DIALOG_LOG::kMaxEntries / 2);
    STRU_CHANNEL_MSG block;
    block.wMsgID = MSG_3515;
    // Commands have a log of their own under the same limit, so it is filled separately; one block
    // can be reused for all the calls.
    for (int i = 0; i < kLines; ++i) Dialog().Command(&block);
    EXPECT_LE(Commands().size(), CHAT_DIALOG_LOG::kMaxEntries);
}
