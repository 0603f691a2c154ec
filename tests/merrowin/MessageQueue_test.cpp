/*
 * Tests that lines queued on a message proxy are written to its rich edit one at a time, on a 1500
 * ms timer, in the order they were queued. A Queue call only stores the line; nothing reaches the
 * edit until the simulated clock is moved with plat::AdvanceClock, which runs the ticks that fall
 * due. The tests then compare the edit's lines, rendered as strings, and the log of timer calls
 * with the expected ones. They also cover tick count wrap, null texts, a proxy with no edit, and
 * release while lines are pending or being written.
 */
#include "merrowin/MessageQueue.h"

#include "merrowin/MessageProxy.h"
#include "tests/merrowin/MerrowinFixture.h"

using namespace merrowin_test;

namespace {

class QueueTest : public MerrowinFixture {
protected:
    void SetUp() override {
        MerrowinFixture::SetUp();
        m_catalogue = std::make_unique<CEmotionConfig>(CataloguePath());
        m_filter = std::make_unique<CKeyWordFilter>();
        // A fatal assertion leaves SetUp at once, but TearDown still runs. m_proxy is null until
        // the next line, so TearDown can tell whether there is a proxy to release.
        ASSERT_TRUE(m_edit.Create());
        m_proxy = new CMessageProxy();
        m_proxy->SetCatalogue(m_catalogue.get());
        m_proxy->SetKeyWordFilter(m_filter.get());
        ASSERT_TRUE(m_proxy->Attach(&m_edit));
    }
    void TearDown() override {
        // The proxy was given raw pointers to the catalogue, the filter and the edit. Releasing it
        // here comes before those members are destroyed with the fixture.
        if (m_proxy != nullptr) m_proxy->Release();
        MerrowinFixture::TearDown();
    }
    std::size_t Written() const { return DescribeLines(m_edit).size(); }

    std::unique_ptr<CEmotionConfig> m_catalogue;
    std::unique_ptr<CKeyWordFilter> m_filter;
    CSkinRichEdit m_edit;
    CMessageProxy* m_proxy = nullptr;
};

}  // namespace

TEST_F(QueueTest, ThreeLinesAppearOnePerTickAndTheTimerStopsAfterTheLast) {
    ASSERT_TRUE(m_proxy->QueueSystemMessage("one"));
    ASSERT_TRUE(m_proxy->QueueSystemMessage("two"));
    plat::AdvanceClock(1000);
    ASSERT_TRUE(m_proxy->QueueSystemMessage("three"));
    // Three lines share one SetTimer call. Queuing "three" at 1000 ms must not restart the period,
    // so the first line is still due at 1500 ms: 1000 + 499 writes nothing, and one more
    // millisecond writes "one".
    EXPECT_EQ(m_proxy->Queue().Timer().Calls(), std::vector<std::string>{"SetTimer(1,1500,0)"});
    EXPECT_EQ(Written(), 0u);
    plat::AdvanceClock(499);
    EXPECT_EQ(Written(), 0u);
    plat::AdvanceClock(1);
    EXPECT_EQ(Written(), 1u);
    plat::AdvanceClock(1500);
    EXPECT_EQ(Written(), 2u);
    EXPECT_TRUE(m_proxy->Queue().IsRunning());
    plat::AdvanceClock(1500);
    EXPECT_EQ(DescribeLines(m_edit),
              (std::vector<std::string>{"T#0000ff:【系统消息】|T#0000ff:one",
                                        "T#0000ff:【系统消息】|T#0000ff:two",
                                        "T#0000ff:【系统消息】|T#0000ff:three"}));
    // The tick that writes the last line also kills the timer, so no extra empty tick is needed
    // before the queue reports that it has stopped.
    EXPECT_FALSE(m_proxy->Queue().IsRunning());
    EXPECT_EQ(m_proxy->Queue().Timer().Calls(),
              (std::vector<std::string>{"SetTimer(1,1500,0)", "KillTimer(1)"}));
    EXPECT_FALSE(m_proxy->Queue().Timer().IsActive(1));
    plat::AdvanceClock(6000);
    EXPECT_EQ(Written(), 3u);
}

