// What the keyword fuzz targets share: a scratch file root for the keyword
// file, and a check that stops the run where libFuzzer can see it.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "merrowin/KeyWordFilter.h"
#include "win32/Files.h"

namespace keyword_fuzz {

inline void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Loads the filter from a keyword file of exactly these bytes.
inline bool Load(CKeyWordFilter& filter, const std::string& file) {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "kwfuzzXXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        plat::SetFileRoot(pattern);
        return pattern;
    }();
    std::FILE* out = std::fopen((folder + "/keywords.dat").c_str(), "wb");
    Check(out != nullptr);
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    return filter.LoadKeyWordList("keywords.dat");
}

}  // namespace keyword_fuzz
