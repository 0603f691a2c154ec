// The chat window's smaller windows, as far as the chat window relies on
// them: the lists, the input history, the display filter, boxed lines and
// lines the module lays out for the game.
#include <gmock/gmock.h>

#include "hosts/tavrin/game/ITavrin.h"
#include "platform/win32/Clock.h"
#include "tavrin/ChannelFilterWnd.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatHistoryWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatItems.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/FaceImageTable.h"
#include "tavrin/FacePanelWnd.h"
#include "tavrin/ImeSelectWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

using ::testing::ElementsAre;

// AddText and AddName report 1 for a line that went in and 0 for one the list already holds. The
// say list stops at 8 entries and the partner list at 7, and new entries go to the front.
TEST_F(ChatWndTest, ListsKeepDistinctEntriesNewestFirst) {
    PopupListWnd* say = wnd->GetSayList();
    // All ten adds return 1, the last two as well: a full list still takes a new line and lets its
    // oldest go, so line0 and line1 are gone afterwards.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(say->AddText("line" + std::to_string(i)), 1);
    EXPECT_EQ(say->AddText("line9"), 0);
    ASSERT_EQ(say->Items().size(), 8u);
    EXPECT_EQ(say->Items().front(), "line9");
    PrivateTargetListWnd* targets = wnd->GetTargetList();
    // Nine names into seven places leave n8 down to n2. That keeps n5 in the list, which the
    // duplicate check below needs.
    for (int i = 0; i < 9; ++i) targets->AddName("n" + std::to_string(i));
    ASSERT_EQ(targets->Items().size(), 7u);
    EXPECT_EQ(targets->AddName("n5"), 0);
    // The refused n5 was in the middle of the list. The front is still n8, so a duplicate is not
    // moved up to the newest place.
    EXPECT_EQ(targets->Items().front(), "n8");
}

// A press is turned into a row by its height in the list: rows start 4 pixels down and are 18
// high. An offset of 10 gives row 0, and 4 + 7 * 18 = 130 gives row 7, just past the seven names.
TEST_F(ChatWndTest, PickingATargetPostsItToTheChatWindow) {
    PrivateTargetListWnd* targets = wnd->GetTargetList();
    targets->AddName("bob");
    XRect r = targets->GetWindowRect();
    targets->OnMouseDown(1, 0, {r.left + 5, r.top + 10});
    EXPECT_EQ(std::string(wnd->GetTargetEdit()->GetWindowTextA()), "bob");
    EXPECT_EQ(g_SpeakChannel, 3);
    // One pick must fire the partner event exactly once; the edit line and the channel alone would
    // not show a doubled event.
    EXPECT_EQ(UiEvents(kUiPrivateTarget).size(), 1u);
    // The last row ends private chat.
    targets->OnMouseDown(1, 0, {r.left + 5, r.top + 4 + 7 * 18});
    EXPECT_EQ(g_SpeakChannel, 0);
    // Ending private chat also empties the partner line, so bob does not stay there as the
    // partner.
    EXPECT_EQ(std::string(wnd->GetTargetEdit()->GetWindowTextA()), "");
}

// The cursor starts at the newest entry. A key shows the entry under the cursor and then moves it,
// wrapping at the ends, so with two entries the third Up is back at "second" and the following
// Down shows "first".
TEST_F(ChatWndTest, InputHistoryWalksUpAndDown) {
    ChatInputEdit* input = wnd->GetInputEdit();
    input->AddHistory("first");
    // Written like a line copied from the chat view: channel in brackets, \r, name, \n, text.
    // AddHistory strips that head, so the entry comes back as "second".
    input->AddHistory("(" + G(u8"世界") + ")\r" + G(u8"商人") + "\nsecond");
    std::vector<std::string> seen;
    for (int key : {kKeyUp, kKeyUp, kKeyUp, kKeyDown}) {
        input->OnKeyDown(key, 0);
        seen.push_back(input->GetWindowTextA());
    }
    EXPECT_THAT(seen, ElementsAre("second", "first", "second", "first"));
}

TEST_F(ChatWndTest, InputHistoryKeepsThirtyOneLines) {
    ChatInputEdit* input = wnd->GetInputEdit();
    for (int i = 0; i < 31; ++i) input->AddHistory("h" + std::to_string(i));
    // 31 entries fit without loss, so h0 is still there as the oldest, at the back. This pins the
    // limit from below, and the next add pins it from above.
    ASSERT_EQ(input->History().size(), 31u);
    EXPECT_EQ(input->History().back(), "h0");
    input->AddHistory("h31");  // the 32nd drops the oldest
    ASSERT_EQ(input->History().size(), 31u);
    EXPECT_EQ(input->History().front(), "h31");
    EXPECT_EQ(input->History().back(), "h1");
}

// Box k stands for bit k - 1 of the mask. OnOk reads the boxes, stores the mask, hides the window
// and sends one packet.
TEST_F(ChatWndTest, DisplayFilterOkBuildsTheMaskAndSendsIt) {
    auto* filter = dynamic_cast<ChannelFilterWnd*>(desktop->FindWindowByID(203));
    ASSERT_NE(filter, nullptr);
    filter->SetVisible(1);
    for (int k = 1; k <= 6; ++k) filter->Box(k)->SetState(0);
    filter->OnOk();
    // Six cleared boxes take away bits 0 to 5: 0xFFFF less 0x003F is 0xFFC0. The ten upper bits
    // have no box here and stay set.
    EXPECT_EQ(g_DisplayMask, 0xFFC0u);
    EXPECT_FALSE(filter->IsVisible());
    ASSERT_EQ(host.net.packets.size(), 1u);
    EXPECT_EQ(host.net.packets[0][4], 204);
    // Reopening shows the applied mask; closing applies nothing.
    filter->SetVisible(1);
    // SetVisible(1) sets the boxes from the applied mask, so box 3 shows 0 because bit 2 is clear.
    EXPECT_EQ(filter->Box(3)->GetState(), 0);
    filter->Box(3)->SetState(1);
    filter->OnClose();
    EXPECT_EQ(g_DisplayMask, 0xFFC0u);
    filter->SetVisible(1);
    EXPECT_EQ(filter->Box(3)->GetState(), 0) << "a change closed without OK is not kept";
    // One cleared box per round ties each box to its own bit, which the all-clear case above
    // cannot do. For k = 3 the mask is 0xFFFF & ~0x4 = 0xFFFB, and a swapped pair of boxes would
    // fail here.
    for (int k = 1; k <= 6; ++k) {
        for (int j = 1; j <= 6; ++j) filter->Box(j)->SetState(j == k ? 0 : 1);
        // The first OnOk hides the window and the loop does not reopen it. The later rounds rely
        // on OnOk reading the boxes of a hidden window, since showing it again would reset them
        // from the mask.
        filter->OnOk();
        EXPECT_EQ(g_DisplayMask, 0xFFFFu & ~(1u << (k - 1))) << "box " << k;
    }
}

