/*
 * Decodes PNG, GIF, JPEG, BMP and TGA bytes into a Picture, whose frames hold colours and a
 * separate alpha per pixel, and paints one frame scaled into a DC. LoadPictureFile checks the size
 * on disk, reads the file and passes the bytes to ReadPicture, which picks a decoder by content
 * and not by file name. The PNG, JPEG and GIF decoders compare the stated sides with the caller's
 * limits before they allocate pixels. A failed read leaves the Picture empty, but a GIF that
 * breaks off after a complete frame still counts as read.
 */
#include "gdi/Picture.h"

// jpeglib.h needs FILE declared first.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "gdi/PictureBmpTga.h"
#include "win32/Files.h"

namespace plat {

namespace {

// Zero sides are refused along with oversized ones, so the decoders can count on at least one
// pixel.
bool SidesFit(long width, long height, const PictureLimits& limits) {
    return width > 0 && height > 0 && width <= limits.maxSide && height <= limits.maxSide;
}

// Widens before multiplying, since the product of two int sides can exceed int: 50000 x 50000 is
// 2,500,000,000.
std::size_t Cells(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// ---- PNG ----

bool ReadPng(std::string_view bytes, const PictureLimits& limits, Picture& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Only the header is read here, so the sides can be judged before memory is set aside for the
    // pixels.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (!SidesFit(image.width, image.height, limits)) {
        png_image_free(&image);
        return false;
    }
    // Asking for RGBA makes libpng convert palette, grey and 16-bit images, so the loop below can
    // count on four bytes per pixel. It must be set before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    PictureFrame frame;
    const std::size_t n = Cells(out.width, out.height);
    frame.pixels.resize(n);
    frame.alpha.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        frame.pixels[i] = RGB(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
        frame.alpha[i] = rgba[i * 4 + 3];
    }
    out.frames.push_back(std::move(frame));
    return true;
}

// ---- JPEG ----

struct JpegError {
    // Has to stay the first member: JpegFail casts the library's pointer to mgr back to the whole
    // JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
// ReadJpeg, which destroys the decompressor and reports failure.
[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// The library patches a cut file with an invented end and warns: a warning
// means damaged data, which is refused like an error.
void JpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings; zero and above are trace messages, which are dropped without
    // output.
    if (level < 0) JpegFail(info);
}

bool ReadJpeg(std::string_view bytes, const PictureLimits& limits, Picture& out) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    error.mgr.emit_message = JpegMessage;
    // Everything the jump may skip over is created before it.
    std::vector<std::uint8_t> rgb;
    PictureFrame frame;
    jpeg_create_decompress(&info);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !SidesFit(info.image_width, info.image_height, limits)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Belongs between reading the header, which sets the default output colour space, and starting
    // the decompression, which fixes it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    rgb.resize(Cells(width, height) * 3);
    while (info.output_scanline < info.output_height) {
        // One row is requested per call, and output_scanline, which the library advances, gives
        // the place it goes to.
        JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    const std::size_t n = Cells(width, height);
    frame.pixels.resize(n);
    // JPEG carries no transparency, so each pixel is opaque.
    frame.alpha.assign(n, 255);
    for (std::size_t i = 0; i < n; ++i)
        frame.pixels[i] = RGB(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    out.width = width;
    out.height = height;
    out.frames.push_back(std::move(frame));
    return true;
}

// ---- GIF ----

struct GifSource {
    std::string_view bytes;
    std::size_t pos = 0;
};

// Feeds giflib from memory. Near the end it returns fewer bytes than wanted, which giflib takes as
// a read error; pos therefore stays within the bytes. A negative count is raised to 0 before it
// could turn into a huge unsigned size.
int GifRead(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* src = static_cast<GifSource*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(wanted, 0)),
                                                src->bytes.size() - src->pos);
    std::memcpy(buffer, src->bytes.data() + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

// Lets the unique_ptr in ReadGif close the decoder on each way out.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Timing, transparency and disposal for the next image. The defaults stand when no graphics
// control block comes before it, and NO_TRANSPARENT_COLOR matches no pixel index.
struct GifControl {
    int delayMs = kPictureDefaultDelayMs;
    int transparent = NO_TRANSPARENT_COLOR;
    int disposal = DISPOSAL_UNSPECIFIED;
};

bool ReadGifExtension(GifFileType* gif, GifControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock gcb;
        // block[0] is the length of the sub-block and its data start one byte later.
        if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
            // GIF delays are in hundredths of a second: 7 becomes 70 ms, raised to
            // kPictureMinDelayMs if that is more. A delay of 0 means none was given and takes the
            // default.
            control.delayMs = gcb.DelayTime > 0 ? std::max(gcb.DelayTime * 10, kPictureMinDelayMs)
                                                : kPictureDefaultDelayMs;
            control.transparent = gcb.TransparentColor;
            control.disposal = gcb.DisposalMode;
        }
    }
    // The remaining sub-blocks are read even when unused, until block is null; otherwise the next
    // record would be looked for inside this extension.
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
    return true;
}

// Reads one image and lays it over the screen; a frame is kept only when
// every row of it was read.
bool ReadGifImage(GifFileType* gif, const PictureLimits& limits, const GifControl& control,
                  PictureFrame& screen, Picture& out) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& desc = gif->Image;
    if (!SidesFit(desc.Width, desc.Height, limits) || desc.Left < 0 || desc.Top < 0) return false;
    // An image's own colour table takes precedence over the one for the whole file.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    std::vector<GifPixelType> indices(Cells(desc.Width, desc.Height));
    // Interlaced rows come in four passes. For a height of 10 they are 0 and 8, then 4, then 2 and
    // 6, then 1, 3, 5, 7 and 9. A plain image is one pass from 0 in steps of 1.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = desc.Interlace ? kStart[pass] : 0;
        const int step = desc.Interlace ? kStep[pass] : 1;
        for (int y = start; y < desc.Height; y += step)
            if (DGifGetLine(gif, indices.data() + static_cast<std::size_t>(y) * desc.Width,
                            desc.Width) == GIF_ERROR)
                return false;
    }
    // Kept for DISPOSE_PREVIOUS, which puts the screen back as it was before this image.
    const PictureFrame before = screen;
    // Parts of the image beyond the screen are cropped, which also keeps the index computed below
    // in range.
    for (int y = 0; y < desc.Height && desc.Top + y < out.height; ++y) {
        for (int x = 0; x < desc.Width && desc.Left + x < out.width; ++x) {
            const int index = indices[static_cast<std::size_t>(y) * desc.Width + x];
            // A transparent pixel lets the earlier frames' content show through.
            if (index == control.transparent) continue;
            const std::size_t at =
                static_cast<std::size_t>(desc.Top + y) * out.width + desc.Left + x;
            // An index beyond the colour table, or a missing table, gives opaque black.
            const GifColorType* c = map && index < map->ColorCount ? &map->Colors[index] : nullptr;
            screen.pixels[at] = c ? RGB(c->Red, c->Green, c->Blue) : RGB(0, 0, 0);
            screen.alpha[at] = 255;
        }
    }
    screen.delayMs = control.delayMs;
    // The frame is copied out before disposal is applied, since disposal changes only what the
    // following image is drawn over.
    out.frames.push_back(screen);
    if (control.disposal == DISPOSE_PREVIOUS) screen = before;
    if (control.disposal == DISPOSE_BACKGROUND) {
        // Only alpha is cleared: the old colours remain in the buffer, but DrawPicture skips
        // pixels of alpha 0.
        for (int y = desc.Top; y < desc.Top + desc.Height && y < out.height; ++y)
            for (int x = desc.Left; x < desc.Left + desc.Width && x < out.width; ++x)
                screen.alpha[static_cast<std::size_t>(y) * out.width + x] = 0;
    }
    return true;
}

