/*
 * Builds the folder that data paths start from: the one set by the host, else the program's own
 * folder, looked up anew on each call.
 */
#include "hosts/merrowin/orrinet/FileUtility.h"

#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

std::string& Override() {
    static std::string folder;
    return folder;
}

std::string ProgramFolder() {
    // Cut on the wide text: in GBK a trail byte can equal "\\".
    std::u16string path = plat::ProgramPath();
    const auto slash = path.find_last_of(u"\\/");
    if (slash == std::u16string::npos) return std::string();
    // Keeps the separator: "C:\Game\host.exe" becomes "C:\Game\".
    path.resize(slash + 1);
    return plat::WideToGbk(path);
}

}  // namespace

std::string FileUtility::GetCurrentWorkingDirectory() {
    return Override().empty() ? ProgramFolder() : Override();
}

void FileUtility::SetCurrentWorkingDirectory(const std::string& gbkFolder) {
    Override() = gbkFolder;
    if (!gbkFolder.empty() && gbkFolder.back() != '\\' && gbkFolder.back() != '/')
        Override() += '\\';
}
