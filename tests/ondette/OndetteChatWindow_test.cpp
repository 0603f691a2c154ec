// The older build's chat window shell: its layout of the bottom controls,
// with the show-room build's layout unchanged beside it.
#include <gtest/gtest.h>

#include "OndetteFixture.h"
#include "gdi/Gdi.h"
#include "ondette/RoomNotice.h"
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
    char16_t text[8] = {};
    ::GetWindowTextW(Item(IDC_BTN_SEND), text, 8);
    EXPECT_EQ(std::u16string(text), u"发送");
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

namespace {

// The chat window's child at exactly this place, or null.
HWND ChildAt(HWND parent, const CRect& rect) {
    for (HWND child = ::GetWindow(parent, GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect rc;
        ::GetWindowRect(child, &rc);
        POINT origin{0, 0};
        ::ClientToScreen(parent, &origin);
        rc.OffsetRect(-origin.x, -origin.y);
        if (rc == rect) return child;
    }
    return nullptr;
}

}  // namespace

TEST_F(OndetteChatWindow, TitleBarFollowsTheWidthAndRoomLinksComeWithTheNotice) {
    Resize(600, 500);
    EXPECT_NE(ChildAt(Wnd(), CRect(3, 3, 595, 30)), nullptr);
    Resize(400, 300);
    EXPECT_NE(ChildAt(Wnd(), CRect(3, 3, 395, 30)), nullptr);

    STRU_ROOM_LINK_INFO links[1];
    links[0].strText = u"官方网站";
    links[0].strUrl = u"https://example.com/";
    STRU_ROOM_NOTICE notice;
    notice.wLinkCount = 1;
    notice.pLinks = links;
    Command(MSG_ROOM_BACKGROUND, &notice);
    CKqUrlLabel& label = Dialog().LinkLabel(0);
    EXPECT_TRUE(Visible(label.GetSafeHwnd()));
    EXPECT_EQ(ChildRect(label.GetSafeHwnd()).top, 300 - 22);
    EXPECT_FALSE(Visible(Dialog().LinkLabel(1).GetSafeHwnd()));
}

TEST_F(OndetteChatWindow, PaintsTheStripLinkBarAndCornerBoxWithoutAMemoryDc) {
    Resize(600, 500);
    ::SendMessageW(Wnd(), WM_PAINT, 0, 0);
    const plat::Bitmap* surface = plat::WindowSurface(Wnd());
    ASSERT_NE(surface, nullptr);
    const struct {
        const char* what;
        int x, y;
        COLORREF colour;
    } pixels[] = {
        {"right strip", 598, 100, 0xFFD9AC},     {"link bar edge", 300, 472, 0xFFE7CB},
        {"link bar inside", 300, 480, 0xFFD9AC}, {"caption box", 6, 474, 0xFFE4C5},
        {"corner box", 560, 420, 0xFFFFFF},      {"below the bar", 300, 499, 0xFFD9AC},
    };
    for (const auto& p : pixels) EXPECT_EQ(surface->At(p.x, p.y), p.colour) << p.what;
}
