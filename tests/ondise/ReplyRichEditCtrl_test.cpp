// The input rich edit: its limit beside images, the paste guards, typing at
// the limit and the skinned frame on the parent.
#include "ondise/ReplyRichEditCtrl.h"

#include <gtest/gtest.h>

#include <string>

#include "ScratchProgramFolder.h"
#include "gdi/Gdi.h"
#include "win32/Files.h"
#include "win32/Shell.h"
#include "win32/Window.h"

namespace {

constexpr COLORREF kParentBack = 0x123456;

class ReplyEdit : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        m_folder.Enter("ondise_reply_edit_");
        ASSERT_TRUE(plat::MakeDirectories(u"C:\\Host\\Emotions\\"));
        ASSERT_TRUE(plat::WriteWholeFile(u"C:\\Host\\Emotions\\1.gif", "GIF89a"));
        ASSERT_TRUE(m_parent.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE,
                                      RECT{0, 0, 300, 200}, nullptr, 0));
        ASSERT_TRUE(m_edit.CreateEx(0, u"RichEdit20A", u"", WS_CHILD | WS_VISIBLE,
                                    RECT{10, 20, 110, 60}, &m_parent, 5002));
        plat::SetClipboardText(u"");
    }
    void TearDown() override {
        plat::SetKeyDown(VK_CONTROL, false);
        plat::SetClipboardText(u"");
        m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        plat::ResetWindows();
        m_folder.Leave();
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text) m_edit.SendMessage(WM_CHAR, c, 0);
    }
    LRESULT CtrlV() {
        plat::SetKeyDown(VK_CONTROL, true);
        const LRESULT r = m_edit.SendMessage(WM_KEYDOWN, 'V', 0);
        plat::SetKeyDown(VK_CONTROL, false);
        return r;
    }
    std::u16string Text() const { return m_edit.Document().GetText(); }
    // Text that may pass the limit, as after an image went and the limit shrank.
    void Fill(const char16_t* text, int limit) {
        m_edit.SetBaseLimit(ondise::kDefaultReplyLimit);
        ::SetWindowTextW(m_edit, text);
        m_edit.SetBaseLimit(limit);
        m_edit.SetSel(-1, -1);
    }

    ondise_test::ScratchProgramFolder m_folder;
    CWnd m_parent;
    CReplyRichEditCtrl m_edit;
};

TEST_F(ReplyEdit, ImagesComeOnTopOfTheBaseLimit) {
    EXPECT_EQ(m_edit.BaseLimit(), 50);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m_edit.InsertImage(u"C:\\Host\\Emotions\\", u"1.gif"));
    EXPECT_EQ(m_edit.GetLimitText(), 53);
    Type(std::u16string(55, u'a'));
    EXPECT_EQ(m_edit.GetTextLength(), 53);
    EXPECT_EQ(m_edit.GetObjectCount(), 3);
    // A limit set by hand still counts the images on top of the base.
    m_edit.SetBaseLimit(70);
    m_edit.SendMessage(EM_EXLIMITTEXT, 0, 70);
    EXPECT_EQ(m_edit.GetLimitText(), 73);
}

TEST_F(ReplyEdit, TypingAboveTheLimitIsDroppedButDeletingStillWorks) {
    Fill(u"abcdefg", 5);
    Type(u"x");
    EXPECT_EQ(Text(), u"abcdefg");
    Type(u"\b\b\b");
    EXPECT_EQ(Text(), u"abcd");
    Type(u"xyz");
    EXPECT_EQ(Text(), u"abcdx");
}

