/*
 * Checks that a host name mapped to a folder serves the files of that folder and nothing else,
 * first by direct fetch and then through a dialog's browser. The fixture builds a small tree in a
 * temporary directory and makes it the file root, so the drive paths used here land inside it.
 */
#include "html/WebSites.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "html/DHtmlDialog.h"
#include "win32/Files.h"

namespace {

class WebSites : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's tree.
        m_root = std::filesystem::temp_directory_path() / ("plat_web_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root);
        plat::SetFileRoot(m_root.string());
        ASSERT_TRUE(plat::MakeDirectories(u"C:\\Site\\pages"));
        ASSERT_TRUE(plat::WriteWholeFile(u"C:\\Site\\pages\\a.html", "<html><body>页</body></html>"));
        // Inside the file root but outside the mapped folder, so a path that climbs out of the
        // site would find real content.
        ASSERT_TRUE(plat::WriteWholeFile(u"C:\\secret.txt", "secret"));
        // Mapped in mixed case and asked for in lower case: host names match without regard to
        // case.
        plat::MapWebSite(u"http://Img.Show.Example", u"C:\\Site");
    }
    void TearDown() override {
        plat::ClearWebSites();
        plat::SetFileRoot("");
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
};

TEST_F(WebSites, ServesThePagesOfAMappedSiteOnly) {
    EXPECT_EQ(plat::FetchWebPage(u"http://img.show.example/pages/a.html?x=1#top"),
              std::optional<std::u16string>(u"<html><body>页</body></html>"));
    const char16_t* refused[] = {
        u"http://img.show.example/../secret.txt", u"http://img.show.example/pages/..\\..\\secret.txt",
        u"http://img.show.example/C:/secret.txt", u"http://img.show.example.evil/pages/a.html",
        u"http://other.example/pages/a.html",    u"http://img.show.example/pages/none.html",
        u"http://img.show.example/",
    };
    for (const char16_t* url : refused) EXPECT_FALSE(plat::FetchWebPage(url).has_value());
}

TEST_F(WebSites, TheBrowserLoadsAMappedPageAndAnEmptyOneElsewhere) {
    plat::RegisterHtmlResource(64101, u"<html><body></body></html>");
    plat::CDHtmlDialog dlg(64100, 64101);
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.Navigate(u"http://img.show.example/pages/a.html", 0);
    EXPECT_EQ(dlg.GetBrowser()->Url(), u"http://img.show.example/pages/a.html");
    auto& doc = dlg.GetBrowser()->Document();
    EXPECT_EQ(doc.OuterText(doc.Body()), u"页");
    dlg.Navigate(u"http://elsewhere.example/", 0);
    EXPECT_EQ(dlg.GetBrowser()->Document().OuterText(dlg.GetBrowser()->Document().Body()), u"");
}

}  // namespace
