// The desktop's font families, as EnumFontFamiliesW reports them: by default
// the families that fontconfig knows, each once, in fontconfig's order; a test
// or host session may put a fixed list in their place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gdi/Gdi.h"

struct ENUMLOGFONTW {
    LOGFONTW elfLogFont;
};
using FONTENUMPROCW = int (*)(const LOGFONTW* lf, const TEXTMETRICW* tm, DWORD fontType,
                              LPARAM lParam);
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;

// Calls proc once per family (family null) or for the named family only, as
// long as proc returns non-zero; returns proc's last result (1 when not called).
PLAT_API int EnumFontFamiliesW(HDC dc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam);

namespace plat {

// The family names in enumeration order.
PLAT_API std::vector<std::u16string> FontFamilies();
// A fixed list in place of the desktop's; nullopt goes back to fontconfig.
PLAT_API void SetFontFamilies(std::optional<std::vector<std::u16string>> families);

}  // namespace plat
