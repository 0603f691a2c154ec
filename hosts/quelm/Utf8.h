// The data-set library's text conversion: UTF-8 to the desktop's wide text
// (UTF-16). Broken sequences become U+FFFD; a null text gives "".
#pragma once

#include <string>

#include "hosts/quelm/Variant.h"

namespace Tessary {

TESSARY_API std::u16string utf8_to_wcs(const char* text);
TESSARY_API std::u16string utf8_to_wcs(const std::string& text);
// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
TESSARY_API bool IsValidUtf8(const std::string& text);

}  // namespace Tessary
