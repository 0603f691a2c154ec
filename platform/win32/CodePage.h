// Code page conversions. Narrow texts are GBK (code page 936); conversion goes
// through iconv in one place. Nothing is lost silently: an unmappable
// character becomes '?', and cuts never split a double-byte character.
#pragma once

#include <string>
#include <string_view>

#include "win32/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_GBK = 936;
constexpr UINT CP_UTF8 = 65001;

// The desktop calls, with their buffer conventions: a length of -1 means
// "up to and including the terminator"; a zero output size asks for the size.
PLAT_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int srcLen, LPSTR dst,
                                 int dstSize, LPCSTR defaultChar, LPBOOL usedDefault);
PLAT_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int srcLen, LPWSTR dst,
                                 int dstSize);

// The process's ANSI code page, what CP_ACP converts with: 936 unless set.
PLAT_API UINT GetACP();

namespace plat {

// A setting of the desktop: 936, UTF-8 or one of the single-byte code pages
// 437 and 1250 to 1258; any other value leaves it as it was.
PLAT_API void SetAnsiCodePage(UINT codePage);

// CP_ACP is the process's ANSI code page (GetACP), 936 unless set.
PLAT_API std::string WideToNarrow(std::u16string_view text, UINT codePage = CP_GBK);
PLAT_API std::u16string NarrowToWide(std::string_view text, UINT codePage = CP_GBK);

inline std::string WideToGbk(std::u16string_view t) { return WideToNarrow(t, CP_GBK); }
inline std::u16string GbkToWide(std::string_view t) { return NarrowToWide(t, CP_GBK); }
inline std::string WideToUtf8(std::u16string_view t) { return WideToNarrow(t, CP_UTF8); }
inline std::u16string Utf8ToWide(std::string_view t) { return NarrowToWide(t, CP_UTF8); }

// True when byte b starts a GBK double-byte character.
constexpr bool IsGbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Length of the longest prefix of text that is at most maxBytes long and does
// not end inside a double-byte character.
PLAT_API std::size_t GbkCutLength(std::string_view text, std::size_t maxBytes);

// UTF-8 source literal to GBK bytes, for constants: gbk(u8"系统消息").
PLAT_API std::string gbk(std::u8string_view utf8);
// UTF-8 source literal to UTF-16, for the few places a u"" literal won't do.
PLAT_API std::u16string wide(std::u8string_view utf8);

// True when text is well-formed UTF-8.
PLAT_API bool IsValidUtf8(std::string_view text);

}  // namespace plat
