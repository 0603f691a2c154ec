// The send rules in their order, the flood and flower pace on ticks that
// wrap, and the send state they keep.
#include "ondise/SendRules.h"

#include <gtest/gtest.h>

namespace {

// Drives CSendRules::Check with two user records and a facts block, and compares the verdict's
// accepted flag, notice text and notice type. The fixture's Send and Flower helpers build requests
// for the typed rule set and pass the time in as a tick, so a test sets its own pace. The
// fixture's rules object lives for a whole test, so an accepted send changes what the next one may
// do; a fresh object is used where that memory would get in the way. The filter counts its calls,
// which shows whether a request got as far as the word check.
constexpr INT64 kTarget = 7;
constexpr DWORD kInvisible = 0x2;  // right 0
constexpr DWORD kMuted = 0x1;      // right 3

// The 40 follows from asking 20 seconds into the rest of 60: 60 - 20 = 40.
const char16_t kRest40[] = u"OP提示：你最短的休息为60秒！现在还有40秒。";
const char16_t kTooFast[] = u"OP猛的冲到您面前，给您擦了擦汗，怜惜的说道：累了吧，歇会吧！";

class SendRulesTest : public ::testing::Test {
protected:
    // The facts point at the fixture's own records, so a test can change m_own or m_target in
    // place and the next check sees it. Both users are present unless a test sets a pointer to
    // null.
    SendRulesTest() {
        m_own.i64UserID = 1;
        m_target.i64UserID = kTarget;
        m_facts.pOwn = &m_own;
        m_facts.pTarget = &m_target;
    }

    // The defaults describe a public line: no target, type 0, no format. Kind and object count
    // stay as the request struct sets them.
    STRU_SEND_VERDICT Send(const char16_t* text, DWORD now, INT64 target = 0, int type = 0,
                           const char16_t* format = u"") {
        STRU_SEND_REQUEST r;
        r.nType = type;
        r.i64Target = target;
        r.strText = text;
        r.strFormat = format;
        return m_rules.Check(ESendRuleSet::Typed, r, m_facts, now, m_filter);
    }
    // Type 13 is the flower. Its text is empty, and the empty-message rule does not refuse it.
    STRU_SEND_VERDICT Flower(DWORD now) { return Send(u"", now, 0, 13); }

    _STRU_USERE_ENTER_INFO m_own;
    _STRU_USERE_ENTER_INFO m_target;
    STRU_SEND_FACTS m_facts;
    CSendRules m_rules;
    int m_filterCalls = 0;
    // True means the text may go out: Find gives a negative index when the character is absent.
    CSendRules::WordFilter m_filter = [this](const CString& t) {
        ++m_filterCalls;
        return t.Find(u"坏") < 0;
    };
};

// One row of the rule table: the state of the room and both users, the request, and the expected
// verdict.
struct RuleCase {
    const char* what;
    DWORD ownRights;
    DWORD targetRights;
    bool targetPresent;
    bool publicOpen;
    bool giftsOpen;
    int type;
    INT64 target;
    const char16_t* text;
    // The rows use 0 for a plain line, 1 for a gift and 2 for a wink.
    BYTE kind;
    int objects;
    bool accepted;
    const char16_t* notice;
    // Compared for refusals only, so the value in an accepted row has no effect.
    int noticeType;
};

}  // namespace

