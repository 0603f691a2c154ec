// Small pictures made in memory through the libraries' encoders, so that a
// reader test states exactly which pixels it expects.
#pragma once

// jpeglib.h needs FILE declared first.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

// The stb image writer, compiled into each user of these fixtures.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace fixtures {

// RGBA rows, top down.
inline std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Zeroed because libpng requires the opaque pointer to be null at the start; the version must
    // be set before the struct is passed in.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size, and the second one writes into a string of
    // that length. A row stride of 0 means the rows are packed without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

inline std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before jpeg_create_compress, which can already report an
    // error through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, the library allocates one itself and leaves it to the caller to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // that is set afterwards.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // next_scanline moves on with each row written. At width 16, row 2 starts at byte 2 × 16 ×
        // 3 = 96. The cast is needed because the library's row type is not const, though it only
        // reads the pixels here.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + info.next_scanline * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer survives the destroy call, so it is copied out first and then freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    // Hundredths of a second: 5 means 50 ms.
    int delayCs = 0;
    std::vector<std::uint8_t> indices;  // rows top down; stored in pass order when interlaced
};

// giflib takes the return value as the number of bytes written, and anything other than n would
// count as a failed write.
inline int GifWrite(GifFileType* gif, const GifByteType* data, int n) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(n));
    return n;
}

// A GIF89a with a global palette (a power of two colours) and a graphic
// control block before every image.
inline std::string EncodeGif(int width, int height, const std::vector<GifColorType>& palette,
                             const std::vector<GifImage>& images) {
    std::string out;
    int error = 0;
    // The address of out becomes UserData, so the string must stay in place until the file is
    // closed.
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    // Must come before the screen descriptor, because the version is part of the header written
    // with it.
    EGifSetGifVersion(gif, true);
    // giflib returns null for a colour count that is not a power of two. The file keeps its own
    // copy of the map, so this one is freed separately at the end.
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    for (const GifImage& image : images) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = image.disposal;
        gcb.DelayTime = image.delayCs;
        gcb.TransparentColor = image.transparent;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        // A graphic control block applies to the image that follows it, so it is written before
        // the image descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, image.left, image.top, image.width, image.height, image.interlaced,
                         nullptr);
        std::vector<int> rows;
        if (image.interlaced) {
            // Interlaced rows are stored in four passes. For height 8 the order is 0, then 4, then
            // 2 and 6, then 1, 3, 5 and 7. The indices stay top down, and only the order of
            // writing changes.
            constexpr int kStart[4] = {0, 4, 2, 1};
            constexpr int kStep[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kStart[pass]; y < image.height; y += kStep[pass]) rows.push_back(y);
        } else {
            for (int y = 0; y < image.height; ++y) rows.push_back(y);
        }
        for (int y : rows) {
            // Copied because EGifPutLine takes a pointer it may write through. With width 4, row 3
            // is indices 12 to 15.
            std::vector<GifPixelType> line(image.indices.begin() + y * image.width,
                                           image.indices.begin() + (y + 1) * image.width);
            EGifPutLine(gif, line.data(), image.width);
        }
    }
    // Closing writes the end of the file and frees gif, so out is complete only after this.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// The writer may deliver a file in several pieces, so each is appended.
inline void StbWrite(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// Rows top down, 3 (RGB: a 24-bit file) or 4 (RGBA: a 32-bit file with an
// alpha mask) channels.
inline std::string EncodeBmp(int width, int height, int channels,
                             const std::vector<std::uint8_t>& pixels) {
    std::string out;
    stbi_write_bmp_to_func(StbWrite, &out, width, height, channels, pixels.data());
    return out;
}

// A true-colour TGA, run-length encoded or not.
inline std::string EncodeTga(int width, int height, int channels,
                             const std::vector<std::uint8_t>& pixels, bool rle) {
    std::string out;
    // A global setting that keeps its value between calls, so it is set for both cases.
    stbi_write_tga_with_rle = rle ? 1 : 0;
    stbi_write_tga_to_func(StbWrite, &out, width, height, channels, pixels.data());
    return out;
}

}  // namespace fixtures
