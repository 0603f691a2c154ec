// The wink package reader: splitting at the boundary and writing the
// animation and preview under the item's name, inside the given folder only.
#include "ondise/PackageFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "ondise/PackageFileFormat.h"
#include "win32/CodePage.h"
#include "win32/Files.h"

using ondise::kPackageBoundary;

namespace {

// A std::string copy, so that tests can join it to parts and cut it with substr to make an
// incomplete boundary.
const std::string kBoundary(kPackageBoundary);

// preamble, then each part behind a boundary, then a closing boundary.
std::string Package(const std::vector<std::string>& parts, bool closed = true) {
    std::string data = "preamble\r\n";
    for (const auto& part : parts) data += kBoundary + part;
    // Without this last boundary the final part stays open, and an open part counts as absent:
    // Package({"a", "b"}, false) yields part 0 but not part 1.
    if (closed) data += kBoundary + "--\r\n";
    return data;
}

// Part 0 is GBK text with a zero byte inside, part 6 becomes the animation and part 7 the preview.
// Literals with zero bytes need the explicit length; without it the animation would end after
// "FWS".
std::vector<std::string> FullParts() {
    return {"\r\n" + plat::gbk(u8"亲一个") + std::string("\0junk", 5) + "\r\n",
            "one",
            "two",
            "skipped",
            "four",
            "five",
            std::string("FWS\x00\x01swf", 8),
            std::string("\xFF\xD8jpeg\x00", 7)};
}

// C:\Host in the package paths and m_root name the same scratch folder. Tests write through the
// first form and look at the result through the second.
class PackageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = m_scratch.Enter("pkgfile");
        std::filesystem::create_directories(m_root / "Cartoon");
    }
    void TearDown() override { m_scratch.Leave(); }

    // A failed ASSERT leaves just this helper, not the calling test, which then goes on without
    // its package.
    void WritePackage(const std::string& bytes, const char* name = "kiss.pkg") {
        const std::u16string path = u"C:\\Host\\Cartoon\\" + plat::Utf8ToWide(name);
        ASSERT_TRUE(plat::WriteWholeFile(path, bytes));
    }
    // A missing file reads as an empty string, so absence has to be checked with Exists. The name
    // is joined as it stands, so "../outside.txt" reaches the folder above.
    std::string ReadOut(const char* name) {
        std::ifstream in(m_root / "Cartoon" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const char* name) { return std::filesystem::exists(m_root / "Cartoon" / name); }
    // The name is set before Load because the output files are called after it. The result is the
    // number of files written, 0 to 2. m_pkg is reused, so texts of an earlier load can still be
    // there.
    int LoadKiss() {
        m_pkg.SetName(u"kiss");
        return m_pkg.Load(u"C:\\Host\\Cartoon\\kiss.pkg", u"C:\\Host\\Cartoon\\");
    }

    ondise_test::ScratchProgramFolder m_scratch;
    std::filesystem::path m_root;
    CPkgFile m_pkg;
};

}  // namespace

TEST(PackageSplit, FindsPartsBetweenBoundaries) {
    // A part is present when a whole boundary stands on both sides of it and at least one byte
    // lies between. So "boundary, a, 30 bytes of boundary" has no part at all, and an empty part 6
    // is absent while part 7 keeps its index.
    const struct {
        const char* what;
        std::string data;
        std::vector<int> present;  // the parts present
        int checkPart;
        std::string checkBytes;
    } cases[] = {
        {"complete",
         Package({"a", "b", "c", "d", "e", "f", "g", "h"}),
         {0, 1, 2, 3, 4, 5, 6, 7},
         7,
         "h"},
        {"a hyphen before the boundary stays in the part",
         Package({"a", "b", "c", "d", "e", "ends-", "g", "h"}),
         {0, 1, 2, 3, 4, 5, 6, 7},
         5,
         "ends-"},
        {"delimiter lines of 29 hyphens",
         Package({"x\r\n--", "y\r\n--", "z"}),
         {0, 1, 2},
         0,
         "x\r\n--"},
        {"empty part 6",
         Package({"a", "b", "c", "d", "e", "f", "", "h"}),
         {0, 1, 2, 3, 4, 5, 7},
         7,
         "h"},
        {"eight boundaries leave part 7 open",
         Package({"a", "b", "c", "d", "e", "f", "g", "h"}, false),
         {0, 1, 2, 3, 4, 5, 6},
         6,
         "g"},
        {"boundaries stop early", Package({"a", "b"}, false), {0}, 0, "a"},
        {"no boundary", "just some bytes", {}, -1, ""},
        {"shorter than a boundary", kBoundary.substr(0, 39), {}, -1, ""},
        {"boundary cut at the end", kBoundary + "a" + kBoundary.substr(0, 30), {}, -1, ""},
        {"a ninth part is ignored",
         Package({"a", "b", "c", "d", "e", "f", "g", "h", "i"}),
         {0, 1, 2, 3, 4, 5, 6, 7},
         7,
         "h"},
    };
    for (const auto& c : cases) {
        const ondise::PackageParts parts = ondise::SplitPackage(c.data);
        std::vector<int> present;
        for (int k = 0; k < 8; ++k)
            if (parts[static_cast<std::size_t>(k)]) present.push_back(k);
        // Comparing the whole list of indexes catches a surplus part as well as a missing one.
        EXPECT_EQ(present, c.present) << c.what;
        // An absent part must not be dereferenced; the comparison above has already reported it.
        if (c.checkPart >= 0 && parts[static_cast<std::size_t>(c.checkPart)]) {
            EXPECT_EQ(*parts[static_cast<std::size_t>(c.checkPart)], c.checkBytes) << c.what;
        }
    }
}