TEST_F(ChatWndTest, BoxedLineGoesIntoTheViewOnItsBox) {
    wnd->ShowBoxedLine("help text");
    EXPECT_EQ(LastShown(), "help text");
    auto* item = ItemAt<ItemColorText>(View(), 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_BoxColor, WPixel(54, 61, 143));
    EXPECT_EQ(item->GetTextColor(), WPixel(255, 240, 0));
}

TEST_F(ChatWndTest, RenderLineComposesAnEmoteWithTheOwnNameActing) {
    XItemContainer target;
    target.MoveWindow(0, 0, 400, 100);
    ASSERT_TRUE(module->RenderLine(&target, "/wave"));
    EXPECT_EQ(target.GetLineText(0), G(u8"我") + " wave");
    ASSERT_TRUE(module->RenderLine(&target, "/dance"));
    EXPECT_EQ(target.GetLineText(1), "/dance");
}

// The text is cut before it is handed on: 1500 bytes go in, and the event's word2 is 1056, which
// is 33 plus 1023. With the uncut text it would be 33 + 1500 = 1533.
TEST_F(ChatWndTest, TheBubbleGetsTheCheckedText) {
    host.entities.Add(kOwnId, kEntityKindPlayer);
    ChatRecord r;
    r.channel = 0;
    r.sender = kOwnId;
    r.text = std::string(1500, 'w');
    host.state.InjectPacket(88, r.Encode());
    auto fired = UiEvents(kUiBubbleQuery);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].word2, 33u + 1023u);
}

}  // namespace

namespace {

// The views run from all lines, to the set without the nearby channel, to system lines only, and
// back to all. One line each on channels 0, 4 and 6 is enough to tell the three apart by what is
// shown.
TEST_F(ChatWndTest, DisplayButtonCyclesThroughItsThreeViews) {
    Receive(0, 7001, PlayerLine(u8"附近", u8"甲", "near"));
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "world"));
    Receive(6, 0, G(u8"系统消息:sys"));
    XButton* display = wnd->GetButton(kDisplayChild);
    display->Click();
    // The nearby line drops out and the world and system lines stay, in keeping with the notice
    // that floats up.
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(FloatText(), G(u8"只显示世界频道,私聊频道和系统频道的信息"));
    display->Click();
    EXPECT_THAT(Shown(), ElementsAre(G(u8"系统消息:sys")));
    display->Click();
    // All three lines are back, so a narrower view only hides lines and does not discard them.
    // Mode 0 is the view with everything.
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(wnd->GetDisplayMode(), 0);
}

// Losing the activation closes the panel, and the click that caused the loss arrives afterwards.
// Without a guard that click would find the panel hidden and open it again, so the button ignores
// clicks for 300 ms after such a close.
TEST_F(ChatWndTest, FaceButtonClosesAnOpenPanelWithoutReopeningIt) {
    XButton* face = wnd->GetButton(kFaceChild);
    face->Click();
    FacePanelWnd* panel = wnd->GetFacePanel();
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_EQ(desktop->GetActiveWindow(), panel);
    // The open panel holds the mouse capture so that it hears of presses outside itself. It has to
    // give the capture up when it closes, which is checked further down.
    EXPECT_EQ(desktop->GetCaptureWindow(), panel);
    // The press on the button takes the activation from the panel first.
    desktop->SetActiveWindow(wnd);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(desktop->GetCaptureWindow(), nullptr);
    // No clock time has passed since the panel closed, so this click falls inside the guard and
    // does nothing.
    face->Click();
    EXPECT_FALSE(panel->IsVisible());
    // Time in these tests moves only by AdvanceClock as far as they need it, so 300 ms here is
    // enough to end the guard without waiting.
    plat::AdvanceClock(300);
    face->Click();
    EXPECT_TRUE(panel->IsVisible());
}

// The settings button is a plain toggle. The clock is never advanced, yet the third click opens
// the window at once, where the face button would need its 300 ms after a close by lost
// activation.
TEST_F(ChatWndTest, SettingsButtonHasNoReopenGuard) {
    XButton* settings = wnd->GetButton(kSettingsChild);
    settings->Click();
    ChannelFilterWnd* filter = wnd->GetFilterWnd();
    ASSERT_TRUE(filter->IsVisible());
    settings->Click();
    EXPECT_FALSE(filter->IsVisible());
    settings->Click();
    EXPECT_TRUE(filter->IsVisible());
}

TEST_F(ChatWndTest, CopyScrollAndHistoryButtons) {
    wnd->GetButton(kCopyChild)->Click();
    // The mode is held by the chat window and by its pane, and the button has to change both
    // together.
    EXPECT_EQ(wnd->GetCopyMode(), 1);
    EXPECT_EQ(wnd->GetChatPane()->GetCopyMode(), 1);
    // Up, hover and disabled show the up picture of the mode, down its down picture.
    const std::pair<const char*, const char*> modes[] = {
        {"chat\\main\\btn_copy_b_u.tga", "chat\\main\\btn_copy_b_d.tga"},
        {"chat\\main\\btn_copy_u.tga", "chat\\main\\btn_copy_d.tga"}};
    // The first round sees the pictures of copy mode 1, the click at its end switches to mode 0,
    // and the second round sees that mode's pictures. Two clicks in all bring the mode back to 1,
    // which is checked after the loop.
    for (const auto& [up, down] : modes) {
        const XButtonImages& shown = wnd->GetButton(kCopyChild)->GetImages();
        // The four pictures must be there before their paths are read through the pointers below.
        ASSERT_TRUE(shown.up && shown.down && shown.hover && shown.disabled) << up;
        EXPECT_EQ(shown.up->path, up);
        EXPECT_EQ(shown.down->path, down);
        EXPECT_EQ(shown.hover->path, up);
        EXPECT_EQ(shown.disabled->path, up);
        wnd->GetButton(kCopyChild)->Click();
    }
    ASSERT_EQ(wnd->GetCopyMode(), 1);
    wnd->GetButton(kScrollChild)->Click();
    // Auto scroll starts switched on, so the first click turns it off.
    EXPECT_EQ(wnd->GetAutoScroll(), 0);
    EXPECT_EQ(FloatText(), G(u8"滚屏开关:关"));
    // Sent while auto scroll is off and the copy mode is on: neither may keep a line out of the
    // history.
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "kept"));
    wnd->GetButton(kHistoryChild)->Click();
    ASSERT_TRUE(wnd->GetHistoryWnd()->IsVisible());
    XItemContainer* shown = wnd->GetHistoryWnd()->View()->GetItemContainer();
    ASSERT_EQ(shown->GetLineCount(), 1);
    EXPECT_EQ(shown->GetLineText(0), "(" + G(u8"世界") + ")[" + G(u8"乙") + "]kept");
}

