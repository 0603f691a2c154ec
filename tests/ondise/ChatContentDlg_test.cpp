/*
 * Drives the chat view without a real browser and checks what reaches the page, the chat window
 * and the system launcher. The fixture creates the view with a recording owner and launcher but
 * leaves the page unloaded; a test calls Load() when it needs the document, because lines and
 * scripts sent before that wait in a queue. Clicks and navigations enter through OnLinkCommand,
 * ClickLink or FireBeforeNavigate2, and their effect is read back from the owner's commands or the
 * launcher's records. The launcher and the clock are global, so the fixture sets them anew for
 * each of its tests. The last tests cover the embedded page text and the URL helpers without a
 * view.
 */
#include "ChatContentDlg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ChatLineFormatter.h"
#include "html/ScriptCall.h"
#include "ondise/MsgRecords.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace {

// The chat window as the pane sees it: it keeps a copy of every block.
struct CommandCopy {
    WORD id = 0;
    INT64 from = 0;
    INT64 to = 0;
    std::u16string text;  // 3046, 1513
    // Widened from int, INT64 or BYTE, so that one field serves all five ids.
    INT64 number = 0;     // 3042, 5003, 1528, 1529, 4003
    // Only the structure that belongs to id is filled; the others keep their defaults.
    STRU_USER_CLICK click;
    STRU_JUMP_INFO jump;
    STRU_QUESTION_ANSWER answer;
};

// Copies each payload while Command runs, so a test can look at it later without relying on pData
// still pointing to live data.
class CRecordingOwner : public IChatViewOwner {
public:
    void Command(STRU_CHANNEL_MSG& msg) override {
        // Checked here and not in single tests, so that each block is covered whichever link
        // caused it.
        EXPECT_TRUE(IsSameChannelTag(msg.ChannelTag, kModuleChannelTag));
        CommandCopy c;
        c.id = msg.wMsgID;
        c.from = msg.i64FromUser;
        c.to = msg.i64ToUser;
        // pData is untyped and only the id tells what it points to. Each cast must match what the
        // view sends for that id: reading the BYTE of 4003 as an INT64, for example, would take in
        // seven bytes that are not part of it.
        switch (msg.wMsgID) {
            case 3046:
            case 1513:
                // The payload is a bare pointer without a length, so the copy ends at the
                // terminating zero.
                c.text = static_cast<const char16_t*>(msg.pData);
                break;
            case 3042:
            case 5003:
                c.number = *static_cast<int*>(msg.pData);
                break;
            case 1528:
            case 1529:
                c.number = *static_cast<INT64*>(msg.pData);
                break;
            case 4003:
                c.number = *static_cast<BYTE*>(msg.pData);
                break;
            case 1521:
                c.click = *static_cast<STRU_USER_CLICK*>(msg.pData);
                break;
            case 3038:
                c.jump = *static_cast<STRU_JUMP_INFO*>(msg.pData);
                break;
            case 1517:
                c.answer = *static_cast<STRU_QUESTION_ANSWER*>(msg.pData);
                break;
            default:
                // An id without a case must bring no payload. A new command that carries data
                // fails here until it gets a case of its own.
                EXPECT_EQ(msg.pData, nullptr) << msg.wMsgID;
                break;
        }
        commands.push_back(c);
    }
    void ReportClick(int code, int value) override { reports.emplace_back(code, value); }
    // The qzid row with 1000 in the link table relies on this value to mean the own user.
    INT64 GetSelfID() const override { return 1000; }
    std::u16string GetSelfNickName() const override { return u"我"; }
    std::u16string GetUserPath() const override { return u"C:\\Users\\me"; }
    std::u16string GetAppPath() const override { return u"C:\\Host"; }
    // The quote and the blank show whether the password reaches a launched program as one
    // argument, see the updatevideo row.
    std::u16string GetRoomPassword() const override { return u"pw\" x"; }
    bool MayKickUsers() const override { return mayKick; }