TEST_F(SendRulesTest, EachRuleRefusesWithItsNotice) {
    // Most rows break a single rule. The row with both invisible and muted set pins the order,
    // since only the first rule's notice may come back.
    const RuleCase cases[] = {
        {"invisible", kInvisible, 0, true, true, true, 0, 0, u"hi", 0, 0, false,
         u"隐身时不能发言！", 10},
        {"muted", kMuted, 0, true, true, true, 0, 0, u"hi", 0, 0, false, u"你被管理员禁言了！", 10},
        {"invisible before muted", kInvisible | kMuted, 0, true, true, true, 0, 0, u"hi", 0, 0,
         false, u"隐身时不能发言！", 10},
        {"public closed", 0, 0, true, false, true, 0, 0, u"hi", 0, 0, false,
         u"公聊功能已被管理员关闭！", 10},
        {"public closed, whisper passes", 0, 0, true, false, true, 2, kTarget, u"hi", 0, 0, true,
         u"", 10},
        {"public closed, gift passes", 0, 0, true, false, true, 0, kTarget, u"", 1, 0, true, u"",
         10},
        {"public closed, flower refused", 0, 0, true, false, true, 13, 0, u"", 0, 0, false,
         u"公聊功能已被管理员关闭！", 10},
        {"flowers closed", 0, 0, true, true, false, 13, 0, u"", 0, 0, false,
         u"本房间管理员暂时关闭了献花功能，请稍后再试。", 10},
        {"gifts closed", 0, 0, true, true, false, 0, kTarget, u"", 1, 0, false,
         u"该房间已经关闭送礼!", 10},
        {"gifts closed, wink passes", 0, 0, true, true, false, 0, kTarget, u"", 2, 0, true, u"",
         10},
        {"target left", 0, 0, false, true, true, 0, kTarget, u"hi", 0, 0, false,
         u"该用户已离开房间！", 10},
        {"target invisible, public line", 0, kInvisible, true, true, true, 0, kTarget, u"hi", 0, 0,
         false, u"对方是隐身状态，请使用私聊！", 10},
        {"target invisible, whisper passes", 0, kInvisible, true, true, true, 2, kTarget, u"hi", 0,
         0, true, u"", 10},
        {"blanks only", 0, 0, true, true, true, 0, 0, u"  \t ", 0, 0, false,
         u"你是想发送空消息吗！", 10},
        {"only an image is not empty", 0, 0, true, true, true, 0, 0, u"", 0, 1, true, u"", 10},
        {"word filter", 0, 0, true, true, true, 0, 0, u"坏话", 0, 0, false,
         u"系统过滤，你发送的信息含有非法字符，请重新输入！", 7},
        {"word filter spares a gift", 0, 0, true, true, true, 0, kTarget, u"坏", 1, 0, true, u"",
         10},
    };
    for (const auto& c : cases) {
        // Each row gets new rules: all rows send at tick 5000, and many repeat the same text, so a
        // shared object would refuse later rows for pace or repetition.
        CSendRules rules;
        m_own.dwRight = c.ownRights;
        m_target.dwRight = c.targetRights;
        // A null target stands for a user who has left; the request still carries the id.
        m_facts.pTarget = c.targetPresent ? &m_target : nullptr;
        m_facts.bPublicChatOpen = c.publicOpen;
        m_facts.bGiftsOpen = c.giftsOpen;
        STRU_SEND_REQUEST r;
        r.nType = c.type;
        r.i64Target = c.target;
        r.strText = c.text;
        r.byKind = c.kind;
        r.nObjectCount = c.objects;
        const STRU_SEND_VERDICT v = rules.Check(ESendRuleSet::Typed, r, m_facts, 5000, m_filter);
        EXPECT_EQ(v.bAccepted, c.accepted) << c.what;
        EXPECT_EQ(v.strNotice.Str(), std::u16string(c.notice)) << c.what;
        if (!c.accepted) {
            EXPECT_EQ(v.nNoticeType, c.noticeType) << c.what;
        }
    }
}

// Without an own record there is a refusal but no text to show, so a caller cannot take an empty
// notice for acceptance.
TEST_F(SendRulesTest, MissingOwnRecordRefusesWithoutNotice) {
    m_facts.pOwn = nullptr;
    const STRU_SEND_VERDICT v = Send(u"hi", 1000);
    EXPECT_FALSE(v.bAccepted);
    EXPECT_TRUE(v.strNotice.IsEmpty());
}

TEST_F(SendRulesTest, FloodWaitsSixtySeconds) {
    // Across the tick's wrap: the third quick send lands after it.
    const DWORD t0 = 0xFFFFFA00u;
    // t0 is 1536 ms before the tick wraps to zero, so the waits of 20 and 60 seconds below span
    // the wrap and need unsigned differences.
    EXPECT_TRUE(Send(u"a", t0).bAccepted);
    EXPECT_TRUE(Send(u"b", t0 + 400).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 1);
    EXPECT_TRUE(Send(u"c", t0 + 700).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 2);
    // This comes 500 ms after the third send and would be the third quick one, so it is refused
    // and the rest begins.
    const STRU_SEND_VERDICT fourth = Send(u"d", t0 + 1200);
    EXPECT_FALSE(fourth.bAccepted);
    EXPECT_EQ(fourth.strNotice, kTooFast);
    EXPECT_EQ(fourth.nNoticeType, 10);
    // The rest is counted from the last accepted send at t0 + 700, not from the refusal at t0 +
    // 1200; refused tries do not lengthen it.
    const STRU_SEND_VERDICT fifth = Send(u"d", t0 + 700 + 20000);
    EXPECT_FALSE(fifth.bAccepted);
    EXPECT_EQ(fifth.strNotice, kRest40);
    EXPECT_FALSE(Send(u"d", t0 + 700 + 59999).bAccepted);
    // Exactly 60000 ms is enough, and the quick counter starts again from zero. The same text was
    // refused three times before, which does not make it a repeat.
    EXPECT_TRUE(Send(u"d", t0 + 700 + 60000).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 0);
}

TEST_F(SendRulesTest, SlowSendsDoNotResetTheQuickCounter) {
    DWORD t = 1000;
    // Different texts keep the repeat rule out, so only the pace can refuse.
    const char16_t* texts[] = {u"1", u"2", u"3", u"4", u"5", u"6"};
    EXPECT_TRUE(Send(texts[0], t).bAccepted);
    EXPECT_TRUE(Send(texts[1], t += 100).bAccepted);   // quick: 1
    EXPECT_TRUE(Send(texts[2], t += 5000).bAccepted);  // slow
    EXPECT_TRUE(Send(texts[3], t += 100).bAccepted);   // quick: 2
    EXPECT_TRUE(Send(texts[4], t += 9000).bAccepted);  // slow
    // The sends fall at 1000, 1100, 6100, 6200, 15200 and 15300. The slow gaps leave the counter
    // at 2, so the last send is the third quick one.
    EXPECT_EQ(Send(texts[5], t += 100).strNotice, kTooFast);
}

