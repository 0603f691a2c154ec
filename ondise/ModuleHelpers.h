// Small routines the whole module shares.
#pragma once

#include <string>
#include <string_view>

#include "hosts/ondise/ChannelModule.h"
#include "hosts/ondise/UserInfoList.h"
#include "win32/WinTypes.h"

// Converts the whole wide text, terminator included, into buffer in the code
// page. Returns buffer, or null when a pointer is null, the size is not
// positive or the text does not fit; the buffer then holds an empty text.
char* WideToMultiByte(const char16_t* wide, char* buffer, int bufferSize, UINT codePage);

// A line's bytes for the word filter and the chat log: code page 936, or in
// a build that takes the process's ANSI code page that one, unless it cannot
// hold every character of the line; then 936, which the word list is in, so
// neither ever sees a line whose characters became '?'.
std::string LineBytes(std::u16string_view text);

// A window's rectangle in its parent's client coordinates.
RECT WindowRectInClient(HWND window, HWND parent);

// The bit of right n (0 to 13) in the user's right word; 0 for a null record
// or a right outside 0 to 13.
DWORD HasUserRight(const _STRU_USERE_ENTER_INFO* user, int right);

// Rights the module tests.
constexpr int kRightInvisible = 0;
constexpr int kRightIgnoredByOwn = 1;
constexpr int kRightPromotesPublic = 2;
constexpr int kRightMuted = 3;
