// The title bar: its placement and controls, the title with its hit area,
// the room menu and what each item sends or copies, the exit button, the
// home-page link and the painted background.
#include "ondette/ChatTitleDlg.h"

#include <gtest/gtest.h>

#include "TitleBarFixture.h"
#include "tests/ondise/OndiseFixture.h"
#include "hosts/ondise/controls/KqMenu.h"
#include "hosts/ondise/controls/KqMessageBox.h"
#include "mfc/Menu.h"
#include "win32/Shell.h"

namespace {

// Gives the tests a title bar on a recording owner window, 600 pixels wide. The bar is made on
// first use through Title, so a test can prepare skins or room data beforehand.
class ChatTitleDlgTest : public ondette_test::TitleBarFixture {
protected:
    void SetUp() override {
        TitleBarFixture::SetUp();
        kq::ClearMessageBoxes();
        // A known text to start from, so that a test can tell an untouched clipboard from one that
        // was written.
        plat::SetClipboardText(u"earlier");
        m_owner.Create(600, 500);
    }
    void TearDown() override {
        // The clipboard hold and the scripted choices live outside the fixture, so they are reset
        // here before they can reach the next test.
        plat::SetClipboardHeldElsewhere(false);
        plat::ScriptMenuChoices({});
        // The title is a child window of the owner, so it goes before the base fixture is torn
        // down.
        m_title.reset();
        TitleBarFixture::TearDown();
    }

    CChatTitleDlg& Title() {
        // Later calls return the same window until a test resets m_title; the next call then
        // builds a new one from the current room data.
        if (!m_title) {
            m_title = std::make_unique<CChatTitleDlg>();
            m_title->PlaceTitlePanel(&m_owner, 600);
        }
        return *m_title;
    }
    // A child's rectangle in its parent's client area.
    CRect ChildRect(HWND hwnd) {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        // GetWindowRect answers in screen coordinates. Subtracting the screen position of the
        // parent's client origin makes the result independent of where the owner window stands.
        POINT origin{0, 0};
        ::ClientToScreen(::GetParent(hwnd), &origin);
        r.OffsetRect(-origin.x, -origin.y);
        return r;
    }
    // The point is in the title bar's own client coordinates, the same ones that TitleRect uses.
    void ClickTitle(int x, int y) {
        plat::DeliverInput(Title().GetSafeHwnd(), WM_LBUTTONDOWN, 0,
                           MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }
    // Opens the room menu from the arrow button and takes the item.
    void ChooseFromMenu(UINT item) {
        // The choice has to be scripted first, because the menu opens and closes inside the
        // SendMessage call. An item of 0 stands for closing the menu without a choice.
        plat::ScriptMenuChoices({item});
        Title().SendMessage(WM_COMMAND, IDC_TITLE_ARROW, 0);
    }

    std::unique_ptr<CChatTitleDlg> m_title;
};

TEST_F(ChatTitleDlgTest, PlacedOnceAcrossTheTopWithItsControls) {
    CChatTitleDlg& title = Title();
    const HWND hwnd = title.GetSafeHwnd();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(::GetParent(hwnd), m_owner.GetSafeHwnd());
    EXPECT_TRUE(title.IsWindowVisible());
    // The bar is 592 wide, 3 pixels in from the left and 5 from the right of the 600 given. In its
    // own coordinates the exit button therefore ends at 592, flush with its right edge, and the
    // room link ends 5 pixels before that button.
    EXPECT_EQ(ChildRect(hwnd), CRect(3, 3, 595, 30));
    // The exit button and the room link keep to the right edge.
    EXPECT_EQ(ChildRect(title.ExitButton().GetSafeHwnd()), CRect(512, 6, 592, 20));
    EXPECT_EQ(ChildRect(title.RoomLink().GetSafeHwnd()), CRect(417, 7, 507, 23));
    EXPECT_EQ(title.ExitButton().GetWindowTextString().Str(), u"退出房间");
    EXPECT_EQ(title.ExitButton().TextColor(), 0x79FEu);
    EXPECT_EQ(title.ExitButton().CustomCursor(), LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(title.ExitButton().Image()->Path(), u"C:\\Host\\skin\\channel_exit.png");
    EXPECT_EQ(title.ArrowButton().Image()->Path(), u"C:\\Host\\skin\\room_title_downarrow.png");
    EXPECT_EQ(title.ArrowButton().BkImage()->Path(), u"C:\\Host\\skin\\room_title_back.png");
    EXPECT_FALSE(title.ArrowButton().IsWindowVisible());
    EXPECT_FALSE(title.RoomLink().IsWindowVisible());
    EXPECT_TRUE(title.RoomLink().HasHandCursor());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_TITLE_HALL)));

