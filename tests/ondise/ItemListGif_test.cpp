// The first frame of GIF item pictures, and damaged pictures refused.
#include "ondise/ItemListGif.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "ondise/ItemListImage.h"
#include "win32/Files.h"

namespace {

// Assembles small GIF files byte by byte and decodes them with DecodeGif, then reads a sample file
// through CItemImage. A GifSpec gives the layout and BuildGif turns it and a list of palette
// indices into a file, so a test knows which colour belongs at each pixel. The four colours
// differ, which lets a decoded pixel be traced back to its index. Damaged input is made by cutting
// or changing a good file.
constexpr COLORREF kPalette[] = {RGB(255, 255, 255), RGB(250, 0, 0), RGB(0, 200, 0), RGB(0, 0, 90)};

// The defaults describe a 4 by 4 frame that fills its screen and uses the global palette. A
// negative transparent index leaves the transparency block out.
struct GifSpec {
    int screenW = 4, screenH = 4;
    int left = 0, top = 0, w = 4, h = 4;
    bool interlaced = false;
    bool localPalette = false;
    int transparent = -1;
    int minBits = 2;
};

// A GIF whose codes never grow past 3 bits: a clear code after every two pixels.
std::string BuildGif(const GifSpec& s, const std::vector<int>& indices) {
    std::string g = "GIF89a";
    // GIF stores its 16-bit numbers low byte first.
    auto word = [&g](int v) {
        g.push_back(static_cast<char>(v & 0xFF));
        g.push_back(static_cast<char>(v >> 8));
    };
    auto palette = [&g] {
        for (COLORREF c : kPalette) {
            g.push_back(static_cast<char>(GetRValue(c)));
            g.push_back(static_cast<char>(GetGValue(c)));
            g.push_back(static_cast<char>(GetBValue(c)));
        }
    };
    word(s.screenW);
    word(s.screenH);
    // The high bit announces a global palette, and the low bits hold 1, meaning 2^(1 + 1) = 4
    // entries. That has to match the length of kPalette, or the decoder would take palette bytes
    // for blocks.
    g.push_back(static_cast<char>(s.localPalette ? 0x00 : 0x81));
    g += std::string(2, '\0');
    if (!s.localPalette) palette();
    if (s.transparent >= 0) {
        g += "\x21\xF9\x04\x01";
        // Zero bytes are appended as counted strings, because adding a literal stops at its first
        // NUL.
        g += std::string(2, '\0');
        g.push_back(static_cast<char>(s.transparent));
        g.push_back('\0');
    }
    g.push_back('\x2C');
    word(s.left);
    word(s.top);
    word(s.w);
    word(s.h);
    // The local palette uses the same size bits as the global one; 0x40 marks interlaced rows.
    g.push_back(static_cast<char>((s.localPalette ? 0x81 : 0) | (s.interlaced ? 0x40 : 0)));
    if (s.localPalette) palette();
    g.push_back(static_cast<char>(s.minBits));
    std::string data;
    std::uint32_t acc = 0;
    int held = 0;
    // Codes are packed from the low bit up. Codes 4, 1 and 2 give 4 + (1 << 3) + (2 << 6) = 140,
    // which leaves as one byte with one bit still held.
    auto code = [&](int c) {
        acc |= static_cast<std::uint32_t>(c) << held;
        held += 3;
        while (held >= 8) {
            data.push_back(static_cast<char>(acc & 0xFF));
            acc >>= 8;
            held -= 8;
        }
    };
    // With two-bit pixels, 4 is the clear code and 5 the end code. Both are fixed here, so the
    // stream fits only minBits 2; another value makes a deliberately broken file.
    code(4);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        code(indices[i]);
        // The decoder adds a table entry for each code after the first. Clearing after two pixels
        // keeps the table below eight entries, where codes would grow to 4 bits.
        if (i % 2 == 1) code(4);
    }
    code(5);
    // The last bits rarely fill a byte, so the rest is written out padded with zeros.
    if (held) data.push_back(static_cast<char>(acc & 0xFF));
    // Image data is stored in blocks of at most 255 bytes, each after its length; the zero length
    // added below ends them.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string part = data.substr(i, 255);
        g.push_back(static_cast<char>(part.size()));
        g += part;
    }
    g += std::string(1, '\0') + "\x3B";
    return g;
}