// The selector follows the same rule as the face panel, and here the limit itself is tested: 299
// ms after the close a click is still ignored, and at 300 ms it opens the selector.
TEST_F(ChatWndTest, ChannelButtonOpensAnActiveSelectorThatTheClosingClickDoesNotReopen) {
    XButton* channel = wnd->GetButton(kChannelChild);
    ChannelSelectWnd* select = wnd->GetChannelSelect();
    // FindWindow-style getters can give null when a child is not there, so both pointers are
    // checked before the calls that go through them.
    ASSERT_TRUE(channel && select);
    EXPECT_FALSE(select->IsVisible()) << "made hidden by its creation";
    channel->Click();
    EXPECT_TRUE(select->IsVisible());
    EXPECT_EQ(desktop->GetActiveWindow(), select);
    EXPECT_EQ(desktop->Children().back(), select) << "raised to the top";
    desktop->SetActiveWindow(wnd);  // the press on the button takes the activation first
    EXPECT_FALSE(select->IsVisible());
    channel->Click();
    EXPECT_FALSE(select->IsVisible());
    plat::AdvanceClock(299);
    channel->Click();
    EXPECT_FALSE(select->IsVisible());
    // One more millisecond is enough only because the ignored click at 299 ms did not start the
    // 300 ms again. The time counts from the close, not from the last click.
    plat::AdvanceClock(1);
    channel->Click();
    EXPECT_TRUE(select->IsVisible());
}

// Stands in for the chat window's channel button, to see its activation.
class ActivationProbe : public XButton {
public:
    // The call is noted first and then passed to XButton, so the probe still behaves as a button
    // while it is watched.
    void OnActivate(int active) override {
        activations.push_back(active);
        XButton::OnActivate(active);
    }
    // Values in the order they came: 1 when the button gains the activation and 0 when it loses
    // it.
    std::vector<int> activations;
};

// A pick does several things in turn: it sets the channel, copies the picked button's pictures to
// the linked button, activates that button and then the chat window, puts the focus in the input
// line and hides the selector.
TEST_F(ChatWndTest, APickedChannelsPicturesGoToTheChannelButtonInTheirPlaces) {
    ChannelSelectWnd* select = wnd->GetChannelSelect();
    auto* world = dynamic_cast<XButton*>(select->FindWindowByID(4));
    ASSERT_NE(world, nullptr);
    // Four different bitmaps, compared by address below, so that pictures landing in each other's
    // places are noticed.
    XBitmap up{"up", 1, 1}, down{"down", 1, 1}, hover{"hover", 1, 1}, off{"off", 1, 1};
    world->SetImages(&up, &down, &hover, &off);
    ActivationProbe probe;
    // The probe takes the place of the channel button in the selector's links, because the real
    // button keeps no record of its activations.
    select->SetLinks(&probe, wnd->GetInputEdit(), wnd);
    wnd->GetButton(kChannelChild)->Click();
    world->Click();
    // The links go back to the real button before the test ends. The probe is a local object, and
    // the selector would otherwise be left pointing at it after it is destroyed.
    select->SetLinks(wnd->GetButton(kChannelChild), wnd->GetInputEdit(), wnd);
    EXPECT_EQ(g_SpeakChannel, 4);
    const XButtonImages& shown = probe.GetImages();
    EXPECT_EQ(shown.up, &up);
    EXPECT_EQ(shown.down, &down);
    EXPECT_EQ(shown.hover, &hover);
    EXPECT_EQ(shown.disabled, &off);
    EXPECT_THAT(probe.activations, ElementsAre(1, 0)) << "the button, then the chat window";
    EXPECT_EQ(desktop->GetActiveWindow(), wnd);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_FALSE(select->IsVisible());
}

// The first click switches auto scroll off and the second switches it on. Both must end with the
// view on its last line.
TEST_F(ChatWndTest, ScrollButtonBringsTheViewToItsLastLineEitherWay) {
    for (int i = 0; i < 40; ++i) Receive(4, 7001, PlayerLine(u8"世界", u8"乙", std::to_string(i)));
    XChat* view = wnd->GetChatView();
    XScrollBar* bar = view->GetVScrollBar();
    for (int click = 0; click < 2; ++click) {
        // The bar and the container are moved to the top separately, since each holds its own
        // position; the click has to bring both of them down.
        bar->SetScrollPos(0, 1);
        view->GetItemContainer()->BringToTopLine(0);
        wnd->GetButton(kScrollChild)->Click();
        // With a range of 0 the two comparisons below would hold without any scrolling, so the
        // forty lines must really overflow the view.
        EXPECT_GT(bar->GetMax(), 0) << click;
        EXPECT_EQ(bar->GetScrollPos(), bar->GetMax()) << click;
        EXPECT_EQ(view->GetItemContainer()->GetTopLine(), bar->GetMax()) << click;
    }
    EXPECT_EQ(wnd->GetAutoScroll(), 1);
}

