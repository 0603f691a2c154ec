#include "gdi/PictureBmpTga.h"

// The library's decoders, compiled once here with BMP and TGA only and no
// file access: nothing else it could decode is reachable from outside bytes.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#include <stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

namespace plat::bmptga {

namespace {

const stbi_uc* Data(std::string_view bytes) {
    return reinterpret_cast<const stbi_uc*>(bytes.data());
}

bool Header(std::string_view bytes, int& width, int& height) {
    int channels = 0;
    return bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
           stbi_info_from_memory(Data(bytes), static_cast<int>(bytes.size()), &width, &height,
                                 &channels) != 0;
}

// The decoders read through these callbacks from the caller's bytes. Read
// from memory, the library hands out zeros past the end without a word, so a
// cut file would come out with black pixels; here every request that the
// bytes cannot meet is noted and the picture refused. The library fills its
// own look-ahead buffer (the first destination it passes) with whatever is
// there, and asks again only when it needs a byte; any other destination
// wants all the bytes it asks for.
struct Source {
    std::string_view bytes;
    std::size_t pos = 0;
    char* lookAhead = nullptr;
    bool pastEnd = false;
};

int SourceRead(void* user, char* data, int size) {
    auto* src = static_cast<Source*>(user);
    if (src->lookAhead == nullptr) src->lookAhead = data;
    const std::size_t left = src->bytes.size() - src->pos;
    const std::size_t wanted = size > 0 ? static_cast<std::size_t>(size) : 0;
    const std::size_t n = wanted < left ? wanted : left;
    if (wanted > 0 && (n == 0 || (data != src->lookAhead && n < wanted))) src->pastEnd = true;
    std::memcpy(data, src->bytes.data() + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

void SourceSkip(void* user, int n) {
    auto* src = static_cast<Source*>(user);
    if (n < 0) {
        const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(n));
        src->pos = back < src->pos ? src->pos - back : 0;
        return;
    }
    const std::size_t left = src->bytes.size() - src->pos;
    src->pos += static_cast<std::size_t>(n) < left ? static_cast<std::size_t>(n) : left;
}

int SourceEof(void* user) {
    const auto* src = static_cast<const Source*>(user);
    return src->pos >= src->bytes.size() ? 1 : 0;
}

struct PixelsFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

bool LooksLikeTga(std::string_view bytes) {
    int width = 0, height = 0;
    return !bytes.starts_with("BM") && Header(bytes, width, height);
}

bool Read(std::string_view bytes, const PictureLimits& limits, Picture& out) {
    int width = 0, height = 0;
    if (!Header(bytes, width, height) || width <= 0 || height <= 0 || width > limits.maxSide ||
        height > limits.maxSide)
        return false;
    Source src{bytes};
    const stbi_io_callbacks callbacks{SourceRead, SourceSkip, SourceEof};
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, PixelsFree> rgba(
        stbi_load_from_callbacks(&callbacks, &src, &w, &h, &channels, STBI_rgb_alpha));
    if (!rgba || src.pastEnd || w != width || h != height) return false;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    PictureFrame frame;
    frame.pixels.resize(n);
    frame.alpha.resize(n);
    const stbi_uc* p = rgba.get();
    for (std::size_t i = 0; i < n; ++i) {
        frame.pixels[i] = RGB(p[i * 4], p[i * 4 + 1], p[i * 4 + 2]);
        frame.alpha[i] = p[i * 4 + 3];
    }
    out.width = w;
    out.height = h;
    out.frames.push_back(std::move(frame));
    return true;
}

}  // namespace plat::bmptga
