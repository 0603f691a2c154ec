/*
 * Serves Windows-style file calls from a real folder on a POSIX system. File paths go through
 * MapPath, which swaps the program's folder for the root, keeps other drives in folders of their
 * own and matches names without regard to ASCII case. The file helpers and the desktop calls then
 * use stdio or system calls on the mapped path. The root and the program path are shared under one
 * mutex, and the module name and current directory are derived from the program path alone.
 */
#include "win32/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "win32/CodePage.h"

namespace {

std::mutex g_mutex;
std::string g_root;
std::u16string g_programPath = u"C:\\Host\\host.exe";

// Without a root set, the process's working directory is read anew on each call.
std::string Root() {
    std::lock_guard lock(g_mutex);
    if (!g_root.empty()) return g_root;
    char buf[4096];
    return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

std::u16string ProgramFolderOf(const std::u16string& path) {
    auto pos = path.find_last_of(u'\\');
    return pos == std::u16string::npos ? std::u16string() : path.substr(0, pos + 1);
}

char16_t Fold(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(s[i]) != Fold(prefix[i])) return false;
    return true;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The entry of dir whose name equals name without regard to ASCII case;
// the name itself when there is none (a file about to be created).
std::string ResolveComponent(const std::string& dir, const std::string& name) {
    struct stat st;
    // An exact match is tried first, so the directory is scanned only when the case differs or the
    // file is missing.
    if (stat((dir + "/" + name).c_str(), &st) == 0) return name;
    DIR* d = opendir(dir.c_str());
    if (!d) return name;
    std::string found = name;
    while (dirent* e = readdir(d)) {
        if (EqualNoCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

namespace plat {

void SetFileRoot(const std::string& realFolder) {
    std::lock_guard lock(g_mutex);
    g_root = realFolder;
}

std::string FileRoot() {
    return Root();
}

void SetProgramPath(std::u16string_view windowsPath) {
    std::lock_guard lock(g_mutex);
    g_programPath = windowsPath;
}

std::u16string ProgramPath() {
    std::lock_guard lock(g_mutex);
    return g_programPath;
}

// With root /data and the default program path, "c:\host\img/a.png" becomes /data/img/a.png (or
// the spelling found on disk), and "D:\x\y.txt" becomes /data/_drive_d/x/y.txt. Components are
// resolved one at a time, since each lookup needs the real name of the folder above it.
std::string MapPath(std::u16string_view windowsPath) {
    std::u16string path(windowsPath);
    std::replace(path.begin(), path.end(), u'/', u'\\');
    std::u16string folder = ProgramFolderOf(ProgramPath());
    std::u16string rest;
    std::string base = Root();
    if (!folder.empty() && StartsWithNoCase(path, folder)) {
        rest = path.substr(folder.size());
    } else if (path.size() >= 2 && path[1] == u':') {
        // Another drive: kept apart under the root.
        base += "/_drive_";
        base += static_cast<char>(Fold(path[0]));
        rest = path.size() > 2 ? path.substr(3) : u"";
    } else {
        // Paths without a drive, relative or starting with a backslash, are taken from the root.
        rest = path;
    }
    std::string out = base;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find(u'\\', start);
        if (end == std::u16string::npos) end = rest.size();
        std::u16string comp = rest.substr(start, end - start);
        start = end + 1;
        if (comp.empty() || comp == u".") continue;
        // For another drive, base already includes the drive folder, so ".." stops there:
        // "D:\a\..\..\b" becomes _drive_d/b under the root.
        if (comp == u"..") {
            // Never climb above the root.
            auto slash = out.find_last_of('/');
            if (out.size() > base.size() && slash != std::string::npos && slash >= base.size())
                out.erase(slash);
            continue;
        }
        std::string name = ResolveComponent(out, WideToUtf8(comp));
        out += '/';
        out += name;
    }
    return out;
}

std::string MapPathGbk(std::string_view gbkPath) {
    return MapPath(GbkToWide(gbkPath));
}

std::FILE* OpenFile(std::u16string_view windowsPath, const char* mode) {
    if (!mode) return nullptr;
    std::string m(mode);
    if (m.find('b') == std::string::npos) m += 'b';
    return std::fopen(MapPath(windowsPath).c_str(), m.c_str());
}

bool ReadWholeFile(std::u16string_view windowsPath, std::string& out) {
    out.clear();
    std::FILE* f = OpenFile(windowsPath, "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After an
    // error, out holds what was read so far.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool WriteWholeFile(std::u16string_view windowsPath, std::string_view bytes) {
    std::FILE* f = OpenFile(windowsPath, "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test so that it runs even after a failed write; it also flushes
    // the buffer, so a full disk may show only here.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

namespace {

// write may take only part of the bytes, so the rest is offered again; a call interrupted by a
// signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteWholeFileNoFollow(std::u16string_view windowsPath, std::string_view bytes) {
    const std::string real = MapPath(windowsPath);
    // Not truncated on opening: a file with another name is refused untouched.
    // O_NONBLOCK keeps a FIFO planted there from holding the open.
    const int fd = open(real.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH);
    if (fd < 0) return false;
    struct stat st;
    // Checks the descriptor that was opened, not the path, so the answer is about the very file
    // that will be written. Only a regular file with a single name passes.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        close(fd);
        return false;
    }
    bool ok = ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
    ok = close(fd) == 0 && ok;
    // A partial file is removed rather than left behind; what the file held before is lost too.
    if (!ok) unlink(real.c_str());
    return ok;
}

bool FileExists(std::u16string_view windowsPath) {
    struct stat st;
    return stat(MapPath(windowsPath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(std::u16string_view windowsPath) {
    struct stat st;
    return stat(MapPath(windowsPath).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectories(std::u16string_view windowsPath) {
    std::string real = MapPath(windowsPath);
    std::string partial;
    std::size_t pos = 0;
    // Creates each level in turn: /data/a/b tries /data, /data/a, then the whole path when find
    // returns npos. The search starts at 1 to step over the leading slash. EEXIST also comes from
    // a plain file, so the last stat checks that a folder stands there.
    while (pos != std::string::npos) {
        pos = real.find('/', pos + 1);
        partial = real.substr(0, pos);
        if (partial.empty()) continue;
        if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return stat(real.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(std::u16string_view windowsPath) {
    return unlink(MapPath(windowsPath).c_str()) == 0;
}

}  // namespace plat

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::u16string p = plat::ProgramPath();
    // size counts the terminator, so at most size - 1 characters are copied; the result leaves the
    // terminator out.
    DWORD n = std::min<DWORD>(static_cast<DWORD>(p.size()), size - 1);
    std::copy_n(p.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

DWORD GetModuleFileNameA(HMODULE, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    std::string p = plat::WideToGbk(plat::ProgramPath());
    std::size_t n = plat::GbkCutLength(p, size - 1);
    std::memcpy(buffer, p.data(), n);
    buffer[n] = 0;
    return static_cast<DWORD>(n);
}

DWORD GetFileAttributesW(LPCWSTR path) {
    if (!path) return INVALID_FILE_ATTRIBUTES;
    struct stat st;
    if (stat(plat::MapPath(path).c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
    return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR path, void*) {
    // Makes one level only, and an existing folder counts as failure.
    return path && mkdir(plat::MapPath(path).c_str(), 0755) == 0;
}

BOOL DeleteFileW(LPCWSTR path) {
    return path && plat::RemoveFile(path);
}

namespace {
std::u16string CurrentDirectory() {
    std::u16string folder = ProgramFolderOf(plat::ProgramPath());
    // Drops the last backslash except for a drive root: "C:\Host\" becomes "C:\Host", but "C:\"
    // stays.
    if (folder.size() > 3 && folder.back() == u'\\') folder.pop_back();
    return folder;
}
}  // namespace

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    std::u16string d = CurrentDirectory();
    // Too small a buffer returns the size needed with the terminator, success the length without
    // it: for "C:\Host", size 7 returns 8 and size 8 returns 7.
    if (!buffer || size <= d.size()) return static_cast<DWORD>(d.size() + 1);
    std::copy(d.begin(), d.end(), buffer);
    buffer[d.size()] = 0;
    return static_cast<DWORD>(d.size());
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::string d = plat::WideToGbk(CurrentDirectory());
    if (!buffer || size <= d.size()) return static_cast<DWORD>(d.size() + 1);
    std::memcpy(buffer, d.data(), d.size());
    buffer[d.size()] = 0;
    return static_cast<DWORD>(d.size());
}
