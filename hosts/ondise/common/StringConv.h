// The common library's text conversions between wide text and the 8-bit
// code page 936 (GBK) of the show client.
#pragma once

#include <string>
#include <string_view>

#include "hosts/ondise/HostApi.h"

HOST_API std::string WStringToAString(std::u16string_view text);
HOST_API std::u16string AStringToWString(std::string_view text);
