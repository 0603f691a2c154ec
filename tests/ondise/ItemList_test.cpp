// Item lists: the featured and recent-use list files, the recent-use rule
// and the host program's folder.
#include "ondise/ItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScratchProgramFolder.h"
#include "ondise/ItemListImage.h"
#include "ondise/ItemListProfile.h"
#include "ondise/ItemStrings.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

namespace {

// The trailing backslash matters: WriteList and the tests append the list name straight to it.
constexpr char16_t kFolder[] = u"C:\\Host\\Emotions\\EmotionsImage\\";

// Gives each test a fresh scratch program folder with kFolder already made in it. Enter has to run
// before MakeDirectories, so that the C:\Host path lands in the scratch folder.
class ItemLists : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder.Enter("ondise_item_list_");
        ASSERT_TRUE(plat::MakeDirectories(kFolder));
    }
    void TearDown() override { m_folder.Leave(); }
    // A failed ASSERT in a helper returns from the helper only, so after a failed write the test
    // is marked failed but its body goes on.
    void WriteList(const char16_t* name, const std::string& text) {
        ASSERT_TRUE(plat::WriteWholeFile(std::u16string(kFolder) + name, text));
    }
    ondise_test::ScratchProgramFolder m_folder;
};

TEST_F(ItemLists, EverySectionUpToTheCountGivesAnItemEvenWhenMissing) {
    // The count says 3 but section [2] is absent. Its place is held by an item with empty fields,
    // so section n stays at index n - 1 and [3] is found at items[2].
    WriteList(u"emotions.ini",
              "[count]\nnum=3\n[1]\ncharacter=/wx\nfile=1.png\nhint=smile\nswf=no.swf\n"
              "[3]\ncharacter=/dx\nfile=3.png\nhint=laugh\n");
    const auto items = ondise::ReadItemList(kFolder, u"emotions.ini");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->character, u"/wx");
    EXPECT_EQ(items[0]->file, u"1.png");
    EXPECT_EQ(items[0]->hint, u"smile");
    EXPECT_EQ(items[0]->swf, u"");  // not read from a featured list
    EXPECT_EQ(items[1]->file, u"");
    EXPECT_EQ(items[1]->character, u"");
    EXPECT_EQ(items[2]->file, u"3.png");
}

TEST_F(ItemLists, MissingOrEmptyListsGiveNoItems) {
    // The count alone decides how many items there are: nocount.ini and zero.ini both hold a
    // usable section [1] and still give nothing. A negative count and one that is not a number
    // also give an empty list.
    const struct {
        const char16_t* name;
        const char* text;  // null: no file
    } cases[] = {
        {u"none.ini", nullptr},
        {u"nocount.ini", "[1]\nfile=1.png\n"},
        {u"zero.ini", "[count]\nnum=0\n[1]\nfile=1.png\n"},
        {u"negative.ini", "[count]\nnum=-4\n"},
        {u"words.ini", "[count]\nnum=many\n"},
    };
    for (const auto& c : cases) {
        if (c.text) WriteList(c.name, c.text);
        EXPECT_TRUE(ondise::ReadItemList(kFolder, c.name).empty());
    }
}

TEST_F(ItemLists, AListNamingMoreThanAThousandItemsGivesAThousand) {
    // The count is one above the cap, so section [1000] is the last one read, at index 999, and
    // [1001] is left out. Sections 1 to 999 are missing from the file but still take up their
    // places.
    WriteList(u"huge.ini", "[count]\nnum=1001\n[1000]\nfile=last.png\n[1001]\nfile=over.png\n");
    const auto items = ondise::ReadItemList(kFolder, u"huge.ini");
    ASSERT_EQ(items.size(), 1000u);
    EXPECT_EQ(items.back()->file, u"last.png");
}

TEST_F(ItemLists, WinkListReadsFileAndSwfOnly) {
    // All four keys have values, so the empty character and hint below show that the reader skips
    // those keys, not that the file lacks them.
    WriteList(u"nearlywinks.ini",
              "[count]\nnum=1\n[1]\ncharacter=x\nfile=w.png\nhint=h\nswf=w.swf\n");
    const auto items = ondise::ReadWinkList(kFolder, u"nearlywinks.ini");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->file, u"w.png");
    EXPECT_EQ(items[0]->swf, u"w.swf");
    EXPECT_EQ(items[0]->character, u"");
    EXPECT_EQ(items[0]->hint, u"");
}

TEST_F(ItemLists, ValuesAreCutTo99AndFilesThatAreNoPlainNameAreDropped) {
    const std::string longHint(150, 'h');
    // Sections 1 to 3 name files through a parent folder, a drive and a forward slash. Section 4
    // is merely too long, 120 characters, and section 5 is an ordinary name.
    WriteList(u"gifts.ini", "[count]\nnum=5\n[1]\nfile=..\\..\\secret.png\nhint=" + longHint +
                                "\n[2]\nfile=C:\\Windows\\x.png\n[3]\nfile=a/b.png\n"
                                "[4]\nfile=" +
                                std::string(120, 'f') + "\n[5]\nfile=ok.png\n");
    const auto items = ondise::ReadItemList(kFolder, u"gifts.ini");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]->hint.Str(), std::u16string(99, u'h'));
    // A refused name empties only the file field. The item keeps its hint and its place, which is
    // why section [5] is still at items[4].
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->file, u"") << i;
    // Cut to 99 characters, the name is plain again.
    EXPECT_EQ(items[3]->file.Str(), std::u16string(99, u'f'));
    EXPECT_EQ(items[4]->file, u"ok.png");
}

