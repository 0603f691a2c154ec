// Item and skin pictures read through the platform's reader, with the item
// limits, and drawn with their transparency.
#include "ondise/ItemListImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "win32/Files.h"

namespace {

// Loads pictures through CItemImage and checks their size, pixels, transparency and the limits
// that leave an image empty. SampleRoot turns the file root to the sample folder for the length of
// a scope and puts the old root back when it is destroyed, also when an ASSERT ends the test
// early. The limits test uses a temporary folder as its root instead.
struct SampleRoot {
    SampleRoot() {
        plat::SetFileRoot(std::string(CHAT_SOURCE_DIR) + "/samples/ondise");
        plat::SetProgramPath(u"C:\\Host\\host.exe");
    }
    ~SampleRoot() { plat::SetFileRoot(before); }
    // The initialiser runs before the constructor's body, so this holds the old root although it
    // is declared last.
    std::string before = plat::FileRoot();
};

TEST(ItemImage, SampleEmotionGifDecodesWithItsTransparency) {
    SampleRoot root;
    const ondise::CItemImage image(u"C:\\Host\\Emotions\\EmotionsImage\\4.gif");
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 16);
    EXPECT_EQ(image.AlphaAt(0, 0), 0);  // outside the face, transparent
    EXPECT_EQ(image.PixelAt(7, 7), RGB(250, 210, 60));
    EXPECT_EQ(image.PixelAt(4, 5), RGB(40, 30, 20));    // an eye
    EXPECT_EQ(image.PixelAt(8, 11), RGB(160, 40, 40));  // the mouth
    EXPECT_EQ(image.AlphaAt(7, 7), 255);
    // Drawn over red, the transparent corner keeps the red.
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 16, 16);
    SelectObject(dc, bmp);
    RECT all{0, 0, 16, 16};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // The red ground makes a skipped pixel visible: a transparent corner painted anyway would show
    // another colour.
    FillRect(dc, &all, red);
    image.Draw(dc, 0, 0);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 7, 7), RGB(250, 210, 60));
    // The context goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(dc);
    DeleteObject(bmp);
    DeleteObject(red);
}

TEST(ItemImage, PicturesBeyondTheItemLimitsOrUnreadableStayEmpty) {
    const std::string folder = ::testing::TempDir() + "item_image_limits";
    std::filesystem::create_directories(folder);
    const std::string before = plat::FileRoot();
    plat::SetFileRoot(folder);
    plat::Bitmap wide;
    wide.width = ondise::kMaxItemImageSide + 1;
    wide.height = 1;
    wide.pixels.assign(static_cast<std::size_t>(wide.width), RGB(1, 2, 3));
    ASSERT_TRUE(plat::SavePng(wide, folder + "/wide.png"));
    // The same bitmap, shortened by one pixel, sits exactly on the limit and must load, so the two
    // files mark both sides of it.
    wide.width = ondise::kMaxItemImageSide;
    wide.pixels.resize(static_cast<std::size_t>(wide.width));
    ASSERT_TRUE(plat::SavePng(wide, folder + "/fits.png"));
    std::string large = "\x89PNG\r\n\x1a\n";
    large.resize(ondise::kMaxItemImageBytes + 1, '\0');
    ASSERT_TRUE(plat::WriteWholeFile(u"large.png", large));
    // WriteWholeFile takes a name below the file root set above, whereas SavePng is given the full
    // path.
    ASSERT_TRUE(plat::WriteWholeFile(u"text.gif", "not a picture"));
    EXPECT_TRUE(ondise::CItemImage(u"fits.png").IsLoaded());
    for (const char16_t* name : {u"wide.png", u"large.png", u"text.gif", u"missing.png"})
        EXPECT_FALSE(ondise::CItemImage(name).IsLoaded());
    plat::SetFileRoot(before);
    std::filesystem::remove_all(folder);
}

}  // namespace