// Auto scroll decides only whether a new line moves the view. The line is added and the range
// grows either way.
TEST_F(ChatWndTest, WithAutoScrollOffNewLinesLeaveTheViewWhereTheUserPutIt) {
    for (int i = 0; i < 40; ++i) Receive(4, 7001, PlayerLine(u8"世界", u8"乙", std::to_string(i)));
    XChat* view = wnd->GetChatView();
    XScrollBar* bar = view->GetVScrollBar();
    wnd->GetButton(kScrollChild)->Click();
    ASSERT_EQ(wnd->GetAutoScroll(), 0);
    // Position 3 is neither the top nor the end, so both a jump down and a reset to 0 would be
    // noticed.
    bar->SetScrollPos(3, 1);
    view->GetItemContainer()->BringToTopLine(3);
    int max = bar->GetMax();
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "new"));
    EXPECT_EQ(bar->GetScrollPos(), 3);
    EXPECT_EQ(view->GetItemContainer()->GetTopLine(), 3);
    EXPECT_EQ(bar->GetMax(), max + 1) << "the range still grows";
    // The display button still brings the view to its end, and the rule stays.
    wnd->GetButton(kDisplayChild)->Click();
    // Rebuilding the lines for another view goes to the end even with auto scroll off. The next
    // line must still leave the position alone, as the rebuild does not switch auto scroll on.
    EXPECT_EQ(bar->GetScrollPos(), bar->GetMax());
    bar->SetScrollPos(0, 1);
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "newer"));
    EXPECT_EQ(bar->GetScrollPos(), 0);
    wnd->GetButton(kScrollChild)->Click();
    // The click has already brought the view to its end. Going back to the top means that only the
    // line received next can bring it down again.
    bar->SetScrollPos(0, 1);
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "followed"));
    EXPECT_EQ(bar->GetScrollPos(), bar->GetMax());
    EXPECT_GT(bar->GetMax(), 0);
}

// A bar that holds the capture counts as being dragged. Auto scroll is on throughout, so the
// capture alone keeps the bar at 5, and once it is released the next line is followed again.
TEST_F(ChatWndTest, WhileTheUserDragsTheScrollBarANewLineLeavesItWhereItIs) {
    for (int i = 0; i < 40; ++i) Receive(4, 7001, PlayerLine(u8"世界", u8"乙", std::to_string(i)));
    XScrollBar* bar = wnd->GetChatView()->GetVScrollBar();
    desktop->SetCaptureWindow(bar);
    bar->SetScrollPos(5, 1);
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "new"));
    EXPECT_EQ(bar->GetScrollPos(), 5);
    desktop->SetCaptureWindow(nullptr);
    Receive(4, 7001, PlayerLine(u8"世界", u8"乙", "newer"));
    EXPECT_EQ(bar->GetScrollPos(), bar->GetMax());
}

// Window 178 is looked up when the button is clicked, not when the filter is built: the first
// click finds none, and the same button finds the one added afterwards.
TEST_F(ChatWndTest, FilterWindowOpensWindow178AndMovesThePaneAlpha) {
    ChannelFilterWnd* filter = wnd->GetFilterWnd();
    auto* hostButton = dynamic_cast<XButton*>(filter->FindWindowByID(10));
    ASSERT_NE(hostButton, nullptr);
    filter->SetVisible(1);
    hostButton->Click();  // no window 178 on the desktop: the filter only hides
    EXPECT_FALSE(filter->IsVisible());
    auto* hostWnd = new XMainWnd;
    hostWnd->SetID(178);
    hostWnd->SetParent(desktop.get());
    desktop->AddWindow(hostWnd);
    // Hidden first, so that the check after the click shows that the click itself made it visible.
    hostWnd->SetVisible(0);
    filter->SetVisible(1);
    hostButton->Click();
    EXPECT_TRUE(hostWnd->IsVisible());
    EXPECT_FALSE(filter->IsVisible());

    wnd->GetButton(kSettingsChild)->Click();
    ASSERT_TRUE(filter->IsVisible());
    // Moving the bar changes the pane's alpha at once, with no OK needed, unlike the boxes in the
    // same window.
    filter->ScrollBar()->SetScrollPos(120, 1);
    EXPECT_EQ(*wnd->GetChatPane()->BackAlpha(), 120);
    filter->ScrollBar()->SetScrollPos(500, 1);
    EXPECT_EQ(*wnd->GetChatPane()->BackAlpha(), 200) << "the bar's range ends at 200";
}

// Enter on an empty partner line leaves private chat for channel 0. With a name in it, Enter goes
// to channel 3, records the name in the partner list and moves the focus to the input line.
TEST_F(ChatWndTest, EnterInTheTargetLineSwitchesTheChannel) {
    g_SpeakChannel = 3;
    desktop->SetFocusWindow(wnd->GetTargetEdit());
    // Sent through the desktop, which hands the key to the window with the focus. That is why the
    // partner line is focused before each key.
    desktop->KeyDown(kKeyEnter, 0);
    EXPECT_EQ(g_SpeakChannel, 0);
    wnd->GetTargetEdit()->SetWindowTextA("bob");
    desktop->SetFocusWindow(wnd->GetTargetEdit());
    desktop->KeyDown(kKeyEnter, 0);
    EXPECT_EQ(g_SpeakChannel, 3);
    EXPECT_THAT(wnd->GetTargetList()->Items(), ElementsAre("bob"));
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
}

}  // namespace