bool ReadGif(std::string_view bytes, const PictureLimits& limits, Picture& out) {
    GifSource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, GifRead, &error));
    if (!gif || !SidesFit(gif->SWidth, gif->SHeight, limits)) return false;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    PictureFrame screen;
    // The screen begins fully transparent, so areas no image has covered stay see-through in the
    // frames.
    screen.pixels.assign(Cells(out.width, out.height), RGB(0, 0, 0));
    screen.alpha.assign(screen.pixels.size(), 0);
    GifControl control;
    // Stops at maxFrames, at the terminator or at the first record that fails. Frames finished by
    // then are kept.
    while (out.frames.size() < limits.maxFrames) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE)
            break;
        bool ok = false;
        if (record == EXTENSION_RECORD_TYPE) ok = ReadGifExtension(gif.get(), control);
        if (record == IMAGE_DESC_RECORD_TYPE) {
            ok = ReadGifImage(gif.get(), limits, control, screen, out);
            // A control block applies to one image only, so its values must not carry over to the
            // next.
            control = GifControl();
        }
        if (!ok) break;
    }
    return !out.frames.empty();
}

}  // namespace

// Formats with fixed opening bytes are tested first. TGA has no such signature, so its check comes
// last, when the others have been ruled out.
PictureFormat SniffPicture(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return PictureFormat::Png;
    if (bytes.size() >= 6 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return PictureFormat::Gif;
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") return PictureFormat::Jpeg;
    if (bytes.starts_with("BM")) return PictureFormat::Bmp;
    if (bmptga::LooksLikeTga(bytes)) return PictureFormat::Tga;
    return PictureFormat::Unknown;
}

bool ReadPicture(std::string_view bytes, const PictureLimits& limits, Picture& out) {
    out = Picture();
    if (bytes.size() > limits.maxBytes || limits.maxFrames == 0) return false;
    bool ok = false;
    switch (SniffPicture(bytes)) {
        case PictureFormat::Png:
            ok = ReadPng(bytes, limits, out);
            break;
        case PictureFormat::Gif:
            ok = ReadGif(bytes, limits, out);
            break;
        case PictureFormat::Jpeg:
            ok = ReadJpeg(bytes, limits, out);
            break;
        case PictureFormat::Bmp:
        case PictureFormat::Tga:
            ok = bmptga::Read(bytes, limits, out);
            break;
        case PictureFormat::Unknown:
            break;
    }
    // Drops whatever a decoder had already stored, such as the width and height of a GIF that gave
    // no frame.
    if (!ok) out = Picture();
    return ok;
}

bool LoadPictureFile(std::u16string_view windowsPath, const PictureLimits& limits, Picture& out) {
    out = Picture();
    std::error_code error;
    // Asking for the size first keeps an oversized file from being loaded into memory. The
    // error_code form reports a missing file as a failure instead of throwing. ReadPicture checks
    // the limit again on the bytes actually read.
    const auto size = std::filesystem::file_size(MapPath(windowsPath), error);
    if (error || size > limits.maxBytes) return false;
    std::string bytes;
    return ReadWholeFile(windowsPath, bytes) && ReadPicture(bytes, limits, out);
}

// Scales by nearest pixel: each destination pixel takes one source pixel, without smoothing.
// Source positions outside the picture are skipped, leaving the destination untouched there, and
// an empty or inverted rectangle draws nothing.
void DrawPicture(HDC dc, const Picture& picture, std::size_t frameIndex, const RECT& dst,
                 const RECT& src) {
    if (!dc || frameIndex >= picture.frames.size()) return;
    const PictureFrame& frame = picture.frames[frameIndex];
    const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
    const int sw = src.right - src.left, sh = src.bottom - src.top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    for (int dy = 0; dy < dh; ++dy) {
        // Integer division repeats or drops rows: 2 source rows over 4 destination rows give 0, 0,
        // 1, 1. Columns work the same way.
        const int sy = src.top + dy * sh / dh;
        if (sy < 0 || sy >= picture.height) continue;
        for (int dx = 0; dx < dw; ++dx) {
            const int sx = src.left + dx * sw / dw;
            if (sx < 0 || sx >= picture.width) continue;
            // Cells serves here as the offset of row sy, that is width times sy.
            const std::size_t i = Cells(picture.width, sy) + static_cast<std::size_t>(sx);
            const int a = frame.alpha[i];
            if (a == 0) continue;
            const int x = dst.left + dx, y = dst.top + dy;
            COLORREF c = frame.pixels[i];
            if (a < 255) {
                // Only partly transparent pixels need the present colour. CLR_INVALID means there
                // is no such pixel to blend with, and it must not be mixed in as if it were a
                // colour.
                const COLORREF under = ::GetPixel(dc, x, y);
                if (under == CLR_INVALID) continue;
                c = BlendColour(under, c, a);
            }
            ::SetPixel(dc, x, y, c);
        }
    }
}

}  // namespace plat
