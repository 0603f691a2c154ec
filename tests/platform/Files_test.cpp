/*
 * Checks that Windows paths are mapped into a folder of the host system, and that program
 * launching, the clipboard and cursors behave as their desktop calls do. The file tests work in a
 * temporary root with a made-up program path. These settings are global, so each test has to put
 * back what it changed.
 */
#include "win32/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "win32/Cursor.h"
#include "win32/Shell.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() /
                ("plat_files_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "Skin");
        plat::SetFileRoot(root_.string());
        // The program's folder C:\Show corresponds to the root itself, so C:\Show\skin is looked
        // up as root/Skin.
        plat::SetProgramPath(u"C:\\Show\\client.exe");
    }
    void TearDown() override {
        std::filesystem::remove_all(root_);
        plat::SetFileRoot("");
        plat::SetProgramPath(u"C:\\Host\\host.exe");
    }
    std::filesystem::path root_;
};

TEST_F(FilesTest, WindowsPathsMapUnderTheRootCaseInsensitively) {
    // The folder exists as Skin, so writing to skin must find it rather than make a second one.
    ASSERT_TRUE(plat::WriteWholeFile(u"C:\\Show\\skin\\btn_send.png", "png"));
    EXPECT_TRUE(std::filesystem::exists(root_ / "Skin" / "btn_send.png"));
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(u"c:\\show\\SKIN\\BTN_SEND.PNG", bytes));
    EXPECT_EQ(bytes, "png");
    EXPECT_TRUE(plat::FileExists(u"skin/btn_send.png"));  // relative to the program folder
    // A path on another drive gets its own folder under the root, named after the drive letter.
    EXPECT_EQ(plat::MapPath(u"D:\\other\\x.txt"), root_.string() + "/_drive_d/other/x.txt");
}

TEST_F(FilesTest, DotDotNeverLeavesTheRoot) {
    // One .. undoes Show and the second has nothing left to undo, so the rest of the path still
    // lands under the root.
    EXPECT_EQ(plat::MapPath(u"C:\\Show\\..\\..\\etc\\passwd"), root_.string() + "/etc/passwd");
}

TEST_F(FilesTest, ModuleFileNameAndDirectories) {
    char16_t buf[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buf, MAX_PATH), 18u);
    EXPECT_EQ(std::u16string(buf), u"C:\\Show\\client.exe");
    EXPECT_TRUE(plat::MakeDirectories(u"C:\\Show\\txt\\a\\b"));
    EXPECT_EQ(GetFileAttributesW(u"C:\\Show\\txt\\a"), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(u"C:\\Show\\nothing"), INVALID_FILE_ATTRIBUTES);
}

TEST(Shell, ShellExecuteGoesThroughTheLauncherAsOneArgument) {
    plat::RecordingLauncher rec;
    // rec is a local, so the launcher is unset again before it goes out of scope.
    plat::SetLauncher(&rec);
    // ShellExecute reports success with a value above 32.
    EXPECT_GT(ShellExecuteW(nullptr, u"open", u"http://example.com/a b;rm -rf", nullptr, nullptr, 1), 32);
    EXPECT_GT(ShellExecuteW(nullptr, u"open", u"C:\\tool.exe", u"x \"y\"", nullptr, 1), 32);
    plat::SetLauncher(nullptr);
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.records[0].target, u"http://example.com/a b;rm -rf");
    // The quotes stay part of the single argument; nothing splits or strips them.
    EXPECT_EQ(rec.records[1].args, std::vector<std::u16string>{u"x \"y\""});
    EXPECT_TRUE(plat::SetClipboardText(u"复制"));
    EXPECT_EQ(plat::GetClipboardText(), u"复制");
}

TEST(Shell, ClipboardHeldByAnotherProgramRefusesTextAndKeepsItsContent) {
    ASSERT_TRUE(plat::SetClipboardText(u"before"));
    plat::SetClipboardHeldElsewhere(true);
    EXPECT_FALSE(plat::SetClipboardText(u"after"));
    EXPECT_EQ(plat::GetClipboardText(), u"before");
    // The flag outlives the test unless it is cleared, and later clipboard writes would then fail.
    plat::SetClipboardHeldElsewhere(false);
    EXPECT_TRUE(plat::SetClipboardText(u"after"));
    EXPECT_EQ(plat::GetClipboardText(), u"after");
}

TEST(Cursor, SystemCursorsLoadAndSetCursorReturnsThePreviousOne) {
    plat::ResetCursor();
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(arrow, hand);
    // A null module offers only system cursors, so a custom name finds nothing.
    EXPECT_EQ(LoadCursorW(nullptr, u"custom"), nullptr);
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(SetCursor(hand), arrow);
    EXPECT_EQ(GetCursor(), hand);
    plat::ResetCursor();
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
