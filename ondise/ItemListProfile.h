// Profile (ini) files behind Windows paths, read and written as the desktop
// profile calls do: sections and keys without case, blanks around names and
// values dropped, one pair of enclosing quotes taken off a value, the first
// match winning, and values cut to the caller's buffer. A file with a
// UTF-16LE byte-order mark is UTF-16; any other file is GBK text.
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

namespace ondise {

// Copies the value, or def when the file, section or key is missing, into
// out (size characters with the terminator, so at most size - 1 of text).
// Returns the number of characters copied.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR def, LPWSTR out, DWORD size,
                               LPCWSTR file);
// The value read as a number (leading blanks, a sign, digits), def when the
// key is missing; a value without digits is 0.
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT def, LPCWSTR file);
// Sets section/key to value, adding the section or key when missing and
// keeping every other line; a null key removes the section, a null value the
// key. The file is made when missing. FALSE when it cannot be written.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);

// The same reading into a string, with the value cut to maxChars.
std::u16string ReadProfileString(std::u16string_view file, std::u16string_view section,
                                 std::u16string_view key, std::size_t maxChars);

}  // namespace ondise
