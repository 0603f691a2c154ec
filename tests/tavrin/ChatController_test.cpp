// The game events the module observes and the UI events its controller
// handles, driven through the host's hubs as the game drives them.
#include "tavrin/ChatController.h"

#include <gtest/gtest.h>

#include "platform/win32/CodePage.h"
#include "tavrin/ChatObserver.h"
#include "tavrin/ChatWnd.h"
#include "tavrin/ConsignBrowserWnd.h"
#include "tavrin/ConsignObserver.h"
#include "tavrin/LibraryLoader.h"
#include "tavrin/NoticeBarWnd.h"
#include "tavrin/TavrinExports.h"
#include "tavrin/TavrinGlobals.h"
#include "tavrin/TavrinModule.h"
#include "tavrin/UiEvents.h"
#include "tavrin/WireRecords.h"
#include "tests/tavrin/TavrinTestFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every lookup fails, so the module under test has to start and run without any library behind it.
class NoLibraries : public ILibraryLoader {
public:
    void* Load(const std::string&) override { return nullptr; }
    void* Symbol(void*, const char*) override { return nullptr; }
};

// Runs the complete module, made through its exported entry point, on the fixture's host. Tests
// fire UI events or inject game packets and then look at the packets sent, the events logged and
// the state of the windows.
class RunningModuleTest : public TavrinHostTest {
protected:
    void SetUp() override {
        TavrinHostTest::SetUp();
        ResetTavrinGlobals();
        // Set before CreateTavrin, so that any load during creation already meets the failing
        // loader.
        SetLibraryLoader(&libraries);
        ASSERT_TRUE(CreateTavrin(1, &module, &host.global));
        wnd = FindChatWnd();
        ASSERT_NE(wnd, nullptr);
        // Starting the module may itself send packets or post events; clearing both logs lets the
        // tests count from zero.
        host.net.packets.clear();
        host.ui.log.clear();
    }
    void TearDown() override {
        // The check covers a SetUp that stopped before a module existed. The module is released
        // while the desktop is still there, and the loader pointer is withdrawn before the
        // libraries member it points to is destroyed.
        if (g_pModule) g_pModule->Release();
        desktop.reset();
        ResetTavrinGlobals();
        SetLibraryLoader(nullptr);
        TavrinHostTest::TearDown();
    }
    // Builds the wire form: the channel in 4 bytes, the sender id in 8 from offset 4, the text
    // from offset 32 and a terminating zero. "hello" thus gives 32 + 5 + 1 = 38 bytes.
    static Bytes Record(std::uint32_t channel, std::uint64_t sender, const std::string& text) {
        ChatRecord r;
        r.channel = channel;
        r.sender = sender;
        r.text = text;
        return r.Encode();
    }
    ITavrin* module = nullptr;
    ChatWnd* wnd = nullptr;
    NoLibraries libraries;
};

