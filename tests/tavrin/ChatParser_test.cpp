/*
 * Checks how the parser turns chat text into container items: coloured runs, faces, links and
 * boxed pieces. A line is cut into runs at its codes, the first run may start a new container
 * line, and wrapped text is split by pixel width. The fixture joins a parser to a real view, and
 * most tests read the resulting lines and items back from the container. Text is handled as
 * double-byte characters, so neither a cut nor a code may fall inside one. The drawing of a boxed
 * item and the substring helper are checked on their own.
 */
#include "tavrin/ChatParser.h"

#include <gtest/gtest.h>

#include <optional>

#include "hosts/tavrin/plexar/XImage.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "tavrin/ChatItems.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/TextScratch.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

class ChatParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.MoveWindow(0, 0, 212, 120);  // a 200-pixel container
        parser.SetChatView(&view);
        // Items go into the target container; without one the parser adds nothing and returns 0.
        parser.SetTargetContainer(view.GetItemContainer());
    }
    void TearDown() override { CImageLoader::ClearImageSizes(); }
    XItemContainer& C() { return *view.GetItemContainer(); }
    // The colour of a text item; nothing when there is no such item.
    std::optional<WPixel> ColorAt(int line, int item) {
        // The lookup gives null for an item of another type. The empty optional then differs from
        // every expected colour, so a test fails instead of crashing.
        XItemText* text = ItemAt<XItemText>(C(), line, item);
        return text ? std::optional<WPixel>(text->GetTextColor()) : std::nullopt;
    }
    // The view is declared before the parser, which is given pointers to it, so it is destroyed
    // after the parser.
    XChat view;
    ChatParser parser;
};

TEST_F(ChatParserTest, ChannelLineTakesItsChannelsColour) {
    // The tag selects the colour, and the carriage return and line feed around the name are shown
    // as square brackets.
    parser.AddChannelLine("(" + G(u8"私聊") + ")\rA\nhi");
    parser.AddChannelLine("plain");
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(ColorAt(0, 0), WPixel(136, 201, 157));
    EXPECT_EQ(C().GetLineText(0), "(" + G(u8"私聊") + ")[A]hi");
    EXPECT_EQ(ColorAt(1, 0), WPixel(193, 193, 193));
}

TEST_F(ChatParserTest, SystemLineIsWrappedIntoBoxedPieces) {
    // 6 px a byte, 200 px wide: a piece closes once it passes 180 px.
    std::string line = G(u8"系统消息") + std::string(40, 'a');
    EXPECT_EQ(parser.AddChannelLine(line), 1);
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(C().GetLineText(0).size(), 31u);  // 8 + 23 bytes = 186 px
    // The pieces joined together give the input again, so wrapping drops and adds nothing.
    EXPECT_EQ(C().GetLineText(0) + C().GetLineText(1), line);
    EXPECT_EQ(ColorAt(1, 0), WPixel(255, 240, 0));
}

TEST_F(ChatParserTest, WrappedTextEndingInALeadByteAddsNoBrokenCharacter) {
    // 0xD6 is the first half of a double-byte character and its second half is missing.
    std::string text = std::string(40, 'b') + "\xD6";
    EXPECT_EQ(parser.AddWrappedText(text, WPixel(1, 1, 1), WPixel(2, 2, 2), 1, nullptr), 0);
    // The whole pieces before it stay, the last one too; only the broken byte goes.
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(C().GetLineText(0), std::string(31, 'b'));
    EXPECT_EQ(C().GetLineText(1), std::string(9, 'b'));
}

