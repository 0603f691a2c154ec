// Item pictures come from other users' downloads: decoding any bytes must
// stay inside them, and a decoded frame must be whole and within its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ondise/ItemListGif.h"

namespace {
constexpr int kMaxSide = 256;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ondise::GifFrame frame;
    if (!ondise::DecodeGif(bytes, kMaxSide, frame)) return 0;
    if (!ondise::IsGif(bytes)) std::abort();
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSide ||
        frame.height > kMaxSide)
        std::abort();
    const auto cells = static_cast<std::size_t>(frame.width) * frame.height;
    if (frame.pixels.size() != cells || frame.alpha.size() != cells) std::abort();
    return 0;
}