namespace {

// Chinese characters take two bytes here, so the long line is 1 + 20 * 2 = 41 bytes. A cut may
// fall only between characters, which makes the visible length 29 or 30 bytes depending on what
// comes before.
TEST_F(ChatWndTest, ListRowsAreCutAtAWholeCharacter) {
    PopupListWnd* say = wnd->GetSayList();
    std::string longLine = "a";
    for (int i = 0; i < 20; ++i) longLine += G(u8"长");
    say->AddText(longLine);
    say->AddText("short");
    XCanvas canvas;
    say->OnDraw(canvas);
    // Two text rows and nothing else: the mouse has not been over a row, so no marker is drawn.
    ASSERT_EQ(canvas.Ops().size(), 2u);
    XRect r = say->GetWindowRect();
    EXPECT_EQ(canvas.Ops()[0].text, "short");
    EXPECT_EQ(canvas.Ops()[0].x, r.left + 8);
    EXPECT_EQ(canvas.Ops()[0].y, r.top + 7);
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(220, 200, 150));
    // 30 bytes would split a character after the leading 'a': 29 and "...".
    EXPECT_EQ(canvas.Ops()[1].text, longLine.substr(0, 29) + "...");
    EXPECT_EQ(canvas.Ops()[1].y, r.top + 7 + 18);
    // The partner list adds its "end private chat" row, and the marker there.
    PrivateTargetListWnd* targets = wnd->GetTargetList();
    targets->AddName("bob");
    XRect t = targets->GetWindowRect();
    // Puts the mouse on row 7, the row that ends private chat; its marker is then the third thing
    // drawn, after bob and the row's own text.
    targets->OnMouseMove(0, {t.left + 5, t.top + 4 + 7 * 18});
    canvas.Clear();
    targets->OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 3u);
    EXPECT_EQ(canvas.Ops()[1].text, G(u8"取消私聊"));
    EXPECT_EQ(canvas.Ops()[1].y, t.bottom - 19);
    EXPECT_EQ(canvas.Ops()[2].kind, XDrawOp::Image);
    EXPECT_EQ(canvas.Ops()[2].image, "chat\\pri_select.tga");
    targets->AddName("abcdefghijkl");  // 12 bytes: the partner list shows 10
    canvas.Clear();
    targets->OnDraw(canvas);
    ASSERT_FALSE(canvas.Ops().empty());
    EXPECT_EQ(canvas.Ops()[0].text, "abcdefghij...");
}

}  // namespace

namespace {

// Adds what the face tests share: opening the panel through its button, as a user does, and
// finding points in its grid.
class FacePanelTest : public ChatWndTest {
protected:
    // The button is subject to the 300 ms guard, so this opens the panel only when it was not
    // closed by lost activation just before.
    FacePanelWnd* Open() {
        wnd->GetButton(kFaceChild)->Click();
        return wnd->GetFacePanel();
    }
    // Ten faces to a row, 36 pixels apart both ways. Face 57 is in column 7 of row 5, so with dx =
    // dy = 20 the point is 272 right of and 200 below the panel's corner. The offsets count from
    // the start of the spacing, and the first 12 pixels of it are gap.
    XPoint Cell(int face, int dx, int dy) {
        XRect r = wnd->GetFacePanel()->GetWindowRect();
        return {r.left + 36 * (face % 10) + dx, r.top + 36 * (face / 10) + dy};
    }
};

// The code is "#" and the face number, put after the text already typed. The pick also closes the
// panel, stops its timer and returns the focus to the input line.
TEST_F(FacePanelTest, AClickOnAFaceAppendsItsCode) {
    Type("hi");
    FacePanelWnd* panel = Open();
    panel->OnMouseDown(1, 0, Cell(57, 20, 20));
    EXPECT_EQ(Input(), "hi#57");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    // The timer drives the face animation and belongs to the open panel, so closing must take it
    // off the time axis.
    EXPECT_EQ(desktop->TimeAxis().HasTimer(0, panel), false);
    panel->OnMouseDown(1, 0, Cell(3, 20, 20));  // hidden now
    EXPECT_EQ(Input(), "hi#57");
}

TEST_F(FacePanelTest, GapsAndPointsOutsideTheGridPickNothing) {
    Type("hi");
    FacePanelWnd* panel = Open();
    // Gaps, and points inside the panel but right of or below the grid.
    // Cell(0, 380, 20) is inside a cell of a column 10, which the grid lacks.
    const XPoint misses[] = {Cell(3, 12, 20), Cell(3, 20, 12), Cell(0, 370, 20), Cell(0, 380, 20),
                             Cell(70, 380, 20), Cell(70, 20, 40)};
    // Cell(0, 380, 20) matters most: row * 10 + column without a check on the column would give 0
    // * 10 + 10 = 10, the first face of the next row, for a point right of the grid.
    for (XPoint pt : misses) {
        panel->OnMouseDown(1, 0, pt);
        EXPECT_TRUE(panel->IsVisible()) << pt.x << "," << pt.y;
        EXPECT_EQ(panel->FaceAt(pt), -1) << pt.x << "," << pt.y;
    }
    EXPECT_EQ(Input(), "hi");
    // 13 is the first offset that counts, as 12 is still gap in the list above. The two together
    // fix the edge of a cell to the pixel.
    EXPECT_EQ(panel->FaceAt(Cell(3, 13, 13)), 3);
}

// Pictures of animated faces are strips with the frames side by side, 24 pixels wide each. The
// size is set before Load, which has to see it to find the three frames in 72 pixels.
TEST_F(FacePanelTest, HoverBoxAndAnimation) {
    CImageLoader::SetImageSize(FaceImageTable::Path(9), 72, 24);  // 3 frames
    wnd->Parser()->Faces().Load();
    FacePanelWnd* panel = Open();
    panel->OnMouseMove(0, Cell(9, 20, 20));
    EXPECT_EQ(panel->HoverIndex(), 9);
    plat::AdvanceClock(300);
    // Advancing the clock runs nothing by itself; Update fires the timers that have become due and
    // so moves face 9 from frame 0 to frame 1.
    desktop->TimeAxis().Update();
    EXPECT_EQ(wnd->Parser()->Faces().GetFrame(9), 1);
    XCanvas canvas;
    panel->OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 3u);
    XRect r = panel->GetWindowRect();
    EXPECT_EQ(canvas.Ops()[0].kind, XDrawOp::Image);
    // The whole strip is drawn one frame width to the left, at 12 + 324 - 24 = 312, and the clip
    // rectangle starting at 336 lets only frame 1 through.
    EXPECT_EQ(canvas.Ops()[0].x, r.left + 12 + 36 * 9 - 24);  // frame 1 of the strip
    EXPECT_EQ(canvas.Ops()[0].rect.left, r.left + 12 + 36 * 9);
    EXPECT_EQ(canvas.Ops()[1].kind, XDrawOp::Fill);
    // The name box is 83 by 20 pixels and lies right of the grid, whose last picture column ends
    // at 336 + 24 = 360.
    EXPECT_EQ(canvas.Ops()[1].rect, (XRect{r.left + 375, r.top + 61, r.left + 458, r.top + 81}));
    EXPECT_EQ(canvas.Ops()[1].color, WPixel(32, 32, 32));
    EXPECT_EQ(canvas.Ops()[2].text, FaceImageTable::Name(9) + "(#9)");
    EXPECT_EQ(canvas.Ops()[2].color, WPixel(255, 255, 64));
}

}  // namespace

