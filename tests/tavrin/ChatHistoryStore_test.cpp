/*
 * Checks how ChatHistoryStore keeps appended lines in order and derives two separate lists from
 * them. FilterChannel and FilterChannels fill FilteredLines, while FilterWorldPrivateSystem fills
 * SelectedLines. The fixture appends nine lines before each test.
 */
#include "tavrin/ChatHistoryStore.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Texts(const std::vector<HistoryEntry>& list) {
    std::vector<std::string> out;
    for (const HistoryEntry& e : list) out.push_back(e.text);
    return out;
}

class ChatHistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The position is the line's number: channel 4 at positions 1 and 4 belongs to "l1" and
        // "l4".
        int channels[] = {0, 4, 3, 6, 4, 1, 7, 5, 3};
        for (int i = 0; i < 9; ++i) store.Append("l" + std::to_string(i), channels[i]);
    }
    ChatHistoryStore store;
};

TEST_F(ChatHistoryStoreTest, FiltersKeepOrder) {
    EXPECT_EQ(store.AllLines().size(), 9u);
    EXPECT_EQ(store.FilterChannel(4), 2);
    EXPECT_EQ(Texts(store.FilteredLines()), (std::vector<std::string>{"l1", "l4"}));
    EXPECT_EQ(store.FilterChannel(2), 0);
    EXPECT_TRUE(store.FilteredLines().empty());
    // Channels 4, 3 and 6 are selected: two lines, two lines and one make five.
    EXPECT_EQ(store.FilterWorldPrivateSystem(), 5);
    EXPECT_EQ(Texts(store.SelectedLines()),
              (std::vector<std::string>{"l1", "l2", "l3", "l4", "l8"}));
}

TEST_F(ChatHistoryStoreTest, ChannelSetTakesEachLineOnce) {
    // The result follows the order of appending, not of the request, and the repeated 5 adds
    // nothing.
    EXPECT_EQ(store.FilterChannels({5, 0, 5}), 2);
    EXPECT_EQ(Texts(store.FilteredLines()), (std::vector<std::string>{"l0", "l7"}));
    // An empty set keeps the previous result.
    EXPECT_EQ(store.FilterChannels({}), -1);
    EXPECT_EQ(Texts(store.FilteredLines()), (std::vector<std::string>{"l0", "l7"}));
}

TEST_F(ChatHistoryStoreTest, ClearEmptiesAllThreeLists) {
    // Both filters run first so that each list holds something for Clear to remove.
    store.FilterChannel(4);
    store.FilterWorldPrivateSystem();
    store.Clear();
    EXPECT_TRUE(store.AllLines().empty());
    EXPECT_TRUE(store.FilteredLines().empty());
    EXPECT_TRUE(store.SelectedLines().empty());
}

}  // namespace