TEST_F(RunningModuleTest, ChatLineIsSentAsPacket88WithTheOwnId) {
    Bytes record = Record(4, 0, "hello");
    // The event carries the record as an address and a length in its two words, so the buffer must
    // live until Fire returns; the handler also writes into it.
    host.ui.Fire(101, kUiSendChat, reinterpret_cast<UiWord>(record.data()), record.size());
    ASSERT_EQ(host.net.packets.size(), 1u);
    const Bytes& p = host.net.packets[0];
    ASSERT_EQ(p.size(), 6 + record.size());
    // The last two header bytes hold the packet number, low byte first: 0x58 is 88.
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 6), (Bytes{0x10, 0, 5, 0, 0x58, 0}));
    // Offset 10 is the 6-byte header plus the 4-byte channel. The record was built with sender 0,
    // so these bytes show that the controller filled in the own id.
    EXPECT_EQ(Bytes(p.begin() + 10, p.begin() + 18),
              (Bytes{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(Bytes(p.begin() + 6 + 32, p.end()), (Bytes{'h', 'e', 'l', 'l', 'o', 0}));
    // The caller's record carries the own id too.
    EXPECT_EQ(wire::ReadU64(record.data() + 4), kOwnId);
}

TEST_F(RunningModuleTest, ARecordTooLongForThePacketSendsNothing) {
    // The 33 bytes taken off are the 32 before the text and the terminator. With the 6-byte header
    // a record of 1018 makes a packet of exactly 1024; one of 1019 would make 1025 and is not sent
    // at all, rather than cut short.
    Bytes record = Record(0, 0, std::string(1018 - 33, 'a'));
    ASSERT_EQ(record.size(), 1018u);
    host.ui.Fire(101, kUiSendChat, reinterpret_cast<UiWord>(record.data()), record.size());
    ASSERT_EQ(host.net.packets.size(), 1u);
    EXPECT_EQ(host.net.packets[0].size(), 1024u);
    Bytes tooLong = Record(0, 0, std::string(1019 - 33, 'a'));
    host.ui.Fire(101, kUiSendChat, reinterpret_cast<UiWord>(tooLong.data()), tooLong.size());
    EXPECT_EQ(host.net.packets.size(), 1u);
}

TEST_F(RunningModuleTest, FilterChangeIsEighteenBytes) {
    // The id is given as 0 and replaced by the own id on the way out. The packet is 6 header
    // bytes, 8 for the id and 4 for the mask, 18 in all, with 0xCC as packet number 204.
    auto filter = FilterRecord{0, 0x5F}.Encode();
    host.ui.Fire(101, kUiSendFilter, reinterpret_cast<UiWord>(filter.data()), filter.size());
    ASSERT_EQ(host.net.packets.size(), 1u);
    EXPECT_EQ(host.net.packets[0], (Bytes{0x10, 0, 5, 0, 0xCC, 0, 0x88, 0x77, 0x66, 0x55, 0x44,
                                          0x33, 0x22, 0x11, 0x5F, 0, 0, 0}));
}

TEST_F(RunningModuleTest, SendsAreNoOpsWithoutTheGameStateHub) {
    // The hub is taken away after the module has started, so the handlers must test for it on each
    // event instead of relying on what was there at creation.
    host.global.m_pGameState = nullptr;
    Bytes record = Record(0, 0, "x");
    host.ui.Fire(101, kUiSendChat, reinterpret_cast<UiWord>(record.data()), record.size());
    host.ui.Fire(101, kUiLevelQuery, 0, 0);
    EXPECT_TRUE(host.net.packets.empty());
    EXPECT_TRUE(UiEvents(kUiLevelValue).empty());
    // The sender stays 0: the caller's record is not changed when nothing can be sent.
    EXPECT_EQ(wire::ReadU64(record.data() + 4), 0u);
}

// The level is posted when vitality × 5 reaches the reference, and 9 otherwise: 10 × 5 = 50 passes
// against 50 and fails against 51. A level of 0 that passes posts nothing, while one that fails
// still posts 9. The product needs 64 bits: 0x7FFFFFFF × 5 cut to 32 bits would be 0x7FFFFFFB,
// just below the reference, and would wrongly give 9.
TEST_F(RunningModuleTest, LevelQuery) {
    struct Case {
        std::int32_t level, vitality, reference;
        int posted;  // -1: nothing posted
    } cases[] = {
        {40, 10, 60, 9},
        {40, 10, 40, 40},
        {40, 10, 50, 40},  // vitality × 5 equal to the reference is enough
        {40, 10, 51, 9},
        {0, 100, 10, -1},
        {0, 1, 10, 9},
        // vitality × 5 beyond 32 bits is still far above the reference
        {30, 0x7FFFFFFF, 0x7FFFFFFF, 30},
        {30, -0x7FFFFFFF, 0, 9},
    };
    for (const Case& c : cases) {
        host.ui.log.clear();
        host.state.attributes[0] = c.level;
        host.state.attributes[0x25] = c.vitality;
        host.state.attributes[0x26] = c.reference;
        host.ui.Fire(101, kUiLevelQuery, 0, 0);
        auto posts = UiEvents(kUiLevelValue);
        if (c.posted < 0) {
            EXPECT_TRUE(posts.empty()) << c.level;
            continue;
        }
        ASSERT_EQ(posts.size(), 1u) << c.level;
        EXPECT_EQ(posts[0].word1, static_cast<UiWord>(c.posted));
        // The posted value has already reached the chat window's line info when Fire returns.
        EXPECT_EQ(wnd->LineInfo()->Level(), static_cast<std::uint32_t>(c.posted));
    }
}

TEST_F(RunningModuleTest, BubbleQuery) {
    // Each entity but the first lacks one condition: the monster has another kind, noProps has no
    // properties, and 999 is never added. A bubble needs channel 0 or 1 and a known player with
    // properties.
    const std::uint64_t player = 500, monster = 501, noProps = 502;
    GameEntity* p = host.entities.Add(player, kEntityKindPlayer);
    host.entities.Add(monster, 3);
    host.entities.Add(noProps, kEntityKindPlayer, false);
    struct Case {
        std::uint32_t channel;
        std::uint64_t sender;
        bool posted;
    } cases[] = {
        {0, player, true},   {1, player, true},   {2, player, false}, {4, player, false},
        {0, monster, false}, {0, noProps, false}, {0, 999, false},
    };
    for (const Case& c : cases) {
        host.ui.log.clear();
        Bytes record = Record(c.channel, c.sender, "(x)\rname\nhi");
        host.ui.Fire(101, kUiBubbleQuery, reinterpret_cast<UiWord>(record.data()), record.size());
        auto posts = UiEvents(kUiBubble);
        ASSERT_EQ(posts.size(), c.posted ? 1u : 0u) << c.channel << " " << c.sender;
        if (!c.posted) continue;
        // The receiver is handed the address of the entity's own bubble slot, not a copy, so what
        // it stores there belongs to that entity.
        EXPECT_EQ(posts[0].word1, reinterpret_cast<UiWord>(&p->properties.bubbleSlot));
    }
}

TEST_F(RunningModuleTest, ReceivedLineGoesThroughTheChatWindowToTheBubble) {
    GameEntity* p = host.entities.Add(77, kEntityKindPlayer);
    std::string line = "(" + G(u8"附近") + ")\r" + G(u8"张三") + "\n" + G(u8"你好");
    Bytes record = Record(0, 77, line);
    host.state.InjectPacket(88, record);
    // 88 → Post 3 → Fire 8 → Post 9, each delivered before the one before returns.
    ASSERT_EQ(host.ui.log.size(), 3u);
    EXPECT_EQ(host.ui.log[0].event, kUiIncomingChat);
    EXPECT_EQ(host.ui.log[1].event, kUiBubbleQuery);
    EXPECT_EQ(host.ui.log[2].event, kUiBubble);
    EXPECT_EQ(host.ui.log[2].word1, reinterpret_cast<UiWord>(&p->properties.bubbleSlot));
    ASSERT_EQ(wnd->History()->AllLines().size(), 1u);
    // The history keeps the line as received, with its control characters. Only the view turns the
    // part between \r and \n, the sender name, into "[name]".
    EXPECT_EQ(wnd->History()->AllLines()[0].text, line);
    XItemContainer* view = wnd->GetChatView()->GetItemContainer();
    ASSERT_EQ(view->GetLineCount(), 1);
    EXPECT_EQ(view->GetLineText(0), "(" + G(u8"附近") + ")[" + G(u8"张三") + "]" + G(u8"你好"));
}

TEST_F(RunningModuleTest, ShortChatRecordsAreDropped) {
    // One byte less than the 32 that precede the text, so the packet is dropped before any UI
    // event is posted. Exactly 32 is accepted as a line with empty text.
    host.state.InjectPacket(88, Bytes(31, 0));
    EXPECT_TRUE(host.ui.log.empty());
    Bytes exact(32, 0);
    exact[0] = 5;  // rumour: no bubble query
    host.state.InjectPacket(88, exact);
    ASSERT_EQ(UiEvents(kUiIncomingChat).size(), 1u);
    // An empty line reaches the history and shows as one blank.
    ASSERT_EQ(wnd->History()->AllLines().size(), 1u);
    EXPECT_EQ(wnd->History()->AllLines()[0].text, "");
    EXPECT_EQ(wnd->GetChatView()->GetItemContainer()->GetLineText(0), " ");
}

TEST_F(RunningModuleTest, ABubbleOfARecordWithoutTerminatorReadsOnlyTheRecord) {
    GameEntity* p = host.entities.Add(77, kEntityKindPlayer);
    Bytes record = Record(0, 77, "");
    // The missing text counts as empty and the bubble is still posted.
    record.pop_back();  // 32 bytes, no text, no terminator
    host.state.InjectPacket(88, record);
    auto posts = UiEvents(kUiBubble);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].word1, reinterpret_cast<UiWord>(&p->properties.bubbleSlot));
}

