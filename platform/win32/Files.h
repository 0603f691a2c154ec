// Files behind the desktop's paths. Modules keep the Windows-form paths they
// build (program folder + "\skin\btn_send.png"); here such a path maps under
// a root folder: backslashes become slashes and each name is looked up
// case-insensitively. Files are always opened in binary mode.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

namespace plat {

// The real folder that stands for the program folder (default: the current
// directory of the process).
PLAT_API void SetFileRoot(const std::string& realFolder);
PLAT_API std::string FileRoot();
// The program's full Windows path, as GetModuleFileName(NULL) reports it.
// Default "C:\Host\host.exe"; its folder maps to the file root.
PLAT_API void SetProgramPath(std::u16string_view windowsPath);
PLAT_API std::u16string ProgramPath();

// The real path of a Windows path (absolute or relative to the program folder).
PLAT_API std::string MapPath(std::u16string_view windowsPath);
PLAT_API std::string MapPathGbk(std::string_view gbkPath);

// fopen of the mapped path; "b" is added to the mode when missing.
PLAT_API std::FILE* OpenFile(std::u16string_view windowsPath, const char* mode);
PLAT_API bool ReadWholeFile(std::u16string_view windowsPath, std::string& out);
PLAT_API bool WriteWholeFile(std::u16string_view windowsPath, std::string_view bytes);
// Writes bytes as the whole content of the file at the path without following
// a link: the last name must not be a symbolic link, and a file already there
// must be a regular file with no other name. A write that fails or falls
// short removes the file. False when the file was refused or not written.
PLAT_API bool WriteWholeFileNoFollow(std::u16string_view windowsPath, std::string_view bytes);
PLAT_API bool FileExists(std::u16string_view windowsPath);
PLAT_API bool DirectoryExists(std::u16string_view windowsPath);
PLAT_API bool MakeDirectories(std::u16string_view windowsPath);
PLAT_API bool RemoveFile(std::u16string_view windowsPath);

}  // namespace plat

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

PLAT_API DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
PLAT_API DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
PLAT_API DWORD GetFileAttributesW(LPCWSTR path);
PLAT_API BOOL CreateDirectoryW(LPCWSTR path, void* security);
PLAT_API BOOL DeleteFileW(LPCWSTR path);
PLAT_API DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
PLAT_API DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