TEST_F(ChatParserTest, ColourCodesAndFaces) {
    // A strip 96 px wide and 24 px high holds 4 frames.
    CImageLoader::SetImageSize("face\\" + G(u8"微笑") + ".tga", 96, 24);  // face 5, 4 frames
    CImageLoader::SetImageSize("face\\" + G(u8"放心") + ".tga", 24, 24);  // face 0
    CImageLoader::SetImageSize("face\\" + G(u8"吃") + ".tga", 24, 24);    // face 12
    // Loading comes after the sizes are registered, because a face without an image yields no
    // item.
    parser.Faces().Load();
    struct Case {
        std::string line;
        std::string shown;
        int faces;
        // Codes !1 to !27 select a colour, while !0 and !28 stay as text. A colour code with
        // nothing after it yields a single space in that colour. A face code takes at most two
        // digits, so "#123" is face 12 followed by the text "3".
        WPixel color;
    } cases[] = {
        {"!27text", "text", 0, WPixel(255, 128, 64)},
        {"!28text", "!28text", 0, WPixel(9, 9, 9)},
        {"!0text", "!0text", 0, WPixel(9, 9, 9)},
        {"!3", " ", 0, WPixel(128, 128, 0)},
        {"a#5b", "ab", 1, WPixel(9, 9, 9)},
        {"#85", "", 1, WPixel(9, 9, 9)},
        {"#123", "3", 1, WPixel(9, 9, 9)},
        {"#", "#", 0, WPixel(9, 9, 9)},
        {"#7x", "x", 0, WPixel(9, 9, 9)},  // face 7 has no image: digits still consumed
    };
    for (const Case& c : cases) {
        C().Clear();
        parser.AddLine(c.line, 1, WPixel(9, 9, 9), 0, 0);
        int faces = 0;
        for (int l = 0; l < C().GetLineCount(); ++l) {
            for (const auto& item : C().GetLine(l))
                faces += dynamic_cast<XItemImage*>(item.get()) != nullptr;
        }
        // Even a line made of a face alone has to occupy one container line.
        ASSERT_EQ(C().GetLineCount(), 1) << c.line;
        EXPECT_EQ(C().GetLineText(0), c.shown) << c.line;
        EXPECT_EQ(faces, c.faces) << c.line;
        if (!c.shown.empty()) {
            for (const auto& item : C().GetLine(0)) {
                if (auto* t = dynamic_cast<XItemText*>(item.get())) {
                    EXPECT_EQ(t->GetTextColor(), c.color) << c.line;
                }
            }
        }
    }
    C().Clear();
    parser.AddLine("#5", 1, WPixel(), 0, 0);
    auto* face = ItemAt<XItemImage>(C(), 0, 0);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetFrameCount(), 4);
    EXPECT_EQ(face->GetDelay(), 300);
}

// The box spans the run one pixel wider than its text and rises at most the
// item's height above the clip's bottom; the text is drawn on it.
TEST_F(ChatParserTest, ABoxedRunDrawsItsBoxThenItsText) {
    ItemColorText item(WPixel(54, 61, 143));
    // Text and font are set before the size is read, because width and height follow from them.
    item.SetText("abc");
    item.SetFont(view.GetFont());
    item.SetTextColor(WPixel(255, 240, 0));
    const int w = item.GetWidth();
    const int h = item.GetHeight();
    ASSERT_GT(h, 0);
    struct Case {
        XRect clip;
        int top;
    } cases[] = {{{0, 0, 300, 40}, 40 - h}, {{0, 38, 300, 40}, 38}};
    for (const Case& c : cases) {
        XCanvas canvas;
        item.OnDraw(canvas, 10, 20, c.clip);
        // The top is the lower of two edges: the clip's own top, or its bottom minus the item's
        // height. In the second case the clip is just 2 px high, so its top at 38 wins. The right
        // edge is the text width plus one.
        const XRect box{10, c.top, 10 + w + 1, 40};
        // The fill has to come first, or it would cover the text.
        ASSERT_EQ(canvas.Ops().size(), 2u) << c.clip.top;
        EXPECT_EQ(canvas.Ops()[0].kind, XDrawOp::Fill);
        EXPECT_EQ(canvas.Ops()[0].rect, box) << c.clip.top;
        EXPECT_EQ(canvas.Ops()[0].color, WPixel(54, 61, 143));
        EXPECT_EQ(canvas.Ops()[0].alpha, 255);
        EXPECT_EQ(canvas.Ops()[1].kind, XDrawOp::Text);
        EXPECT_EQ(canvas.Ops()[1].text, "abc");
        EXPECT_EQ(canvas.Ops()[1].x, 10);
        EXPECT_EQ(canvas.Ops()[1].y, 20);
        EXPECT_EQ(canvas.Ops()[1].rect, box) << c.clip.top;
        EXPECT_EQ(canvas.Ops()[1].color, WPixel(255, 240, 0));
    }
}

TEST_F(ChatParserTest, OnlyTheFirstRunStartsANewLine) {
    // The two # signs are followed by letters, so they are no face codes but still begin new runs.
    // If those runs also started lines, there would be four lines here instead of two.
    parser.AddLine("one#two#three", 1, WPixel(), 0, 0);
    parser.AddLine("next", 1, WPixel(), 0, 0);
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(C().GetLineText(0), "one#two#three");
    EXPECT_EQ(C().GetLine(0).size(), 3u);
}

TEST_F(ChatParserTest, BracketsOnlyForAHeaderAfterTheStart) {
    parser.AddLine("\rname\ntext", 1, WPixel(), 0, 0);
    // With nothing before the carriage return this is no header, and the control characters stay
    // in the text.
    EXPECT_EQ(C().GetLineText(0), "\rname\ntext");
}

