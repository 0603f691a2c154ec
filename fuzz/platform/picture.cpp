// Pictures come from other users' downloads and skins: reading any bytes must
// stay inside them, and every frame read must be whole and within the limits.
#include "gdi/Picture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {
constexpr int kMaxSide = 256;
constexpr std::size_t kMaxFrames = 16;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    plat::PictureLimits limits;
    limits.maxSide = kMaxSide;
    limits.maxFrames = kMaxFrames;
    plat::Picture picture;
    if (!plat::ReadPicture(bytes, limits, picture)) {
        if (!picture.Empty()) std::abort();
        return 0;
    }
    if (plat::SniffPicture(bytes) == plat::PictureFormat::Unknown) std::abort();
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide ||
        picture.height > kMaxSide || picture.frames.empty() || picture.frames.size() > kMaxFrames)
        std::abort();
    const auto cells = static_cast<std::size_t>(picture.width) * picture.height;
    for (const plat::PictureFrame& frame : picture.frames)
        if (frame.pixels.size() != cells || frame.alpha.size() != cells) std::abort();
    return 0;
}