    bool mayKick = true;

    std::vector<CommandCopy> commands;
    std::vector<std::pair<int, int>> reports;
};

class ChatContentDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetClock();
        plat::SetLauncher(&launcher);
        view.SetOwner(&owner);
        // The first value is the site whose links go to the chat window, the second the target of
        // downim, the third the address put in front of background file names.
        view.SetSettings({u"show.example", u"https://im.show.example/down", u"http://bg/"});
        ASSERT_TRUE(view.Create(nullptr));
    }
    // The global pointer would dangle once the fixture and its launcher are destroyed.
    void TearDown() override { plat::SetLauncher(nullptr); }
    // Completion counts only when it comes with the page's own URL; an empty one leaves the view
    // unloaded.
    void Load() { view.FireDocumentComplete(view.ResourceUrl()); }
    plat::HtmlDocument& Doc() { return view.GetBrowser()->Document(); }
    plat::HtmlElement Box() { return Doc().GetElementById(u"OUR_MSG"); }
    std::u16string BoxText() { return Doc().OuterText(Box()); }

    // Members are destroyed in reverse order, so view goes first and never outlives the owner and
    // launcher it uses. Keep view last.
    plat::RecordingLauncher launcher;
    CRecordingOwner owner;
    CChatContentDlg view;
};

// AppendLine takes finished HTML, so the div is part of the argument and each call adds one
// element that can be counted.
std::u16string Numbered(int i) {
    return u"<div>line " + plat::Utf8ToWide(std::to_string(i)) + u"</div>";
}

TEST_F(ChatContentDlgTest, KeepsAtMostTwoHundredLines) {
    Load();
    for (int i = 1; i <= 200; ++i) view.AppendLine(Numbered(i));
    EXPECT_EQ(view.LineCount(), 200u);
    view.AppendLine(Numbered(201));
    EXPECT_EQ(view.LineCount(), 200u);
    EXPECT_EQ(BoxText().substr(0, 7), u"line 2l");
}

// Tests a round trip: the escaped text, put between single quotes in a script call, has to parse
// back to the text it came from.
TEST_F(ChatContentDlgTest, ScriptEscapingIsUndoneExactlyByThePage) {
    struct Case {
        std::u16string text;
        std::u16string escaped;
    };
    // Built by count, because a string made from a literal pointer would end at the zero
    // character.
    const std::u16string nul(1, u'\0');
    // Octal escapes are written with three digits: the quote is 047, the backslash 134, CR 015 and
    // LF 012. The fixed width keeps a digit that follows out of the escape, so a zero character
    // before 1 gives 000 and then 1. U+2028 and U+2029 do not fit into three octal digits and take
    // the u form. Double quotes stay, since the literal is enclosed in single ones.
    const Case cases[] = {
        {u"it's", u"it\\047s"},
        {u"a\\b", u"a\\134b"},
        {u"\r2\n3", u"\\0152\\0123"},  // a digit after an escape stays a digit
        {u"\u2028\u2029", u"\\u2028\\u2029"},
        {u"x" + nul + u"1", u"x\\0001"},
        {u"plain \"text\"", u"plain \"text\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CChatContentDlg::EscapeScriptLiteral(c.text), c.escaped);
        auto call = plat::ParseScriptCall(u"pushchat('" + c.escaped + u"')");
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->args[0], c.text);
    }
    Load();
    // The same characters now go the whole way through AppendLine. One line and no script error
    // mean that neither the quote nor a line break ended the literal early.
    view.AppendLine(u"<div title=\"it's a\\b\r\n1\u2028\">x</div>");
    ASSERT_EQ(view.LineCount(), 1u);
    EXPECT_TRUE(view.GetBrowser()->ScriptErrors().empty());
    const auto html = Doc().InnerHtml(Box());
    EXPECT_NE(html.find(u"it's a\\b\r\n1\u2028"), std::u16string::npos) << plat::WideToUtf8(html);
}

