// A scratch program folder for keyword filter tests: Config\SensitiveWord.dat
// is written there, and message boxes are cleared before each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/merrowin/mfc/Afx.h"
#include "hosts/merrowin/orrinet/FileUtility.h"
#include "merrowin/KeyWordFilter.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

class KeyWordFilterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "keywordXXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_OldRoot = plat::FileRoot();
        m_OldProgram = plat::ProgramPath();
        m_OldWorking = FileUtility::GetCurrentWorkingDirectory();
        plat::SetFileRoot(m_Folder.string());
        plat::SetProgramPath(u"C:\\Host\\host.exe");
        FileUtility::SetCurrentWorkingDirectory("C:\\Host\\");
        afx::ClearMessageBoxes();
    }
    void TearDown() override {
        plat::SetFileRoot(m_OldRoot);
        plat::SetProgramPath(m_OldProgram);
        FileUtility::SetCurrentWorkingDirectory(m_OldWorking);
        std::filesystem::remove_all(m_Folder);
    }

    // Writes the raw bytes as the keyword file of the working directory.
    void WriteKeyWordFile(const std::string& bytes) {
        WriteFile("Config/SensitiveWord.dat", bytes);
    }
    void WriteFile(const std::string& relative, const std::string& bytes) {
        const auto path = m_Folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A filter loaded from a keyword file of these lines (UTF-8 in the test,
    // GBK in the file).
    CKeyWordFilter FilterOf(const std::vector<std::u8string>& lines) {
        std::string bytes;
        for (const auto& line : lines) bytes += plat::gbk(line) + "\n";
        WriteKeyWordFile(bytes);
        return CKeyWordFilter();
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : afx::MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path m_Folder;

private:
    std::string m_OldRoot;
    std::u16string m_OldProgram;
    std::string m_OldWorking;
};