namespace {

// Adds keyboard layouts to the chat window's fixture. They are set through free functions of the
// host, outside the fixture's own objects, so they have to be reset after each test.
class ImeSelectTest : public ChatWndTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the marker's picture already has its size for
        // whatever that loads.
        CImageLoader::SetImageSize("chat\\ime_select.tga", 16, 16);  // the hover marker
        ChatWndTest::SetUp();
    }
    void TearDown() override {
        // Without the reset a layout list set by one test would still be there for the next, and
        // the test of the default desktop counts on not having one.
        tavrin_host::ResetKeyboardLayouts();
        ChatWndTest::TearDown();
    }
    ImeSelectWnd& Ime() { return *wnd->GetImeSelect(); }
};

// The row's name comes from the layout's number: "whatever" is passed in and does not appear. The
// window is 18 for the row plus 6 high and keeps its bottom edge, so the list grows upwards.
TEST_F(ImeSelectTest, OneEnglishLayoutGivesOneRowTwentyFourHigh) {
    CImageLoader::SetImageSize(ImeIconSet::Path(0), 16, 16);
    tavrin_host::SetKeyboardLayouts({{0x08040804, true, "whatever"}});
    XRect before = Ime().GetWindowRect();
    Ime().BuildList(nullptr);
    ASSERT_EQ(Ime().Rows().size(), 1u);
    EXPECT_EQ(Ime().Rows()[0].name, G(u8"英文(中国)"));
    EXPECT_EQ(Ime().Rows()[0].picture->path, ImeIconSet::Path(0));
    XRect after = Ime().GetWindowRect();
    EXPECT_EQ(after.bottom - after.top, 24);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(ImeSelectTest, TheHeadlessDesktopHasOneEnglishRowAndItsTopFivePixelsPickIt) {
    ASSERT_EQ(Ime().Rows().size(), 1u);
    EXPECT_EQ(Ime().Rows()[0].name, G(u8"英文(中国)"));
    // Rows start 5 pixels down. Offsets 0 and 4 lie above the first row and still pick it, and 5 +
    // 17 = 22 is its last pixel. The press at 23 further down picks nothing and leaves the list
    // open.
    for (int dy : {0, 4, 5 + 17}) {
        // Reopened in each round without advancing the clock: a close by picking a row does not
        // start the 300 ms guard.
        wnd->GetButton(kImeChild)->Click();
        ASSERT_TRUE(Ime().IsVisible()) << dy;
        XRect r = Ime().GetWindowRect();
        Ime().OnMouseDown(1, 0, {r.left + 30, r.top + dy});
        EXPECT_FALSE(Ime().IsVisible()) << dy;
        EXPECT_TRUE(Ime().Picked()) << dy;
    }
    wnd->GetButton(kImeChild)->Click();
    XRect r = Ime().GetWindowRect();
    Ime().OnMouseDown(1, 0, {r.left + 30, r.top + 5 + 18});  // below the one row
    EXPECT_TRUE(Ime().IsVisible());
}

// A layout gets its picture by its name or its number if one is known, and otherwise takes the
// next of the general ones. The first two layouts test the known cases and the seven after them
// the turn.
TEST_F(ImeSelectTest, PicturesByNameThenInTurn) {
    for (int i = 0; i < kImeIcons; ++i) CImageLoader::SetImageSize(ImeIconSet::Path(i), 16, 16);
    std::vector<tavrin_host::KeyboardLayout> layouts = {{0xE0020804, true, G(u8"微软五笔")},
                                                        {0xE00E0804, true, "x"}};
    // Adding i << 16 changes only the upper half of the number, giving 0xE0300804 to 0xE0360804:
    // seven different layouts with the same lower half and a name that matches nothing.
    for (std::uintptr_t i = 0; i < 7; ++i) layouts.push_back({0xE0300804 + (i << 16), true, "ime"});
    tavrin_host::SetKeyboardLayouts(layouts);
    Ime().BuildList(nullptr);
    std::vector<std::string> paths;
    for (const ImeEntry& e : Ime().Rows()) paths.push_back(e.picture ? e.picture->path : "");
    // The layout was passed in with the name "x", so this name and picture 6 were found by its
    // number alone.
    EXPECT_EQ(Ime().Rows()[1].name, G(u8"微软拼音输入法"));
    EXPECT_EQ(paths[0], ImeIconSet::Path(2));  // the earlier key wins
    EXPECT_EQ(paths[1], ImeIconSet::Path(6));
    // The turn runs over pictures 7 to 12 but begins at 8: 8, 9, 10, 11, 12, then 7, and the
    // seventh layout gets 8 again. The two recognised layouts before them do not use up a turn.
    const int generic[] = {8, 9, 10, 11, 12, 7, 8};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(paths[2 + i], ImeIconSet::Path(generic[i])) << i;
}

TEST_F(ImeSelectTest, PickingActivatesTheLayoutAndTheButtonReopensAtOnce) {
    tavrin_host::SetKeyboardLayouts({{0x08040804, false, ""}, {0xE0010804, true, "ime"}});
    Ime().BuildList(nullptr);
    wnd->GetButton(kImeChild)->Click();
    ASSERT_TRUE(Ime().IsVisible());
    XRect r = Ime().GetWindowRect();
    // 5 + 18 + 3 = 26 is 3 pixels into row 1, the second layout.
    Ime().OnMouseDown(1, 0, {r.left + 30, r.top + 5 + 18 + 3});
    EXPECT_FALSE(Ime().IsVisible());
    EXPECT_EQ(tavrin_host::ActiveKeyboardLayout(), tavrin_host::ToHkl(0xE0010804));
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_TRUE(Ime().Picked());
    // No time has passed since the pick, yet the list opens. Only a close by lost activation,
    // tried next, holds the button back.
    wnd->GetButton(kImeChild)->Click();
    EXPECT_TRUE(Ime().IsVisible());
    // Closing by taking the activation away keeps it closed for 300 ms.
    desktop->SetActiveWindow(wnd);
    wnd->GetButton(kImeChild)->Click();
    EXPECT_FALSE(Ime().IsVisible());
}

// Names follow the same rule as the popup lists: 41 bytes are cut to 29, the leading "a" and 14
// whole characters, and "..." is added.
TEST_F(ImeSelectTest, LongNamesAreCut) {
    std::string name = "a";
    for (int i = 0; i < 20; ++i) name += G(u8"输");
    tavrin_host::SetKeyboardLayouts({{0xE0010804, true, name}});
    Ime().BuildList(nullptr);
    XCanvas canvas;
    Ime().OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 1u);  // no picture loaded: only the name
    EXPECT_EQ(canvas.Ops()[0].text, name.substr(0, 29) + "...");
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(255, 255, 255));
    XRect r = Ime().GetWindowRect();
    // The text starts at 25 with or without a picture. The marker, 16 wide and drawn at 4, ends at
    // 20 and so stays clear of it.
    EXPECT_EQ(canvas.Ops()[0].x, r.left + 25);
    EXPECT_EQ(canvas.Ops()[0].y, r.top + 3 + 5);
    Ime().OnMouseMove(0, {r.left + 30, r.top + 10});
    canvas.Clear();
    Ime().OnDraw(canvas);
    ASSERT_EQ(canvas.Ops().size(), 2u);
    EXPECT_EQ(canvas.Ops()[1].kind, XDrawOp::Image);
    EXPECT_EQ(canvas.Ops()[1].x, r.left + 4);
    EXPECT_EQ(canvas.Ops()[1].y, r.top + 5);
}

}  // namespace