// Lines and scripts have to share one queue. With a queue for each kind, the text would come out
// as topicwelcomescript or with the script first.
TEST_F(ChatContentDlgTest, PendingLinesAndScriptsRunInOrderOnDocumentComplete) {
    view.AppendLine(u"<div>topic</div>");
    view.ExecScript(u"pushchat('<div>script</div>')");
    view.AppendLine(u"<div>welcome</div>");
    // A queued line is not counted as a line until the page holds it.
    EXPECT_EQ(view.LineCount(), 0u);
    EXPECT_EQ(view.PendingCount(), 3u);
    view.FireDocumentComplete(u"");  // an empty URL is not the page
    EXPECT_FALSE(view.IsLoaded());
    Load();
    EXPECT_EQ(view.PendingCount(), 0u);
    EXPECT_EQ(BoxText(), u"topicscriptwelcome");
}

// The limit also applies to lines queued before the page exists: of 250 lines the first 50 go, and
// 51 becomes the oldest.
TEST_F(ChatContentDlgTest, PendingFloodIsTrimmedOnLoad) {
    for (int i = 1; i <= 250; ++i) view.AppendLine(Numbered(i));
    Load();
    EXPECT_EQ(view.LineCount(), 200u);
    EXPECT_EQ(BoxText().substr(0, 7), u"line 51");
}

