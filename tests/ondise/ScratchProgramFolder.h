// A fresh real folder that stands for the program folder C:\Host\ during one
// test; the previous file root comes back and the folder goes afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "win32/Files.h"

namespace ondise_test {

class ScratchProgramFolder {
public:
    // Returns the folder, or an empty path (and a test failure) when none
    // could be made.
    std::filesystem::path Enter(const char* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder";
            return {};
        }
        m_folder = pattern;
        m_oldRoot = plat::FileRoot();
        plat::SetFileRoot(m_folder.string());
        plat::SetProgramPath(u"C:\\Host\\host.exe");
        return m_folder;
    }
    void Leave() {
        if (m_folder.empty()) return;
        plat::SetFileRoot(m_oldRoot);
        std::filesystem::remove_all(m_folder);
        m_folder.clear();
    }

private:
    std::filesystem::path m_folder;
    std::string m_oldRoot;
};

}  // namespace ondise_test
