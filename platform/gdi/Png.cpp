/*
 * Writes a bitmap to disk as an RGB PNG through libpng and, on request, a plain text list of the
 * strings drawn on it beside the image. SavePicture calls SavePng first and starts the list only
 * once the image is complete, so a failed image leaves no new list behind. Both report failure
 * through their return value.
 */
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "gdi/Gdi.h"
#include "win32/CodePage.h"

namespace plat {

bool SavePng(const Bitmap& bmp, const std::string& realPath) {
    if (bmp.width <= 0 || bmp.height <= 0) return false;
    std::FILE* f = std::fopen(realPath.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in the calls below runs
    // this same branch, which frees both structs and closes the file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.width),
                 static_cast<png_uint_32>(bmp.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(bmp.width) * 3);
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            COLORREF c = bmp.pixels[static_cast<std::size_t>(y) * bmp.width + x];
            // A COLORREF holds red in its low byte while PNG wants R, G, B: 0x00FF8000 is written
            // as 00 80 FF.
            row[x * 3] = GetRValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetBValue(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes reach the disk only at fclose, so its result belongs to the answer.
    return std::fclose(f) == 0;
}

bool SavePicture(const Bitmap& bmp, const std::vector<TextDraw>& texts,
                 const std::string& realPath) {
    if (!SavePng(bmp, realPath)) return false;
    std::ofstream list(realPath + ".texts", std::ios::binary);
    for (const TextDraw& t : texts) {
        char head[80];
        std::snprintf(head, sizeof head, "%ld %ld %ld %ld %06x ", static_cast<long>(t.box.left),
                      static_cast<long>(t.box.top), static_cast<long>(t.box.right),
                      static_cast<long>(t.box.bottom), static_cast<unsigned>(t.color & 0xFFFFFF));
        std::string text = WideToUtf8(t.text);
        // Line breaks become spaces because each record is one line, such as "10 20 110 36 0000ff
        // Hello".
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::replace(text.begin(), text.end(), '\r', ' ');
        list << head << text << "\n";
    }
    return static_cast<bool>(list.flush());
}

}  // namespace plat