TEST_F(ChatContentDlgTest, ScrollsOnlyWithAutoScroll) {
    Load();
    // The low height makes ten lines overflow; if they all fitted, there would be nothing to
    // scroll and the check for a position above 0 would fail.
    view.GetBrowser()->SetClientHeight(50);
    for (int i = 0; i < 10; ++i) view.AppendLine(Numbered(i));
    const LONG bottom = view.GetBrowser()->ScrollTop();
    EXPECT_GT(bottom, 0);
    // The lowest scroll position is the full height less the visible 50.
    EXPECT_EQ(bottom, view.GetBrowser()->ScrollHeight() - 50);
    view.SetAutoScroll(false);
    // Moved away from the end first, so that a position still at 10 shows that the new lines did
    // not scroll.
    view.GetBrowser()->ScrollTo(0, 10);
    for (int i = 0; i < 10; ++i) view.AppendLine(Numbered(i));
    EXPECT_EQ(view.GetBrowser()->ScrollTop(), 10);
    view.SetAutoScroll(true);
    // With auto scroll on again, the view has to stand at the end after a background erase,
    // although no line was added.
    SendMessageW(view.GetSafeHwnd(), WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(view.GetBrowser()->ScrollTop(), view.GetBrowser()->ScrollHeight() - 50);
    // An arrived image replacing its placeholder scrolls to the end too.
    view.GetBrowser()->ScrollTo(0, 10);
    // No element is named none.gif here, so the scroll is due even when nothing was replaced.
    view.ReplaceElementsHtml(u"none.gif", u"<b>x</b>");
    EXPECT_EQ(view.GetBrowser()->ScrollTop(), view.GetBrowser()->ScrollHeight() - 50);
}

// In a browser control F5 reloads the document, which would lose the lines that script has added
// to it.
TEST_F(ChatContentDlgTest, SwallowsEnterEscapeAndF5) {
    struct Case {
        UINT message;
        WPARAM key;
        BOOL swallowed;
    };
    // 0x0D, 0x1B and 0x74 are the virtual key codes of Enter, Escape and F5. Only their key-down
    // message is swallowed; the release of F5, the character message of Enter and an ordinary
    // letter pass.
    const Case cases[] = {{WM_KEYDOWN, 0x0D, TRUE}, {WM_KEYDOWN, 0x1B, TRUE},
                          {WM_KEYDOWN, 0x74, TRUE}, {WM_KEYDOWN, 'A', FALSE},
                          {WM_KEYUP, 0x74, FALSE},  {WM_CHAR, 0x0D, FALSE}};
    for (const auto& c : cases) {
        MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(view.FireKey(msg), c.swallowed) << c.message << "/" << c.key;
    }
}

TEST_F(ChatContentDlgTest, LinkCommandTable) {
    struct Case {
        std::u16string url;
        // True means that the address was recognised as a command, even if the command was then
        // refused, as for a playflash path outside the winks folder.
        bool command;
        std::vector<WORD> ids;  // blocks, in order
        // Left null where the ids alone say enough.
        std::function<void(const CRecordingOwner&, const plat::RecordingLauncher&)> check;
    };
    // Rows with true and no ids either open something through the launcher or are refused. The
    // update row uses 123456789012, which does not fit into 32 bits, so a cut to int on the way
    // would show.
    const Case cases[] = {
        {u"qzid:77",
         true,
         {1519, 1521},
         [](auto& o, auto&) {
             // For another user two blocks go out, 1519 with that user as sender and then 1521,
             // and the click is reported. The own id 1000 and the id 0 get 1521 alone.
             EXPECT_EQ(o.commands[0].from, 77);
             EXPECT_EQ(o.commands[1].click.i64UserID, 77);
             EXPECT_EQ(o.commands[1].click.nReserved1, 1);
             EXPECT_EQ(o.reports, (std::vector<std::pair<int, int>>{{24, 1}}));
         }},
        {u"qzid:1000", true, {1521}, [](auto& o, auto&) { EXPECT_TRUE(o.reports.empty()); }},
        {u"qzid:0", true, {1521}, nullptr},
        {u"about:openpic",
         true,
         {},
         [](auto&, auto& l) { EXPECT_EQ(l.records.at(0).target, u"C:\\Users\\me\\pic"); }},
        {u"openaudio",
         true,
         {},
         [](auto&, auto& l) { EXPECT_EQ(l.records.at(0).target, u"C:\\Users\\me\\audio"); }},
        {u"openvideo",
         true,
         {},
         [](auto&, auto& l) { EXPECT_EQ(l.records.at(0).target, u"C:\\Users\\me\\video"); }},
        {u"savetxt",
         true,
         {},
         [](auto&, auto& l) { EXPECT_EQ(l.records.at(0).target, u"C:\\Users\\me\\txt\\"); }},
        {u"updatevideo:clip/x",
         true,
         {},
         [](auto&, auto& l) {
             // The name ends at the slash, so clip/x becomes clip.asf in the user's video folder.
             // The arguments stay separate strings, and the quote and blank in the password need
             // no quoting.
             ASSERT_EQ(l.records.size(), 1u);
             EXPECT_EQ(l.records[0].target, u"C:\\Host\\Scrivex\\Scrivex.exe");
             EXPECT_EQ(l.records[0].args,
                       (std::vector<std::u16string>{u"1000", u"pw\" x",
                                                    u"C:\\Users\\me\\video\\clip.asf", u"我"}));
         }},
        {u"updatevideo:..\\..\\evil/",
         true,
         {},
         [](auto&, auto& l) { EXPECT_TRUE(l.records.empty()); }},
        {u"question:1:0:456:123:拒绝",
         true,
         {1517},
         [](auto& o, auto&) {
             // In the link the line id, 456, comes before the sender, 123. The line id stays text
             // because it names an element of the page.
             const auto& a = o.commands[0].answer;
             EXPECT_EQ(a.byFirst, 1);
             EXPECT_EQ(a.nSecond, 0);
             EXPECT_EQ(a.i64Sender, 123);
             EXPECT_EQ(a.strLineID.Str(), u"456");
             EXPECT_EQ(a.strLabel.Str(), u"拒绝");
         }},
        {u"playflash:kiss%2Eswf",
         true,
         {1513},
         [](auto& o, auto&) {
             // The escape %2E becomes a dot before the name is joined to the winks folder. The row
             // with %5C, an escaped backslash, must be refused as a way out of that folder.
             EXPECT_EQ(o.commands[0].text, u"C:\\Host\\Emotions\\winks\\kiss.swf");
         }},
        {u"playflash:C:\\Host\\Emotions\\winks\\kiss.swf", true, {1513}, nullptr},
        {u"playflash:C:\\Windows\\evil.swf", true, {}, nullptr},
        {u"playflash:..%5C..%5Cevil.swf", true, {}, nullptr},
        {u"playflash:" + std::u16string(5000, u'a') + u".swf", true, {}, nullptr},
        {u"kickuser:88", true, {3508}, [](auto& o, auto&) { EXPECT_EQ(o.commands[0].to, 88); }},
        {u"KickUser:89", true, {3508}, [](auto& o, auto&) { EXPECT_EQ(o.commands[0].to, 89); }},
        {u"downim",
         true,
         {},
         [](auto&, auto& l) {
             EXPECT_EQ(l.records.at(0).target, u"https://im.show.example/down");
         }},
        {u"startim", true, {4003}, [](auto& o, auto&) { EXPECT_EQ(o.commands[0].number, 1); }},
        {u"jump:1:a:b:-5:c:7",
         true,
         {3038},
         [](auto& o, auto&) {
             // The fields follow the link from left to right; the -5 shows that the id keeps its
             // sign.
             const auto& j = o.commands[0].jump;
             EXPECT_EQ(j.nJumpType, 1);
             EXPECT_EQ(j.strJumpText1.Str(), u"a");
             EXPECT_EQ(j.strJumpText2.Str(), u"b");
             EXPECT_EQ(j.i64JumpID, -5);
             EXPECT_EQ(j.strJumpText3.Str(), u"c");
             EXPECT_EQ(j.nJumpParam, 7);
         }},
        {u"enterroom:4242",
         true,
         {3042},
         [](auto& o, auto&) { EXPECT_EQ(o.commands[0].number, 4242); }},
        {u"action:9", true, {5003}, [](auto& o, auto&) { EXPECT_EQ(o.commands[0].number, 9); }},
        {u"update:123456789012",
         true,
         {1528},
         [](auto& o, auto&) { EXPECT_EQ(o.commands[0].number, 123456789012); }},
        {u"showsafe:5", true, {1529}, [](auto& o, auto&) { EXPECT_EQ(o.commands[0].number, 5); }},
        // Keywords count only at the start of the address.
        {u"http://evil.example/?qzid:5", false, {}, nullptr},
        {u"http://x.example/startim", false, {}, nullptr},
        {u"res://module/5004", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        // Fresh objects for each row, so that blocks and records come from this address alone. The
        // view is never created, because a link command needs neither a window nor a page.
        CRecordingOwner o;
        plat::RecordingLauncher l;
        plat::SetLauncher(&l);
        CChatContentDlg v;
        v.SetOwner(&o);
        v.SetSettings({u"show.example", u"https://im.show.example/down", u""});
        // One address has more than 5000 characters, so messages show only the first 60.
        EXPECT_EQ(v.OnLinkCommand(c.url), c.command) << plat::WideToUtf8(c.url.substr(0, 60));
        std::vector<WORD> ids;
        for (const auto& cmd : o.commands) ids.push_back(cmd.id);
        EXPECT_EQ(ids, c.ids) << plat::WideToUtf8(c.url.substr(0, 60));
        // The checks index commands[0] directly and may run only when the expected blocks have
        // arrived.
        if (c.check && ids == c.ids) c.check(o, l);
    }
    // The global still points to the launcher of the last row, which has been destroyed.
    plat::SetLauncher(&launcher);
}

// The link counts as handled in both cases; the right decides only whether block 3508 is sent.
TEST_F(ChatContentDlgTest, KickLinkNeedsAnOwnUserWhoMayKick) {
    owner.mayKick = false;
    EXPECT_TRUE(view.OnLinkCommand(u"kickuser:88"));
    EXPECT_TRUE(owner.commands.empty());
    owner.mayKick = true;
    EXPECT_TRUE(view.OnLinkCommand(u"kickuser:88"));
    ASSERT_EQ(owner.commands.size(), 1u);
    EXPECT_EQ(owner.commands[0].id, 3508);
}

// Without an owner there is no own id or user path to work with, so the commands are taken and
// dropped.
TEST_F(ChatContentDlgTest, LinkCommandsWithoutTheChatWindowDoNothing) {
    CChatContentDlg lone;
    EXPECT_TRUE(lone.OnLinkCommand(u"qzid:77"));
    EXPECT_TRUE(lone.OnLinkCommand(u"openpic"));
    EXPECT_TRUE(launcher.records.empty());
}

// The tick count has 32 bits and starts again at 0, so the elapsed time must be an unsigned
// difference: 1000 - 0xFFFFF000 gives 5096.
TEST_F(ChatContentDlgTest, JumpGuardHoldsThreeSecondsAcrossTheTickWrap) {
    plat::SetTickCount(0xFFFFF000u);
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    plat::AdvanceClock(0x1000 + 1000);  // wrapped, 5096 ms later: accepted
    // Enterroom shares the guard with jump, so the next wait is measured from this click.
    EXPECT_TRUE(view.ClickLink(u"enterroom:7"));
    plat::AdvanceClock(2999);  // too soon: cancelled, not acted on
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    plat::AdvanceClock(1);  // exactly 3000 ms: still too soon
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    EXPECT_EQ(owner.commands.size(), 2u);
    // Refused clicks do not restart the wait: 2999 + 1 + 1 = 3001 ms after the enterroom click,
    // the jump is accepted.
    plat::AdvanceClock(1);
    EXPECT_TRUE(view.ClickLink(u"jump:1:a:b:2:c:3"));
    std::vector<WORD> ids;
    for (const auto& c : owner.commands) ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<WORD>{3038, 3042, 3038}));
}

