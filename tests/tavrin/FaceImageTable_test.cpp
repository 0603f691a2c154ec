/*
 * Checks how face numbers 0 to 79 become pictures and how their animation runs. Sizes are
 * registered with CImageLoader before Load, and a face without one counts as having no file.
 * AdvanceFrames then steps the loaded faces together.
 */
#include "tavrin/FaceImageTable.h"

#include <gtest/gtest.h>

#include "tests/tavrin/TavrinTestFixture.h"

namespace {

class FaceImageTableTest : public ::testing::Test {
protected:
    // The size table is static, so entries left behind would give later tests faces they did not
    // register.
    void TearDown() override { CImageLoader::ClearImageSizes(); }
    FaceImageTable table;
};

TEST_F(FaceImageTableTest, PathsByFaceNumber) {
    EXPECT_EQ(FaceImageTable::Path(0), "face\\" + G(u8"放心") + ".tga");
    EXPECT_EQ(FaceImageTable::Path(54), "face\\Yorlan.tga");
    EXPECT_EQ(FaceImageTable::Path(79), "face\\" + G(u8"寒") + ".tga");
    EXPECT_EQ(FaceImageTable::Name(67), "5");
    EXPECT_EQ(FaceImageTable::Name(80), "");
}

TEST_F(FaceImageTableTest, OutOfRangeFacesGiveFaceZero) {
    CImageLoader::SetImageSize(FaceImageTable::Path(0), 24, 24);
    CImageLoader::SetImageSize(FaceImageTable::Path(79), 24, 24);
    table.Load();
    ASSERT_NE(table.Get(0), nullptr);
    EXPECT_EQ(table.Get(-1), table.Get(0));
    EXPECT_EQ(table.Get(80), table.Get(0));
    EXPECT_NE(table.Get(79), table.Get(0));
    // Falling back to face 0 is for numbers out of range; a valid number without a picture gives
    // null.
    EXPECT_EQ(table.Get(3), nullptr);  // no file
}

TEST_F(FaceImageTableTest, FramesWrapAfterTheLastAndMissingFacesStayAtZero) {
    CImageLoader::SetImageSize(FaceImageTable::Path(5), 72, 24);  // 3 frames
    table.Load();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        table.AdvanceFrames();
        seen.push_back(table.GetFrame(5));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(table.GetFrame(6), 0);
    // Loading again starts the animations over.
    table.Load();
    EXPECT_EQ(table.GetFrame(5), 0);
}

TEST_F(FaceImageTableTest, OddStripsHaveOneFrameAndNoHeightIsNoFace) {
    // 10 / 24 is 0 in whole numbers, but a frame count of at least 1 is needed to wrap on.
    CImageLoader::SetImageSize(FaceImageTable::Path(1), 10, 24);  // narrower than high
    CImageLoader::SetImageSize(FaceImageTable::Path(2), 24, 0);   // no height
    table.Load();
    EXPECT_EQ(FaceImageTable::FrameCount(table.Get(1)), 1);
    table.AdvanceFrames();
    EXPECT_EQ(table.GetFrame(1), 0);
    EXPECT_EQ(table.Get(2), nullptr);
    // The picture without height must not stay allocated once it is turned down.
    EXPECT_EQ(CImageLoader::LiveCount(), 1);
}

}  // namespace
