// Profile files read and written with the desktop calls' rules.
#include "ondise/ItemListProfile.h"

#include <gtest/gtest.h>

#include <string>

#include "ScratchProgramFolder.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

using ondise::GetPrivateProfileIntW;
using ondise::GetPrivateProfileStringW;
using ondise::WritePrivateProfileStringW;

namespace {

// Runs the profile functions against a list.ini in a scratch program folder that is new for each
// test. Input is either written as raw bytes or built up by the write function. Get then reads
// values back through the profile call, while File returns the bytes themselves, so that line
// ends, order and encoding can be compared too.
constexpr char16_t kIni[] = u"C:\\Host\\list.ini";

class Profile : public ::testing::Test {
protected:
    void SetUp() override { m_folder.Enter("ondise_profile_"); }
    void TearDown() override { m_folder.Leave(); }
    std::u16string Get(const char16_t* section, const char16_t* key, DWORD size = 100,
                       const char16_t* def = u"def") {
        // The buffer is filled with # so that the check below proves that a terminator was written
        // at the returned length, which does not count it.
        std::u16string out(size, u'#');
        const DWORD n = GetPrivateProfileStringW(section, key, def, out.data(), size, kIni);
        EXPECT_EQ(out[n], u'\0');
        return out.substr(0, n);
    }
    std::string File() {
        std::string bytes;
        plat::ReadWholeFile(kIni, bytes);
        return bytes;
    }
    ondise_test::ScratchProgramFolder m_folder;
};

TEST_F(Profile, ReadsAsTheDesktopCallsDo) {
    // The file mixes LF-free text, doubled names and a line without a value on purpose. The second
    // file= line and the second [count] section must never be read.
    ASSERT_TRUE(plat::WriteWholeFile(
        kIni,
        "; note\r\n[Count]\r\n NUM = 3 \r\n[1]\r\nfile=\"43.gif\"\r\nhint= a b \r\n"
        "file=second.gif\r\n[2]\r\nkey without value\r\nempty=\r\n[count]\r\nnum=9\r\n"));
    const struct {
        const char16_t* section;
        const char16_t* key;
        std::u16string expected;
    } cases[] = {
        {u"count", u"num", u"3"},    // names without case, blanks dropped, first section wins
        {u"1", u"file", u"43.gif"},  // enclosing quotes taken off; first key wins
        {u"1", u"hint", u"a b"},    {u"2", u"empty", u""}, {u"2", u"file", u"def"},  // missing key
        {u"3", u"file", u"def"},  // missing section
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get(c.section, c.key), c.expected) << std::string(c.key, c.key + 1);
    EXPECT_EQ(GetPrivateProfileIntW(u"count", u"num", 7, kIni), 3u);
    // An existing but empty value counts as 0; the default is returned only where the key or the
    // file is missing.
    EXPECT_EQ(GetPrivateProfileIntW(u"2", u"empty", 7, kIni), 0u);
    EXPECT_EQ(GetPrivateProfileIntW(u"2", u"none", 7, kIni), 7u);
    EXPECT_EQ(GetPrivateProfileIntW(u"count", u"num", 7, u"C:\\Host\\missing.ini"), 7u);
}

// The size includes the terminator: 100 leaves room for 99 characters and 1 for none. The default
// is cut by the same rule, so "default" in a buffer of 3 becomes "de".
TEST_F(Profile, ValueIsCutToTheBuffer) {
    ASSERT_TRUE(plat::WriteWholeFile(kIni, "[1]\nfile=" + std::string(150, 'x') + "\n"));
    EXPECT_EQ(Get(u"1", u"file", 100), std::u16string(99, u'x'));
    EXPECT_EQ(Get(u"1", u"file", 1), u"");
    EXPECT_EQ(Get(u"1", u"none", 3, u"default"), u"de");
}

TEST_F(Profile, ReadsGbkFilesAndUtf16FilesWithTheirMark) {
    // These bytes carry no mark and are read as GBK; the file below opens with FF FE and is read
    // as UTF-16.
    ASSERT_TRUE(plat::WriteWholeFile(kIni, plat::gbk(u8"[1]\r\nhint=微笑\r\n")));
    EXPECT_EQ(Get(u"1", u"hint"), u"微笑");
    const std::u16string wide = u"[1]\r\nhint=大笑\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : wide) {
        // The low byte goes first, as the mark FF FE announces.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    ASSERT_TRUE(plat::WriteWholeFile(kIni, bytes));
    EXPECT_EQ(Get(u"1", u"hint"), u"大笑");
    // A write keeps the file's encoding.
    ASSERT_TRUE(WritePrivateProfileStringW(u"1", u"file", u"笑.gif", kIni));
    EXPECT_EQ(File().substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(Get(u"1", u"file"), u"笑.gif");
    EXPECT_EQ(Get(u"1", u"hint"), u"大笑");
}

// Names match without regard to case, and a replaced line stays in its place but takes the new
// spelling of the key: num=2 becomes NUM=5 under the unchanged [count].
TEST_F(Profile, WritesAddReplaceAndRemoveKeepingOtherLines) {
    ASSERT_TRUE(WritePrivateProfileStringW(u"count", u"num", u"2", kIni));  // a new file
    ASSERT_TRUE(WritePrivateProfileStringW(u"1", u"file", u"a.gif", kIni));
    // The new key goes to the end of its own section, ahead of [1], and not to the end of the
    // file.
    ASSERT_TRUE(WritePrivateProfileStringW(u"count", u"extra", u"x", kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(u"COUNT", u"NUM", u"5", kIni));
    EXPECT_EQ(File(), "[count]\r\nNUM=5\r\nextra=x\r\n[1]\r\nfile=a.gif\r\n");
    // A null value removes one key; a null key, as in the next call, removes the section with its
    // header. A null section name is refused.
    ASSERT_TRUE(WritePrivateProfileStringW(u"count", u"extra", nullptr, kIni));
    ASSERT_TRUE(WritePrivateProfileStringW(u"1", nullptr, nullptr, kIni));
    EXPECT_EQ(File(), "[count]\r\nNUM=5\r\n");
    EXPECT_FALSE(WritePrivateProfileStringW(nullptr, u"k", u"v", kIni));
}

}  // namespace