TEST_F(ChatContentDlgTest, HyperlinksGoToTheHostOrANewWindow) {
    struct Case {
        std::u16string url;
        // Sent to the chat window as command 3046.
        bool toHost;
        // Opened through the launcher.
        bool newWindow;
    };
    // The host must be the site itself or a name under it, whatever the case or port.
    // evil-show.example merely ends in the same letters, show.example.evil.test merely begins with
    // them, and text before an @ is user information, not the host. Schemes other than http and
    // https go nowhere.
    const Case cases[] = {
        {u"http://show.example/room", true, false},
        {u"https://www.Show.Example:8080/a", true, false},
        {u"http://evil-show.example/", false, true},
        {u"http://show.example.evil.test/", false, true},
        {u"http://show.example@evil.test/", false, true},
        {u"javascript:alert(1)", false, false},
        {u"file:///etc/passwd", false, false},
    };
    for (const auto& c : cases) {
        owner.commands.clear();
        launcher.records.clear();
        // True cancels the navigation, and each row expects it: following a link inside the
        // control would replace the chat page.
        EXPECT_TRUE(view.FireBeforeNavigate2(c.url, navHyperlink)) << plat::WideToUtf8(c.url);
        ASSERT_EQ(!owner.commands.empty(), c.toHost) << plat::WideToUtf8(c.url);
        if (c.toHost) {
            EXPECT_EQ(owner.commands[0].id, 3046);
            EXPECT_EQ(owner.commands[0].text, c.url);
        }
        ASSERT_EQ(!launcher.records.empty(), c.newWindow) << plat::WideToUtf8(c.url);
        if (c.newWindow) {
            EXPECT_EQ(launcher.records[0].target, c.url);
        }
    }
    // The page's own navigation takes its course.
    EXPECT_FALSE(view.FireBeforeNavigate2(u"res://module/5004", 0));
}