    // A second placement moves the existing window and does not create another. At 400 the bar is
    // 392 wide, so the 80-pixel exit button starts at 312.
    title.PlaceTitlePanel(&m_owner, 400);
    EXPECT_EQ(title.GetSafeHwnd(), hwnd);
    EXPECT_EQ(ChildRect(hwnd), CRect(3, 3, 395, 30));
    EXPECT_EQ(ChildRect(title.ExitButton().GetSafeHwnd()), CRect(312, 6, 392, 20));
}

TEST_F(ChatTitleDlgTest, RoomEnteredSetsHallTitleTopicAndArrow) {
    CChatTitleDlg& title = Title();
    title.SetHallName(u"一号大厅");
    title.SetTitle();
    const HWND hall = ::GetDlgItem(title.GetSafeHwnd(), IDC_TITLE_HALL);
    char16_t buffer[16] = {};
    ::GetWindowTextW(hall, buffer, 16);
    EXPECT_EQ(std::u16string(buffer), u"一号大厅");
    // The hall label receives its text but stays hidden, even after the title has been set.
    EXPECT_FALSE(::IsWindowVisible(hall));
    EXPECT_EQ(title.Title().Str(), u"星光大厅");
    EXPECT_EQ(title.RoomSetting().strTopic.Str(), u"今晚八点");
    // Four 12-px characters plus one average character: 54 px.
    EXPECT_EQ(title.TitleRect(), CRect(4, 6, 58, 20));
    EXPECT_EQ(ChildRect(title.ArrowButton().GetSafeHwnd()), CRect(60, 7, 72, 19));
    EXPECT_TRUE(title.ArrowButton().IsWindowVisible());
    // Drawn at once, centred in the title area, in the title font.
    const auto& texts = plat::WindowTexts(title.GetSafeHwnd());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, u"星光大厅");
    EXPECT_EQ(texts.back().face, u"宋体");
    EXPECT_EQ(texts.back().height, 12);
    // The text is 48 wide in an area of 54, which leaves 3 pixels on each side: 4 + 3 = 7.
    // Vertically 12 of 14 pixels are used, so y is 6 + 1 = 7.
    EXPECT_EQ(texts.back().x, 7);
    EXPECT_EQ(texts.back().y, 7);
}

