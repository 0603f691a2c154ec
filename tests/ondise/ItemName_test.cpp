// The one validator of item file names from peers and host answers.
#include "ondise/ItemName.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "ScratchProgramFolder.h"
#include "win32/Files.h"

using namespace ondise;

namespace {

struct NameCase {
    std::u16string name;
    EItemKind kind;
    bool plain;
};

// Enter returns the real directory behind the C:\Host paths. Tests can therefore plant files and
// links with std::filesystem and then ask about them through program paths. The "outside" folder
// is a sibling of the item folders and serves as a link target beyond them.
class ItemNameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = m_scratch.Enter("itemname");
        ASSERT_FALSE(m_folder.empty());
        std::filesystem::create_directories(m_folder / "Emotions" / "EmotionsImage");
        std::filesystem::create_directories(m_folder / "outside");
    }
    void TearDown() override { m_scratch.Leave(); }
    std::filesystem::path m_folder;
    ondise_test::ScratchProgramFolder m_scratch;
};

}  // namespace

TEST(ItemName, OnlyPlainNamesWithTheKindsExtensionsPass) {
    // The extension is compared without regard to case and must belong to the kind, so heart.pkg
    // passes as a wink but not as an emotion. The explicit length 6 keeps the embedded null in the
    // name; without it the string would end after "x". The last two rows mark the length limit: 95
    // + 4 = 99 characters pass, 96 + 4 = 100 do not.
    const NameCase cases[] = {
        {u"57.gif", EItemKind::Emotion, true},
        {u"Smile.GIF", EItemKind::Emotion, true},
        {u"玫瑰.jpg", EItemKind::Gift, true},
        {u"heart.pkg", EItemKind::Wink, true},
        {u"heart.swf", EItemKind::Wink, true},
        {u"heart.pkg", EItemKind::Emotion, false},
        {u"run.exe", EItemKind::Gift, false},
        {u"noextension", EItemKind::Emotion, false},
        {u".gif", EItemKind::Emotion, false},
        {u"", EItemKind::Emotion, false},
        {u"..\\..\\boot.gif", EItemKind::Emotion, false},
        {u"../x.gif", EItemKind::Emotion, false},
        {u"a..b.gif", EItemKind::Emotion, false},
        {u"C:x.gif", EItemKind::Emotion, false},
        {u"dir/x.gif", EItemKind::Emotion, false},
        {std::u16string(u"x\0.gif", 6), EItemKind::Emotion, false},
        {u"x\n.gif", EItemKind::Emotion, false},
        {u"%1.gif", EItemKind::Emotion, false},  // a line template would read it
        {u"50%.png", EItemKind::Gift, false},
        {std::u16string(95, u'a') + u".gif", EItemKind::Emotion, true},
        {std::u16string(96, u'a') + u".gif", EItemKind::Emotion, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainItemName(c.name, c.kind), c.plain) << c.name.size();
}

TEST(ItemName, KindsHaveTheirFolders) {
    EXPECT_EQ(ItemKindOf('e'), EItemKind::Emotion);
    EXPECT_EQ(ItemKindOf('f'), EItemKind::Gift);
    EXPECT_EQ(ItemKindOf('g'), EItemKind::Wink);
    // A letter outside e, f and g gives no kind at all, so callers have to test the result before
    // using it.
    EXPECT_FALSE(ItemKindOf('h').has_value());
    EXPECT_EQ(ItemFolderOf(EItemKind::Emotion), u"\\Emotions\\EmotionsImage\\");
    EXPECT_EQ(ItemFolderOf(EItemKind::Gift), u"\\Emotions\\GiftImage\\");
    EXPECT_EQ(ItemFolderOf(EItemKind::Wink), u"\\Emotions\\winks\\");
}

TEST_F(ItemNameFolder, PathStaysInsideTheItemFolder) {
    EXPECT_EQ(ItemPath(u"C:\\Host", EItemKind::Emotion, u"smile.gif"),
              std::u16string(u"C:\\Host\\Emotions\\EmotionsImage\\smile.gif"));
    EXPECT_FALSE(ItemPath(u"C:\\Host", EItemKind::Emotion, u"..\\x.gif").has_value());
    // Links planted in the folder that lead out of it are refused, whether
    // their target exists or not.
    const auto folder = m_folder / "Emotions" / "EmotionsImage";
    // The target is a real file, so the refusal below cannot be put down to a broken link.
    std::ofstream(m_folder / "outside" / "evil.gif") << "GIF89a";
    std::filesystem::create_symlink(m_folder / "outside" / "evil.gif", folder / "evil.gif");
    // outside/none.gif is never created. The check must still judge where the link points, because
    // writing through such a link would create the file outside the folder.
    std::filesystem::create_symlink(m_folder / "outside" / "none.gif", folder / "none.gif");
    EXPECT_FALSE(ItemPath(u"C:\\Host", EItemKind::Emotion, u"evil.gif").has_value());
    EXPECT_FALSE(ItemPath(u"C:\\Host", EItemKind::Emotion, u"none.gif").has_value());
    // A link that stays inside is fine.
    std::ofstream(folder / "real.gif") << "GIF89a";
    std::filesystem::create_symlink(folder / "real.gif", folder / "alias.gif");
    EXPECT_TRUE(ItemPath(u"C:\\Host", EItemKind::Emotion, u"alias.gif").has_value());
}

TEST(ItemName, NamesArePercentEncodedForAddresses) {
    EXPECT_EQ(PercentEncodeName(u"smile-1_a.gif"), u"smile-1_a.gif");
    // A space, #, ? and & would end or split an address, so each becomes a percent sign and two
    // hex digits.
    EXPECT_EQ(PercentEncodeName(u"a b#?&.gif"), u"a%20b%23%3F%26.gif");
    // The encoding works on UTF-8 bytes, not on UTF-16 units: this one character takes three bytes
    // and so three escapes.
    EXPECT_EQ(PercentEncodeName(u"玫"), u"%E7%8E%AB");
}

TEST(ItemName, NumbersSaturateInsteadOfOverflowing) {
    EXPECT_EQ(ReadItemNumber(u"57"), 57);
    // Leading spaces are skipped, a sign is taken, and reading stops at the first character that
    // is not a digit. Text without a leading number gives 0.
    EXPECT_EQ(ReadItemNumber(u"  -12abc"), -12);
    EXPECT_EQ(ReadItemNumber(u"+7"), 7);
    EXPECT_EQ(ReadItemNumber(u"smile"), 0);
    // This is 2^32 + 57. Wrapped to 32 bits it would read as 57 and pass for a bundled emotion, so
    // it has to stick at INT_MAX.
    EXPECT_EQ(ReadItemNumber(u"4294967353"), INT_MAX);
    EXPECT_EQ(ReadItemNumber(u"99999999999999999999999"), INT_MAX);
    EXPECT_EQ(ReadItemNumber(u"-99999999999999999999999"), INT_MIN);
}

TEST(ItemName, BundledEmotionsAreOneToAHundredAndNegatives) {
    // The decision rests on the number the name starts with: 12.5.gif reads as 12 and is bundled,
    // smile.gif reads as 0 and is not. The long negative number saturates at INT_MIN, which is
    // still negative and so still bundled.
    const std::pair<std::u16string, bool> cases[] = {
        {u"57.gif", true},           {u"1.gif", true},
        {u"100.gif", true},          {u"-5.gif", true},
        {u" 7.gif", true},           {u"0.gif", false},
        {u"101.gif", false},         {u"smile.gif", false},
        {u"4294967353.gif", false},  {u"12.5.gif", true},
        {u"-99999999999.gif", true},
    };
    for (const auto& [name, bundled] : cases)
        EXPECT_EQ(IsBundledEmotion(name), bundled) << std::string(name.begin(), name.end());
    // The stem ends at the last dot, not the first, and a name without a dot is its own stem.
    EXPECT_EQ(ItemStem(u"a.b.gif"), u"a.b");
    EXPECT_EQ(ItemStem(u"plain"), u"plain");
}

TEST(ItemName, MissingFilesBecomeRequestsOfTheirKind) {
    // An empty request means that nothing is to be asked for.
    struct Case {
        BYTE lineKind;
        std::u16string missing;
        std::optional<std::u16string> request;
    };
    // Kind 0 asks for nothing when the number is bundled, so 100.gif is skipped while 0.gif and
    // 101.gif are requested under their own names. Kind 2 swaps whatever extension is missing for
    // .pkg, so heart.jpg and heart.swf lead to the same request. Names that are not plain, and
    // kind 3, give no request.
    const Case cases[] = {
        {0, u"57.gif", std::nullopt},
        {0, u"100.gif", std::nullopt},
        {0, u"0.gif", u"0.gif"},
        {0, u"101.gif", u"101.gif"},
        {0, u"smile.gif", u"smile.gif"},
        {0, u"..\\x.gif", std::nullopt},
        {1, u"rose.gif", u"rose.gif"},
        {1, u"57.gif", u"57.gif"},  // gifts have no bundled numbers
        {2, u"heart.jpg", u"heart.pkg"},
        {2, u"heart.swf", u"heart.pkg"},
        {2, u"a/b.jpg", std::nullopt},
        {3, u"smile.gif", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissingItemRequest(c.lineKind, c.missing), c.request) << int{c.lineKind};
}