// The question arrives escaped, the answer raw. If the question were read back as text and written
// as HTML without escaping it again, its b would become an element.
TEST_F(ChatContentDlgTest, AnsweredQuestionKeepsBothTextsAsText) {
    Load();
    view.AppendLine(
        u"<div class=\"chatroom_Question\" id = 456 style=\"font:11pt\">&lt;b&gt;要吗</div>");
    view.ReplaceElementText(u"456", u"<i>已同意</i>");
    const auto html = Doc().InnerHtml(Box());
    EXPECT_NE(
        html.find(u"&lt;b&gt;要吗<font class=\"chatroom_HintInfo\">〖&lt;i&gt;已同意&lt;/i&gt;〗"),
        std::u16string::npos)
        << plat::WideToUtf8(html);
    // Counts elements in the document itself, so the result does not hang on how the HTML is
    // written out.
    EXPECT_EQ(Doc().CountDescendants(Box(), {"b", "i"}), 0u);
}

// The same picture may stand in several lines, so its placeholders share one id and all of them
// have to go.
TEST_F(ChatContentDlgTest, ArrivedItemsReplaceTheirPlaceholdersEverywhere) {
    Load();
    view.AppendLine(u"<div>a<IMG id = \"9.gif\" src=\" x\"></div>");
    view.AppendLine(u"<div>b<IMG id = \"9.gif\" src=\" x\"></div>");
    view.ReplaceElementsHtml(u"9.gif", u"<IMG src = \"file:///C:\\Host\\9.gif\"></IMG>");
    EXPECT_EQ(Doc().GetElementsByName(u"9.gif").size(), 0u);
    EXPECT_EQ(Doc().CountDescendants(Box(), {"img"}), 2u);
}