TEST_F(ReplyEdit, CtrlVIsConsumedAndPastesOnlyTextWithinTheLimit) {
    const struct {
        const char16_t* before;
        const char16_t* clipboard;
        const char16_t* after;
    } cases[] = {
        {u"ab", u"cd", u"abcd"},
        {u"", u"", u""},                           // nothing (or only a picture) on the clipboard
        {u"0123456789", u"x", u"0123456789"},      // at the limit: cut by the control's own limit
        {u"0123456789AB", u"x", u"0123456789AB"},  // above the limit: nothing
    };
    for (const auto& c : cases) {
        Fill(c.before, 10);
        plat::SetClipboardText(c.clipboard);
        EXPECT_EQ(CtrlV(), 0);
        EXPECT_EQ(Text(), c.after) << std::u16string_view(c.before).size();
    }
}

TEST_F(ReplyEdit, PasteMessageIsRefusedWithoutTextOrAboveTheLimit) {
    m_edit.SetBaseLimit(4);
    plat::SetClipboardText(u"");
    m_edit.SendMessage(ondise::kWmPaste);
    EXPECT_EQ(Text(), u"");
    Fill(u"abcdef", 4);
    plat::SetClipboardText(u"z");
    m_edit.SendMessage(ondise::kWmPaste);
    EXPECT_EQ(Text(), u"abcdef");
    m_edit.SetSel(0, 3);  // a paste over it would bring the text within the limit
    m_edit.SendMessage(ondise::kWmPaste);
    EXPECT_EQ(Text(), u"abcdef");
    Fill(u"ab", 4);
    plat::SetClipboardText(u"zzzz");
    m_edit.SendMessage(ondise::kWmPaste);
    EXPECT_EQ(Text(), u"abzz");
}

TEST_F(ReplyEdit, PasteAndTrimGivesTheFontBackUnlessPastedTextIsKept) {
    CHARFORMAT2W bold;
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    for (bool keep : {false, true}) {
        m_edit.m_bKeepPastedText = keep;
        ::SetWindowTextW(m_edit, u"ab");
        m_edit.SetSel(0, -1);
        m_edit.SetSelectionCharFormat(bold);
        m_edit.SetSel(-1, -1);
        plat::SetClipboardText(u"cd");
        m_edit.PasteAndTrim();
        EXPECT_EQ(Text(), u"abcd");
        EXPECT_EQ((m_edit.Document().FormatAt(0).effects & CFE_BOLD) != 0, keep) << keep;
    }
}

TEST_F(ReplyEdit, TextAboveTheLimitMeetsTheTrimAndTheTypingGuard) {
    // A paste above the limit is refused, and the trim cuts the text back.
    for (bool keep : {false, true}) {
        m_edit.m_bKeepPastedText = keep;
        Fill(u"abcdefg", 5);
        plat::SetClipboardText(u"z");
        m_edit.PasteAndTrim();
        EXPECT_EQ(Text(), keep ? u"abcdefg" : u"abcde") << keep;
    }
    // A character typed over a selection is dropped while the text is above
    // the limit, though the selection would make room for it.
    Fill(u"abcdefg", 5);
    m_edit.SetSel(2, 5);
    Type(u"x");
    EXPECT_EQ(Text(), u"abcdefg");
}

TEST_F(ReplyEdit, CutsAtTheLimitKeepCharactersBeyondTheBasicPlaneWhole) {
    const std::u16string face = u"abcd\U0001F600";  // six units, the last two one character
    for (bool keep : {false, true}) {
        m_edit.m_bKeepPastedText = keep;
        ::SetWindowTextW(m_edit, u"");
        m_edit.SetBaseLimit(5);
        plat::SetClipboardText(face);
        EXPECT_EQ(CtrlV(), 0);
        EXPECT_EQ(Text(), u"abcd") << keep;
    }
    m_edit.m_bKeepPastedText = false;
    Fill((face + u"x").c_str(), 5);
    plat::SetClipboardText(u"z");
    m_edit.PasteAndTrim();
    EXPECT_EQ(Text(), u"abcd");
    // Typed as its two halves: in whole where it fits, else not at all.
    Type(u"\U0001F600");
    EXPECT_EQ(Text(), u"abcd");
    Fill(u"abc", 5);
    Type(u"\U0001F600");
    EXPECT_EQ(Text(), u"abc\U0001F600");
}