TEST_F(ChatTitleDlgTest, OnlyAClickInsideTheTitleOpensTheRoomMenu) {
    // Needed before the clicks, because the title area that they are tested against is measured
    // from the title text.
    Title().SetTitle();  // title area (4, 6) to (58, 20)
    struct Case {
        int x, y;
        bool opens;
    };
    // The area includes its left and top edges but not its right and bottom ones: x 4 and 57 open
    // the menu, 3 and 58 do not, and likewise y 6 and 19 against 5 and 20.
    const Case cases[] = {{10, 5, false}, {10, 6, true}, {10, 19, true}, {10, 20, false},
                          {3, 10, false}, {4, 10, true}, {57, 10, true}, {58, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // Shown menus add up across clicks, so the list is emptied before each one to count that
        // click alone.
        plat::ClearShownMenus();
        ClickTitle(c.x, c.y);
        EXPECT_EQ(plat::ShownMenus().size(), c.opens ? 1u : 0u);
    }
}

TEST_F(ChatTitleDlgTest, RoomMenuHasItsFourItemsAtTheCursorAndSkinsItsMenus) {
    plat::SetCursorPosition(POINT{120, 40});
    // Takes no item, so the menu can be examined without anything being sent to the owner.
    ChooseFromMenu(0);
    ASSERT_EQ(plat::ShownMenus().size(), 1u);
    const plat::ShownMenu& menu = plat::ShownMenus()[0];
    EXPECT_EQ(menu.at.x, 120);
    EXPECT_EQ(menu.at.y, 40);
    // Four commands and the separator after the first one, which has id 0 and an empty text.
    ASSERT_EQ(menu.items.size(), 5u);
    const std::pair<UINT, const char16_t*> items[] = {
        {1, u"邀请好友"}, {0, u""}, {2, u"收藏房间"}, {3, u"复制房间路径"}, {4, u"复制房间ID"}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(menu.items[i].id, items[i].first);
        EXPECT_EQ(menu.items[i].text.Str(), items[i].second);
    }
    EXPECT_TRUE(menu.items[1].flags & MF_SEPARATOR);
    // The hook must not outlast the menu; by the time the command returns it has to be removed.
    EXPECT_FALSE(CKqMenuWndHook::IsInstalled());
    EXPECT_TRUE(m_owner.messages.empty());
}

TEST_F(ChatTitleDlgTest, RoomMenuItemsReachTheOwnerOrTheClipboard) {
    // An ownerMessage of 0 means that the owner must receive nothing, and a null box that no
    // message box may appear. Items 1 and 2 leave the clipboard at its earlier text, while 3 and 4
    // replace it and say so.
    struct Case {
        UINT item;
        UINT ownerMessage;
        const char16_t* clipboard;
        const char16_t* box;
    };
    const Case cases[] = {
        {1, 11028, u"earlier", nullptr},
        {2, 11025, u"earlier", nullptr},
        {3, 0, u"星光大厅", u"已将房间路径成功复制到系统剪切板中。"},
        {4, 0, u"88", u"已将房间ID成功复制到系统剪切板中。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Messages, boxes and clipboard are set back for each item, so a result cannot be left
        // over from the item before.
        m_owner.messages.clear();
        kq::ClearMessageBoxes();
        plat::SetClipboardText(u"earlier");
        ChooseFromMenu(c.item);
        if (c.ownerMessage) {
            ASSERT_EQ(m_owner.messages.size(), 1u);
            EXPECT_EQ(m_owner.messages[0].msg, c.ownerMessage);
        } else {
            EXPECT_TRUE(m_owner.messages.empty());
        }
        EXPECT_EQ(plat::GetClipboardText(), c.clipboard);
        if (c.box) {
            ASSERT_EQ(kq::ShownMessageBoxes().size(), 1u);
            EXPECT_EQ(kq::ShownMessageBoxes()[0].strText, c.box);
            EXPECT_EQ(kq::ShownMessageBoxes()[0].strCaption, u"提示");
        } else {
            EXPECT_TRUE(kq::ShownMessageBoxes().empty());
        }
    }
}

TEST_F(ChatTitleDlgTest, CopyShowsNoSuccessBoxWhenTheClipboardRefusedTheText) {
    // Makes the clipboard unavailable, as when another program has it open, so both copy commands
    // fail.
    plat::SetClipboardHeldElsewhere(true);
    ChooseFromMenu(3);
    ChooseFromMenu(4);
    EXPECT_TRUE(kq::ShownMessageBoxes().empty());
    plat::SetClipboardHeldElsewhere(false);
    // The earlier text is still there, so a failed copy has not emptied the clipboard either.
    EXPECT_EQ(plat::GetClipboardText(), u"earlier");
}

TEST_F(ChatTitleDlgTest, ExitPostsItsMessageToTheChatWindow) {
    CChatTitleDlg& title = Title();
    plat::DeliverInput(title.ExitButton().GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // Because the message is posted, the button's handler returns before the chat window acts on
    // it. The pump below is what delivers it.
    EXPECT_TRUE(m_owner.messages.empty());  // posted, not sent
    plat::PumpMessages();
    ASSERT_EQ(m_owner.messages.size(), 1u);
    EXPECT_EQ(m_owner.messages[0].msg, 1468u);
    EXPECT_EQ(m_owner.messages[0].wParam, 0u);
    EXPECT_EQ(m_owner.messages[0].lParam, 0);
}

TEST_F(ChatTitleDlgTest, RoomLinkTakesOnlyAWebAddress) {
    struct Case {
        const char16_t* url;
        const char16_t* address;
    };
    // Only the http and https schemes are kept, in either letter case. Anything else, such as a
    // script or file address or the placeholder "#", leaves the link with an empty address.
    const Case cases[] = {
        {u"", u""},
        {u"#", u""},
        {u"http://room.example/88", u"http://room.example/88"},
        {u"HTTPS://room.example/", u"HTTPS://room.example/"},
        {u"javascript:alert(1)", u""},
        {u"file:///etc/passwd", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.address));
        // Drops the previous window first, so that the next Title call builds one after the new
        // address is in the room data.
        m_title.reset();
        m_roomData.GetRoomInfo()->SetRoomUrl(c.url);
        Title().SetRoomLink();
        EXPECT_EQ(Title().RoomLink().Url(), c.address);
    }
}

TEST_F(ChatTitleDlgTest, HandCursorOverTheTitleAndTheEarlierCursorOutside) {
    CChatTitleDlg& title = Title();
    title.SetTitle();
    // Remembers the cursor from before the mouse enters, which is the one that has to return when
    // it leaves.
    const HCURSOR arrow = GetCursor();
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    plat::DeliverInput(title.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCursor(), hand);
    plat::DeliverInput(title.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 10));
    EXPECT_EQ(GetCursor(), arrow);
    plat::DeliverInput(title.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(GetCursor(), hand);
    // The second round leaves through the bottom instead of the side: y 25 is below the area's end
    // at 20. The earlier cursor has to come back this time too.
    plat::DeliverInput(title.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 25));
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(ChatTitleDlgTest, PaintsTheBackInThreeSlicesUnderTheTitle) {
    // Written before the title window exists, so the picture is already there when the window is
    // made.
    WriteSlicedSkin("room_title_back.png", 20, 27);
    CChatTitleDlg& title = Title();
    title.SetTitle();
    // SetTitle has drawn the title once already. Clearing that leaves the single text of the paint
    // below to be counted.
    plat::ClearTexts();
    plat::PaintWindow(title.GetSafeHwnd());
    const plat::Bitmap* surface = plat::WindowSurface(title.GetSafeHwnd());
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->width, 592);
    EXPECT_EQ(surface->At(0, 0), ondette_test::kLeftSlice);
    EXPECT_EQ(surface->At(3, 26), ondette_test::kLeftSlice);
    // The end slices keep a width of 4 pixels while the middle one fills what lies between. On a
    // surface 592 wide the middle runs from 4 to 587 and the right slice starts at 588.
    EXPECT_EQ(surface->At(4, 13), ondette_test::kMiddleSlice);
    EXPECT_EQ(surface->At(587, 13), ondette_test::kMiddleSlice);
    EXPECT_EQ(surface->At(588, 13), ondette_test::kRightSlice);
    EXPECT_EQ(surface->At(591, 26), ondette_test::kRightSlice);
    const auto& texts = plat::WindowTexts(title.GetSafeHwnd());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"星光大厅");
}

}  // namespace

