// The chat window's UI events, driven as the game and the module's own
// observers post them.
#include <gmock/gmock.h>

#include "hosts/tavrin/game/ChatBubble.h"
#include "platform/win32/Clock.h"
#include "tavrin/BubbleSet.h"
#include "tavrin/ChannelSelectWnd.h"
#include "tavrin/ChatInputEdit.h"
#include "tavrin/ChatItems.h"
#include "tavrin/ChatPaneWnd.h"
#include "tavrin/FloatNoticeWnd.h"
#include "tavrin/ImeSelectWnd.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/PingMeterWnd.h"
#include "tavrin/PopupListWnd.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/UiEvents.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

using ::testing::ElementsAre;

constexpr std::uint64_t kOther = 7001;

// Calls the handler directly, without the host, so that a test sees its return value. Some words
// are addresses of the caller's buffers, which must stay alive until the call returns.
bool Post(ChatWnd* wnd, int event, UiWord w1, UiWord w2 = 0) {
    return wnd->OnEvent(event, w1, w2);
}

// The word is only an address and holds good while the string lives. A temporary built in the same
// full expression, as in the notice test, lasts until Post has returned; a word kept longer would
// dangle.
UiWord Word(const std::string& s) {
    return reinterpret_cast<UiWord>(s.c_str());
}

// Bit n of g_DisplayMask stands for channel n, so the mask here hides channel 0. The player's own
// line must appear all the same, unlike the line from kOther in
// FilteredWorldLineIsStoredButNotShown.
TEST_F(ChatWndTest, OwnNearbyLineSetsThePingShowsAndBubbles) {
    GameEntity* me = host.entities.Add(kOwnId, kEntityKindPlayer);
    g_DisplayMask = ~1u;  // nearby filtered out
    ChatRecord r;
    r.channel = 0;
    r.sender = kOwnId;
    // The ping is the current tick minus the record's send tick. With the fixture's start tick of
    // 100000 the record carries 99958, and the meter must read exactly 42, which works only
    // because the test clock stands still.
    r.sendTick = GetTickCount() - 42;
    r.text = PlayerLine(u8"附近", u8"小明", "hi");
    host.state.InjectPacket(88, r.Encode());
    EXPECT_EQ(wnd->GetPingMeter()->GetPing(), 42);
    EXPECT_EQ(wnd->GetPingMeter()->HoverText(), G(u8"服务器Ping值:") + "42ms");
    EXPECT_EQ(LastShown(), "(" + G(u8"附近") + ")[" + G(u8"小明") + "]hi");
    // 3 → 8 → 9: the bubble holds the text without its header.
    ASSERT_EQ(UiEvents(kUiBubble).size(), 1u);
    ASSERT_NE(me->properties.bubbleSlot, nullptr);
    // The entity's slot holds the interface pointer, so the cast is needed to reach the set's own
    // queries.
    auto* set = static_cast<BubbleSet*>(me->properties.bubbleSlot);
    ASSERT_NE(set->GetNewest(), nullptr);
    EXPECT_EQ(set->GetNewest()->GetLineText(0), "hi");
    EXPECT_EQ(set->HasBubbles(), 1);
}

TEST_F(ChatWndTest, OnlyNearbyAndTeamLinesAskForABubble) {
    // Each pair is a channel and the number of bubble queries one line on it must cause.
    const std::pair<std::uint32_t, std::size_t> cases[] = {{0, 1}, {1, 1}, {2, 0}, {4, 0}, {5, 0}};
    for (auto [channel, requests] : cases) {
        // The log gathers events across calls; without clearing it, channel 1 would count channel
        // 0's query as well.
        host.ui.log.clear();
        Receive(channel, 7001, PlayerLine(u8"附近", u8"乙", "hi"));
        EXPECT_EQ(UiEvents(kUiBubbleQuery).size(), requests) << channel;
    }
}