TEST_F(ChatContentDlgTest, RecordingCopyIsInTheSystemCodePage) {
    CChatContentDlg lone;  // no browser control
    EXPECT_EQ(lone.GetChatHtmlA(), nullptr);
    Load();
    view.AppendLine(u"<div>你好</div>");
    auto text = view.GetChatHtmlA();
    ASSERT_NE(text, nullptr);
    // The two characters take two bytes each in GBK and three in UTF-8, so a copy in the wrong
    // encoding would not match.
    EXPECT_EQ(std::string(text.get()), plat::gbk(u8"<div>你好</div>"));
}

TEST_F(ChatContentDlgTest, ContextMenuSelectsCopiesAndClears) {
    Load();
    view.AppendLine(u"<div>hello</div>");
    std::vector<STRU_VIEW_MENU_ITEM> shown;
    UINT choice = 0;
    // Takes the place of the popup menu. It keeps the items offered and returns choice as it
    // stands at the time of the call, since choice is captured by reference.
    view.SetMenuTracker([&](const std::vector<STRU_VIEW_MENU_ITEM>& items, POINT) {
        shown = items;
        return choice;
    });
    choice = CChatContentDlg::kMenuCopy;  // nothing selected yet: copy is not enabled
    plat::SetClipboardText(u"before");
    // The tracker returns the copy id although the item is disabled, which a real menu would not
    // do; the clipboard must stay untouched all the same.
    view.FireContextMenu({5, 5});
    EXPECT_EQ(plat::GetClipboardText(), u"before");
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].strText, u"全选");
    EXPECT_EQ(shown[1].strText, u"复制");
    EXPECT_EQ(shown[2].nID, 0u);
    EXPECT_EQ(shown[3].strText, u"清屏");
    choice = CChatContentDlg::kMenuSelectAll;
    view.FireContextMenu({5, 5});
    choice = CChatContentDlg::kMenuCopy;
    view.FireContextMenu({5, 5});
    EXPECT_NE(plat::GetClipboardText().find(u"hello"), std::u16string::npos);
    choice = CChatContentDlg::kMenuClear;
    view.FireContextMenu({5, 5});
    EXPECT_EQ(view.LineCount(), 0u);
}

