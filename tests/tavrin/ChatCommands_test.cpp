// Slash commands and action emotes, through a recording output.
#include "tavrin/ChatCommands.h"

#include <gmock/gmock.h>

#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

using ::testing::ElementsAre;

// Flattens each call into one string, the kind first and then the arguments, so a single
// comparison covers kind, order and content. SendPrefixed joins its two arguments without a
// separator, so a test can't tell where the prefix ended.
struct RecordingOutput : IChatOutput {
    void SendSystem(std::string text) override { calls.push_back("system|" + text); }
    void SendWhisper(std::string prefix, std::string target, std::string echo,
                     std::string text) override {
        calls.push_back("whisper|" + prefix + "|" + target + "|" + echo + "|" + text);
    }
    void SendPrefixed(const std::string& prefix, const std::string& argument) override {
        calls.push_back("prefixed|" + prefix + argument);
    }
    void SendChat(const char* text) override { calls.push_back(std::string("chat|") + text); }
    void ShowBoxedLine(const std::string& text) override { calls.push_back("boxed|" + text); }
    std::vector<std::string> calls;
};

class ChatCommandsTest : public TavrinHostTest {
protected:
    void SetUp() override {
        TavrinHostTest::SetUp();
        ResetTavrinGlobals();
        auto package = std::make_unique<ResPackage>();
        for (auto [cmd, pub] : {std::pair{"wave", "$N waves"}, std::pair{"bow", "$N bows"}}) {
            auto e = std::make_unique<ResNode>();
            e->SetAttribute(G(u8"命令"), cmd);
            e->SetAttribute("public", pub);
            e->SetAttribute("with", "$N to $n");
            e->SetAttribute("withTarget", "$N to $p");
            package->Root().AddChild(std::move(e));
        }
        // The package is in the loader and g_pGlobal points at the host before the manager is
        // constructed, so both are there for it to find.
        host.resLoader.Add("scp\\ChatMotion.res", std::move(package));
        g_pGlobal = &host.global;
        commands = std::make_unique<ChatCommandManager>();
        commands->SetOutput(&out);
    }
    void TearDown() override {
        // The manager goes first, while the globals and the output it was given still exist.
        commands.reset();
        ResetTavrinGlobals();
        TavrinHostTest::TearDown();
    }
    RecordingOutput out;
    std::unique_ptr<ChatCommandManager> commands;
};

// In this table a result of 1 comes with exactly one output call and 0 with none. The rows pin
// down the parsing: /goto wants a comma with no blank after it, /admini drops its argument, /HIDE
// is matched in capitals yet sends "hide:", and /Move is refused where /move works. An emote such
// as /wave yields 0 here, because its text is built by EmoteCommand::Compose.
TEST_F(ChatCommandsTest, DispatchTable) {
    struct Case {
        std::string line;
        int result;
        std::string call;  // empty: none
    } cases[] = {
        {"/m bob hi there", 1,
         "whisper|" + G(u8"悄悄对你说:") + "hi there|bob|" + G(u8"(私聊)你悄悄对") + "bob" +
             G(u8"说:") + "|hi there"},
        {"/m bob", 0, ""},
        {"/m", 0, ""},
        {"/system up", 1, "system|up"},
        {"/count " + G(u8"在线人数"), 1, "prefixed|" + G(u8"在线人数:在线人数")},
        {"/count", 0, ""},
        {"/goto 12,34", 1, "prefixed|" + G(u8"移动:") + "12,34"},
        {"/goto 1234", 0, ""},
        {"/goto 12, 34", 0, ""},
        {"/admini anything", 1, "prefixed|admini:"},
        {"/HIDE x", 1, "prefixed|hide:"},
        {"/Move x", 0, ""},
        {"/move x", 1, "prefixed|" + G(u8"移动到:") + "x"},
        {"/" + G(u8"查看 传闻"), 1, "prefixed|" + G(u8"查看传闻:传闻")},
        {"/" + G(u8"查看 别的"), 0, ""},
        {"/" + G(u8"查看"), 0, ""},
        {"/wave", 0, ""},
        {"/nothing", 0, ""},
    };
    for (const Case& c : cases) {
        // Rows share one recorder, so calls left from the row before would break the comparison.
        out.calls.clear();
        EXPECT_EQ(commands->Dispatch(c.line), c.result) << c.line;
        if (c.call.empty()) {
            EXPECT_TRUE(out.calls.empty()) << c.line;
        } else {
            EXPECT_THAT(out.calls, ElementsAre(c.call)) << c.line;
        }
    }
}

TEST_F(ChatCommandsTest, EmoteHelp) {
    EXPECT_EQ(commands->Dispatch("/?"), 1);
    ASSERT_EQ(out.calls.size(), 2u);
    // The names come in one string, each followed by three blanks, and bow precedes wave although
    // the resource adds wave first.
    EXPECT_EQ(out.calls[1], "boxed|bow   wave   ");
    out.calls.clear();
    // A result of 0 does not mean silence: the refusal is still shown as a boxed line.
    EXPECT_EQ(commands->Dispatch("/? dance"), 0);
    EXPECT_THAT(out.calls, ElementsAre("boxed|" + G(u8"无此动作表情命令!")));
    out.calls.clear();
    EXPECT_EQ(commands->Dispatch("/? wave"), 1);
    // One heading and seven pairs of label and text, 1 + 7 × 2 = 15. Labels therefore sit at odd
    // indices and texts at even ones, so 11 and 12 belong together, as do 13 and 14.
    ASSERT_EQ(out.calls.size(), 15u);
    EXPECT_EQ(out.calls[0], "boxed|wave" + G(u8"的详细内容为："));
    EXPECT_EQ(out.calls[4], "boxed|$N waves");
    EXPECT_EQ(out.calls[11], "boxed|" + G(u8"动作对象是某人，对象那边显示："));
    EXPECT_EQ(out.calls[12], "boxed|$N to $p");
    EXPECT_EQ(out.calls[13], "boxed|" + G(u8"动作对象是某人，其它人显示："));
    EXPECT_EQ(out.calls[14], "boxed|$N to $n");
}