namespace {

TEST_F(FacePanelTest, APressOutsideTheCapturingPanelClosesIt) {
    FacePanelWnd* panel = Open();
    ASSERT_EQ(desktop->GetCaptureWindow(), panel);
    XRect r = panel->GetWindowRect();
    // Sent through the desktop and not to the panel directly, because the point lies outside the
    // panel and reaches it only through the capture.
    desktop->MouseDown(1, {r.right + 50, r.top + 5});
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(desktop->GetCaptureWindow(), nullptr);
    EXPECT_FALSE(desktop->TimeAxis().HasTimer(0, panel));
}

}  // namespace

namespace {

// The history is C, B, A from newest to oldest. Up moves to older entries and wraps from A to C,
// and Down goes the other way, so Down shows C first and then wraps to A. Up then Down gives C and
// B, since Up had already moved on to B.
TEST_F(ChatWndTest, EachHistoryKeyShowsTheEntryUnderTheCursorThenMoves) {
    const struct {
        std::vector<int> keys;
        std::vector<std::string> shown;
    } cases[] = {
        {{kKeyUp, kKeyUp, kKeyUp, kKeyUp}, {"C", "B", "A", "C"}},
        {{kKeyDown, kKeyDown, kKeyDown}, {"C", "A", "B"}},
        {{kKeyUp, kKeyDown}, {"C", "B"}},
    };
    for (const auto& c : cases) {
        // A new edit line for each case, so the cursor begins at the newest entry and not where
        // the case before left it.
        ChatInputEdit input;
        for (const char* line : {"A", "B", "C"}) input.AddHistory(line);
        std::vector<std::string> seen;
        for (int key : c.keys) {
            input.OnKeyDown(key, 0);
            seen.push_back(input.GetWindowTextA());
        }
        EXPECT_EQ(seen, c.shown) << c.keys.size();
    }
    // With no history the keys must leave the typed text alone instead of clearing it.
    ChatInputEdit empty;
    empty.SetWindowTextA("typed");
    empty.OnKeyDown(kKeyUp, 0);
    empty.OnKeyDown(kKeyDown, 0);
    EXPECT_EQ(std::string(empty.GetWindowTextA()), "typed");
}

// The head is removed only from the very start of the line and only in its exact form: a bracketed
// channel name of two Chinese characters, \r, the name, \n. "(ab)", a name of three characters,
// swapped \r and \n, or an "x" in front leave the line whole.
TEST_F(ChatWndTest, OnlyTheHeadOfACopiedChatLineIsStripped) {
    const std::string near = "(" + G(u8"附近") + ")";
    const std::string name = G(u8"商人");
    const std::pair<std::string, std::string> cases[] = {
        {near + "\r" + name + "\nhello", "hello"},
        {"(ab)\r" + name + "\nhello", "(ab)\r" + name + "\nhello"},
        {"(" + G(u8"附近啊") + ")\r" + name + "\nhi", "(" + G(u8"附近啊") + ")\r" + name + "\nhi"},
        {near + "\n" + name + "\rhi", near + "\n" + name + "\rhi"},
        {"x" + near + "\r" + name + "\nhi", "x" + near + "\r" + name + "\nhi"},
        {"", ""},
    };
    for (const auto& [line, stored] : cases) {
        ChatInputEdit input;
        input.AddHistory(line);
        // The empty line counts as an entry too, so the size is 1 in all the cases, and front()
        // has something to return.
        ASSERT_EQ(input.History().size(), 1u);
        EXPECT_EQ(input.History().front(), stored) << line;
    }
}

// The background is the first thing drawn, so the first operation carries the colour: 32 grey with
// the focus, 50 without.
TEST_F(ChatWndTest, TheInputLineIsDarkerWhileItHasTheFocus) {
    ChatInputEdit* input = wnd->GetInputEdit();
    desktop->SetFocusWindow(input);
    XCanvas focused;
    input->OnDraw(focused);
    desktop->SetFocusWindow(wnd->GetTargetEdit());
    XCanvas unfocused;
    input->OnDraw(unfocused);
    ASSERT_FALSE(focused.Ops().empty());
    ASSERT_FALSE(unfocused.Ops().empty());
    EXPECT_EQ(focused.Ops()[0].kind, XDrawOp::Fill);
    EXPECT_EQ(focused.Ops()[0].color, WPixel(32, 32, 32));
    EXPECT_EQ(unfocused.Ops()[0].color, WPixel(50, 50, 50));
}

TEST_F(ChatWndTest, ASayListPickFillsTheInputLineAndEscapeCloses) {
    PopupListWnd* say = wnd->GetSayList();
    say->AddText("older");
    say->AddText("newer");
    say->SetVisible(1);
    XRect r = say->GetWindowRect();
    // 4 + 18 + 2 = 24 is 2 pixels into row 1. The newest line is on row 0, so this picks "older".
    say->OnMouseDown(1, 0, {r.left + 5, r.top + 4 + 18 + 2});
    EXPECT_EQ(Input(), "older");
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_FALSE(say->IsVisible());
    EXPECT_TRUE(UiEvents(kUiPrivateTarget).empty()) << "only the partner list names a partner";
    say->SetVisible(1);
    EXPECT_EQ(say->OnKeyDown(kKeyEscape, 0), 0);
    EXPECT_FALSE(say->IsVisible());
}

// The table is in channel order and not in child order: child 5 speaks on channel 0 and child 0 on
// channel 5, while children 1 to 4 match their channels. The counter is the expected channel.
TEST_F(ChatWndTest, EachChannelButtonSpeaksOnItsChannelAndSaysSo) {
    const std::pair<int, const char8_t*> buttons[] = {
        {5, u8"切换到附近频道发言"}, {1, u8"切换到队伍频道发言"}, {2, u8"切换到氏族频道发言"},
        {3, u8"切换到私聊频道发言"}, {4, u8"切换到世界频道发言"}, {0, u8"切换到传闻频道发言"}};
    ChannelSelectWnd* select = wnd->GetChannelSelect();
    int channel = 0;
    for (const auto& [child, notice] : buttons) {
        auto* button = dynamic_cast<XButton*>(select->FindWindowByID(child));
        ASSERT_NE(button, nullptr) << child;
        button->Click();
        EXPECT_EQ(g_SpeakChannel, channel) << child;
        EXPECT_EQ(LastShown(), G(notice)) << child;
        ++channel;
    }
}

// The switch happens when the partner line loses the focus. A name in it leads to channel 3 from
// whatever channel was set, but an empty line leads to channel 0 only from channel 3, so a user on
// world who merely passes through stays there.
TEST_F(ChatWndTest, LeavingThePartnerLineSwitchesToPrivateOrBackOnlyFromPrivate) {
    PrivateTargetEdit* target = wnd->GetTargetEdit();
    g_SpeakChannel = 4;
    desktop->SetFocusWindow(target);
    desktop->SetFocusWindow(wnd->GetInputEdit());  // left empty while on world
    EXPECT_EQ(g_SpeakChannel, 4);
    target->SetWindowTextA("bob");
    // The focus goes in and out again because setting the text alone does not switch the channel;
    // leaving the line does.
    desktop->SetFocusWindow(target);
    desktop->SetFocusWindow(wnd->GetInputEdit());
    EXPECT_EQ(g_SpeakChannel, 3);
    EXPECT_EQ(LastShown(), G(u8"切换到私聊频道发言"));
    target->SetWindowTextA("");
    desktop->SetFocusWindow(target);
    desktop->SetFocusWindow(wnd->GetInputEdit());
    EXPECT_EQ(g_SpeakChannel, 0);
    EXPECT_EQ(LastShown(), G(u8"切换到附近频道发言"));
}

// The row works through the selector's nearby button, and a pick there toggles the selector. It
// was hidden, so the pick opens it, and it has to be closed again for the user not to see it.
TEST_F(ChatWndTest, TheEndPrivateRowClosesTheSelectorAgain) {
    PrivateTargetListWnd* targets = wnd->GetTargetList();
    ChannelSelectWnd* select = wnd->GetChannelSelect();
    g_SpeakChannel = 3;
    ASSERT_FALSE(select->IsVisible());
    targets->SetVisible(1);
    XRect r = targets->GetWindowRect();
    targets->OnMouseDown(1, 0, {r.left + 5, r.top + 4 + 7 * 18});
    EXPECT_EQ(g_SpeakChannel, 0);
    EXPECT_FALSE(select->IsVisible()) << "the nearby pick toggled it open";
    EXPECT_FALSE(targets->IsVisible());
}

// The hover is reset on activation, so a panel that opens again does not show the box of the face
// last pointed at.
TEST_F(FacePanelTest, ActivationClearsTheHover) {
    FacePanelWnd* panel = Open();
    panel->OnMouseMove(0, Cell(4, 20, 20));
    ASSERT_EQ(panel->HoverIndex(), 4);
    panel->OnActivate(1);
    EXPECT_EQ(panel->HoverIndex(), -1);
}

TEST_F(ImeSelectTest, ARowWithoutALayoutOnlyClosesAndRefocuses) {
    tavrin_host::SetKeyboardLayouts({{0x08040804, true, ""}, {0, false, ""}});
    Ime().BuildList(nullptr);
    ASSERT_EQ(Ime().Rows().size(), 2u);
    // Makes a known layout active first; otherwise the last check could not tell an untouched
    // layout from one that the pick had set.
    ActivateKeyboardLayout(tavrin_host::ToHkl(0x08040804), KLF_SETFORPROCESS);
    wnd->GetButton(kImeChild)->Click();
    ASSERT_TRUE(Ime().IsVisible());
    XRect r = Ime().GetWindowRect();
    Ime().OnMouseDown(1, 0, {r.left + 30, r.top + 5 + 18 + 3});
    EXPECT_FALSE(Ime().IsVisible());
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_EQ(tavrin_host::ActiveKeyboardLayout(), tavrin_host::ToHkl(0x08040804));
}

// The say list, the partner list and the history window share the 300 ms rule of the face panel,
// and the table runs the same steps on all three.
TEST_F(ChatWndTest, PopupsCloseWhenTheActivationMovesAndTheClosingClickDoesNotReopenThem) {
    const struct {
        int button;
        XMainWnd* popup;
    } popups[] = {{kSayListChild, wnd->GetSayList()},
                  {kTargetListChild, wnd->GetTargetList()},
                  {kHistoryChild, wnd->GetHistoryWnd()}};
    for (const auto& p : popups) {
        XButton* button = wnd->GetButton(p.button);
        ASSERT_TRUE(button && p.popup) << p.button;
        button->Click();
        ASSERT_TRUE(p.popup->IsVisible()) << p.button;
        // Stands for the press on the button, which activates the chat window before the click
        // itself arrives.
        desktop->SetActiveWindow(wnd);
        EXPECT_FALSE(p.popup->IsVisible()) << p.button;
        button->Click();
        EXPECT_FALSE(p.popup->IsVisible()) << p.button;
        plat::AdvanceClock(300);
        button->Click();
        EXPECT_TRUE(p.popup->IsVisible()) << p.button;
        button->Click();
    }
}

}  // namespace
