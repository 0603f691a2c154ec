// Received player lines: the tag box, the sender's name link, the text runs.
#include <gtest/gtest.h>

#include "hosts/tavrin/plexar/XButton.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatItems.h"
#include "tavrin/NameMenuWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

// The player id passed in with the lines and expected back on the name link.
constexpr std::uint64_t kSender = 7003;

// The line breaks into six items: the tag, "[", the name, "]", "sell" and "#x". The # opens a new
// run even though no digit follows, and its text is kept.
TEST_F(ChatWndTest, AWorldLineIsTagNameAndLinkRuns) {
    Receive(4, kSender, PlayerLine(u8"世界", u8"商人", "sell#x"));
    ASSERT_EQ(View().GetLineCount(), 1);
    const auto& items = View().GetLine(0);
    // Asserted before the items are indexed, since a shorter line would make the accesses below
    // run out of range.
    ASSERT_EQ(items.size(), 6u);
    const WPixel world(254, 246, 104);
    auto* tag = ItemAt<ItemColorText>(View(), 0, 0);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetText(), "(" + G(u8"世界") + ")");
    EXPECT_EQ(tag->m_BoxColor, WPixel(200, 0, 0));
    EXPECT_EQ(tag->GetTextColor(), world);
    EXPECT_EQ(tag->GetFont(), wnd->Parser()->NameFont());
    EXPECT_EQ(items[1]->GetText(), "[");
    // The brackets are separate plain items, so the link's text is the bare name and can be used
    // directly as a player name.
    auto* name = ItemAt<PlayerNameLink>(View(), 0, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), G(u8"商人"));
    EXPECT_EQ(name->m_PlayerId, kSender);
    EXPECT_EQ(name->GetTextColor(), WPixel(128, 255, 128));
    EXPECT_EQ(name->GetNotVisitedColor(), WPixel(128, 255, 128));
    EXPECT_EQ(name->GetVisitedColor(), WPixel(255, 128, 128));
    EXPECT_EQ(name->GetRolloverColor(), WPixel(128, 128, 255));
    // The pointer leaving the name gives it its not-visited colour again.
    name->SetTextColor(name->GetRolloverColor());
    name->OnMouseExit();
    EXPECT_EQ(name->GetTextColor(), WPixel(128, 255, 128));
    EXPECT_EQ(items[3]->GetText(), "]");
    // The text goes on as link runs in the world colour.
    auto* run = ItemAt<ItemLinkText>(View(), 0, 4);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetText(), "sell");
    EXPECT_EQ(run->GetTextColor(), world);
    EXPECT_EQ(items[5]->GetText(), "#x");
}

TEST_F(ChatWndTest, TagBoxColours) {
    // Channel 6 and the invalid -1 share one colour, which is the fallback for channels without an
    // entry of their own.
    const std::pair<int, WPixel> boxes[] = {{0, WPixel(68, 7, 178)}, {1, WPixel(56, 0, 118)},
                                            {2, WPixel(106, 12, 0)}, {3, WPixel(9, 0, 94)},
                                            {4, WPixel(200, 0, 0)},  {5, WPixel(0, 94, 41)},
                                            {6, WPixel(0, 15, 255)}, {-1, WPixel(0, 15, 255)}};
    for (auto [channel, box] : boxes)
        EXPECT_EQ(ChatLineInfo::GetTagBoxColor(channel), box) << channel;
}

TEST_F(ChatWndTest, ClickingARunCopiesItIntoTheInputAndLeavesCopyMode) {
    Receive(4, kSender, PlayerLine(u8"世界", u8"商人", "sell"));
    Type("buy ");
    // Items 0 to 3 are the tag, the bracket, the name and the bracket; the first text run is item
    // 4.
    auto* run = ItemAt<ItemLinkText>(View(), 0, 4);
    ASSERT_NE(run, nullptr);
    run->Emit();
    // The run is appended to what was already typed, without replacing it and without the sender's
    // name.
    EXPECT_EQ(Input(), "buy sell");
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    // The event is posted, not sent, so it is looked up in the recorded interface events.
    auto posts = UiEvents(kUiLeaveCopyMode);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].kind, UiEventRecord::Post);
    EXPECT_EQ(posts[0].window, 101);
}

