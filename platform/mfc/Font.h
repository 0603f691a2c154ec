// A font object that remembers the LOGFONT it was made from, so that a window
// that was handed the font (WM_GETFONT) can read its fields back.
#pragma once

#include "mfc/Dc.h"

class PLAT_API CFont : public CGdiObject {
public:
    CFont() = default;
    ~CFont() override;

    BOOL CreateFontIndirect(const LOGFONTW* lf);
    // Height in pixels (negative: character height), weight, face.
    BOOL CreateFont(int height, int weight, BYTE charSet, const char16_t* face);
    BOOL GetLogFont(LOGFONTW* lf) const;
    BOOL DeleteFont();

    // The LOGFONT of a live font made through CFont; FALSE for any other handle.
    static BOOL LogFontOf(HGDIOBJ font, LOGFONTW* lf);

private:
    LOGFONTW m_logFont{};
};

#include <string_view>

constexpr BYTE GB2312_CHARSET = 134;
// Copies face into a face buffer of size units: cut to size - 1 units and a
// terminator, never inside a surrogate pair; returns the units copied.
PLAT_API std::size_t CopyFaceName(char16_t* buffer, std::size_t size, std::u16string_view face);
// The same into a LOGFONT's face buffer.
PLAT_API void SetLogFontFace(LOGFONTW& lf, const char16_t* face);
