// BMP and TGA for the one picture reader, decoded by the stb image library
// built in this folder with those two formats only. Internal to the platform:
// callers go through ReadPicture.
#pragma once

#include <string_view>

#include "gdi/Picture.h"

namespace plat::bmptga {

// TGA has no signature: bytes are taken for one when the library accepts
// their header as a TGA's (and they are no BMP).
bool LooksLikeTga(std::string_view bytes);
// The header's sides are checked against the limits before any pixel is
// decoded; a file that ends before its pixels do is refused.
bool Read(std::string_view bytes, const PictureLimits& limits, Picture& out);

}  // namespace plat::bmptga