namespace {

// Uses the real chat window as the owner, where the tests above use a window that just records its
// messages.
class ChatTitleInChatWindowTest : public ondise_test::OndiseFixture {};

// The chat window turns the menu's invitation into the room record 1518.
TEST_F(ChatTitleInChatWindowTest, InviteItemReachesTheHostAsTheRoomRecord) {
    CRect client;
    Dialog().GetClientRect(&client);
    CChatTitleDlg title;
    title.PlaceTitlePanel(&Dialog(), client.Width());
    ASSERT_NE(title.GetSafeHwnd(), nullptr);
    EXPECT_EQ(::GetParent(title.GetSafeHwnd()), Dialog().GetSafeHwnd());
    // Drops whatever was sent before the menu command, so the one block expected below can only
    // come from the invitation.
    m_sink.Clear();
    plat::ScriptMenuChoices({ondette::kRoomMenuInvite});
    title.SendMessage(WM_COMMAND, IDC_TITLE_ARROW, 0);
    const auto blocks = m_sink.BlocksWithId(MSG_ROOM_INFO);
    ASSERT_EQ(blocks.size(), 1u);
    const auto* fields = std::get_if<ROOM_INFO_FIELDS>(&blocks[0].payload);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->nRoomID, ondise_test::kRoomId);
}

}  // namespace
