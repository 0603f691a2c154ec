/*
 * Checks how a session script is split into actions, each with a verb, its arguments and its line
 * number. The last argument of a verb takes the rest of the line, spaces included, and escapes in
 * it are decoded.
 */
#include "hosts/tavrin/host/Session.h"

#include <gtest/gtest.h>

namespace {

TEST(Session, ParsesActionsTextsAndEscapes) {
    auto actions = ParseSession(
        "# comment\n"
        "\n"
        "own 4096 Big Name\r\n"
        "chat 0 7001 (x)\\rA\\nhi \\\\ there\n"
        "  attr 0x25 50\n"
        "render \n"
        "chat 1\n");
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].verb, "own");
    EXPECT_EQ(actions[0].args, (std::vector<std::string>{"4096", "Big Name"}));
    EXPECT_EQ(actions[0].lineNumber, 3);
    EXPECT_EQ(actions[1].args, (std::vector<std::string>{"0", "7001", "(x)\rA\nhi \\ there"}));
    EXPECT_EQ(actions[2].verb, "attr");
    EXPECT_EQ(actions[2].args, (std::vector<std::string>{"0x25", "50"}));
    EXPECT_EQ(actions[3].verb, "render");
    // The empty text after the verb still counts as one argument.
    EXPECT_EQ(actions[3].args, (std::vector<std::string>{""}));
    // Too few words before the text: reported, not guessed.
    EXPECT_EQ(actions[4].verb, "");
    EXPECT_EQ(actions[4].lineNumber, 7);
}

TEST(Session, TypedAndTargetLinesAreWholeTexts) {
    auto actions = ParseSession("type /m bob hi there\ntarget Big Name\nkey ctrl+2\n");
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].args, (std::vector<std::string>{"/m bob hi there"}));
    EXPECT_EQ(actions[1].args, (std::vector<std::string>{"Big Name"}));
    EXPECT_EQ(actions[2].args, (std::vector<std::string>{"ctrl+2"}));
}

}  // namespace