TEST_F(ChatWndTest, OwnSystemRecordSetsNoPing) {
    // A marker value: if the record were measured, the meter would show 500 instead of 7.
    wnd->GetPingMeter()->SetPing(7);
    ChatRecord r;
    r.channel = 6;
    r.sender = kOwnId;
    r.sendTick = GetTickCount() - 500;
    r.text = G(u8"系统消息:x");
    host.state.InjectPacket(88, r.Encode());
    EXPECT_EQ(wnd->GetPingMeter()->GetPing(), 7);
}

TEST_F(ChatWndTest, FilteredWorldLineIsStoredButNotShown) {
    // Clears bit 4 alone, so channel 4 is hidden. The filter acts on the view only, and the
    // history must still take the line.
    g_DisplayMask = ~(1u << 4);
    Receive(4, kOther, PlayerLine(u8"世界", u8"商人", "sell"));
    EXPECT_TRUE(Shown().empty());
    ASSERT_EQ(wnd->History()->AllLines().size(), 1u);
    EXPECT_EQ(wnd->History()->AllLines()[0].channel, 4);
}

TEST_F(ChatWndTest, IncomingRecordLengths) {
    std::vector<std::uint8_t> shortOne(31, 0);
    // The fixed part of a record is 32 bytes. With 31 the event is refused, while exactly 32 is a
    // valid record with empty text.
    EXPECT_FALSE(Post(wnd, kUiIncomingChat, reinterpret_cast<UiWord>(shortOne.data()), 31));
    std::vector<std::uint8_t> exact(32, 0);
    exact[0] = 5;
    EXPECT_TRUE(Post(wnd, kUiIncomingChat, reinterpret_cast<UiWord>(exact.data()), 32));
    // An empty text is drawn as one blank, but the history keeps it as an empty string.
    EXPECT_THAT(Shown(), ElementsAre(" "));
    EXPECT_EQ(wnd->History()->AllLines().at(0).text, "");
}

TEST_F(ChatWndTest, IncomingTextIsBoundedAndCutAtAWholeCharacter) {
    // 1500 bytes of text without a terminator, double-byte characters after
    // one single byte, so that the 1023-byte cut falls inside a character.
    std::vector<std::uint8_t> rec(32, 0);
    rec[0] = 5;
    rec.push_back('a');
    for (int i = 0; i < 750; ++i) {
        rec.push_back(0xD6);
        rec.push_back(0xD0);
    }
    // The text is now 1 + 2 × 750 − 1 = 1500 bytes long.
    rec.pop_back();  // ends on a lone lead byte, no terminator
    EXPECT_TRUE(Post(wnd, kUiIncomingChat, reinterpret_cast<UiWord>(rec.data()), rec.size()));
    const std::string& kept = wnd->History()->AllLines().at(0).text;
    // One single byte and 511 double-byte characters make 1 + 2 × 511 = 1023, so the kept text
    // ends on a second byte, 0xD0.
    ASSERT_EQ(kept.size(), 1023u);
    EXPECT_EQ(kept.back(), '\xD0');
    // A terminator inside the length ends the text.
    std::vector<std::uint8_t> withZero(32, 0);
    withZero[0] = 5;
    // The explicit length 5 carries the zero and "cd" into the buffer; built from the literal
    // alone, the string would end at "ab".
    for (char c : std::string("ab\0cd", 5)) withZero.push_back(static_cast<std::uint8_t>(c));
    Post(wnd, kUiIncomingChat, reinterpret_cast<UiWord>(withZero.data()), withZero.size());
    EXPECT_EQ(wnd->History()->AllLines().at(1).text, "ab");
}