TEST_F(ChatCommandsTest, EmoteViews) {
    // The own name picks the view: a target equal to it gets the withTarget text, where $p becomes
    // the word for "you", while bob gets the with text and his name.
    host.state.ownName = "me";
    const EmoteCommand& e = *commands->GetEmoteCommand();
    struct Case {
        std::string line, actor, out;
    } cases[] = {
        {"/wave", "ann", "ann waves"},
        {"/wave me", "ann", "ann to " + G(u8"你")},
        {"/wave bob", "ann", "ann to bob"},
        // A name holding a placeholder is inserted as it is.
        {"/wave $N$n", "ann", "ann to $N$n"},
    };
    for (const Case& c : cases) {
        // Compose rewrites its argument in place, so it works on a copy and the original line
        // stays available for the failure message.
        std::string line = c.line;
        EXPECT_TRUE(e.Compose(line, c.actor)) << c.line;
        EXPECT_EQ(line, c.out) << c.line;
    }
    std::string unknown = "/dance";
    // An unknown command is reported by the result alone, and the line is left untouched.
    EXPECT_FALSE(e.Compose(unknown, "ann"));
    EXPECT_EQ(unknown, "/dance");
    // A missing text of the second element is the first's.
    std::string bow = "/bow bob";
    e.Compose(bow, "ann");
    EXPECT_EQ(bow, "ann to bob");
}

// Every view of one emote, the working record that fills what an element
// leaves out, an element without its command word, and names put in at once.
TEST_F(ChatCommandsTest, EmoteTableViewsAndItsWorkingRecord) {
    // Elements are read in order into one working record, so a text that an element leaves out
    // keeps the value of an earlier element. Pat sets only "with": /pat bob gives "ann pats bob",
    // but /pat falls back to hug's public text, "ann hugs". Nod sets only "withOwn", so /nod bob
    // seen from ann uses the "with" text that pat left behind.
    auto package = std::make_unique<ResPackage>();
    auto element = [&](std::initializer_list<std::pair<std::string, std::string>> attributes) {
        auto e = std::make_unique<ResNode>();
        for (const auto& [name, value] : attributes) e->SetAttribute(name, value);
        package->Root().AddChild(std::move(e));
    };
    const std::string command = G(u8"命令");
    element({{command, "hug"},
             {"public", "$N hugs"},
             {"publicOwn", "$P hug"},
             {"self", "$N hugs $p self"},
             {"selfOwn", "$P hug myself"},
             {"with", "$N hugs $n"},
             {"withOwn", "$P hug $n"},
             {"withTarget", "$N hugs $p"}});
    element({{command, "pat"}, {"with", "$N pats $n"}});
    // Without a command word the element must not touch the working record either: /nod by ann
    // still gives "ann hugs", not "broken".
    element({{"public", "broken"}});  // no command word
    element({{command, "nod"}, {"withOwn", "$P nod at $n"}});
    element({{command, "bow"}, {"public", "$N bows"}});
    element({{command, "bow"}, {"public", "$N bows low"}});  // the later one wins
    host.resLoader.Add("scp\\ChatMotion.res", std::move(package));
    ResetTavrinGlobals();
    g_pGlobal = &host.global;
    host.state.ownName = "me";
    // The fixture's manager was built from the wave and bow package, so a new one is needed once
    // the loader holds this one. It gets no output, which Compose does not need, as it only edits
    // the string.
    commands = std::make_unique<ChatCommandManager>();
    const EmoteCommand& e = *commands->GetEmoteCommand();
    const std::string I = G(u8"我"), you = G(u8"你"), them = G(u8"他(她)");
    // Which text applies depends on actor, target and own name. Without a target it is public, or
    // publicOwn when the actor is the own character; with the actor as target, self or selfOwn;
    // with the own character as someone else's target, withTarget; otherwise with or withOwn. $P
    // becomes the word for "I", and $p becomes "you" in withTarget but "him (her)" in self.
    struct Case {
        std::string line, actor, out;
    } cases[] = {
        {"/hug", "me", I + " hug"},
        {"/hug", "ann", "ann hugs"},
        {"/hug me", "me", I + " hug myself"},
        {"/hug ann", "ann", "ann hugs " + them + " self"},
        {"/hug bob", "me", I + " hug bob"},
        {"/hug me", "ann", "ann hugs " + you},
        {"/hug bob", "ann", "ann hugs bob"},
        {"/pat bob", "ann", "ann pats bob"},
        {"/pat", "ann", "ann hugs"},
        {"/pat me", "ann", "ann hugs " + you},
        {"/nod", "ann", "ann hugs"},
        {"/nod bob", "me", I + " nod at bob"},
        {"/nod bob", "ann", "ann pats bob"},
        {"/bow", "ann", "ann bows low"},
        // Names go in in one pass: an actor holding "$n" is not expanded.
        {"/hug bob", "$n", "$n hugs bob"},
        {"/hug $N", "ann", "ann hugs $N"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        EXPECT_TRUE(e.Compose(line, c.actor)) << c.line << " by " << c.actor;
        EXPECT_EQ(line, c.out) << c.line << " by " << c.actor;
    }
}

}  // namespace