// A browser control opens a dropped file by navigating to it, and the chat would be gone. The
// unchanged URL and line count show that this did not happen.
TEST_F(ChatContentDlgTest, DroppedFilesNeverReplaceTheChatPage) {
    Load();
    view.AppendLine(Numbered(1));
    EXPECT_FALSE(view.FireDrop({u"C:\\Users\\me\\evil.html"}));
    EXPECT_EQ(view.GetBrowser()->Url(), view.ResourceUrl());
    EXPECT_EQ(view.LineCount(), 1u);
    EXPECT_TRUE(owner.commands.empty());
}

// The image may be set before there is a page: the value is kept, and the body gets its style only
// on load.
TEST_F(ChatContentDlgTest, BackgroundAppliesOnceLoaded) {
    view.SetBackgroundImage(u"room.jpg");
    EXPECT_EQ(view.Background(), u"url(http://bg/room.jpg)");
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-image"), u"");
    Load();
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-image"),
              u"url(http://bg/room.jpg)");
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-position"), u"top right");
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-repeat"), u"no-repeat");
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-attachment"), u"Fixed");
    // An empty name removes the image; it must not leave a url made of the base address alone.
    view.SetBackgroundImage(u"");
    EXPECT_EQ(Doc().GetStyleProperty(Doc().Body(), u"background-image"), u"");
}

// The view depends on these parts: lines go into OUR_MSG and are added by pushchat, so neither can
// be renamed in the page alone.
TEST(ChatPage, EmbeddedPageHasTheCodePageTheListAndTheScript) {
    const auto& page = ChatPageHtml();
    for (std::u16string_view part :
         {u"charset=gb2312", u"id=\"OUR_MSG\"", u"function pushchat(chat)",
          u"class=\"scroll_t\" id=\"MySpy_Element\"", u"LOCAL_DISP_SIGN", u"REMOTE_DISP_SIGN",
          u".chatroom_Self { color: #CC0000; }"})
        EXPECT_NE(page.find(part), std::u16string::npos) << plat::WideToUtf8(std::u16string(part));
}

}  // namespace

namespace {

TEST(LinkText, DecimalsHostsAndEscapes) {
    struct Dec {
        std::u16string text;
        bool ok;
        INT64 value;
    };
    // Parsing skips leading blanks, takes one sign and stops at the first character that is no
    // digit, so -7x gives -7. Without a digit it fails. Numbers that are too large stop at the
    // ends of the INT64 range and do not wrap.
    const Dec decimals[] = {
        {u"42", true, 42},
        {u"  -7x", true, -7},
        {u"+3", true, 3},
        {u"99999999999999999999", true, INT64{0x7FFFFFFFFFFFFFFF}},
        {u"-99999999999999999999", true, static_cast<INT64>(0x8000000000000000ull)},
        {u"", false, 0},
        {u"-", false, 0},
        {u"x1", false, 0},
    };
    for (const auto& d : decimals) {
        INT64 v = 0;
        EXPECT_EQ(ParseDecimal(d.text, v), d.ok) << plat::WideToUtf8(d.text);
        if (d.ok) {
            EXPECT_EQ(v, d.value) << plat::WideToUtf8(d.text);
        }
    }
    struct Host {
        std::u16string url, host;
    };
    // The host comes back in lower case without user information, port or path. A backslash ends
    // it as a slash does, so in the third row the text after the @ does not count. Other schemes
    // give an empty host.
    const Host hosts[] = {
        {u"http://Show.Example/a", u"show.example"},
        {u"https://u:p@evil.test:81/x", u"evil.test"},
        {u"http://a.example\\@b.example/", u"a.example"},
        {u"HTTP://x.example?q", u"x.example"},
        {u"ftp://x.example/", u""},
        {u"qzid:5", u""},
    };
    for (const auto& h : hosts) EXPECT_EQ(UrlHost(h.url), h.host) << plat::WideToUtf8(h.url);
    // The bytes E4 BD A0 are decoded together as one UTF-8 character. %zz and the cut-off %4 are
    // not valid escapes and stay as written.
    EXPECT_EQ(UrlUnescape(u"a%20b%E4%BD%A0%zz%4"), u"a b你%zz%4");
}

}  // namespace
