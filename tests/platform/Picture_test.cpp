// The one picture reader: PNG with alpha, GIF frames composed with disposal
// and transparency, JPEG, BMP and TGA; damaged and oversized files refused.
#include "gdi/Picture.h"

#include <gtest/gtest.h>

#include <memory>

#include "PictureFixtures.h"

namespace {

const std::vector<GifColorType> kPalette = {{0, 0, 0}, {250, 0, 0}, {0, 200, 0}, {0, 0, 90}};

// Reads from a heap block of exactly the picture's size, so that the
// sanitizer sees any read past its end.
bool ReadExact(const std::string& bytes, const plat::PictureLimits& limits, plat::Picture& out) {
    auto block = std::make_unique<char[]>(bytes.size() + (bytes.empty() ? 1 : 0));
    std::copy(bytes.begin(), bytes.end(), block.get());
    return plat::ReadPicture(std::string_view(block.get(), bytes.size()), limits, out);
}

std::size_t At(const plat::Picture& p, int x, int y) {
    return static_cast<std::size_t>(y) * p.width + x;
}

TEST(Picture, PngKeepsColoursAndAlpha) {
    const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 0,  255, 0,  128,
                                            0,   0, 255, 0,   10, 20,  30, 255};
    plat::Picture p;
    ASSERT_TRUE(ReadExact(fixtures::EncodePng(2, 2, rgba), {}, p));
    ASSERT_EQ(p.frames.size(), 1u);
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
    const plat::PictureFrame& f = p.frames[0];
    EXPECT_EQ(f.pixels[0], RGB(255, 0, 0));
    EXPECT_EQ(f.alpha[1], 128);
    EXPECT_EQ(f.alpha[2], 0);
    EXPECT_EQ(f.pixels[3], RGB(10, 20, 30));
    EXPECT_EQ(f.alpha[3], 255);
}

// Four images on a 4 × 8 screen: a blue field; an interlaced column with a
// transparent row, put back afterwards; a green square cleared afterwards;
// one red pixel.
std::string LayeredGif() {
    fixtures::GifImage field{0,
                             0,
                             4,
                             8,
                             false,
                             DISPOSE_DO_NOT,
                             NO_TRANSPARENT_COLOR,
                             5,
                             std::vector<std::uint8_t>(32, 3)};
    fixtures::GifImage column{1, 0, 1, 8, true, DISPOSE_PREVIOUS, 0, 0, {1, 2, 1, 2, 1, 0, 1, 2}};
    fixtures::GifImage square{2, 0,           2, 2, false, DISPOSE_BACKGROUND, NO_TRANSPARENT_COLOR,
                              1, {2, 2, 2, 2}};
    fixtures::GifImage dot{3, 7, 1, 1, false, DISPOSAL_UNSPECIFIED, NO_TRANSPARENT_COLOR, 0, {1}};
    return fixtures::EncodeGif(4, 8, kPalette, {field, column, square, dot});
}

TEST(Picture, GifFramesComposeWithInterlaceTransparencyAndDisposal) {
    plat::Picture p;
    ASSERT_TRUE(ReadExact(LayeredGif(), {}, p));
    ASSERT_EQ(p.frames.size(), 4u);
    const COLORREF red = RGB(250, 0, 0), green = RGB(0, 200, 0), blue = RGB(0, 0, 90);
    // The interlaced column lands in row order; its transparent row shows the field.
    const COLORREF column[8] = {red, green, red, green, red, blue, red, green};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(p.frames[1].pixels[At(p, 1, y)], column[y]) << y;
    EXPECT_EQ(p.frames[1].pixels[At(p, 0, 0)], blue);
    // Put back: the column is the field again under the square.
    EXPECT_EQ(p.frames[2].pixels[At(p, 1, 0)], blue);
    EXPECT_EQ(p.frames[2].pixels[At(p, 2, 1)], green);
    // Cleared to the background: the square's cells show what lies behind.
    EXPECT_EQ(p.frames[3].alpha[At(p, 2, 0)], 0);
    EXPECT_EQ(p.frames[3].alpha[At(p, 3, 1)], 0);
    EXPECT_EQ(p.frames[3].alpha[At(p, 1, 0)], 255);
    EXPECT_EQ(p.frames[3].pixels[At(p, 3, 7)], red);
    // Delays in hundredths; none given is the default, a tiny one the minimum.
    EXPECT_EQ(p.frames[0].delayMs, 50);
    EXPECT_EQ(p.frames[1].delayMs, plat::kPictureDefaultDelayMs);
    EXPECT_EQ(p.frames[2].delayMs, plat::kPictureMinDelayMs);
}

TEST(Picture, JpegReadsOpaqueColours) {
    std::vector<std::uint8_t> rgb;
    for (int i = 0; i < 16 * 16; ++i) rgb.insert(rgb.end(), {200, 40, 40});
    plat::Picture p;
    ASSERT_TRUE(ReadExact(fixtures::EncodeJpeg(16, 16, rgb), {}, p));
    ASSERT_EQ(p.frames.size(), 1u);
    EXPECT_EQ(p.width, 16);
    const COLORREF c = p.frames[0].pixels[At(p, 8, 8)];
    EXPECT_NEAR(GetRValue(c), 200, 6);
    EXPECT_NEAR(GetGValue(c), 40, 6);
    EXPECT_EQ(p.frames[0].alpha[At(p, 8, 8)], 255);
}

