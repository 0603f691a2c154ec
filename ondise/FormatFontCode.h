// The rich-text format code of a chat message: runs of
// "LEN:FACE,SIZE,STYLE,COLOUR" separated by ";", then "|" and the embedded
// images as "POS:FILE". Numbers are hexadecimal; lengths and positions count
// UTF-16 units, an embedded image counting as one character.
#pragma once

#include "ondise/ItemName.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "richedit/RichEditDocument.h"
#include "win32/WinTypes.h"

// The font of one stretch of typed text, as the encoder reads it.
struct STRU_FONT_STYLE {
    std::u16string strFace;
    COLORREF crColor = 0;
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrikeOut = false;
    int nSize = 11;  // points
};

inline constexpr char16_t kDefaultFace[] = u"宋体";
inline constexpr int kDefaultFontSize = 11;
inline constexpr int kMinFontSize = 9;
inline constexpr int kMaxFontSize = 13;
// The control's face buffer holds 31 characters and the terminator.
inline constexpr std::size_t kMaxFaceLength = 31;
inline constexpr char16_t kEmotionFolder[] = u"\\Emotions\\EmotionsImage\\";

// Style bits of a run, the rich edit's effect values.
inline constexpr unsigned kStyleBold = 1;
inline constexpr unsigned kStyleItalic = 2;
inline constexpr unsigned kStyleUnderline = 4;
inline constexpr unsigned kStyleStrikeOut = 8;

// "FACE,SIZE,STYLE,COLOUR" of a font; a size outside 9..13 becomes 11, also
// in the record passed in.
std::u16string FormatFontCode(STRU_FONT_STYLE& font);

struct RICH_TEXT_CODE {
    std::u16string strText;
    std::u16string strFormat;
};

// Reads the whole input: its text unchanged and the format code of its
// characters and images. Leaves the caret at the end.
RICH_TEXT_CODE EncodeRichText(plat::RichEditDocument& input);

// Replaces the input's content with text formatted by code; images come from
// <appPath>\Emotions\EmotionsImage\. Leaves the caret at the end.
void DecodeRichText(std::u16string_view text, std::u16string_view code,
                    plat::RichEditDocument& input, std::u16string_view appPath);

// Reads leading hexadecimal digits of either case, as the run-time library
// does; nullopt when there are none. Values beyond 32 bits saturate.
std::optional<std::uint32_t> ParseHex(std::u16string_view field);