TEST_F(QueueTest, TicksKeepTheirPaceAcrossTheClockWrap) {
    plat::SetTickCount(0xFFFFFA00);  // 1,536 ms before the tick wraps
    ASSERT_TRUE(m_proxy->QueueSystemMessage("one"));
    ASSERT_TRUE(m_proxy->QueueSystemMessage("two"));
    plat::AdvanceClock(1499);
    EXPECT_EQ(Written(), 0u);
    // The first tick comes at 1500 ms, 36 ms before the wrap. The second is due 1500 ms later,
    // when the count has restarted and reads 1464, so a plain comparison of absolute times would
    // misjudge it.
    plat::AdvanceClock(1);
    EXPECT_EQ(Written(), 1u);
    plat::AdvanceClock(1499);
    EXPECT_EQ(Written(), 1u);
    plat::AdvanceClock(1);
    EXPECT_EQ(Written(), 2u);
    EXPECT_LT(GetTickCount(), 0x1000u) << "the tick has wrapped";
    EXPECT_FALSE(m_proxy->Queue().IsRunning());
}

TEST_F(QueueTest, EachKindCallsItsSlot) {
    const std::string smile = plat::gbk(u8"/笑");
    ASSERT_TRUE(m_proxy->QueueTextLine("t", TRUE, FALSE, FALSE, TRUE));
    ASSERT_TRUE(m_proxy->QueueSystemMessage("s"));
    ASSERT_TRUE(m_proxy->QueueChatLine("Tom", 1, "Ann", 2, "c2"));
    ASSERT_TRUE(m_proxy->QueueChatLine("Tom", 1, "", 2, "c1"));
    ASSERT_TRUE(m_proxy->QueueChatLine("Tom", 1, "c1"));
    ASSERT_TRUE(m_proxy->QueueScreenshotSaved("p", "l"));
    ASSERT_TRUE(m_proxy->QueueSmallHorn("B", 3, smile.c_str()));
    ASSERT_TRUE(m_proxy->QueueBigHorn("B", 3, "b"));
    ASSERT_TRUE(m_proxy->QueueIngotHorn("B", 3, "i"));
    ASSERT_TRUE(m_proxy->QueueBlessing("F", "A", "", "w", 1));
    ASSERT_TRUE(m_proxy->QueueLuckyBonus('+', 2, 12345, 9, "P"));
    ASSERT_TRUE(m_proxy->QueueLuckyDoor(7, 9, "P"));
    EXPECT_EQ(Written(), 0u);
    // Twelve lines need twelve periods. One AdvanceClock call runs all the ticks, and the expected
    // lines below stand in queuing order.
    plat::AdvanceClock(12 * 1500);
    EXPECT_EQ(
        DescribeLines(m_edit),
        (std::vector<std::string>{
            "T#ffffff:t",
            "T#0000ff:【系统消息】|T#0000ff:s",
            "L<1:Tom|T#ffffff:对|L<2:Ann|T#ffffff:说：|T#ffffff:c2",
            "L<1:Tom|T#ffffff:说：|T#ffffff:c1",
            "L<1:Tom|T#ffffff:说：|T#ffffff:c1",
            "T#0000ff:【系统消息】截屏成功,文件保存为:|Lp:l",
            "L<3:B|G:horn_small.gif|G:smile.gif",
            "L<3:B|G:horn_big.gif|T#00ffff:b",
            "L<3:B|G:horn_ingot.gif|T#00ffff:i",
            "G:bless1.gif|L<F:F|T#0000ff: 为 |L<A:A|T#0000ff: 发出祝福： w",
            "T#0000ff:【系统消息】恭喜玩家 |L<0:P|T#0000ff: 使用了幸运钻卡，获得系统 2 "
            "倍奖励，获得金币【 1,2345 】",
            "T#0000ff:【系统消息】恭喜玩家 |L<0:P|T#0000ff: 通过幸运之门，成功采到玫瑰【 7 】朵! ",
        }));
    EXPECT_EQ(m_proxy->Queue().Timer().Calls(),
              (std::vector<std::string>{"SetTimer(1,1500,0)", "KillTimer(1)"}));
}