// A page is taken whole or not at all. Two entries need 182 bytes and 181 is refused; the count
// may reach 20 and the total 999, and one more of either is refused.
TEST_F(RunningModuleTest, ConsignmentPages) {
    auto page = [](std::uint16_t total, std::uint16_t count) {
        ConsignListRecord r;
        r.total = total;
        r.page = 1;
        r.entries.resize(count);
        for (std::uint16_t i = 0; i < count; ++i) r.entries[i].price = 100u + i;
        return r.Encode();
    };
    struct Case {
        const char* name;
        Bytes bytes;
        bool shown;
        std::size_t entries;
    } cases[] = {
        {"count 2, length 182", page(50, 2), true, 2},
        {"length 181",
         [&] {
             Bytes b = page(50, 2);
             b.pop_back();
             return b;
         }(),
         false, 0},
        {"count 21", page(50, 21), false, 0},
        {"count 20", page(50, 20), true, 20},
        {"total 1000", page(1000, 2), false, 0},
        {"total 999", page(999, 1), true, 1},
        {"length 5", Bytes(5, 0), false, 0},
        {"length 0", Bytes(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A total of -1 marks the page as untouched, so a refused packet can be told from one that
        // was shown.
        g_ConsignBrowser->SetPage(-1, -1, {});
        host.state.InjectPacket(173, c.bytes);
        EXPECT_EQ(g_ConsignBrowser->GetTotal() != -1, c.shown);
        EXPECT_EQ(g_ConsignBrowser->GetEntries().size(), c.entries);
        // Neither shown nor refused pages speak to the player here; the message is kept for a
        // valid page with no entries.
        EXPECT_TRUE(host.state.systemMessages.empty());
    }
}

TEST_F(RunningModuleTest, EmptyConsignmentPageSaysSoAndClearsThePage) {
    ConsignListRecord r;
    r.total = 0;
    r.page = 0;
    // Filled beforehand, so that the empty list and the total of 0 below can only come from the
    // packet.
    g_ConsignBrowser->SetPage(5, 1, std::vector<ConsignEntry>(3));
    host.state.InjectPacket(173, r.Encode());
    ASSERT_EQ(host.state.systemMessages.size(), 1u);
    std::string text = G(u8"没有可以查看的寄卖信息..");
    EXPECT_EQ(host.state.systemMessages[0].kind, 30);
    EXPECT_EQ(host.state.systemMessages[0].text, text);
    // The length passed along counts the terminating zero.
    EXPECT_EQ(host.state.systemMessages[0].length, static_cast<int>(text.size()) + 1);
    EXPECT_TRUE(g_ConsignBrowser->GetEntries().empty());
    EXPECT_EQ(g_ConsignBrowser->GetTotal(), 0);
}

TEST_F(RunningModuleTest, AnnouncementsAreCheckedBeforeTheirTextIsRead) {
    NoticeBarWnd* bar = wnd->GetNoticeBar();
    ASSERT_NE(bar, nullptr);
    Bytes good = AnnounceRecord{2, 0xFF80, 9, "sale"}.Encode();
    host.state.InjectPacket(89, good);
    ASSERT_EQ(bar->Announcements().size(), 1u);
    EXPECT_EQ(bar->Announcements()[0].text, "sale");

    // The text must end with a zero that is also the last byte of the packet. This one has no
    // zero, and the later "sale" packet has one but is followed by '!'; both are refused.
    Bytes noTerminator(20, 'x');
    host.state.InjectPacket(89, noTerminator);
    host.state.InjectPacket(89, Bytes(16, 0));
    host.state.InjectPacket(89, Bytes(3, 0));
    Bytes trailing = good;
    trailing.push_back('!');
    host.state.InjectPacket(89, trailing);
    EXPECT_EQ(bar->Announcements().size(), 1u);
    // All five packets, the malformed ones included, were posted as UI events, so the refusal
    // happens on the receiving side and not in the observer.
    EXPECT_EQ(UiEvents(kUiAnnouncement).size(), 5u);

    // A first field of -1 with empty text clears the bar instead of adding an entry.
    host.state.InjectPacket(89, AnnounceRecord{-1, 0, 9, ""}.Encode());
    EXPECT_TRUE(bar->Announcements().empty());
}

TEST_F(RunningModuleTest, DisplayFilterHidesOtherPlayersLinesButNotTheOwn) {
    // The mask has one bit per channel, and a cleared bit hides that channel. Here only the world
    // bit is cleared.
    g_DisplayMask = ~(1u << kChannelWorld);
    std::string world = "(" + G(u8"世界") + ")\rB\nhi";
    host.state.InjectPacket(88, Record(4, 12, world));
    XItemContainer* view = wnd->GetChatView()->GetItemContainer();
    EXPECT_EQ(view->GetLineCount(), 0);
    // The filter acts on the view alone. The hidden line is still stored and can be found again
    // through the history's channel filter.
    EXPECT_EQ(wnd->History()->AllLines().size(), 1u);
    EXPECT_EQ(wnd->History()->FilterChannel(kChannelWorld), 1);
    // Same channel, same text: only the sender id differs, and the own id passes the mask.
    host.state.InjectPacket(88, Record(4, kOwnId, world));
    EXPECT_EQ(view->GetLineCount(), 1);
}

// All three records use channel 6, so the tag in the text is what picks the different colours.
TEST_F(RunningModuleTest, SystemAndRoseLinesAreBoxed) {
    host.state.InjectPacket(88, Record(6, 0, G(u8"系统消息") + ":" + "restart"));
    host.state.InjectPacket(88, Record(6, 0, "(" + G(u8"玫瑰消息") + ")x"));
    host.state.InjectPacket(88, Record(6, 0, "(" + G(u8"团队") + ")\rA\nyo"));
    XItemContainer* view = wnd->GetChatView()->GetItemContainer();
    ASSERT_EQ(view->GetLineCount(), 3);
    auto* system = ItemAt<XItemText>(*view, 0, 0);
    auto* rose = ItemAt<XItemText>(*view, 1, 0);
    auto* team = ItemAt<XItemText>(*view, 2, 0);
    ASSERT_TRUE(system && rose && team);
    EXPECT_EQ(system->GetTextColor(), WPixel(255, 240, 0));
    EXPECT_EQ(rose->GetTextColor(), WPixel(255, 242, 0));
    EXPECT_EQ(team->GetTextColor(), WPixel(234, 107, 72));
    XCanvas canvas;
    wnd->GetChatView()->GetItemContainer()->OnPaint(canvas);
    ASSERT_GE(canvas.Ops().size(), 2u);
    // The red box is painted before the text, or it would cover it.
    EXPECT_EQ(canvas.Ops()[0].kind, XDrawOp::Fill);
    EXPECT_EQ(canvas.Ops()[0].color, WPixel(255, 0, 0));
    EXPECT_EQ(canvas.Ops()[1].kind, XDrawOp::Text);
}

}  // namespace

namespace {

// Sets up the host's hubs without a running module, so the subscriber counts belong only to the
// objects a test creates itself.
class DelegateLifetimeTest : public TavrinHostTest {
protected:
    void SetUp() override {
        TavrinHostTest::SetUp();
        ResetTavrinGlobals();
        g_pGlobal = &host.global;
    }
    void TearDown() override {
        ResetTavrinGlobals();
        TavrinHostTest::TearDown();
    }
};

TEST_F(DelegateLifetimeTest, ObserversLeaveTheHubWhenDestroyedWithoutRelease) {
    {
        // The inner block makes the destructors run before the counts are read again. No release
        // call is made, so unsubscribing must happen in destruction.
        ChatObserver observer;
        ConsignObserver consign;
        ASSERT_TRUE(observer.Init());
        ASSERT_TRUE(consign.Init());
        EXPECT_EQ(host.state.SubscriberCount(), 3);
    }
    EXPECT_EQ(host.state.SubscriberCount(), 0);
    // Nothing freed is reached by a later packet.
    host.state.InjectPacket(88, std::vector<std::uint8_t>(40, 0));
    host.state.InjectPacket(173, std::vector<std::uint8_t>(6, 0));
    EXPECT_TRUE(host.ui.log.empty());
}

TEST_F(DelegateLifetimeTest, ControllerSubscriptionsLeaveWithTheController) {
    {
        ChatController controller;
        ASSERT_TRUE(controller.Init());
        EXPECT_EQ(host.ui.SubscriberCount(), 4);
    }
    EXPECT_EQ(host.ui.SubscriberCount(), 0);
    host.ui.Fire(101, kUiLevelQuery, 0, 0);
    EXPECT_TRUE(UiEvents(kUiLevelValue).empty());
}

// Both observers report a missing hub as failure, but the controller's Init succeeds even with
// nothing to subscribe to. Its result therefore doesn't tell a caller whether events will arrive.
TEST_F(DelegateLifetimeTest, WithoutHubsNothingSubscribes) {
    host.global.m_pGameState = nullptr;
    host.global.m_pUiEvents = nullptr;
    ChatObserver observer;
    ConsignObserver consign;
    ChatController controller;
    EXPECT_FALSE(observer.Init());
    EXPECT_FALSE(consign.Init());
    EXPECT_TRUE(controller.Init());
    UiEventSubscription inert;
    EXPECT_FALSE(inert.IsSubscribed());
}

}  // namespace

namespace {

// What the text of a line claims (its tag, its sender name) is only shown;
// the record's channel and sender id decide.
TEST_F(RunningModuleTest, DecisionsRestOnTheRecordNotOnItsText) {
    // With a known player as sender, the channel is the only thing left that can stop the bubble.
    host.entities.Add(77, kEntityKindPlayer);
    // A world record whose text poses as a nearby line raises no bubble.
    std::string posingNearby = "(" + G(u8"附近") + ")\rA\nhi";
    host.state.InjectPacket(88, Record(4, 77, posingNearby));
    EXPECT_TRUE(UiEvents(kUiBubbleQuery).empty());
    // A nearby record with a world tag does.
    host.state.InjectPacket(88, Record(0, 77, "(" + G(u8"世界") + ")\rA\nhi"));
    EXPECT_EQ(UiEvents(kUiBubbleQuery).size(), 1u);

    // A line naming the own character but sent by someone else is filtered
    // like anyone else's.
    g_DisplayMask = 0;
    std::size_t shown = wnd->GetChatView()->GetItemContainer()->GetLineCount();
    host.state.InjectPacket(88,
                            Record(0, 12, "(" + G(u8"附近") + ")\r" + host.state.ownName + "\nme"));
    EXPECT_EQ(wnd->GetChatView()->GetItemContainer()->GetLineCount(), static_cast<int>(shown));
}

}  // namespace
