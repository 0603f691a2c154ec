// The show client's control and common libraries as the module uses them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "gdi/Gdi.h"
#include "hosts/ondise/common/CheckIllegalWord.h"
#include "hosts/ondise/common/StringConv.h"
#include "hosts/ondise/controls/FkTabCtrl.h"
#include "hosts/ondise/controls/KqButton.h"
#include "hosts/ondise/controls/KqCheckbox.h"
#include "hosts/ondise/controls/RichEditCtrlGS.h"
#include "hosts/ondise/controls/XMLControl.h"
#include "win32/CodePage.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

// Runs the XML reader, the word check, the rich edit, the tab strip and the buttons against the
// plat window layer and a real temporary folder. SetUp clears the windows and makes that folder
// the file root, so relative Windows paths such as Emotions\1.gif land in it. Clicks go in through
// plat::DeliverInput; their effect is read from what a recording parent window was told, from the
// control's state, or from painted pixels. TearDown drops the windows and then the folder.
class ControlLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        // One folder per test and process: ctest runs the tests side by side.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root =
            std::filesystem::temp_directory_path() /
            ("ondise_controls_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id would otherwise bring its files
        // into this test.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Emotions");
        plat::SetFileRoot(m_root.string());
        // A failed ASSERT in SetUp keeps the test body from running without its picture.
        ASSERT_TRUE(plat::WriteWholeFile(u"Emotions\\1.gif", "GIF89a"));
    }
    void TearDown() override {
        plat::ResetWindows();
        std::filesystem::remove_all(m_root);
    }
    std::filesystem::path m_root;
};

}  // namespace

TEST_F(ControlLibrary, XmlNoticeNodesAndTheirContent) {
    CXMLControl xml;
    // The declaration names gb2312 although the text is passed as UTF-16; the load must succeed
    // all the same.
    ASSERT_TRUE(
        xml.LoadXml(u"<?xml version=\"1.0\" encoding=\"gb2312\"?>"
                    u"<root><msg><content>第一条</content></msg><msg><x/></msg>"
                    u"<msg><content>second &amp; more</content></msg></root>"));
    auto nodes = xml.FindNode(u"//msg");
    ASSERT_EQ(nodes.size(), 3u);
    // GetNodeName gives the element's text here, not its tag.
    EXPECT_EQ(xml.GetNodeName(xml.SelectChild(nodes[0], u"content")), u"第一条");
    // A missing child is null, and GetNodeName answers null with an empty string, so the two calls
    // can be chained without a check between them.
    EXPECT_EQ(xml.SelectChild(nodes[1], u"content"), nullptr);
    EXPECT_EQ(xml.GetNodeName(nullptr), u"");
    EXPECT_EQ(xml.GetNodeName(xml.SelectChild(nodes[2], u"content")), u"second & more");
    // A malformed XPath expression gives an empty list, just like one without matches.
    EXPECT_TRUE(xml.FindNode(u"//[bad").empty());
}

TEST_F(ControlLibrary, XmlRefusesDtdsEntitiesOversizeAndBrokenText) {
    CXMLControl xml;
    // In order: nested entities, an external DTD, an unclosed element, empty text, and a body
    // whose filler alone reaches kMaxXmlBytes.
    const std::u16string refused[] = {
        u"<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">]><r><msg>&b;</msg></r>",
        u"<!DOCTYPE r SYSTEM \"http://example.invalid/x.dtd\"><r/>",
        u"<r><msg>",
        u"",
        u"<r>" + std::u16string(CXMLControl::kMaxXmlBytes, u'x') + u"</r>",
    };
    // One object takes all the texts, so each failed load must leave it unloaded and still able to
    // answer FindNode with an empty list.
    for (const auto& text : refused) {
        // The cut keeps the oversize text from filling the failure message.
        EXPECT_FALSE(xml.LoadXml(text)) << plat::WideToUtf8(text.substr(0, 60));
        EXPECT_FALSE(xml.IsLoaded());
        EXPECT_TRUE(xml.FindNode(u"//msg").empty());
    }
}

TEST_F(ControlLibrary, IllegalWordsMatchOnCharacterBoundariesOnly) {
    CCheckIllegalWord check;
    // The list holds GBK bytes. The Latin word is in mixed case and must match in lower and upper
    // case alike.
    check.SetWords({plat::gbk(u8"法轮"), "BadWord"});
    struct Case {
        std::string text;
        bool legal;
    };
    const Case cases[] = {
        {plat::gbk(u8"你好"), true},
        {plat::gbk(u8"说法轮子"), false},
        {"this is a badword here", false},
        {"BADWORD", false},
        {"", true},
        // A word's bytes that straddle two characters are no match: "\xb7\xa8" is
        // 法, here built from the trail byte of one character and the lead of the next.
        {std::string("\x81\xb7\xa8\xc2\xd6", 5), true},
    };
    // The last row reads as the characters 81B7 and A8C2 and a lone D6. The word's bytes B7A8C2D6
    // begin at offset 1, inside the first character, so a plain byte search would refuse the text
    // wrongly.
    for (const auto& c : cases) EXPECT_EQ(check.IsLegal(c.text), c.legal) << c.text;
}