TEST_F(SendRulesTest, FirstSendNearTickZeroIsNotQuick) {
    // Before any send there is no last send, whatever the tick says.
    EXPECT_TRUE(Send(u"a", 10).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 0);
    EXPECT_EQ(m_filterCalls, 1);
    EXPECT_TRUE(Flower(20).bAccepted);
}

TEST_F(SendRulesTest, FlowerIntervalIsFiveSeconds) {
    const DWORD t0 = 0xFFFFF000u;
    // t0 is 4096 ms before the wrap: the try at 3000 lies before it and the one at 5000 after it.
    EXPECT_TRUE(Flower(t0).bAccepted);
    const STRU_SEND_VERDICT early = Flower(t0 + 3000);
    EXPECT_FALSE(early.bAccepted);
    EXPECT_EQ(early.strNotice, u"献花时间间隔为5秒！现在还有2秒。");
    // Five seconds after the accepted flower is enough; the refused try at 3000 did not restart
    // the interval.
    EXPECT_TRUE(Flower(t0 + 5000).bAccepted);
    // A flower skips the filter, and counts as the last send.
    EXPECT_EQ(m_filterCalls, 0);
    EXPECT_EQ(m_rules.QuickSendCount(), 0);
    // A line less than a second after the flower is a quick send.
    EXPECT_TRUE(Send(u"a", t0 + 5300).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 1);
}

TEST_F(SendRulesTest, RepeatNeedsSameTextTargetAndFormat) {
    // The text is compared without its outer blanks, so this line and the next count as the same.
    EXPECT_TRUE(Send(u" hi ", 1000, kTarget, 0, u"2,x;|").bAccepted);
    const STRU_SEND_VERDICT same = Send(u"hi", 9000, kTarget, 0, u"2,x;|");
    EXPECT_FALSE(same.bAccepted);
    EXPECT_EQ(same.strNotice, u"你不能多次重复发送同样消息！");
    EXPECT_EQ(same.nNoticeType, 7);
    // The target changes from 7 to 0 here, and only the format changes in the next send. Gaps of
    // several seconds keep the pace rule out.
    EXPECT_TRUE(Send(u"hi", 20000, 0, 0, u"2,x;|").bAccepted);
    EXPECT_TRUE(Send(u"hi", 30000, 0, 0, u"2,y;|").bAccepted);
}

TEST_F(SendRulesTest, GiftsAndWinksCountForThePace) {
    STRU_SEND_REQUEST gift;
    gift.i64Target = kTarget;
    gift.byKind = kSendGift;
    EXPECT_TRUE(m_rules.Check(ESendRuleSet::Typed, gift, m_facts, 1000, m_filter).bAccepted);
    gift.byKind = kSendWink;
    // Only 100 ms after the gift, so it counts as quick. Both have the same target and empty text,
    // yet the repeat rule lets the wink through.
    EXPECT_TRUE(m_rules.Check(ESendRuleSet::Typed, gift, m_facts, 1100, m_filter).bAccepted);
    EXPECT_EQ(m_rules.QuickSendCount(), 1);
}

TEST_F(SendRulesTest, HostLinesHaveNoFlowerRuleAndTheirOwnEmptyRule) {
    STRU_SEND_REQUEST line;
    line.nType = 13;
    line.strFormat = u"3,x;|";
    // The text is empty but the format is not, and that is enough for a host line to pass the
    // empty rule.
    EXPECT_TRUE(m_rules.Check(ESendRuleSet::HostLine, line, m_facts, 1000, m_filter).bAccepted);
    // Without the flower rule the line went on to the filter.
    EXPECT_EQ(m_filterCalls, 1);

    // New rules, so the line accepted above at the same tick is not a last send for the checks
    // below. Those are all refused, so they leave no pace behind either.
    CSendRules rules;
    STRU_SEND_REQUEST empty;
    empty.strText = u"  ";
    empty.strFormat = u" ";
    empty.nObjectCount = 3;  // the input box is not consulted
    EXPECT_EQ(rules.Check(ESendRuleSet::HostLine, empty, m_facts, 1000, m_filter).strNotice,
              u"你是想发送空消息吗！");

    m_facts.bGiftsOpen = false;
    STRU_SEND_REQUEST gift;
    gift.nType = 13;
    gift.byKind = kSendGift;
    // The kind decides over the type: type 13 with a gift kind gets the gift notice, not the
    // flower one.
    EXPECT_EQ(rules.Check(ESendRuleSet::HostLine, gift, m_facts, 1000, m_filter).strNotice,
              u"该房间已经关闭送礼!");

    m_facts.pTarget = nullptr;
    STRU_SEND_REQUEST gone;
    gone.i64Target = kTarget;
    gone.strText = u"hi";
    const STRU_SEND_VERDICT v = rules.Check(ESendRuleSet::HostLine, gone, m_facts, 1000, m_filter);
    // The flag tells a caller that the target is gone without comparing the notice text.
    EXPECT_TRUE(v.bTargetLeft);
    EXPECT_EQ(v.strNotice, u"该用户已离开房间！");
}
