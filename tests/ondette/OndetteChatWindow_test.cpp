// The older build's chat window shell: its layout of the bottom controls,
// with the show-room build's layout unchanged beside it.
#include <gtest/gtest.h>

#include "OndetteFixture.h"
#include "tests/ondise/ChatDialogLayoutFixture.h"

using namespace ondette_test;

namespace {

class OndetteChatWindow : public ChatFrameFixture {
protected:
    ondise::CScopedProfile m_profile{ondette::OndetteProfile()};
};

}  // namespace

TEST_F(OndetteChatWindow, BottomControlsFollowTheOlderTable) {
    Resize(600, 500);
    const struct {
        UINT id;
        CRect rect;
    } places[] = {
        {IDC_BTN_WHISPER, CRect(10, 357, 67, 380)},
        {IDC_TARGET_COMBO, CRect(73, 359, 153, 377)},
        {IDC_BTN_EMOTION, CRect(159, 356, 183, 380)},
        {IDC_BTN_FONT, CRect(189, 356, 213, 380)},
        {IDC_BTN_VIEWMENU, CRect(219, 356, 243, 380)},
        {IDC_BTN_PHOTO, CRect(249, 356, 273, 380)},
        {IDC_BTN_RECORD, CRect(279, 356, 303, 380)},
        {IDC_BTN_AUTOREPLY, CRect(309, 356, 333, 380)},
        {IDC_INPUT_EDIT, CRect(3, 384, 540, 444)},
        {IDC_BTN_SEND, CRect(543, 387, 595, 439)},
        {IDC_TAB_STRIP, CRect(1, 444, 599, 465)},
    };
    for (const auto& p : places) {
        EXPECT_EQ(ChildRect(p.id), p.rect) << p.id;
        EXPECT_TRUE(Visible(Item(p.id))) << p.id;
    }
    for (UINT id : {IDC_BTN_GIFT, IDC_BTN_WINK, IDC_BTN_FLOWER, IDC_CHECK_WHISPER})
        EXPECT_FALSE(Visible(Item(id))) << id;
}

TEST_F(OndetteChatWindow, NarrowWindowHidesNoToolButton) {
    Resize(200, 400);
    for (UINT id :
         {IDC_BTN_FONT, IDC_BTN_VIEWMENU, IDC_BTN_PHOTO, IDC_BTN_RECORD, IDC_BTN_AUTOREPLY}) {
        EXPECT_TRUE(Visible(Item(id))) << id;
        EXPECT_EQ(ChildRect(id).top, 400 - 144) << id;
    }
    EXPECT_GT(ChildRect(IDC_BTN_AUTOREPLY).right, 200);
}

TEST_F(OndetteChatWindow, ShowRoomLayoutStaysItsOwn) {
    ondise::CScopedProfile showRoom(ondise::OndiseProfile());
    Resize(600, 500);
    EXPECT_NE(ChildRect(IDC_INPUT_EDIT), CRect(3, 384, 540, 444));
}
