/*
 * Drives the shop window that the chat window's build leaves in g_ConsignBrowser. SetPage takes
 * the total number of listings, the page and its entries, fills the list and shows the window.
 * Paging, refreshing and buying then work from that state and end in a packet, a confirmation or a
 * system message, which the recording host keeps for the checks. A page has 20 rows, so a
 * listing's index is page × 20 + row, and both paging and buying are held against the total.
 */
#include "tavrin/ConsignBrowserWnd.h"

#include <gmock/gmock.h>

#include "tavrin/TavrinGlobals.h"
#include "tests/tavrin/ChatWndFixture.h"

namespace {

class ConsignBrowserTest : public ChatWndTest {
protected:
    void SetUp() override {
        // The base has to run first: it builds the chat window, and that build sets
        // g_ConsignBrowser.
        ChatWndTest::SetUp();
        shop = g_ConsignBrowser;
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(shop->List(), nullptr);
        // Item 7 gets a name for the tests; an item without one, such as 99, is listed under the
        // text for unknown items.
        host.items.names[7] = G(u8"宝剑");
    }
    static ConsignEntry Entry(std::uint8_t idByte, std::uint32_t price, std::uint32_t item) {
        ConsignEntry e;
        // All bytes of the id are alike, so one byte of a buy packet is enough to tell which entry
        // was bought.
        e.id.fill(idByte);
        e.seller = "bob";
        e.price = price;
        e.itemId = item;
        return e;
    }
    std::vector<std::vector<std::uint8_t>> ShopPackets() const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& p : host.net.packets) {
            // The length is tested first, so that p[4] is not read beyond the end of a short
            // packet.
            if (p.size() >= 8 && p[4] == 173) out.push_back(p);
        }
        return out;
    }
    ConsignBrowserWnd* shop = nullptr;
};

TEST_F(ConsignBrowserTest, PricesInTenThousands) {
    // 123456 is 12 × 10000 + 3456. A remainder of zero is left out, but the part before 万 is
    // written even when it is 0.
    const std::pair<std::uint32_t, std::u8string> cases[] = {
        {50000, u8"5万"}, {123456, u8"12万3456"}, {9999, u8"0万9999"}, {0, u8"0万"}};
    for (const auto& [price, text] : cases)
        EXPECT_EQ(ConsignBrowserWnd::PriceText(price), G(text.c_str()));
}

TEST_F(ConsignBrowserTest, APageListsItsLinesAndOpensTheBrowser) {
    shop->SetPage(2, 0, {Entry(1, 123456, 7), Entry(2, 50000, 99)});
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_THAT(shop->List()->Lines(),
                ::testing::ElementsAre(G(u8"宝剑(  价格:12万3456, 寄售人:bob )"),
                                       G(u8"未知物品(  价格:5万, 寄售人:bob )")));
}

TEST_F(ConsignBrowserTest, PagingWithinTheTotal) {
    shop->SetPage(45, 0, {});
    shop->PrevPage();
    ASSERT_EQ(host.state.systemMessages.size(), 1u);
    EXPECT_EQ(host.state.systemMessages[0].text, G(u8"已经是最前面一页.."));
    EXPECT_EQ(host.state.systemMessages[0].kind, 30);
    EXPECT_TRUE(ShopPackets().empty());
    shop->NextPage();
    // Each call moves the page at once, without waiting for an answer: the page is 2 although no
    // SetPage came in between.
    shop->NextPage();
    EXPECT_EQ(shop->GetPage(), 2);
    shop->NextPage();  // 45 listings: page 2 is the last
    EXPECT_EQ(host.state.systemMessages.back().text, G(u8"已经是最后面一页.."));
    auto packets = ShopPackets();
    ASSERT_EQ(packets.size(), 2u);
    // Byte 6 is 2 for a page request, where a purchase has 3, and the page number starts at byte
    // 8, low byte first.
    EXPECT_EQ(packets[1], (std::vector<std::uint8_t>{0x10, 0, 5, 0, 173, 0, 2, 0, 2, 0, 0, 0}));
    // In whole numbers 45 / 20 and 40 / 20 are both 2, so a total of 40 allows the same last page
    // as 45.
    shop->SetPage(40, 1, {});
    shop->NextPage();  // 40 listings: page 2 may be asked for, it is empty
    EXPECT_EQ(shop->GetPage(), 2);
}

