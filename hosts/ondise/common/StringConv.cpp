/*
 * Forwards both conversions to the platform's GBK routines and adds no handling.
 */
#include "hosts/ondise/common/StringConv.h"

#include "win32/CodePage.h"

std::string WStringToAString(std::u16string_view text) {
    return plat::WideToGbk(text);
}

std::u16string AStringToWString(std::string_view text) {
    return plat::GbkToWide(text);
}