TEST_F(ChatWndTest, AReceivedEmoteIsOneBoxedLineWithTheSenderActing) {
    Receive(0, kOther, PlayerLine(u8"附近", u8"阿强", "/hug"));
    // The fixture's "public" sentence is "$N hugs everyone", and $N becomes the sender's name. The
    // channel tag and the bracketed name of an ordinary line are gone from the view.
    EXPECT_EQ(LastShown(), G(u8"阿强") + " hugs everyone");
    ASSERT_EQ(View().GetLineCount(), 1);
    auto* boxed = ItemAt<ItemColorText>(View(), 0, 0);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->m_BoxColor, WPixel(54, 61, 143));
    EXPECT_EQ(boxed->GetTextColor(), WPixel(255, 240, 0));
    // The history keeps the composed line.
    EXPECT_EQ(wnd->History()->AllLines().at(0).text,
              PlayerLine(u8"附近", u8"阿强", G(u8"阿强") + " hugs everyone"));
    // An unknown "/" word is an ordinary line.
    Receive(0, kOther, PlayerLine(u8"附近", u8"阿强", "/dance"));
    EXPECT_EQ(LastShown(), "(" + G(u8"附近") + ")[" + G(u8"阿强") + "]/dance");
}

TEST_F(ChatWndTest, AnnouncementsNeedAMatchingLength) {
    AnnounceRecord a;
    a.passes = 3;
    a.id = 1;
    a.text = "tonight";
    auto bytes = a.Encode();
    // A wrong length is also answered with true, so the return value cannot tell the two cases
    // apart. The test therefore looks at the notice bar's list, which stays empty when the length
    // is one byte too large.
    EXPECT_TRUE(
        Post(wnd, kUiAnnouncement, reinterpret_cast<UiWord>(bytes.data()), bytes.size() + 1));
    EXPECT_TRUE(wnd->GetNoticeBar()->Announcements().empty());
    EXPECT_TRUE(Post(wnd, kUiAnnouncement, reinterpret_cast<UiWord>(bytes.data()), bytes.size()));
    ASSERT_EQ(wnd->GetNoticeBar()->Announcements().size(), 1u);
    EXPECT_EQ(wnd->GetNoticeBar()->Announcements()[0].text, "tonight");
}

TEST_F(ChatWndTest, BubbleEvent) {
    // The event gets the address of this pointer. While it is null the handler creates a set and
    // stores it here; on the next post it must reuse that set.
    IChatBubble* slot = nullptr;
    std::string line = PlayerLine(u8"团队", u8"野狼", "go");
    EXPECT_TRUE(Post(wnd, kUiBubble, reinterpret_cast<UiWord>(&slot), Word(line)));
    ASSERT_NE(slot, nullptr);
    auto* set = static_cast<BubbleSet*>(slot);
    // The header up to the line feed is dropped, so "(团队)", CR, "野狼", LF and "go" leave just "go".
    EXPECT_EQ(set->GetNewest()->GetLineText(0), "go");
    auto* item = ItemAt<XItemText>(*set->GetNewest(), 0, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTextColor(), WPixel(234, 107, 72));
    // The same slot gets a fresh bubble; a text of 1000 bytes adds no line.
    std::string longText(1000, 'x');
    EXPECT_TRUE(Post(wnd, kUiBubble, reinterpret_cast<UiWord>(&slot), Word(longText)));
    EXPECT_EQ(static_cast<BubbleSet*>(slot), set);
    EXPECT_EQ(set->GetNewest()->GetLineCount(), 0);
    // Without a slot address there is nowhere to put a bubble, and the event reports false.
    EXPECT_FALSE(Post(wnd, kUiBubble, 0, Word(line)));
    // No entity holds this slot, so the test has to release the set itself.
    slot->ReleaseSet();
}