TEST_F(PackageFileTest, WritesAnimationAndPreviewAndKeepsTheTexts) {
    const auto parts = FullParts();
    WritePackage(Package(parts));
    EXPECT_EQ(LoadKiss(), 2);
    EXPECT_EQ(ReadOut("kiss.swf"), parts[6]);
    EXPECT_EQ(ReadOut("kiss.JPG"), parts[7]);
    // Part 0 starts with the line break that follows the boundary, and the text keeps it. The
    // bytes are decoded from GBK.
    EXPECT_EQ(m_pkg.Text(0), CString(plat::wide(u8"\r\n亲一个")));  // up to the zero byte
    EXPECT_EQ(m_pkg.Text(1), u"one");
    EXPECT_EQ(m_pkg.Text(5), u"five");
    // Part 3 holds "skipped" in the package, yet it is not kept as a text; nor is the animation in
    // part 6.
    EXPECT_TRUE(m_pkg.Text(3).IsEmpty());
    EXPECT_TRUE(m_pkg.Text(6).IsEmpty());
    EXPECT_EQ(m_pkg.Folder(), u"C:\\Host\\Cartoon\\");
}

TEST_F(PackageFileTest, ReadingAgainReplacesTheFilesWhole) {
    auto parts = FullParts();
    WritePackage(Package(parts));
    LoadKiss();
    LoadKiss();
    EXPECT_EQ(ReadOut("kiss.swf"), parts[6]);
    // One byte over the former 8 and 7 shows truncation: without it "s" would be followed by the
    // old tail.
    parts[6] = "s";
    parts[7] = "j";
    WritePackage(Package(parts));
    EXPECT_EQ(LoadKiss(), 2);
    EXPECT_EQ(ReadOut("kiss.swf"), "s");
    EXPECT_EQ(ReadOut("kiss.JPG"), "j");
}

TEST_F(PackageFileTest, AbsentPartsWriteNothingAndLeaveTheirTexts) {
    auto parts = FullParts();
    // An emptied part 6 leaves two boundaries side by side, so the animation is absent and the
    // preview alone is counted.
    parts[6].clear();
    WritePackage(Package(parts));
    EXPECT_EQ(LoadKiss(), 1);
    EXPECT_FALSE(Exists("kiss.swf"));
    EXPECT_TRUE(Exists("kiss.JPG"));

    WritePackage(Package({"zero"}, false));  // one part, never closed
    EXPECT_EQ(LoadKiss(), 0);
    EXPECT_EQ(m_pkg.Text(1), u"one");  // kept from the package before
}

TEST_F(PackageFileTest, UnreadablePackagesYieldNothing) {
    EXPECT_EQ(LoadKiss(), 0);  // no file
    // A whole package padded past the cap is refused; at the cap it is read.
    const std::string package = Package(FullParts());
    // The padding goes behind the closing boundary, so the parts are unchanged and the size is
    // exactly the cap. The package must be smaller than the cap, or the unsigned subtraction would
    // wrap.
    std::string padded = package + std::string(CPkgFile::kMaxPackageBytes - package.size(), 'x');
    WritePackage(padded + "x");
    EXPECT_EQ(LoadKiss(), 0);
    EXPECT_TRUE(m_pkg.Text(0).IsEmpty());
    EXPECT_FALSE(Exists("kiss.swf"));
    WritePackage(padded);
    EXPECT_EQ(LoadKiss(), 2);
    EXPECT_EQ(ReadOut("kiss.JPG"), FullParts()[7]);
}

