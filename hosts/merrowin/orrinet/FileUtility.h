// Orrinet's file utilities: the working directory the modules build their
// data paths on. It is a Windows-form GBK path that ends with "\", so that
// "Config\SensitiveWord.dat" or "data\ChatEmotion\" can follow directly.
#pragma once

#include <string>

class FileUtility {
public:
    // The folder of the program path (plat::ProgramPath) unless a test or
    // host program set another one.
    static std::string GetCurrentWorkingDirectory();
    // A "\" is appended when missing; an empty text restores the default.
    static void SetCurrentWorkingDirectory(const std::string& gbkFolder);
};
