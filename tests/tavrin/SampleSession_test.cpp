// The game host program plays the shipped sample session: the lines the
// player types, what the chat pane shows and the packets that leave.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;

std::string RunHost(const std::string& samples) {
    std::string command = std::string(CHAT_LIB_DIR "/../bin/tavrin_host ") + samples + " " +
                          CHAT_LIB_DIR + "/../tavrin_sample_out 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

std::string RunSample() {
    return RunHost(std::string(CHAT_SOURCE_DIR) + "/samples/tavrin");
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(SampleSession, TypedLinesWhisperAndRefusals) {
    std::string out = RunSample();
    const char* expected[] = {
        "chat record on channel 0: 大家晚上好",
        "chat record on channel 4: 收购宝石\n",
        "shown: 请不要太快说话,离下次发言还剩下10秒\ninput line keeps: 再收购一次",
        "chat record on channel 6: 私聊:阿强 (私聊)\\r小明\\n悄悄对你说:晚上一起打怪\n"
        "shown: (私聊)你悄悄对阿强说:晚上一起打怪",
        "chat record on channel 6: 私聊:阿强 (私聊)\\r小明\\n悄悄对你说:你在哪里",
        "shown: 达到30级或者已转生的角色才可以发动作...\ninput line keeps: /wave",
        "shown: 阿强给了你一个拥抱",
        "input-method picker: 英文(中国)\n",
        "released",
    };
    for (const char* line : expected) EXPECT_THAT(out, HasSubstr(line));
    EXPECT_THAT(out, ::testing::Not(HasSubstr("session line")));
}

// Plays a session of its own with the sample window scripts; the folder is
// made under the build tree.
std::string RunSession(const char* folder, const std::string& session) {
    const std::filesystem::path dir = std::filesystem::path(CHAT_LIB_DIR) / ".." / folder;
    std::filesystem::create_directories(dir / "scp");
    for (const char* res : {"chatwnd.res", "ChatMotion.res"}) {
        std::filesystem::copy_file(
            std::filesystem::path(CHAT_SOURCE_DIR) / "samples/tavrin/scp" / res, dir / "scp" / res,
            std::filesystem::copy_options::overwrite_existing);
    }
    std::ofstream(dir / "session.txt") << session;
    return RunHost(dir.string());
}

// A session that creates the module twice runs one module: each typed line
// leaves once and each incoming line shows once.
TEST(SampleSession, ASecondCreateReleasesTheFirstModule) {
    std::string out = RunSession("tavrin_twice",
                                 "own 4096 me\ncreate\ncreate\n"
                                 "chat 0 7001 (x)\\rA\\nunique-in\n"
                                 "type unique-out\nrelease\n");
    EXPECT_EQ(Count(out, "CreateTavrin(1) true"), 2u) << out;
    EXPECT_EQ(Count(out, "released"), 2u) << out;
    EXPECT_EQ(Count(out, "chat record on channel 0: unique-out"), 1u) << out;
    EXPECT_EQ(Count(out, "shown: (x)[A]unique-in"), 1u) << out;
}

// A session line the host cannot play is refused by its line number, and
// the session goes on.
TEST(SampleSession, AConsignmentPageTooLargeForItsCountIsRefused) {
    std::string out = RunSession("tavrin_consign",
                                 "own 4096 me\ncreate\nconsign 1 0 99999999999\n"
                                 "consign 1 0 65536\nconsign 3 0 2\nrelease\n");
    EXPECT_THAT(out, HasSubstr("session line 3: consign count above 65535")) << out;
    EXPECT_THAT(out, HasSubstr("session line 4: consign count above 65535")) << out;
    EXPECT_THAT(out, HasSubstr("game event 173: 2 listings\n")) << out;
    EXPECT_THAT(out, HasSubstr("released")) << out;
}

}  // namespace