TEST_F(ChatParserTest, NoContainerAddsNothing) {
    ChatParser bare;
    // A parser that was never given a container reports 0 and does not touch a null pointer.
    EXPECT_EQ(bare.AddLine("x", 1, WPixel(), 0, 0), 0);
    EXPECT_EQ(bare.AddTextItem("x", WPixel(), 1), 0);
    bare.SetTargetContainer(nullptr);
    EXPECT_EQ(bare.GetItemContainer(), nullptr);
}

TEST_F(ChatParserTest, ARefusedItemIsReported) {
    C().SetCapacity(1);
    EXPECT_EQ(parser.AddTextItem("a", WPixel(), 1), 1);
    // The container is full after one item. The result 0 tells the caller that the text was not
    // shown, and the first item stays.
    EXPECT_EQ(parser.AddTextItem("b", WPixel(), 1), 0);
    EXPECT_EQ(C().ItemCount(), 1u);
}

}  // namespace

namespace {

TEST_F(ChatParserTest, ColourCodeOnALongLineKeepsTheWholeText) {
    std::string text(3000, 'q');
    parser.AddLine("!10" + text, 1, WPixel(), 0, 0);
    // AddLine does not wrap, so all 3000 bytes stay on one line and just the three bytes of the
    // code are gone.
    EXPECT_EQ(C().GetLineText(0), text);
    EXPECT_EQ(ColorAt(0, 0), WPixel(0, 128, 255));
}

TEST_F(ChatParserTest, WrappedTextInAWideContainerLosesNothing) {
    view.MoveWindow(0, 0, 20012, 120);  // 20000 px: far more than any buffer of old
    std::string text;
    for (int i = 0; i < 2000; ++i) text += G(u8"长");
    // The text is 2000 * 12 = 24000 px wide, so it needs a second piece even in this container.
    EXPECT_EQ(parser.AddWrappedText(text, WPixel(), WPixel(), 1, nullptr), 1);
    std::string joined;
    for (int l = 0; l < C().GetLineCount(); ++l) joined += C().GetLineText(l);
    EXPECT_EQ(joined, text);
    // The first piece closes at 1666 characters (19992 px > 19980 px).
    ASSERT_EQ(C().GetLineCount(), 2);
    // 1665 characters are exactly 19980 px and do not close the piece; the next one does. At two
    // bytes each, 1666 characters are 3332 bytes.
    EXPECT_EQ(C().GetLineText(0).size(), 3332u);
}

TEST_F(ChatParserTest, WrappedTextOnAStartedLineHasLessRoom) {
    parser.AddTextItem(std::string(10, 'x'), WPixel(), 1);  // 60 px taken
    // The fourth argument is 0, so the text goes on behind the 60 px already there; with 1 it
    // would start a line of its own.
    parser.AddWrappedText(std::string(30, 'y'), WPixel(), WPixel(), 0, nullptr);
    // 200 - 60 - 20 = 120 px: the first piece closes at 21 bytes (126 px).
    EXPECT_EQ(C().GetLineText(0), std::string(10, 'x') + std::string(21, 'y'));
    // The rest starts a new line although the call itself asked to continue one.
    EXPECT_EQ(C().GetLineText(1), std::string(9, 'y'));
}

TEST_F(ChatParserTest, ColourTableEntries) {
    // Entry 0 exists in the table even though the code !0 is treated as text.
    const std::pair<int, WPixel> entries[] = {
        {0, WPixel(0, 0, 0)},      {1, WPixel(128, 128, 128)},  {7, WPixel(128, 0, 128)},
        {12, WPixel(64, 0, 255)},  {14, WPixel(255, 255, 255)}, {18, WPixel(0, 255, 0)},
        {21, WPixel(255, 0, 255)}, {26, WPixel(255, 0, 128)},   {27, WPixel(255, 128, 64)}};
    for (auto [n, c] : entries) EXPECT_EQ(g_colorTable[static_cast<std::size_t>(n)], c) << n;
}

TEST_F(ChatParserTest, FaceItemsOfAnOddStripStillHaveAFrame) {
    CImageLoader::SetImageSize("face\\" + G(u8"死了") + ".tga", 10, 24);  // face 1
    parser.Faces().Load();
    parser.AddLine("#1", 1, WPixel(), 0, 0);
    auto* face = ItemAt<XItemImage>(C(), 0, 0);
    ASSERT_NE(face, nullptr);
    // The strip is narrower than it is high, so dividing 10 by 24 gives 0 frames; the count is
    // raised to 1.
    EXPECT_EQ(face->GetFrameCount(), 1);
}

TEST_F(ChatParserTest, LinksAndBoxedRuns) {
    // The last two arguments are flags: the fourth makes runs clickable links, the fifth adds them
    // as boxed pieces.
    parser.AddLine("ab#", 1, WPixel(1, 2, 3), 1, 0);
    auto* link = ItemAt<ItemLinkText>(C(), 0, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetNotVisitedColor(), WPixel(1, 2, 3));
    EXPECT_EQ(link->GetRolloverColor(), WPixel(255, 128, 255));
    C().Clear();
    // Both flags: the run is a link and a boxed piece.
    parser.AddLine("cd", 1, WPixel(1, 2, 3), 1, 1);
    ASSERT_EQ(C().GetLine(0).size(), 1u);
    ASSERT_EQ(C().GetLineCount(), 2);
    auto* boxed = ItemAt<ItemColorText>(C(), 1, 0);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->m_BoxColor, WPixel(54, 61, 143));
    // Boxed pieces use fixed box and text colours and ignore the colour passed in.
    EXPECT_EQ(boxed->GetTextColor(), WPixel(255, 240, 0));
}

