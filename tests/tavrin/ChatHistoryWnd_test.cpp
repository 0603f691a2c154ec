/*
 * Drives the chat history window from outside: received lines go in through the chat window,
 * numbered buttons are clicked, and the results are read from the history view, its scroll bar and
 * an exported text file. Received lines do not appear in the view until a channel button is
 * clicked, so the tests click before they read. The platform layer's file root and program path
 * are global state, which the fixture redirects to a temporary folder and puts back afterwards.
 */
#include "tavrin/ChatHistoryWnd.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "hosts/tavrin/plexar/XButton.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Files.h"
#include "tavrin/ChatItems.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

class HistoryWndTest : public ChatWndTest {
protected:
    void SetUp() override {
        // The base fixture runs first because it builds the chat window that the history window is
        // taken from below.
        ChatWndTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("tavrin_history_" + std::to_string(::getpid()));
        // Exports append, so a file left by an earlier process with the same id would add its
        // lines to the expected text.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Both old values are read before they are replaced; TearDown needs them to restore the
        // global platform state.
        oldRoot = plat::FileRoot();
        oldProgram = plat::ProgramPath();
        plat::SetFileRoot(folder.string());
        plat::SetProgramPath(u"C:\\Game\\game.exe");
        std::filesystem::create_directories(folder / "Game");
        history = wnd->GetHistoryWnd();
        ASSERT_NE(history->View(), nullptr);
    }
    void TearDown() override {
        plat::SetFileRoot(oldRoot);
        plat::SetProgramPath(oldProgram);
        std::filesystem::remove_all(folder);
        ChatWndTest::TearDown();
    }
    // The cast is unchecked and the lookup result is used at once, so the id must belong to a
    // button of this window.
    void Click(int child) { static_cast<XButton*>(history->FindWindowByID(child))->Click(); }
    std::string ExportedFile() {
        std::string bytes;
        plat::ReadWholeFile(u"C:\\Game\\" + plat::wide(u8"聊天记录.txt"), bytes);
        return bytes;
    }
    // Takes a fresh snapshot of the container's text at every call, so call it again after a click
    // rather than keeping the result.
    std::vector<std::string> ViewLines() {
        XItemContainer* c = history->View()->GetItemContainer();
        std::vector<std::string> out;
        for (int l = 0; l < c->GetLineCount(); ++l) out.push_back(c->GetLineText(l));
        return out;
    }
    std::filesystem::path folder;
    std::string oldRoot;
    std::u16string oldProgram;
    ChatHistoryWnd* history = nullptr;
};

TEST_F(HistoryWndTest, ChannelButtonsAndTheSystemLines) {
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "w"));
    Receive(0, 7001, PlayerLine(u8"附近", u8"甲", "n"));
    Receive(6, 0, G(u8"系统消息:#5!3x"));
    // The world line arrived first but is one of three; button 4 filters the view down to channel
    // 4 and leaves the other two lines out.
    Click(4);
    EXPECT_THAT(ViewLines(), ::testing::ElementsAre("(" + G(u8"世界") + ")[" + G(u8"乙") + "]w"));
    Click(7);
    EXPECT_EQ(ViewLines().size(), 3u);
    Click(12);  // system lines as plain yellow text: no markup
    // In a normal chat line #5 would be a face code and !3 a colour code; here both have to
    // survive as literal text.
    ASSERT_THAT(ViewLines(), ::testing::ElementsAre(G(u8"系统消息:#5!3x")));
    auto* item =
        ItemAt<ItemColorText>(*history->View()->GetItemContainer(), 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTextColor(), WPixel(255, 240, 0));
    EXPECT_EQ(item->m_BoxColor, WPixel(255, 0, 0));
}

TEST_F(HistoryWndTest, ExportAppendsEveryLineWithCrLf) {
    Click(8);  // an empty history writes nothing and says nothing
    EXPECT_EQ(ExportedFile(), "");
    EXPECT_TRUE(ViewLines().empty());
    std::string line = PlayerLine(u8"世界", u8"乙", "w");
    Receive(4, 7001, line);
    Click(8);
    // The second click adds the whole history again instead of replacing the file, hence the line
    // appears twice below.
    Click(8);
    EXPECT_EQ(ExportedFile(), line + "\r\n" + line + "\r\n");
    ASSERT_FALSE(ViewLines().empty());
    // The success notice goes into the view itself, so the view is no longer empty although no
    // channel button was clicked.
    EXPECT_EQ(ViewLines().back(), G(u8"聊天记录已经输出到 聊天记录.txt, 以便查看"));
}

TEST_F(HistoryWndTest, AFailedExportSaysNothing) {
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "w"));
    // The export goes to the current folder; a full device takes no bytes.
    std::filesystem::create_symlink("/dev/full", folder / std::u8string(u8"聊天记录.txt"));
    Click(8);
    // The success notice would be the one line here; an empty view means that it was held back.
    EXPECT_TRUE(ViewLines().empty());
}

TEST_F(HistoryWndTest, ScrollingMovesInStepsOfTwoHundred) {
    for (int i = 0; i < 500; ++i) Receive(4, 7001, PlayerLine(u8"世界", u8"乙", std::to_string(i)));
    Click(7);
    XScrollBar* bar = history->View()->GetVScrollBar();
    const int max = bar->GetMax();
    // The bounds make the third step in both directions a short one. With a maximum of 500, for
    // example, the positions are 200, 400, 500, then 300, 100, 0.
    ASSERT_GT(max, 400);
    ASSERT_LT(max, 600);
    // Filling the view may leave the bar elsewhere, so the walk starts from a known position.
    bar->SetScrollPos(0, 1);
    std::vector<int> seen;
    for (int button : {9, 9, 9, 6, 6, 6}) {
        Click(button);
        seen.push_back(bar->GetScrollPos());
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(200, 400, max, max - 200, max - 400, 0));
}

TEST_F(HistoryWndTest, ScrollingStaysWithinTheView) {
    for (int i = 0; i < 80; ++i) Receive(4, 7001, PlayerLine(u8"世界", u8"乙", std::to_string(i)));
    Click(7);
    XScrollBar* bar = history->View()->GetVScrollBar();
    int max = bar->GetMax();
    ASSERT_GT(max, 0);
    // With 80 lines a single step down is enough to reach the end, so the position has to stop at
    // the maximum.
    Click(9);
    EXPECT_EQ(bar->GetScrollPos(), max);
    bar->SetScrollPos(0, 1);
    // A step up from 0 would give -200; the position stays at 0.
    Click(6);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    Click(11);
    EXPECT_FALSE(history->IsVisible());
}

TEST_F(HistoryWndTest, EachChannelButtonShowsItsOwnChannel) {
    // The line's channel is the one its tag names.
    const char8_t* tags[] = {u8"附近", u8"团队", u8"氏族", u8"私聊", u8"世界", u8"传闻"};
    for (std::uint32_t c = 0; c < 6; ++c) {
        Receive(c, 7001, PlayerLine(tags[c], u8"乙", "line" + std::to_string(c)));
    }
    for (int c = 0; c < 6; ++c) {
        Click(c);
        // The size is asserted first because the next line indexes element 0.
        ASSERT_EQ(ViewLines().size(), 1u) << c;
        EXPECT_THAT(ViewLines()[0], ::testing::EndsWith("line" + std::to_string(c))) << c;
    }
}

}  // namespace
