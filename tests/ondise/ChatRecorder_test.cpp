// The text recording: its name, its content in code page 936 and its line
// ends, a same-second restart and a failed write.
#include "ScratchProgramFolder.h"
#include "ondise/ChatRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

// The start time shared by the recording tests. It gives the stamp 20240305091502, in which month
// 3, day 5, hour 9 and second 2 each need a leading zero.
SYSTEMTIME March5() {
    SYSTEMTIME t;
    t.wYear = 2024;
    t.wMonth = 3;
    t.wDay = 5;
    t.wHour = 9;
    t.wMinute = 15;
    t.wSecond = 2;
    return t;
}

class ChatRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = m_scratch.Enter("recorder");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override {
        m_scratch.Leave();
    }
    // Reads the file in binary mode so that the two kinds of line end reach the comparison byte
    // for byte. A file that can't be opened reads as an empty string.
    std::string Content(const std::string& name) {
        std::ifstream in(m_folder / "user" / "txt" / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path m_folder;
    ondise_test::ScratchProgramFolder m_scratch;
};

}  // namespace

TEST(ChatRecorderStamp, FourteenDigitsWithLeadingZeros) {
    EXPECT_EQ(RecordingTimeStamp(March5()), u"20240305091502");
    // The other end of the ranges: two digits in each of these fields, so nothing is padded.
    SYSTEMTIME late = March5();
    late.wMonth = 12;
    late.wDay = 31;
    late.wHour = 23;
    late.wMinute = 59;
    late.wSecond = 59;
    EXPECT_EQ(RecordingTimeStamp(late), u"20241231235959");
}

TEST_F(ChatRecorderTest, PanesThenLinesInCodePage936) {
    CChatRecorder rec;
    // The empty middle pane must leave no trace: the expected content has no blank line between
    // the two others.
    const std::vector<std::string> panes = {plat::gbk(u8"<div>公聊</div>"), std::string(),
                                            plat::gbk(u8"<div>私聊</div>")};
    ASSERT_TRUE(rec.Start(u"user", March5(), panes));
    EXPECT_EQ(rec.Path(), u"user\\txt\\20240305091502.html");
    EXPECT_TRUE(rec.WriteLine(u"<div>你好</div>"));
    EXPECT_TRUE(rec.WriteLine(u"<div>b</div>"));
    rec.Stop();
    EXPECT_FALSE(rec.IsOpen());
    // Panes end in \r\n but lines added by WriteLine end in \n\r. The reversed pair is part of the
    // expected bytes, so it must not be normalised.
    EXPECT_EQ(
        Content("20240305091502.html"),
        plat::gbk(u8"<div>公聊</div>\r\n<div>私聊</div>\r\n<div>你好</div>\n\r<div>b</div>\n\r"));
}

TEST_F(ChatRecorderTest, RestartWithinTheSameSecondKeepsTheFirstRecording) {
    CChatRecorder rec;
    ASSERT_TRUE(rec.Start(u"user", March5(), {"first"}));
    rec.WriteLine(u"line");
    rec.Stop();
    // The same second gives the same stamp, so the second recording gets the suffix _2 instead of
    // overwriting the first.
    ASSERT_TRUE(rec.Start(u"user", March5(), {"second"}));
    EXPECT_EQ(rec.Path(), u"user\\txt\\20240305091502_2.html");
    rec.Stop();
    EXPECT_EQ(Content("20240305091502.html"), "first\r\nline\n\r");
    EXPECT_EQ(Content("20240305091502_2.html"), "second\r\n");
}

TEST_F(ChatRecorderTest, StopWithoutStartAndWriteWithoutFileAreHarmless) {
    CChatRecorder rec;
    rec.Stop();
    rec.Stop();
    EXPECT_FALSE(rec.WriteLine(u"x"));
    EXPECT_FALSE(rec.IsOpen());
}

TEST_F(ChatRecorderTest, FolderThatCannotBeMadeFailsWithNothingOpen) {
    // A file where the folder should be.
    std::filesystem::create_directories(m_folder / "user");
    // The temporary stream is destroyed at the end of this statement, so the file is on disk
    // before Start runs.
    std::ofstream(m_folder / "user" / "txt") << "x";
    CChatRecorder rec;
    EXPECT_FALSE(rec.Start(u"user", March5(), {}));
    EXPECT_FALSE(rec.IsOpen());
}

TEST_F(ChatRecorderTest, FailedWriteClosesTheRecording) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The recording's name leads to a device on which every write fails.
    std::filesystem::create_directories(m_folder / "user" / "txt");
    // The link bears the name that March5 leads to, so the recording opens the device instead of a
    // new file.
    std::filesystem::create_symlink("/dev/full", m_folder / "user" / "txt" / "20240305091502.html");
    CChatRecorder rec;
    // A pane of 1 << 20 bytes, or 1,048,576, is meant to outgrow stream buffering, so that the
    // failure shows within Start and not at a later flush.
    EXPECT_FALSE(rec.Start(u"user", March5(), {std::string(1 << 20, 'x')}));
    EXPECT_FALSE(rec.IsOpen());
    EXPECT_FALSE(rec.WriteLine(u"after"));
}