// Three by two, so that a 24-bit row needs padding; every pixel differs and
// the alpha runs from opaque to clear.
std::vector<std::uint8_t> SkinPixels(int channels) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 6; ++i) {
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(40 * i), static_cast<std::uint8_t>(200 - i),
                    static_cast<std::uint8_t>(i * i)});
        if (channels == 4) out.push_back(static_cast<std::uint8_t>(255 - 51 * i));
    }
    return out;
}

TEST(Picture, BmpAndTgaKeepColoursRowOrderAndAlpha) {
    const std::vector<std::uint8_t> rgb = SkinPixels(3), rgba = SkinPixels(4);
    // A run of one colour and single pixels, for the run-length coder.
    std::vector<std::uint8_t> runs;
    for (int i = 0; i < 6; ++i)
        runs.insert(runs.end(), {9, 90, 190, static_cast<std::uint8_t>(i < 4 ? 255 : 30)});
    runs[20] = 250;
    const struct {
        const char* name;
        std::string file;
        plat::PictureFormat format;
        const std::vector<std::uint8_t>* pixels;
        int channels;
    } cases[] = {
        {"24-bit BMP", fixtures::EncodeBmp(3, 2, 3, rgb), plat::PictureFormat::Bmp, &rgb, 3},
        {"32-bit BMP", fixtures::EncodeBmp(3, 2, 4, rgba), plat::PictureFormat::Bmp, &rgba, 4},
        {"TGA", fixtures::EncodeTga(3, 2, 4, rgba, false), plat::PictureFormat::Tga, &rgba, 4},
        {"RLE TGA", fixtures::EncodeTga(3, 2, 4, runs, true), plat::PictureFormat::Tga, &runs, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::SniffPicture(c.file), c.format) << c.name;
        plat::Picture p;
        ASSERT_TRUE(ReadExact(c.file, {}, p)) << c.name;
        ASSERT_EQ(p.width, 3) << c.name;
        ASSERT_EQ(p.height, 2) << c.name;
        ASSERT_EQ(p.frames.size(), 1u) << c.name;
        for (std::size_t i = 0; i < 6; ++i) {
            const std::uint8_t* px = c.pixels->data() + i * c.channels;
            EXPECT_EQ(p.frames[0].pixels[i], RGB(px[0], px[1], px[2])) << c.name << " " << i;
            EXPECT_EQ(p.frames[0].alpha[i], c.channels == 4 ? px[3] : 255) << c.name << " " << i;
        }
    }
    // Image types 2 and 10: stored plain and run-length coded.
    EXPECT_EQ(cases[2].file[2], 2);
    EXPECT_EQ(cases[3].file[2], 10);
}

TEST(Picture, EveryCutOfEachFormatIsRefusedOrKeepsWholeFramesNeverReadPast) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 77), rgb(8 * 8 * 3, 99);
    const std::string gif = LayeredGif();
    const std::string files[] = {fixtures::EncodePng(8, 8, rgba),
                                 gif,
                                 fixtures::EncodeJpeg(8, 8, rgb),
                                 fixtures::EncodeBmp(3, 2, 3, SkinPixels(3)),
                                 fixtures::EncodeBmp(3, 2, 4, SkinPixels(4)),
                                 fixtures::EncodeTga(3, 2, 4, SkinPixels(4), false),
                                 fixtures::EncodeTga(8, 8, 4, rgba, true)};
    for (const std::string& file : files) {
        plat::Picture whole;
        ASSERT_TRUE(ReadExact(file, {}, whole));
        for (std::size_t n = 0; n < file.size(); ++n) {
            plat::Picture p;
            if (!ReadExact(file.substr(0, n), {}, p)) {
                EXPECT_TRUE(p.Empty());
                continue;
            }
            // A cut that is read keeps whole frames only: a GIF those
            // before its cut, a PNG all its pixels (only its end chunk cut).
            ASSERT_LE(p.frames.size(), whole.frames.size()) << n;
            ASSERT_FALSE(p.frames.empty());
            for (std::size_t i = 0; i < p.frames.size(); ++i)
                EXPECT_EQ(p.frames[i].pixels, whole.frames[i].pixels) << n;
        }
    }
}

TEST(Picture, LimitsRefuseLargeFilesAndSidesAndCapFrames) {
    const std::string png = fixtures::EncodePng(8, 4, std::vector<std::uint8_t>(8 * 4 * 4, 1));
    const std::string jpeg = fixtures::EncodeJpeg(4, 8, std::vector<std::uint8_t>(4 * 8 * 3, 1));
    const std::string gif = LayeredGif();
    const std::string bmp = fixtures::EncodeBmp(8, 4, 3, std::vector<std::uint8_t>(8 * 4 * 3, 1));
    const std::string tga =
        fixtures::EncodeTga(4, 8, 4, std::vector<std::uint8_t>(4 * 8 * 4, 1), true);
    plat::PictureLimits sides;
    sides.maxSide = 7;
    plat::PictureLimits bytes;
    bytes.maxBytes = 20;
    for (const std::string* file : {&png, &jpeg, &gif, &bmp, &tga}) {
        plat::Picture p;
        EXPECT_FALSE(ReadExact(*file, sides, p));
        EXPECT_FALSE(ReadExact(*file, bytes, p));
    }
    plat::PictureLimits frames;
    frames.maxFrames = 2;
    plat::Picture p;
    ASSERT_TRUE(ReadExact(gif, frames, p));
    EXPECT_EQ(p.frames.size(), 2u);
    // Not a picture at all.
    for (const std::string bad : {"", "GIF89a", "BM\x10\x00", "\x89PNG\r\n\x1a\n"})
        EXPECT_FALSE(ReadExact(bad, {}, p)) << bad;
}

}  // namespace