TEST_F(ChatWndTest, ANameClickOpensTheMenuAndNotRightAfterItClosed) {
    Receive(4, kSender, PlayerLine(u8"世界", u8"商人", "sell"));
    // The menu already exists as a hidden window of the desktop; name clicks fill it and show it
    // but do not create it.
    auto* menu = dynamic_cast<NameMenuWnd*>(desktop->FindWindowByID(592));
    ASSERT_NE(menu, nullptr);
    // The menu opens with its upper left corner at the cursor, so these numbers return in the
    // rectangle checks.
    desktop->SetCursorPos({120, 200});
    auto* name = ItemAt<PlayerNameLink>(View(), 0, 2);
    name->Emit();
    EXPECT_TRUE(menu->IsVisible());
    EXPECT_EQ(menu->GetName(), G(u8"商人"));
    EXPECT_EQ(menu->GetWindowRect().left, 120);
    EXPECT_EQ(menu->GetWindowRect().top, 200);
    EXPECT_EQ(desktop->GetActiveWindow(), menu);
    // Clicking elsewhere closes it; a click within 300 ms does nothing.
    desktop->SetActiveWindow(wnd);
    EXPECT_FALSE(menu->IsVisible());
    plat::AdvanceClock(299);
    // This refused click does not restart the 300 ms: the click one millisecond later, counted
    // from the closing, opens the menu.
    name->Emit();
    EXPECT_FALSE(menu->IsVisible());
    plat::AdvanceClock(1);
    name->Emit();
    EXPECT_TRUE(menu->IsVisible());
    // A click on a name while the menu is open closes it.
    plat::AdvanceClock(1000);
    name->Emit();
    EXPECT_FALSE(menu->IsVisible());
    // Losing the activation only after that is no close: the next click opens it.
    plat::AdvanceClock(1000);
    desktop->SetActiveWindow(wnd);
    // The menu was already hidden when the activation changed. Had that counted as a closing, this
    // click at the same tick would fall within the 300 ms and be refused.
    name->Emit();
    EXPECT_TRUE(menu->IsVisible());
}

TEST_F(ChatWndTest, ALineWithoutAHeaderContinuesThePreviousLine) {
    // The parser adds to a target container, so one has to be set before it is called directly.
    wnd->Parser()->SetTargetContainer(&View());
    wnd->Parser()->AddLineWithNameLink("first", 1);
    wnd->Parser()->AddLineWithNameLink("second", 1);
    // The first line leaves a started line behind, and the second, having no header, is put at its
    // end.
    ASSERT_EQ(View().GetLineCount(), 1);
    EXPECT_EQ(View().GetLineText(0), "firstsecond");
}

TEST_F(ChatWndTest, NameMenuKeepsAtMostThirtyOneBytesOfAName) {
    auto* menu = dynamic_cast<NameMenuWnd*>(desktop->FindWindowByID(592));
    // One single byte shifts the double-byte characters so that the 31-byte limit falls between
    // two of them: 1 + 15 * 2 = 31.
    std::string name = "a";
    for (int i = 0; i < 20; ++i) name += G(u8"名");
    menu->SetName(name);
    EXPECT_EQ(menu->GetName(), name.substr(0, 31));
    // At the byte limit itself: 31 single bytes stay whole, a 32nd goes, and
    // a double-byte character across the limit goes whole.
    const std::string wide = G(u8"名名名名名名名名名名名名名名名名");
    // In the last case the 16th character takes bytes 31 and 32. Keeping 31 bytes would leave half
    // a character at the end, so 30 are kept.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(31, 'b'), std::string(31, 'b')},
        {std::string(32, 'b'), std::string(31, 'b')},
        {wide, wide.substr(0, 30)},
    };
    for (const auto& [given, kept] : cases) {
        menu->SetName(given);
        EXPECT_EQ(menu->GetName(), kept) << given.size();
    }
}

}  // namespace

namespace {

TEST_F(ChatWndTest, NameMenuGuardAcrossTheTickWrap) {
    Receive(4, kSender, PlayerLine(u8"世界", u8"商人", "sell"));
    auto* menu = dynamic_cast<NameMenuWnd*>(desktop->FindWindowByID(592));
    auto* name = ItemAt<PlayerNameLink>(View(), 0, 2);
    // The menu opens and closes at this tick, 101 ms before the counter returns to zero.
    plat::SetTickCount(0xFFFFFFFFu - 100);
    name->Emit();
    desktop->SetActiveWindow(wnd);  // closes just before the wrap
    // The counter now reads 149, less than the closing time, yet the unsigned difference is 250 ms
    // and the click is still refused.
    plat::AdvanceClock(250);
    name->Emit();
    EXPECT_FALSE(menu->IsVisible());
    // 250 + 50 = 300 ms, exactly the point at which a click counts again.
    plat::AdvanceClock(50);
    name->Emit();
    EXPECT_TRUE(menu->IsVisible());
}

}  // namespace