TEST_F(ChatWndTest, PrivateTargetEvent) {
    std::string own = G(u8"小明");
    g_SpeakChannel = 0;
    // The own name is refused before anything changes: the speak channel stays 0 and only the
    // notice appears. The result is false for a refusal and for a success, so the checks rest on
    // the state.
    EXPECT_FALSE(Post(wnd, kUiPrivateTarget, 0, Word(own)));
    EXPECT_EQ(g_SpeakChannel, 0);
    EXPECT_EQ(FloatText(), G(u8"私聊对象不能是自己"));
    std::string other = G(u8"阿强");
    // Copy mode is switched on first, so that the later checks for 0 prove that choosing a target
    // ends it.
    wnd->GetChatPane()->SetCopyMode(1);
    EXPECT_FALSE(Post(wnd, kUiPrivateTarget, 0, Word(other)));
    EXPECT_EQ(std::string(wnd->GetTargetEdit()->GetWindowTextA()), other);
    // The floating notice still holds the refusal, so the joined text has both messages, the older
    // one first.
    EXPECT_EQ(FloatText(), G(u8"私聊对象不能是自己") + G(u8"私聊对象设置为:") + other);
    EXPECT_EQ(g_SpeakChannel, 3);
    EXPECT_FALSE(wnd->GetChannelSelect()->IsVisible());
    EXPECT_EQ(wnd->GetCopyMode(), 0);
    EXPECT_EQ(wnd->GetChatPane()->GetCopyMode(), 0);
    EXPECT_THAT(wnd->GetTargetList()->Items(), ElementsAre(other));
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
    EXPECT_EQ(desktop->GetActiveWindow(), wnd);
}

TEST_F(ChatWndTest, AppendInputStopsAtTwoHundredFiftyBytes) {
    Type(std::string(240, 'a'));
    // 240 + 11 = 251 passes the limit, and the addition is refused whole, not shortened. The ten
    // bytes below reach exactly 250 and are taken.
    std::string eleven(11, 'b');
    EXPECT_FALSE(Post(wnd, kUiAppendInput, Word(eleven)));
    EXPECT_EQ(Input().size(), 240u);
    std::string ten(10, 'c');
    Post(wnd, kUiAppendInput, Word(ten));
    EXPECT_EQ(Input(), std::string(240, 'a') + ten);
    EXPECT_EQ(desktop->GetFocusWindow(), wnd->GetInputEdit());
}

TEST_F(ChatWndTest, HistoryFilterRedrawsAndAnEmptyListKeepsTheLastResult) {
    Receive(4, kOther, PlayerLine(u8"世界", u8"甲", "w1"));
    Receive(5, kOther, PlayerLine(u8"传闻", u8"乙", "r1"));
    Receive(4, kOther, PlayerLine(u8"世界", u8"丙", "w2"));
    std::int32_t world[] = {4};
    // The two words are the begin and end of a range of channel numbers, the end lying one past
    // the last. Here the range is {4}, so "w1" and "w2" are drawn again and "r1" on channel 5 is
    // left out.
    Post(wnd, kUiHistoryFilter, reinterpret_cast<UiWord>(world),
         reinterpret_cast<UiWord>(world + 1));
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1], "(" + G(u8"世界") + ")[" + G(u8"丙") + "]w2");
    // Lines shown again carry no sender id.
    auto* name = ItemAt<PlayerNameLink>(View(), 0, 2);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->m_PlayerId, 0u);
    // Begin equals end, an empty range. The view must keep the two lines of the last filter and
    // not go blank.
    Post(wnd, kUiHistoryFilter, reinterpret_cast<UiWord>(world), reinterpret_cast<UiWord>(world));
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(ChatWndTest, NoticeAndLeaveCopyMode) {
    EXPECT_FALSE(Post(wnd, kUiNotice, Word(std::string("hello"))));
    EXPECT_EQ(FloatText(), "hello");
    // A null text adds no line, so the count below stays at the one from "hello".
    EXPECT_FALSE(Post(wnd, kUiNotice, 0));
    EXPECT_EQ(wnd->GetFloatNotice()->Lines().size(), 1u);
    wnd->GetChatPane()->SetCopyMode(1);
    EXPECT_FALSE(Post(wnd, kUiLeaveCopyMode, 0));
    EXPECT_EQ(wnd->GetChatPane()->GetCopyMode(), 0);
    // Event numbers the window does not act on must come back as false.
    for (int ev : {4, 8, 12, 99}) EXPECT_FALSE(Post(wnd, ev, 0)) << ev;
}