// A 90 x 30 frame whose pixel at (x, y) has red x + 1 and green y + 1.
void WriteFrameImage(const char16_t* path) {
    plat::Bitmap bmp;
    bmp.width = 90;
    bmp.height = 30;
    bmp.pixels.resize(90 * 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
            bmp.pixels[y * 90 + x] = RGB(static_cast<BYTE>(x + 1), static_cast<BYTE>(y + 1), 7);
    ASSERT_TRUE(plat::SavePng(bmp, plat::MapPath(path)));
}

TEST_F(ReplyEdit, FrameIsDrawnFromTheStateThirdAroundTheShiftedRectangle) {
    WriteFrameImage(u"C:\\Host\\frame.png");
    const CSkinImage frame(u"C:\\Host\\frame.png");
    m_edit.SetImage(&frame);
    // Frame rectangle: left 10, top 20 + 29, right 110 + 2, bottom 60 + 32.
    const struct {
        bool highlight;
        int stateX;
    } states[] = {{false, 0}, {true, 30}};
    for (const auto& st : states) {
        HDC dc = ::GetDC(m_parent);
        const RECT all{0, 0, 300, 200};
        HBRUSH back = ::CreateSolidBrush(kParentBack);
        ::FillRect(dc, &all, back);
        ::DeleteObject(back);
        ::ReleaseDC(m_parent, dc);

        m_edit.SetHighlight(st.highlight);
        m_edit.DrawImage();
        const plat::Bitmap* s = plat::WindowSurface(m_parent);
        ASSERT_NE(s, nullptr);
        const int x0 = st.stateX;
        EXPECT_EQ(s->At(10, 49), RGB(x0 + 1, 1, 7));     // top left corner
        EXPECT_EQ(s->At(111, 91), RGB(x0 + 30, 30, 7));  // bottom right corner
        EXPECT_EQ(s->At(107, 54), RGB(x0 + 26, 6, 7));   // right edge from x 25 / 55
        EXPECT_EQ(s->At(15, 49), RGB(x0 + 6, 1, 7));     // top edge starts after the corner
        EXPECT_EQ(s->At(10, 54), RGB(x0 + 1, 6, 7));     // left edge
        EXPECT_EQ(s->At(60, 70), kParentBack);           // the centre is left alone
        EXPECT_EQ(s->At(9, 49), kParentBack);            // nothing left of the frame
        EXPECT_EQ(s->At(112, 91), kParentBack);          // nor right of it
    }
}

TEST_F(ReplyEdit, NoFrameImageOrATooSmallOneDrawsNothing) {
    HDC dc = ::GetDC(m_parent);
    const RECT all{0, 0, 300, 200};
    HBRUSH back = ::CreateSolidBrush(kParentBack);
    ::FillRect(dc, &all, back);
    ::DeleteObject(back);
    ::ReleaseDC(m_parent, dc);

    m_edit.DrawImage();
    plat::Bitmap small;
    small.width = 24;  // a state of 8 pixels cannot hold two 5-pixel corners
    small.height = 30;
    small.pixels.assign(24 * 30, RGB(200, 0, 0));
    ASSERT_TRUE(plat::SavePng(small, plat::MapPath(u"C:\\Host\\small.png")));
    const CSkinImage tiny(u"C:\\Host\\small.png");
    m_edit.SetImage(&tiny);
    m_edit.DrawImage();
    EXPECT_EQ(m_edit.SendMessage(WM_ERASEBKGND), TRUE);
    const plat::Bitmap* s = plat::WindowSurface(m_parent);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < 200; y += 3)
        for (int x = 0; x < 300; x += 3) ASSERT_EQ(s->At(x, y), kParentBack) << x << "," << y;
    EXPECT_EQ(m_edit.FrameRequests(), 3);
}

}  // namespace