namespace {

class NameMenuTest : public ChatWndTest {
protected:
    // Sets the name and shows the menu directly, so these tests need no received line and no name
    // link. Repeated calls return the same window with a new name.
    NameMenuWnd* OpenFor(const char8_t* name) {
        auto* menu = dynamic_cast<NameMenuWnd*>(desktop->FindWindowByID(592));
        menu->SetName(G(name));
        menu->ShowAtCursor();
        return menu;
    }
};

TEST_F(NameMenuTest, TheBuildLeavesTheMenuHiddenMovedBy120And50) {
    auto* menu = dynamic_cast<NameMenuWnd*>(desktop->FindWindowByID(592));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsVisible());
    // This is the resting place before the first use; opening the menu moves it to the cursor.
    EXPECT_EQ(menu->GetWindowRect(), (XRect{120, 50, 200, 110}));
}

TEST_F(NameMenuTest, PrivateChatMakesThePlayerTheTarget) {
    NameMenuWnd* menu = OpenFor(u8"阿强");
    static_cast<XButton*>(menu->FindWindowByID(0))->Click();
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_EQ(std::string(wnd->GetTargetEdit()->GetWindowTextA()), G(u8"阿强"));
    // Channel 3 is the private one, so the next spoken line goes to the name just placed in the
    // target edit.
    EXPECT_EQ(g_SpeakChannel, 3);
}

TEST_F(NameMenuTest, InviteSendsPacket83AndNotForOneself) {
    // Four different bytes make the byte order visible in the packet below.
    host.state.inviteValue = 0x01020304;
    NameMenuWnd* self = OpenFor(u8"小明");
    static_cast<XButton*>(self->FindWindowByID(1))->Click();
    // The refusal happens before anything is sent, and the player gets a system message instead.
    EXPECT_TRUE(host.net.packets.empty());
    ASSERT_EQ(host.state.systemMessages.size(), 1u);
    EXPECT_EQ(host.state.systemMessages[0].text, G(u8"不能邀请自己。"));
    EXPECT_EQ(host.state.systemMessages[0].kind, 30);
    // The passed length counts the terminating zero, hence one more than the text's size.
    EXPECT_EQ(host.state.systemMessages[0].length,
              static_cast<int>(G(u8"不能邀请自己。").size()) + 1);
    // A refused invitation leaves the menu open; the successful one below closes it.
    EXPECT_TRUE(self->IsVisible());
    NameMenuWnd* menu = OpenFor(u8"阿强");
    static_cast<XButton*>(menu->FindWindowByID(1))->Click();
    ASSERT_EQ(host.net.packets.size(), 1u);
    const auto& p = host.net.packets[0];
    // Six header bytes are followed by a 32-byte name field and a 4-byte value. The field fits the
    // menu's limit of 31 name bytes plus the terminator.
    ASSERT_EQ(p.size(), 6u + 36u);
    EXPECT_EQ(p[4], 83);
    // The name is read as a C string, so this also requires a zero after it inside the field.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data() + 6)), G(u8"阿强"));
    // The value begins right after the name field with its lowest byte, so it is stored in
    // little-endian order.
    EXPECT_EQ(p[6 + 32], 0x04);
    EXPECT_FALSE(menu->IsVisible());
}

TEST_F(NameMenuTest, ForwardPostsTheNameToWindow22) {
    NameMenuWnd* menu = OpenFor(u8"阿强");
    static_cast<XButton*>(menu->FindWindowByID(2))->Click();
    // Exactly one event is expected, so the choice sends nothing besides event 13 to window 22.
    ASSERT_EQ(host.ui.log.size(), 1u);
    EXPECT_EQ(host.ui.log[0].window, 22);
    EXPECT_EQ(host.ui.log[0].event, 13);
    EXPECT_FALSE(menu->IsVisible());
}

}  // namespace