TEST_F(ControlLibrary, IllegalWordListLoadsFromItsFile) {
    // The blank line is skipped and the blanks around spam are cut, which leaves two words.
    ASSERT_TRUE(plat::WriteWholeFile(u"words.txt", plat::gbk(u8"坏词\r\n\r\n  spam \n")));
    CCheckIllegalWord check;
    ASSERT_TRUE(check.LoadWordFile(u"words.txt"));
    EXPECT_EQ(check.Words().size(), 2u);
    EXPECT_FALSE(check.IsLegal(plat::gbk(u8"有坏词")));
    EXPECT_FALSE(check.IsLegal("SPAM!"));
    // A missing file fails the load but keeps the words already there.
    EXPECT_FALSE(check.LoadWordFile(u"missing.txt"));
    EXPECT_EQ(check.Words().size(), 2u);
    EXPECT_EQ(AStringToWString(WStringToAString(u"录制文本")), u"录制文本");
}

TEST_F(ControlLibrary, RichEditImagesPlaceholdersAndWindowText) {
    CRichEditCtrlGS edit;
    ASSERT_TRUE(edit.CreateEx(0, u"RichEdit20A", u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 40},
                              nullptr, 5002));
    ::SetWindowTextW(edit, u"ab");
    EXPECT_EQ(edit.Document().GetText(), u"ab");
    edit.SetSel(-1, -1);
    EXPECT_TRUE(edit.InsertImage(u"Emotions\\", u"1.gif"));
    // A missing file fails without a placeholder, and goes in as one with it.
    EXPECT_FALSE(edit.InsertImage(u"Emotions\\", u"2.gif"));
    // No such file exists in the test folder. The insert still succeeds and records the
    // placeholder's path.
    edit.SetDefImage(u"skin\\DefaultEmotion.GIF");
    EXPECT_TRUE(edit.InsertImage(u"Emotions\\", u"2.gif"));
    ASSERT_EQ(edit.GetObjectCount(), 2);
    EXPECT_EQ(edit.Document().Objects()[1].path, u"skin\\DefaultEmotion.GIF");
    ASSERT_TRUE(plat::WriteWholeFile(u"Emotions\\2.gif", "GIF89a"));
    // Now that the picture exists, the placeholder changes its path in place; the result is the
    // number replaced.
    EXPECT_EQ(edit.ReplaceDefImage(u"Emotions\\", u"2.gif"), 1);
    EXPECT_EQ(edit.Document().Objects()[1].path, u"Emotions\\2.gif");
    // EM_EXLIMITTEXT carries the limit in lParam, where EM_LIMITTEXT uses wParam.
    edit.SendMessage(EM_EXLIMITTEXT, 0, 70);
    EXPECT_EQ(edit.GetLimitText(), 70);
    // Two letters and two images: each image counts as one character.
    EXPECT_EQ(::GetWindowTextLengthW(edit), 4);
    edit.ClearContent();
    EXPECT_EQ(edit.GetObjectCount(), 0);
    EXPECT_EQ(edit.GetTextLength(), 0);
}

TEST_F(ControlLibrary, TabStripSelectionFlashingAndItems) {
    // The strip is never created as a window here; items, selection and flashing work without one.
    CFkTabCtrl tabs;
    tabs.InsertItem(0, STRU_TAB_ITEM{u"大家", 0});
    tabs.InsertItem(1, STRU_TAB_ITEM{u"小明", 7});
    EXPECT_EQ(tabs.GetCurSel(), 0);
    tabs.FlashItemTab(1, TRUE);
    EXPECT_TRUE(tabs.IsFlashing(1));
    // SetCurSel returns the previous item, and selecting an item ends its flashing.
    EXPECT_EQ(tabs.SetCurSel(1), 0);
    EXPECT_FALSE(tabs.IsFlashing(1));
    // An index past the end gives -1 and leaves the selection on item 1.
    EXPECT_EQ(tabs.SetCurSel(5), -1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    STRU_TAB_ITEM item;
    ASSERT_TRUE(tabs.GetItem(1, item));
    EXPECT_EQ(item.dwData, 7u);
    // Item 1 is the current one, so deleting it moves the selection back to item 0.
    EXPECT_TRUE(tabs.DeleteItem(1));
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_FALSE(tabs.GetItem(1, item));
}

// A click on another item tells the parent the old and the new item; a click
// on the current item or past the last one tells nothing.
TEST_F(ControlLibrary, TabStripClickTellsTheParentTheSelectionChange) {
    struct Parent : CWnd {
        std::vector<std::pair<int, int>> changes;
        HWND from = nullptr;
        BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
            if (msg != kMsgTabSelChange) return CWnd::OnWndMsg(msg, wParam, lParam, result);
            // The message carries a pointer in lParam, so the two indexes are copied during the
            // call; wParam names the strip that sent it.
            const auto* change = reinterpret_cast<const TAB_SEL_CHANGE*>(lParam);
            changes.emplace_back(change->nOldItem, change->nNewItem);
            from = reinterpret_cast<HWND>(wParam);
            return TRUE;
        }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100},
                                nullptr, 0));
    CFkTabCtrl tabs;
    ASSERT_TRUE(tabs.CreateEx(0, u"FkTabCtrl", u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 24},
                              &parent, 5019));
    tabs.InsertItem(0, STRU_TAB_ITEM{u"公聊", 0});
    tabs.InsertItem(1, STRU_TAB_ITEM{u"赛事信息", 0});
    // The clicks hit item 1, item 1 again, item 0, and the space past the last item. Only the
    // first and third change the selection, which gives 0 to 1 and 1 to 0.
    for (int x : {100, 100, 10, 250}) plat::DeliverInput(tabs, WM_LBUTTONDOWN, 0, MAKELPARAM(x, 5));
    EXPECT_EQ(parent.changes, (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}}));
    EXPECT_EQ(parent.from, tabs.GetSafeHwnd());
    EXPECT_EQ(tabs.GetCurSel(), 0);
}