// Six indices fill a 3 by 2 frame placed at (1, 1), so row 1 of the screen holds 1, 2, 3 and row 2
// holds 0, 1, 2 from x 1 on. Pixels are found at y * 5 + x.
TEST(GifPicture, FrameLandsOnTheScreenWithItsPaletteAndTransparency) {
    GifSpec s;
    s.screenW = 5;
    s.screenH = 3;
    s.left = 1;
    s.top = 1;
    s.w = 3;
    s.h = 2;
    s.transparent = 0;
    for (bool local : {false, true}) {
        s.localPalette = local;
        ondise::GifFrame f;
        ASSERT_TRUE(ondise::DecodeGif(BuildGif(s, {1, 2, 3, 0, 1, 2}), 1024, f)) << local;
        EXPECT_EQ(f.width, 5);
        EXPECT_EQ(f.height, 3);
        EXPECT_EQ(f.pixels[1 * 5 + 1], kPalette[1]);
        EXPECT_EQ(f.pixels[1 * 5 + 3], kPalette[3]);
        EXPECT_EQ(f.alpha[2 * 5 + 1], 0);  // transparent index
        EXPECT_EQ(f.pixels[2 * 5 + 3], kPalette[2]);
        EXPECT_EQ(f.alpha[0], 0);  // outside the frame
        EXPECT_EQ(f.alpha[1 * 5 + 1], 255);
    }
}

TEST(GifPicture, InterlacedRowsComeInTheirPassOrder) {
    GifSpec s;
    s.screenW = s.w = 1;
    s.screenH = s.h = 8;
    s.interlaced = true;
    // Stored rows 0, 4, 2, 6, 1, 3, 5, 7.
    ondise::GifFrame f;
    // The fourth stored index, 3, belongs to row 6, and the fifth, 1, to row 1; the expected list
    // is in screen order.
    ASSERT_TRUE(ondise::DecodeGif(BuildGif(s, {0, 1, 2, 3, 1, 1, 2, 2}), 1024, f));
    const int expected[] = {0, 1, 2, 1, 1, 2, 3, 2};
    for (int y = 0; y < 8; ++y) EXPECT_EQ(f.pixels[y], kPalette[expected[y]]) << y;
}

TEST(GifPicture, DamagedOrOversizedPicturesAreRefused) {
    GifSpec wide;
    wide.screenW = wide.w = 2000;
    GifSpec badBits;
    badBits.minBits = 12;
    GifSpec empty;
    empty.screenW = 0;
    const std::string good = BuildGif(GifSpec{}, std::vector<int>(16, 1));
    // 13 header bytes and 12 palette bytes are kept, and the trailer follows at once, so no frame
    // is ever described.
    std::string noFrame = good.substr(0, 13 + 12) + "\x3B";
    std::string badCode = good;
    // Counted from the end, the trailer, the zero length and the last data byte come first; this
    // is the data byte before them.
    badCode[badCode.size() - 4] = '\xFF';  // a code the table does not hold yet
    const std::string cases[] = {
        "",
        "GIF89a",
        "PNG89a" + good.substr(6),
        BuildGif(wide, {}),
        BuildGif(badBits, {1}),
        BuildGif(empty, {}),
        noFrame,
    };
    for (const auto& bytes : cases) {
        ondise::GifFrame f;
        EXPECT_FALSE(ondise::DecodeGif(bytes, 1024, f)) << bytes.size();
    }
    // Every cut of a good picture, and one with a broken code, is refused or
    // decoded to a whole screen, never read past.
    std::vector<std::string> damaged{badCode};
    for (std::size_t n = 0; n < good.size(); ++n) damaged.push_back(good.substr(0, n));
    int refused = 0;
    for (const auto& bytes : damaged) {
        ondise::GifFrame f;
        if (!ondise::DecodeGif(bytes, 1024, f)) {
            ++refused;
            continue;
        }
        EXPECT_EQ(f.pixels.size(), 16u);
        EXPECT_EQ(f.alpha.size(), 16u);
    }
    // Cuts of length 0 to 24 end before the 13 + 12 bytes are complete, which makes 25. Later cuts
    // may decode or be refused.
    EXPECT_GE(refused, 25);  // at least every cut inside the header and palette
}

TEST(GifPicture, SampleEmotionWithDictionaryCodesDecodes) {
    const std::string before = plat::FileRoot();
    plat::SetFileRoot(std::string(CHAT_SOURCE_DIR) + "/samples/ondise");
    plat::SetProgramPath(u"C:\\Host\\host.exe");
    const ondise::CItemImage image(u"C:\\Host\\Emotions\\EmotionsImage\\4.gif");
    // The root is put back before the first assertion, since a failing ASSERT would leave the test
    // with the sample root still set.
    plat::SetFileRoot(before);
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 16);
    EXPECT_EQ(image.AlphaAt(0, 0), 0);  // outside the face, transparent
    EXPECT_EQ(image.PixelAt(7, 7), RGB(250, 210, 60));
    EXPECT_EQ(image.PixelAt(4, 5), RGB(40, 30, 20));    // an eye
    EXPECT_EQ(image.PixelAt(8, 11), RGB(160, 40, 40));  // the mouth
    EXPECT_EQ(image.AlphaAt(7, 7), 255);
}

}  // namespace