TEST_F(ChatWndTest, ToolTipsOfTheToolbarButtons) {
    // Child number and expected text. Child 10 has to stay last, because the final check expects
    // its text to be still there after the mouse enters button 7.
    const std::pair<int, const char8_t*> tips[] = {
        {1, u8"显示切换"}, {2, u8"聊天查询"},          {3, u8"聊天内容复制"}, {4, u8"滚屏开关"},
        {5, u8"聊天设置"}, {6, u8"显示/隐藏聊天窗口"}, {0, u8"表情选择"},     {10, u8"输入法"}};
    for (auto [child, text] : tips) {
        // Emitting the desktop's signal stands in for a real mouse move over the button.
        desktop->sigMouseEnter.emit(wnd->GetButton(child));
        EXPECT_EQ(wnd->GetToolTip().text, G(text)) << child;
        EXPECT_EQ(wnd->GetToolTip().textColor, WPixel(0, 0, 0));
        EXPECT_EQ(wnd->GetToolTip().backColor, WPixel(255, 255, 255));
    }
    // The channel button has no tooltip of its own.
    desktop->sigMouseEnter.emit(wnd->GetButton(7));
    EXPECT_EQ(wnd->GetToolTip().text, G(u8"输入法"));
}

TEST_F(ChatWndTest, PaneButtonTogglesThePane) {
    wnd->GetButton(kPaneChild)->Click();
    EXPECT_FALSE(wnd->GetChatPane()->IsVisible());
    wnd->GetButton(kPaneChild)->Click();
    EXPECT_TRUE(wnd->GetChatPane()->IsVisible());
    // Showing the pane again also raises it, which puts it at the end of the desktop's children.
    EXPECT_EQ(desktop->Children().back(), wnd->GetChatPane());
}

TEST_F(ChatWndTest, InputLanguagePictureOnTheImeButton) {
    for (int i : {0, 2}) CImageLoader::SetImageSize(ImeIconSet::Path(i), 16, 16);
    // The layouts must be set before BuildList, which makes its rows from them. Row 0 is the plain
    // layout, and the second one is expected to use picture 2.
    tavrin_host::SetKeyboardLayouts(
        {{0x08040804, false, ""}, {0xE0010804, true, G(u8"五笔型输入法")}});
    wnd->GetImeSelect()->BuildList(nullptr);
    // Reads the button's picture anew on each call, since a language change may replace it.
    auto up = [&] { return wnd->GetButton(kImeChild)->GetImages().up; };
    desktop->ChangeInputLanguage({0xE0010804, 0});
    ASSERT_NE(up(), nullptr);
    EXPECT_EQ(up()->path, ImeIconSet::Path(2));
    // The second value, 1, marks a change the window must ignore. If it were handled, the unknown
    // language 0x999 would bring back the first row's picture, as it does below with 0.
    desktop->ChangeInputLanguage({0x999, 1});  // the library's own change
    EXPECT_EQ(up()->path, ImeIconSet::Path(2));
    desktop->ChangeInputLanguage({0x999, 0});  // unknown: the first row's
    EXPECT_EQ(wnd->GetButton(kImeChild)->GetImages().disabled->path, ImeIconSet::Path(0));
    // The layout list is kept outside the fixture, so it is put back here for the tests that
    // follow.
    tavrin_host::ResetKeyboardLayouts();
}

TEST_F(ChatWndTest, MouseDownOutsideAPopupHidesIt) {
    wnd->GetChannelSelect()->ToggleVisible();
    ASSERT_TRUE(wnd->GetChannelSelect()->IsVisible());
    XRect r = wnd->GetWindowRect();
    // The point lies 390 to the right of the window's corner and 30 below it, outside the open
    // channel list, so the press closes the list.
    wnd->OnMouseDown(1, 0, {r.left + 390, r.top + 30});
    EXPECT_FALSE(wnd->GetChannelSelect()->IsVisible());
}

}  // namespace
