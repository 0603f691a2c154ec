/*
 * Checks which pairs of interface identifier and version the two component factories accept. Both
 * are run over the same version tables, once with their own identifier and once with the general
 * IID_IComponent. An accepted request gives an object that the test must release, and a refused
 * one gives null. QueryInterface on a finished object is held to the same version rule.
 */
#include "merrowin/ComponentFactory.h"

#include "tests/merrowin/MerrowinFixture.h"

namespace {

// What these share is 0x0101 in the upper half and a third byte of 00 or 01, while the lowest byte
// may differ, as FF shows.
constexpr DWORD kAccepted[] = {0x01010000, 0x010100FF, 0x01010100};
// The list has values both below and above the accepted ones, so a check for a minimum alone would
// not pass. The closest is 0x01010200, where just the third byte is too high.
constexpr DWORD kRefused[] = {0x01010200, 0x01020000, 0x01000000,
                              0x02010000, 0x00000000, 0xFFFFFFFF};

}  // namespace

TEST(ComponentFactory, ProxyIsMadeForItsIdentifiersOverTheVersionTable) {
    for (const GUID* iid : {&IID_IMessageProxy, &IID_IComponent}) {
        for (DWORD version : kAccepted) {
            SCOPED_TRACE(version);
            IMessageProxy* proxy = CreateMessageProxy(iid, version);
            // An assertion that ends the test, because the next lines call through the pointer.
            ASSERT_NE(proxy, nullptr);
            EXPECT_TRUE(proxy->IsValid());
            EXPECT_TRUE(proxy->Release());
        }
        for (DWORD version : kRefused) {
            SCOPED_TRACE(version);
            // A refused request leaves nothing behind (LeakSanitizer watches).
            EXPECT_EQ(CreateMessageProxy(iid, version), nullptr);
        }
    }
}

TEST(ComponentFactory, SelectorIsMadeUnderTheSameRule) {
    for (const GUID* iid : {&IID_IEmotionSelector, &IID_IComponent}) {
        for (DWORD version : kAccepted) {
            SCOPED_TRACE(version);
            EXPECT_TRUE(IsEmotionSelectorRequest(iid, version));
            IEmotionSelector* selector = CreateEmotionSelector(iid, version);
            ASSERT_NE(selector, nullptr);
            // Both queries return the same pointer, and the single Release below still ends the
            // object, so a query here needs no Release of its own.
            EXPECT_EQ(selector->QueryInterface(&IID_IComponent, version), selector);
            EXPECT_EQ(selector->QueryInterface(&IID_IEmotionSelector, version), selector);
            EXPECT_EQ(selector->QueryInterface(&IID_IMessageProxy, version), nullptr);
            // Never shown: released without any window.
            EXPECT_TRUE(selector->Release());
        }
        for (DWORD version : kRefused) {
            EXPECT_FALSE(IsEmotionSelectorRequest(iid, version));
            EXPECT_EQ(CreateEmotionSelector(iid, version), nullptr);
        }
    }
}

TEST(ComponentFactory, CrossAndNullIdentifiersAreRefused) {
    // The version in this test is an accepted one throughout, so each refusal comes from the
    // identifier alone.
    const GUID unknown = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(CreateMessageProxy(&IID_IEmotionSelector, 0x01010000), nullptr);
    EXPECT_EQ(CreateMessageProxy(&unknown, 0x01010000), nullptr);
    EXPECT_EQ(CreateMessageProxy(nullptr, 0x01010000), nullptr);
    EXPECT_FALSE(IsEmotionSelectorRequest(&IID_IMessageProxy, 0x01010000));
    EXPECT_EQ(CreateEmotionSelector(&IID_IMessageProxy, 0x01010000), nullptr);
    EXPECT_EQ(CreateEmotionSelector(nullptr, 0x01010000), nullptr);
}

TEST(ComponentFactory, QueryInterfaceGivesTheSameObjectForBothIdentifiers) {
    IMessageProxy* proxy = CreateMessageProxy(&IID_IMessageProxy, 0x01010000);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->QueryInterface(&IID_IComponent, 0x01010000), proxy);
    // This version is in neither table: its third byte is 01, so it passes, while 02 on the next
    // line does not.
    EXPECT_EQ(proxy->QueryInterface(&IID_IMessageProxy, 0x01010105), proxy);
    EXPECT_EQ(proxy->QueryInterface(&IID_IMessageProxy, 0x01010200), nullptr);
    EXPECT_EQ(proxy->QueryInterface(&IID_IEmotionSelector, 0x01010000), nullptr);
    EXPECT_EQ(proxy->QueryInterface(nullptr, 0x01010000), nullptr);
    EXPECT_TRUE(proxy->Release());
}