TEST_F(ControlLibrary, ClicksReachTheParentAndToggleTheCheckBox) {
    struct Parent : CWnd {
        std::vector<UINT> commands;
        BOOL OnCommand(WPARAM wParam, LPARAM) override {
            // The low word of wParam is the control's id, which tells the two children apart.
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100},
                                nullptr, 0));
    CKqCheckbox check;
    CKqButton button;
    ASSERT_TRUE(check.CreateEx(0, u"Button", u"悄悄话", WS_CHILD | WS_VISIBLE, RECT{0, 0, 57, 19},
                               &parent, 5042));
    ASSERT_TRUE(button.CreateEx(0, u"Button", u"", WS_CHILD | WS_VISIBLE, RECT{60, 0, 84, 24},
                                &parent, 5005));
    // The button-up message alone counts as a click: it toggles the box and sends one command.
    EXPECT_TRUE(plat::DeliverInput(check, WM_LBUTTONUP, 0, 0));
    EXPECT_EQ(check.GetCheck(), 1);
    EXPECT_TRUE(plat::DeliverInput(check, WM_LBUTTONUP, 0, 0));
    EXPECT_EQ(check.GetCheck(), 0);
    // A button switched off in its skin takes the click without telling anyone.
    button.SetEnabledButton(false);
    plat::DeliverInput(button, WM_LBUTTONUP, 0, 0);
    button.SetEnabledButton(true);
    plat::DeliverInput(button, WM_LBUTTONUP, 0, 0);
    // Two clicks on the box and one on the button; the click on the switched-off button is
    // missing.
    EXPECT_EQ(parent.commands, (std::vector<UINT>{5042, 5042, 5005}));
    // Painting shows the pressed state in the face colour.
    button.SetBackColor(0x123456);
    plat::PaintWindow(button);
    const COLORREF up = plat::WindowSurface(button)->At(10, 10);
    button.Down(true);
    plat::PaintWindow(button);
    EXPECT_EQ(up, 0x123456u);
    // The pressed colour is not fixed here, only that it differs from the face colour.
    EXPECT_NE(plat::WindowSurface(button)->At(10, 10), up);
}

TEST_F(ControlLibrary, ButtonPaintsItsBackgroundPictureUnderItsImage) {
    const struct {
        const char16_t* name;
        COLORREF colour;
    } pictures[] = {{u"band.png", 0x00C000}, {u"icon.png", 0x0000C0}};
    for (const auto& p : pictures) {
        plat::Bitmap bmp;
        bmp.width = bmp.height = 4;
        // 4 by 4 pixels of a single colour, so any pixel taken from the picture identifies it.
        bmp.pixels.assign(16, p.colour);
        ASSERT_TRUE(plat::SavePng(bmp, plat::MapPath(p.name)));
    }
    CKqButton button;
    ASSERT_TRUE(button.CreateEx(0, u"Button", u"", WS_VISIBLE, RECT{0, 0, 24, 24}, nullptr, 0));
    button.SetBackColor(0x123456);
    const CSkinImage band(u"band.png");
    // The button is given a pointer to the local image. Both pointers are set back to null below,
    // before the images go out of scope.
    button.SetBkImage(&band);
    plat::PaintWindow(button);
    EXPECT_EQ(plat::WindowSurface(button)->At(10, 10), 0x00C000u);
    const CSkinImage icon(u"icon.png");
    button.SetImage(&icon);
    plat::PaintWindow(button);
    // The image is drawn after the background picture, so its colour wins where both cover the
    // point.
    EXPECT_EQ(plat::WindowSurface(button)->At(10, 10), 0x0000C0u);
    button.SetBkImage(nullptr);
    button.SetImage(nullptr);
    plat::PaintWindow(button);
    // With neither picture set the face colour shows again.
    EXPECT_EQ(plat::WindowSurface(button)->At(10, 10), 0x123456u);
}
