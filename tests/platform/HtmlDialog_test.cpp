/*
 * Drives a dialog that shows an HTML page taken from a resource, and checks what it loads, reports
 * and opens. A page must be registered under its id before Create can succeed; the browser then
 * holds the parsed document. Links and drops are offered to OnBeforeNavigate2, whose answer
 * decides whether the page changes, while a navigation that asks for a new window goes to the
 * launcher. CProbeDialog records these calls, and the tests compare its lists with the browser's
 * state.
 */
#include <gtest/gtest.h>

#include "html/DHtmlDialog.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace {

constexpr UINT kPageId = 64001;

class CProbeDialog : public plat::CDHtmlDialog {
public:
    CProbeDialog() : plat::CDHtmlDialog(64000, kPageId) {}
    std::vector<std::u16string> navigations;
    std::vector<std::u16string> completed;
    // Returned by OnBeforeNavigate2: true keeps the current page, though the URL is recorded
    // either way.
    bool cancel = false;

protected:
    void OnDocumentComplete(std::u16string_view url) override { completed.emplace_back(url); }
    bool OnBeforeNavigate2(std::u16string_view url, DWORD) override {
        navigations.emplace_back(url);
        return cancel;
    }
    // Returning false leaves a message to the dialog's own handling. The 7 is an arbitrary mark
    // that shows SendMessageW's answer came through here.
    bool OnWndMsg(UINT msg, WPARAM, LPARAM, LRESULT& result) override {
        if (msg != WM_ERASEBKGND) return false;
        result = 7;
        return true;
    }
};

TEST(HtmlDialog, LoadsItsPageResourceAndRaisesEvents) {
    CProbeDialog missing;
    // Holds only while nothing in the process has registered kPageId, so this test has to run
    // before the others.
    EXPECT_FALSE(missing.Create(nullptr));  // no such resource yet
    plat::RegisterHtmlResource(kPageId, u"<html><body><div id=\"x\">page</div></body></html>");
    CProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    ASSERT_NE(dlg.GetBrowser(), nullptr);
    EXPECT_EQ(dlg.ResourceUrl(), u"res://module/64001");
    auto& doc = dlg.GetBrowser()->Document();
    EXPECT_EQ(doc.OuterText(doc.GetElementById(u"x")), u"page");
    dlg.FireDocumentComplete(dlg.ResourceUrl());
    EXPECT_EQ(dlg.completed, std::vector<std::u16string>{u"res://module/64001"});
    EXPECT_EQ(SendMessageW(dlg.GetSafeHwnd(), WM_ERASEBKGND, 0, 0), 7);
}

TEST(HtmlDialog, AModulesOwnPageStandsBesideTheProcessResourceOfTheSameId) {
    plat::RegisterHtmlResource(kPageId, u"<html><body><div id=\"x\">process</div></body></html>");
    const std::u16string own = u"<html><body><div id=\"x\">module</div></body></html>";
    // The page is passed by address and ResourcePage hands back that same address, so the string
    // is declared first and outlives the dialog.
    plat::CDHtmlDialog mine(64000, kPageId, &own);
    CProbeDialog shared;
    ASSERT_TRUE(mine.Create(nullptr));
    ASSERT_TRUE(shared.Create(nullptr));
    const std::pair<plat::CDHtmlDialog*, std::u16string> shown[] = {{&mine, u"module"},
                                                                     {&shared, u"process"}};
    for (const auto& [dlg, text] : shown) {
        auto& doc = dlg->GetBrowser()->Document();
        EXPECT_EQ(doc.OuterText(doc.GetElementById(u"x")), text);
        EXPECT_EQ(dlg->ResourceUrl(), u"res://module/64001");
    }
    EXPECT_EQ(mine.ResourcePage(), &own);
}

TEST(HtmlDialog, LinksResolveLikeAnEmbeddedBrowser) {
    plat::RegisterHtmlResource(kPageId, u"<html><body></body></html>");
    CProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.cancel = true;
    EXPECT_TRUE(dlg.ClickLink(u"openpic"));
    EXPECT_TRUE(dlg.ClickLink(u"qzid:5"));
    EXPECT_TRUE(dlg.ClickLink(u"http://a.example/x"));
    // A link without a scheme gets "about:" in front, while one that has a scheme, even an unknown
    // one such as qzid, arrives unchanged.
    EXPECT_EQ(dlg.navigations,
              (std::vector<std::u16string>{u"about:openpic", u"qzid:5", u"http://a.example/x"}));
}

TEST(HtmlDialog, NewWindowsGoToTheLauncher) {
    plat::RecordingLauncher launcher;
    plat::SetLauncher(&launcher);
    plat::RegisterHtmlResource(kPageId, u"<html><body></body></html>");
    CProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    dlg.Navigate(u"https://b.example/", navOpenInNewWindow | navHyperlink);
    // The launcher was set by address, so it is taken back while the recorder still exists; the
    // records are read from the object itself.
    plat::SetLauncher(nullptr);
    ASSERT_EQ(launcher.records.size(), 1u);
    EXPECT_EQ(launcher.records[0].verb, u"open");
    EXPECT_EQ(launcher.records[0].target, u"https://b.example/");
}

}  // namespace

TEST(HtmlDialog, DropsWithoutATargetNavigateUnlessCancelled) {
    plat::RegisterHtmlResource(kPageId, u"<html><body></body></html>");
    CProbeDialog dlg;
    ASSERT_TRUE(dlg.Create(nullptr));
    // An empty drop is not handled and raises no navigation, which is why the list below has just
    // two entries.
    EXPECT_FALSE(dlg.FireDrop({}));
    dlg.cancel = true;
    // A cancelled drop still counts as handled; only the page stays as it was.
    EXPECT_TRUE(dlg.FireDrop({u"C:\\a.html"}));
    EXPECT_EQ(dlg.GetBrowser()->Url(), u"res://module/64001");
    dlg.cancel = false;
    // Of several dropped files the first alone is navigated to.
    EXPECT_TRUE(dlg.FireDrop({u"C:\\a.html", u"C:\\b.html"}));
    EXPECT_EQ(dlg.navigations, (std::vector<std::u16string>{u"C:\\a.html", u"C:\\a.html"}));
    EXPECT_EQ(dlg.GetBrowser()->Url(), u"C:\\a.html");
}