TEST_F(ChatParserTest, ClickedLinkAppendsToTheInputAndPostsLeaveCopyMode) {
    GameHost host;
    // The click reports through the global interface, so the pointer has to be set before the link
    // is used.
    g_pGlobal = &host.global;
    XDesktop desktop(800, 600);
    auto* panel = new XMainWnd;
    desktop.AddWindow(panel);
    auto* input = new XEdit;
    panel->AddWindow(input);
    // The parser is given just the input line. The click also has to activate the panel and set
    // the desktop's focus, which it can reach through the chain of parents.
    input->SetParent(panel);
    panel->SetParent(&desktop);
    input->SetWindowTextA("say ");
    parser.SetInputLine(input);
    parser.AddLine("hello", 1, WPixel(9, 9, 9), 1, 0);
    auto* link = ItemAt<ItemLinkText>(C(), 0, 0);
    ASSERT_NE(link, nullptr);
    // The link is put into a visited state with a foreign colour, so that the reset after the
    // click can be seen.
    link->SetVisited(true);
    link->SetTextColor(WPixel(1, 1, 1));
    link->Emit();
    EXPECT_EQ(std::string(input->GetWindowTextA()), "say hello");
    EXPECT_EQ(desktop.GetFocusWindow(), input);
    // Focus alone is not enough: the window that holds the input has to become the active one too.
    EXPECT_EQ(desktop.GetActiveWindow(), panel);
    ASSERT_EQ(host.ui.log.size(), 1u);
    EXPECT_EQ(host.ui.log[0].kind, UiEventRecord::Post);
    EXPECT_EQ(std::make_tuple(host.ui.log[0].window, host.ui.log[0].event, host.ui.log[0].word1,
                              host.ui.log[0].word2),
              std::make_tuple(101, 15, UiWord{0}, UiWord{0}));
    EXPECT_FALSE(link->IsVisited());
    EXPECT_EQ(link->GetTextColor(), WPixel(9, 9, 9));
    // The host is a local object, so the global pointer must not outlive it.
    g_pGlobal = nullptr;
}

TEST(TextScratch, SubstrBounds) {
    const std::string s = "abcdef";
    struct Case {
        int start, length;
        // A length past the end is cut to what is there, so (4, 10) gives "ef". A start at or past
        // the end, a negative start or a negative length gives an empty string.
        std::string out;
    } cases[] = {{0, 3, "abc"}, {4, 10, "ef"}, {6, 1, ""}, {7, 1, ""}, {-1, 2, ""}, {2, -3, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TextScratch::Substr(s, c.start, c.length), c.out) << c.start;
    // A request for 4998 bytes comes back whole, so the result is not tied to a small fixed
    // buffer.
    EXPECT_EQ(TextScratch::Substr(std::string(5000, 'k'), 1, 4998).size(), 4998u);
}

}  // namespace

namespace {

TEST_F(ChatParserTest, CodesInsideADoubleByteCharacterAndAfterATerminator) {
    // 0x81 0x23 is one (odd) character: its second byte is no face code.
    parser.AddLine(std::string("\x81#5x"), 1, WPixel(), 0, 0);
    // The scan has to step over both bytes at once. Going byte by byte, it would find "#5" and
    // replace it with a face.
    EXPECT_EQ(C().GetLineText(0), std::string("\x81#5x"));
    C().Clear();
    // The text before a terminator shows; what follows it does not.
    parser.AddLine(std::string("ab\0cd", 5), 1, WPixel(), 0, 0);
    EXPECT_EQ(C().GetLineText(0), "ab");
}

}  // namespace
