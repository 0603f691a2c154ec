// What the contest window's parts paint with: the system colours of the
// window scheme, the list font and a font that lives for one paint.
#pragma once

#include "gdi/Gdi.h"

namespace race_paint {

constexpr COLORREF kWindowColour = 0xFFFFFF;  // COLOR_WINDOW
constexpr COLORREF kGrayText = 0x808080;      // COLOR_GRAYTEXT
constexpr COLORREF kLinkColour = 0xFF0000;
constexpr COLORREF kTitleColour = 0x996600;
constexpr COLORREF kRuleColour = 0xC5C5C5;
constexpr int kPenDot = 2;  // PS_DOT
constexpr int kFontHeight = -12;
constexpr const char16_t* kFontFace = u"宋体";

// A font made for one paint and deleted with the object.
class ScopedFont {
public:
    ScopedFont(LONG weight, bool underline) {
        LOGFONTW lf;
        lf.lfHeight = kFontHeight;
        lf.lfWeight = weight;
        lf.lfUnderline = underline ? 1 : 0;
        const std::u16string_view face(kFontFace);
        face.copy(lf.lfFaceName, face.size());
        m_hFont = ::CreateFontIndirectW(&lf);
    }
    ~ScopedFont() {
        if (m_hFont) ::DeleteObject(m_hFont);
    }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;
    HFONT Get() const { return m_hFont; }

private:
    HFONT m_hFont = nullptr;
};

}  // namespace race_paint
