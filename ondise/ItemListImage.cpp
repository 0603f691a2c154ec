#include "ondise/ItemListImage.h"

#include <png.h>

#include <cstring>
#include <string>

#include "ondise/ItemListGif.h"
#include "win32/Files.h"

namespace ondise {

namespace {

constexpr std::uint8_t kOpaqueEnough = 128;

bool ReadPng(const std::string& bytes, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (image.width == 0 || image.height == 0 || image.width > kMaxItemImageSide ||
        image.height > kMaxItemImageSide) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool CItemImage::Load(std::u16string_view windowsPath) {
    m_width = m_height = 0;
    m_pixels.clear();
    m_alpha.clear();
    std::string bytes;
    if (!plat::ReadWholeFile(windowsPath, bytes) || bytes.size() > kMaxItemImageBytes) return false;
    if (IsGif(bytes)) return LoadGif(bytes);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!ReadPng(bytes, w, h, rgba)) return false;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    m_pixels.resize(n);
    m_alpha.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        m_pixels[i] = RGB(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
        m_alpha[i] = rgba[i * 4 + 3];
    }
    m_width = w;
    m_height = h;
    return true;
}

bool CItemImage::LoadGif(const std::string& bytes) {
    GifFrame frame;
    if (!DecodeGif(bytes, kMaxItemImageSide, frame)) return false;
    m_pixels = std::move(frame.pixels);
    m_alpha = std::move(frame.alpha);
    m_width = frame.width;
    m_height = frame.height;
    return true;
}

BYTE CItemImage::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_alpha[static_cast<std::size_t>(y) * m_width + x];
}

COLORREF CItemImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void CItemImage::Draw(HDC dc, int x, int y) const {
    DrawPart(dc, RECT{x, y, x + m_width, y + m_height}, RECT{0, 0, m_width, m_height});
}

void CItemImage::DrawPart(HDC dc, const RECT& dst, const RECT& src) const {
    if (!dc || !IsLoaded()) return;
    const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    for (int dy = 0; dy < dh; ++dy) {
        const int sy = src.top + dy * sh / dh;
        if (sy < 0 || sy >= m_height) continue;
        for (int dx = 0; dx < dw; ++dx) {
            const int sx = src.left + dx * sw / dw;
            if (sx < 0 || sx >= m_width) continue;
            const std::size_t i = static_cast<std::size_t>(sy) * m_width + sx;
            if (m_alpha[i] < kOpaqueEnough) continue;
            ::SetPixel(dc, dst.left + dx, dst.top + dy, m_pixels[i]);
        }
    }
}

}  // namespace ondise