TEST_F(QueueTest, QueuedTextsAreCopies) {
    char text[] = "first";
    char name[] = "Tom";
    ASSERT_TRUE(m_proxy->QueueChatLine(name, 1, text));
    // Both overwrites have the length of the old text, so they fit the arrays. A queue that kept
    // the caller's pointers would show "Bob" and "xxxxx".
    std::strcpy(text, "xxxxx");
    std::strcpy(name, "Bob");
    plat::AdvanceClock(1500);
    EXPECT_EQ(DescribeLines(m_edit),
              std::vector<std::string>{"L<1:Tom|T#ffffff:说：|T#ffffff:first"});
}

TEST_F(QueueTest, QueuedTwinRefusesWhatTheImmediateSlotRefuses) {
    EXPECT_FALSE(m_proxy->SystemMessage(nullptr));
    // Queuing accepts null arguments and returns true; the refusal comes only when the line is
    // due. Null and empty must stay distinct in the queue: the null text writes nothing, while ""
    // writes a line holding just the prefix.
    ASSERT_TRUE(m_proxy->QueueSystemMessage(nullptr));
    ASSERT_TRUE(m_proxy->QueueChatLine(nullptr, 1, "x"));
    ASSERT_TRUE(m_proxy->QueueChatLine("Tom", 1, nullptr, 2, "x"));
    ASSERT_TRUE(m_proxy->QueueSystemMessage(""));
    plat::AdvanceClock(4 * 1500);
    EXPECT_EQ(DescribeLines(m_edit), std::vector<std::string>{"T#0000ff:【系统消息】"});
    EXPECT_FALSE(m_proxy->Queue().IsRunning());
}

TEST_F(QueueTest, LinesOfAProxyWithoutEditAreDroppedInTurn) {
    CMessageProxy* lone = new CMessageProxy();
    ASSERT_TRUE(lone->QueueSystemMessage("lost"));
    ASSERT_TRUE(lone->QueueSystemMessage("lost too"));
    // Two periods drain both lines although there is no edit to write to, so lines that cannot be
    // shown neither block the queue nor keep the timer alive.
    plat::AdvanceClock(3000);
    EXPECT_EQ(lone->Queue().PendingCount(), 0u);
    EXPECT_FALSE(lone->Queue().IsRunning());
    lone->Release();
}

TEST_F(QueueTest, ReleaseDiscardsPendingLinesAndStopsTheTimer) {
    ASSERT_TRUE(m_proxy->QueueSystemMessage("never"));
    ASSERT_TRUE(m_proxy->QueueSystemMessage("never"));
    EXPECT_EQ(plat::ActiveTimers().size(), 1u);
    EXPECT_TRUE(m_proxy->Release());
    // Clearing the pointer keeps TearDown from releasing the proxy a second time.
    m_proxy = nullptr;
    EXPECT_TRUE(plat::ActiveTimers().empty());
    plat::AdvanceClock(6000);
    EXPECT_TRUE(DescribeLines(m_edit).empty());
}

TEST_F(QueueTest, ReleaseInsideADisplayCallStopsTheTick) {
    // The host releases the proxy while a queued line is written, as it may
    // when that line closes its window.
    class SelfReleasingProxy : public CMessageProxy {
    public:
        bool SystemMessage(const char* text) override {
            // The result is kept in a local so that nothing of the object is touched after
            // Release, which may have destroyed it. The comparison needs a non-null text, which
            // both queued lines supply.
            const bool shown = CMessageProxy::SystemMessage(text);
            if (std::string(text) == "bye") Release();
            return shown;
        }
    };
    auto* proxy = new SelfReleasingProxy();
    proxy->SetCatalogue(m_catalogue.get());
    proxy->SetKeyWordFilter(m_filter.get());
    CSkinRichEdit edit;
    ASSERT_TRUE(edit.Create());
    ASSERT_TRUE(proxy->Attach(&edit));
    ASSERT_TRUE(proxy->QueueSystemMessage("bye"));
    ASSERT_TRUE(proxy->QueueSystemMessage("after"));
    plat::AdvanceClock(1500);
    EXPECT_EQ(DescribeLines(edit), std::vector<std::string>{"T#0000ff:【系统消息】|T#0000ff:bye"});
    // Four more periods would be ample for "after" to appear. The count stays at one because the
    // release during the first tick discarded it.
    plat::AdvanceClock(6000);
    EXPECT_EQ(DescribeLines(edit).size(), 1u);
}
