// Slash commands and action emotes, through a recording output.
#include "tavrin/ChatCommands.h"

#include <gmock/gmock.h>

#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

using ::testing::ElementsAre;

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
        host.resLoader.Add("scp\\ChatMotion.res", std::move(package));
        g_pGlobal = &host.global;
        commands = std::make_unique<ChatCommandManager>();
        commands->SetOutput(&out);
    }
    void TearDown() override {
        commands.reset();
        ResetTavrinGlobals();
        TavrinHostTest::TearDown();
    }
    RecordingOutput out;
    std::unique_ptr<ChatCommandManager> commands;
};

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
        {"/wave", 0, ""},
        {"/nothing", 0, ""},
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(out.calls[1], "boxed|bow   wave   ");
    out.calls.clear();
    EXPECT_EQ(commands->Dispatch("/? dance"), 0);
    EXPECT_THAT(out.calls, ElementsAre("boxed|" + G(u8"无此动作表情命令!")));
    out.calls.clear();
    EXPECT_EQ(commands->Dispatch("/? wave"), 1);
    ASSERT_EQ(out.calls.size(), 15u);
    EXPECT_EQ(out.calls[0], "boxed|wave" + G(u8"的详细内容为："));
    EXPECT_EQ(out.calls[4], "boxed|$N waves");
}

TEST_F(ChatCommandsTest, EmoteViews) {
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
        std::string line = c.line;
        EXPECT_TRUE(e.Compose(line, c.actor)) << c.line;
        EXPECT_EQ(line, c.out) << c.line;
    }
    std::string unknown = "/dance";
    EXPECT_FALSE(e.Compose(unknown, "ann"));
    EXPECT_EQ(unknown, "/dance");
    // A missing text of the second element is the first's.
    std::string bow = "/bow bob";
    e.Compose(bow, "ann");
    EXPECT_EQ(bow, "ann to bob");
}

}  // namespace