// Widening byte by byte works here because std::to_string of an int yields only ASCII characters.
CString Name(int i) {
    const std::string digits = std::to_string(i);
    return CString(std::u16string(digits.begin(), digits.end()).c_str());
}

TEST(RecentItems, ListKeepsElevenAndMovesAUsedItemToTheFront) {
    std::vector<CString> files;
    // Pushing 1 to 11 in turn leaves the newest, 11, in front and the oldest, 1, at the back, with
    // the list exactly full.
    for (int i = 1; i <= 11; ++i) ondise::PushRecentItem(files, Name(i));
    ASSERT_EQ(files.size(), 11u);
    EXPECT_EQ(files.front(), u"11");
    EXPECT_EQ(files.back(), u"1");
    // A twelfth name pushes out the oldest entry, so 1 drops off and 2 becomes the last.
    ondise::PushRecentItem(files, u"new");
    ASSERT_EQ(files.size(), 11u);
    EXPECT_EQ(files.front(), u"new");
    EXPECT_EQ(files.back(), u"2");
    // A name already in the list is moved, not added: nothing falls off the end and 2 stays last.
    ondise::PushRecentItem(files, u"5");
    ASSERT_EQ(files.size(), 11u);
    EXPECT_EQ(files[0], u"5");
    EXPECT_EQ(files[1], u"new");
    EXPECT_EQ(std::count(files.begin(), files.end(), CString(u"5")), 1);
    EXPECT_EQ(files.back(), u"2");
}

TEST_F(ItemLists, RecentListIsWrittenWithAllKeysAndLeavesOlderSectionsAbove) {
    ASSERT_TRUE(
        ondise::WriteRecentList(kFolder, u"nearlyemotions.ini", {u"a.png", u"b.png", u"c.png"}));
    // The second list is shorter than the first. Sections [1] and [2] are overwritten and the
    // count drops to 2, so reading back gives two names although a third section is still in the
    // file.
    ASSERT_TRUE(ondise::WriteRecentList(kFolder, u"nearlyemotions.ini", {u"c.png", u"a.png"}));
    EXPECT_EQ(ondise::ReadRecentFiles(kFolder, u"nearlyemotions.ini"),
              (std::vector<CString>{u"c.png", u"a.png"}));
    const std::u16string path = std::u16string(kFolder) + u"nearlyemotions.ini";
    // Section [3] dates from the first write; it lies above the new count, where ReadRecentFiles
    // does not look.
    EXPECT_EQ(ondise::ReadProfileString(path, u"3", u"file", 99), u"c.png");
    std::string bytes;
    ASSERT_TRUE(plat::ReadWholeFile(path, bytes));
    // Looks at the raw bytes because a reader cannot tell an empty key from a missing one. The
    // keys without a value must be written too, in this order and with CRLF line ends.
    EXPECT_NE(bytes.find("[1]\r\ncharacter=\r\nfile=c.png\r\nhint=\r\nswf=\r\n"),
              std::string::npos);
}

TEST(SampleLists, NameImagesThatAreThereAndKeepTheirChineseHints) {
    // The file root is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    const std::string before = plat::FileRoot();
    plat::SetFileRoot(std::string(CHAT_SOURCE_DIR) + "/samples/ondise");
    plat::SetProgramPath(u"C:\\Host\\host.exe");
    const struct {
        std::u16string_view folder;
        std::u16string_view list;
        const char16_t* firstHint;
    } lists[] = {{ondise::kEmotionImageFolder, ondise::kEmotionList, u"微笑"},
                 {ondise::kGiftImageFolder, ondise::kGiftList, u"玫瑰"}};
    for (const auto& l : lists) {
        // The parts are joined with nothing between them, so the folder constant has to bring its
        // own leading and trailing backslash.
        const CString folder((u"C:\\Host" + std::u16string(l.folder)).c_str());
        const auto items = ondise::ReadItemList(folder, std::u16string(l.list).c_str());
        // Stops here on an empty list; otherwise items[0] would be out of range and the loop would
        // pass without checking an image.
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items[0]->hint, l.firstHint);
        for (const auto& item : items) {
            EXPECT_FALSE(item->character.IsEmpty());
            EXPECT_TRUE(ondise::CItemImage(folder.Str() + item->file.Str()).IsLoaded())
                << plat::WideToUtf8(item->file.Str());
        }
    }
    plat::SetFileRoot(before);
}

TEST(ExeDirectory, IsTheProgramFolderWithItsBackslash) {
    const std::u16string before = plat::ProgramPath();
    // The result is cut after the last backslash and keeps it, also at a drive root. A path with
    // no backslash has nothing to cut at and comes back whole.
    const struct {
        const char16_t* program;
        const char16_t* expected;
    } cases[] = {
        {u"C:\\Show\\client.exe", u"C:\\Show\\"},
        {u"C:\\client.exe", u"C:\\"},
        {u"client.exe", u"client.exe"},
    };
    for (const auto& c : cases) {
        plat::SetProgramPath(c.program);
        EXPECT_EQ(GetExeDirectory(), c.expected);
    }
    plat::SetProgramPath(before);
}

}  // namespace