TEST_F(ConsignBrowserTest, BuyingNeedsASelectionAndAConfirmation) {
    shop->SetPage(22, 1, {Entry(0xA1, 50000, 7), Entry(0xB2, 60000, 7)});
    // SetPage leaves no row selected, so Buy stops with a message before it asks anything.
    shop->Buy();
    EXPECT_EQ(host.state.systemMessages.back().text, G(u8"请选中想要购买的元宝.."));
    EXPECT_TRUE(host.ui.confirmTexts.empty());
    host.ui.confirmAnswer = false;
    shop->List()->SetSelectedIndex(1);
    shop->Buy();
    ASSERT_EQ(host.ui.confirmTexts.size(), 1u);
    EXPECT_EQ(host.ui.confirmTexts[0], G(u8"确认购买 宝剑 , 价格:6万."));
    EXPECT_TRUE(ShopPackets().empty());
    host.ui.confirmAnswer = true;
    // Declining left the selection and the window as they were, so Buy can simply be called again.
    shop->Buy();
    auto packets = ShopPackets();
    ASSERT_EQ(packets.size(), 1u);
    ASSERT_EQ(packets[0].size(), 6u + 22u);
    EXPECT_EQ(packets[0][6], 3);   // buy
    EXPECT_EQ(packets[0][8], 21);  // page 1 × 20 + row 1
    EXPECT_EQ(packets[0][12], 0xB2);
    EXPECT_FALSE(shop->IsVisible());
}

TEST_F(ConsignBrowserTest, AListingAtOrBeyondTheTotalIsNotBought) {
    // The page carries two rows although a total of 21 leaves room for one: valid indexes end at
    // 20, and row 1 would be 21.
    shop->SetPage(21, 1, {Entry(0xA1, 50000, 7), Entry(0xB2, 60000, 7)});
    host.ui.confirmAnswer = true;
    shop->List()->SetSelectedIndex(1);  // index 21 of 21 listings
    shop->Buy();
    EXPECT_TRUE(ShopPackets().empty());
    shop->List()->SetSelectedIndex(0);  // index 20: the last listing
    shop->Buy();
    auto packets = ShopPackets();
    ASSERT_EQ(packets.size(), 1u);
    ASSERT_GE(packets[0].size(), 13u);
    EXPECT_EQ(packets[0][8], 20);
    EXPECT_EQ(packets[0][12], 0xA1);
}

TEST_F(ConsignBrowserTest, TheConfirmedListingIsBoughtEvenIfTheSelectionMoved) {
    shop->SetPage(2, 0, {Entry(0xA1, 50000, 7), Entry(0xB2, 60000, 7)});
    // Changes the selection between Buy's choice of a listing and the answer. The packet must
    // carry the listing that the question named, so Buy cannot read the selection again
    // afterwards.
    struct MovingHub : UiEventHub {
        void Confirm(const char* text, IConfirmSink* sink, int flags) override {
            list->SetSelectedIndex(0);  // the player clicks another row meanwhile
            UiEventHub::Confirm(text, sink, flags);
        }
        XListBox* list = nullptr;
    } hub;
    hub.list = shop->List();
    host.global.m_pUiEvents = &hub;
    shop->List()->SetSelectedIndex(1);
    shop->Buy();
    // The hub is a local object, so the global must stop pointing at it before the test ends.
    host.global.m_pUiEvents = &host.ui;
    auto packets = ShopPackets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0][8], 1);
    EXPECT_EQ(packets[0][12], 0xB2);
}

TEST_F(ConsignBrowserTest, LongLinesAndConfirmTextsAreCutAtAWholeCharacter) {
    std::string name = "a";
    for (int i = 0; i < 150; ++i) name += G(u8"剑");
    host.items.names[8] = name;
    shop->SetPage(1, 0, {Entry(1, 50000, 8)});
    ASSERT_EQ(shop->List()->Lines().size(), 1u);
    EXPECT_EQ(shop->List()->Lines()[0], name.substr(0, 127));
    shop->List()->SetSelectedIndex(0);
    host.ui.confirmAnswer = false;
    shop->Buy();
    ASSERT_EQ(host.ui.confirmTexts.size(), 1u);
    const std::string head = G(u8"确认购买 ");  // 9 bytes: the name's characters end at 254
    EXPECT_EQ(host.ui.confirmTexts[0], head + name.substr(0, 245));
}

TEST_F(ConsignBrowserTest, RefreshAsksForTheSamePageAndCloseHides) {
    shop->SetPage(60, 2, {Entry(1, 50000, 7)});
    // Refresh asks for the page already shown, so byte 8 is again 2.
    shop->Refresh();
    auto packets = ShopPackets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0], (std::vector<std::uint8_t>{0x10, 0, 5, 0, 173, 0, 2, 0, 2, 0, 0, 0}));
    shop->Close();
    EXPECT_FALSE(shop->IsVisible());
}

}  // namespace
