// Pykelis's picture: width × height pixels (COLORREF 0x00BBGGRR) that draw
// into a device context. Storage and loading are inline (over the platform's
// picture reader) so that the image manager can keep and load pictures
// without linking this library; drawing lives in Ximage.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gdi/Gdi.h"
#include "gdi/Picture.h"
#include "win32/CodePage.h"

class CxImage {
public:
    CxImage() = default;
    CxImage(int width, int height, COLORREF fill = 0)
        : m_width(width > 0 ? width : 0),
          m_height(height > 0 ? height : 0),
          m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

    // Reads the first frame of a PNG, GIF or JPEG file behind a Windows-form
    // GBK path; pixels less than half opaque are then left out when drawing.
    // False, with an empty picture, for a missing or unreadable file.
    bool Load(const std::string& gbkPath) {
        plat::Picture picture;
        *this = CxImage();
        if (!plat::LoadPictureFile(plat::GbkToWide(gbkPath), plat::PictureLimits{}, picture))
            return false;
        m_width = picture.width;
        m_height = picture.height;
        m_pixels = std::move(picture.frames[0].pixels);
        m_alpha = std::move(picture.frames[0].alpha);
        return true;
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsValid() const { return !m_pixels.empty(); }
    COLORREF GetPixel(int x, int y) const {
        return InRange(x, y) ? m_pixels[Offset(x, y)] : CLR_INVALID;
    }
    void SetPixel(int x, int y, COLORREF colour) {
        if (!InRange(x, y)) return;
        m_pixels[Offset(x, y)] = colour;
        if (!m_alpha.empty()) m_alpha[Offset(x, y)] = 255;
    }
    bool IsTransparent(int x, int y) const {
        return InRange(x, y) && !m_alpha.empty() && m_alpha[Offset(x, y)] < kOpaqueEnough;
    }

    // Draws at (x, y); cx or cy of -1 keep the picture's own size, a larger
    // or smaller size scales it (nearest pixel). clip, when given, limits the
    // pixels drawn; mirror flips left and right. Returns false for an empty
    // picture or no device context.
    bool Draw(HDC dc, int x, int y, int cx = -1, int cy = -1, const RECT* clip = nullptr,
              bool smooth = false, bool mirror = false) const;

private:
    bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    static constexpr std::uint8_t kOpaqueEnough = 128;

    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
    std::vector<std::uint8_t> m_alpha;  // empty: every pixel opaque
};
