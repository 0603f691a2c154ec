#include "tavrin/ChatParser.h"

#include <gtest/gtest.h>

#include "hosts/tavrin/plexar/XImage.h"
#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

class ChatParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.MoveWindow(0, 0, 212, 120);  // a 200-pixel container
        parser.SetChatView(&view);
        parser.SetTargetContainer(view.GetItemContainer());
    }
    void TearDown() override { CImageLoader::ClearImageSizes(); }
    XItemContainer& C() { return *view.GetItemContainer(); }
    XItemText* Text(int line, int item) {
        return dynamic_cast<XItemText*>(C().GetLine(line)[static_cast<std::size_t>(item)].get());
    }
    XChat view;
    ChatParser parser;
};

TEST_F(ChatParserTest, ChannelLineTakesItsChannelsColour) {
    parser.AddChannelLine("(" + G(u8"私聊") + ")\rA\nhi");
    parser.AddChannelLine("plain");
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(Text(0, 0)->GetTextColor(), WPixel(136, 201, 157));
    EXPECT_EQ(C().GetLineText(0), "(" + G(u8"私聊") + ")[A]hi");
    EXPECT_EQ(Text(1, 0)->GetTextColor(), WPixel(193, 193, 193));
}

TEST_F(ChatParserTest, SystemLineIsWrappedIntoBoxedPieces) {
    // 6 px a byte, 200 px wide: a piece closes once it passes 180 px.
    std::string line = G(u8"系统消息") + std::string(40, 'a');
    EXPECT_EQ(parser.AddChannelLine(line), 1);
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(C().GetLineText(0).size(), 31u);  // 8 + 23 bytes = 186 px
    EXPECT_EQ(C().GetLineText(0) + C().GetLineText(1), line);
    EXPECT_EQ(Text(1, 0)->GetTextColor(), WPixel(255, 240, 0));
}

TEST_F(ChatParserTest, WrappedTextEndingInALeadByteAddsNoBrokenCharacter) {
    std::string text = std::string(40, 'b') + "\xD6";
    EXPECT_EQ(parser.AddWrappedText(text, WPixel(1, 1, 1), WPixel(2, 2, 2), 1, nullptr), 0);
    // The whole pieces before it stay.
    ASSERT_EQ(C().GetLineCount(), 1);
    EXPECT_EQ(C().GetLineText(0), std::string(31, 'b'));
}

TEST_F(ChatParserTest, ColourCodesAndFaces) {
    CImageLoader::SetImageSize("face\\" + G(u8"微笑") + ".tga", 96, 24);  // face 5, 4 frames
    CImageLoader::SetImageSize("face\\" + G(u8"放心") + ".tga", 24, 24);  // face 0
    CImageLoader::SetImageSize("face\\" + G(u8"吃") + ".tga", 24, 24);    // face 12
    parser.Faces().Load();
    struct Case {
        std::string line;
        std::string shown;
        int faces;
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
        EXPECT_EQ(C().GetLineCount(), 1) << c.line;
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
    auto* face = dynamic_cast<XItemImage*>(C().GetLine(0)[0].get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetFrameCount(), 4);
    EXPECT_EQ(face->GetDelay(), 300);
}

TEST_F(ChatParserTest, OnlyTheFirstRunStartsANewLine) {
    parser.AddLine("one#two#three", 1, WPixel(), 0, 0);
    parser.AddLine("next", 1, WPixel(), 0, 0);
    ASSERT_EQ(C().GetLineCount(), 2);
    EXPECT_EQ(C().GetLineText(0), "one#two#three");
    EXPECT_EQ(C().GetLine(0).size(), 3u);
}

TEST_F(ChatParserTest, BracketsOnlyForAHeaderAfterTheStart) {
    parser.AddLine("\rname\ntext", 1, WPixel(), 0, 0);
    EXPECT_EQ(C().GetLineText(0), "\rname\ntext");
}

TEST_F(ChatParserTest, NoContainerAddsNothing) {
    ChatParser bare;
    EXPECT_EQ(bare.AddLine("x", 1, WPixel(), 0, 0), 0);
    EXPECT_EQ(bare.AddTextItem("x", WPixel(), 1), 0);
    bare.SetTargetContainer(nullptr);
    EXPECT_EQ(bare.GetItemContainer(), nullptr);
}

TEST_F(ChatParserTest, ARefusedItemIsReported) {
    C().SetCapacity(1);
    EXPECT_EQ(parser.AddTextItem("a", WPixel(), 1), 1);
    EXPECT_EQ(parser.AddTextItem("b", WPixel(), 1), 0);
    EXPECT_EQ(C().ItemCount(), 1u);
}

}  // namespace