TEST_F(PackageFileTest, FilesPlantedInTheFolderAreNeverWrittenThrough) {
    const std::filesystem::path outside = m_root / "outside.txt";
    std::ofstream(outside) << "keep";
    const std::filesystem::path folder = m_root / "Cartoon";
    // Writing through either link would change outside.txt: the symlink leads to it by path, and
    // the hard link is the same file under a second name.
    std::filesystem::create_symlink(outside, folder / "kiss.swf");
    std::filesystem::create_hard_link(outside, folder / "kiss.JPG");
    WritePackage(Package(FullParts()));
    EXPECT_EQ(LoadKiss(), 0);
    EXPECT_EQ(ReadOut("../outside.txt"), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "kiss.swf")) << "what was there stays";
    // A count of 2 shows that kiss.JPG is still the hard link; deleting or replacing it would have
    // left 1.
    EXPECT_EQ(std::filesystem::hard_link_count(outside), 2u);
    // A link that leads nowhere yet, and a pipe, are refused too.
    std::filesystem::remove(folder / "kiss.swf");
    std::filesystem::remove(folder / "kiss.JPG");
    // An ordinary creating open would follow this link and make new.swf outside the folder.
    std::filesystem::create_symlink(m_root / "new.swf", folder / "kiss.swf");
    // Opening a pipe for writing normally blocks until a reader comes, so a loader that did so
    // would hang here.
    ASSERT_EQ(mkfifo((folder / "kiss.JPG").c_str(), 0600), 0);
    EXPECT_EQ(LoadKiss(), 0);
    EXPECT_FALSE(std::filesystem::exists(m_root / "new.swf"));
}

TEST_F(PackageFileTest, AShortWriteLeavesNoPartialFile) {
    const auto parts = FullParts();  // an animation of 8 bytes, a preview of 7
    WritePackage(Package(parts));
    // Files may grow to 7 bytes only; the write that passes it fails.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write past the
    // limit fails with an error that Load can handle.
    const auto formerSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // The 8-byte animation passes this limit by one byte and the 7-byte preview just fits. The
    // package is larger, so it was written before the limit was set.
    small.rlim_cur = 7;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = LoadKiss();
    // The limit covers the whole process, so it is lifted before the checks, which may write
    // output of their own.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, formerSignal);
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(Exists("kiss.swf"));
    EXPECT_EQ(ReadOut("kiss.JPG"), parts[7]);
}

TEST_F(PackageFileTest, AFileThatCannotBeCreatedIsSkipped) {
    // A directory under the output name makes creating the file fail. The preview and the texts
    // must still come through.
    std::filesystem::create_directory(m_root / "Cartoon" / "kiss.swf");
    WritePackage(Package(FullParts()));
    EXPECT_EQ(LoadKiss(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "Cartoon" / "kiss.swf"));
    EXPECT_EQ(ReadOut("kiss.JPG"), FullParts()[7]);
    EXPECT_EQ(m_pkg.Text(2), u"two");
}

TEST_F(PackageFileTest, NamesThatWouldLeaveTheFolderWriteNothing) {
    WritePackage(Package(FullParts()));
    const std::u16string names[] = {u"..\\..\\evil",          u"a/b", u"c:evil", u"", u"..",
                                    std::u16string(120, u'k')};
    for (const auto& name : names) {
        CPkgFile pkg;
        pkg.SetName(CString(name));
        // A refused name is left empty rather than repaired, and Load with an empty name writes
        // nothing. The last name is refused for its length of 120 characters alone.
        EXPECT_TRUE(pkg.Name().IsEmpty());
        EXPECT_EQ(pkg.Load(u"C:\\Host\\Cartoon\\kiss.pkg", u"C:\\Host\\Cartoon\\"), 0);
    }
    std::size_t files = 0;
    // The walk counts directories too, so Cartoon and kiss.pkg make 2 and any output below the
    // root would raise it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // the folder and the package
}

TEST_F(PackageFileTest, AFolderWithoutItsSeparatorStillHoldsTheFiles) {
    WritePackage(Package(FullParts()));
    m_pkg.SetName(u"kiss");
    EXPECT_EQ(m_pkg.Load(u"C:\\Host\\Cartoon\\kiss.pkg", u"C:\\Host\\Cartoon"), 2);
    EXPECT_TRUE(Exists("kiss.swf"));
    // Plain joining of folder and name would have made this file beside the folder.
    EXPECT_FALSE(std::filesystem::exists(m_root / "Cartoonkiss.swf"));
}
