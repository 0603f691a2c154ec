// The receive filter, the hidden types and the automatic reply as tables.
#include "ondise/ReceiveFilter.h"

#include <gtest/gtest.h>

#include "ondise/AutoReply.h"

namespace {

// Checks which incoming chat lines are shown, which refusal code comes with a hidden one, and when
// an automatic reply is due. Every test but the last hands JudgeIncomingLine a line and a set of
// facts, made of the own id and pointers to user records and settings, and looks at the verdict
// that comes back. The facts point at locals of the test, so these must outlive the call. The last
// test looks at the record MakeAutoReply builds, whose prefix is the very one that keeps a reply
// from being answered in turn.
constexpr INT64 kOwn = 100;
constexpr INT64 kPeer = 7;
constexpr INT64 kOther = 8;

// Bit n stands for the settings field byte n, so a row can combine several with |, as kByte3 |
// kByte4 does for the own line.
enum Setting : unsigned {
    kNone = 0,
    kByte0 = 1u << 0,
    kByte3 = 1u << 3,
    kByte4 = 1u << 4,
    kByte5 = 1u << 5,
    kByte7 = 1u << 7,
    kByte11 = 1u << 11,
    kByte12 = 1u << 12,
};

// A hidden line need not carry a code, which is why shown and refusal are separate columns: under
// byte 5 a flower of type 13 vanishes with refusal 0, while a gift (kind 1) gives 4110.
struct FilterCase {
    const char* what;
    unsigned settings;
    int type;
    BYTE kind;
    INT64 sender;
    INT64 addressee;
    bool senderIgnored;  // the sender holds right 1
    int ownFlag;         // -1: no own record
    bool shown;
    WORD refusal;
};

// Fields without a bit here keep the value CConfigInfo starts with, so a row controls just these
// seven.
CConfigInfo ConfigOf(unsigned s) {
    CConfigInfo c;
    c.byte0 = (s & kByte0) ? 1 : 0;
    c.byte3 = (s & kByte3) ? 1 : 0;
    c.byte4 = (s & kByte4) ? 1 : 0;
    c.byte5 = (s & kByte5) ? 1 : 0;
    c.byte7 = (s & kByte7) ? 1 : 0;
    c.byte11 = (s & kByte11) ? 1 : 0;
    c.byte12 = (s & kByte12) ? 1 : 0;
    return c;
}

}  // namespace

TEST(ReceiveFilter, RulesInTheirOrderWithTheirRefusals) {
    // Rows come in near pairs that differ in the one input that decides. Type 9 is hidden even
    // without an own record, but type 16 needs a record with flag 1. A public line under byte 3
    // gives 4109 when addressed to the own user, yet 0 when it goes to another user or comes from
    // sender 0.
    const FilterCase cases[] = {
        {"type 9 hidden", kByte0, 9, 0, kPeer, kOwn, false, 0, false, 0},
        {"type 9 hidden without own record", kByte0, 9, 0, kPeer, kOwn, false, -1, false, 0},
        {"type 9 shown when byte 0 off", kNone, 9, 0, kPeer, kOwn, false, 0, true, 0},
        {"type 16 shown while flag 0", kByte0, 16, 0, kPeer, kOwn, false, 0, true, 0},
        {"type 16 hidden while flag 1", kByte0, 16, 0, kPeer, kOwn, false, 1, false, 0},
        {"type 16 kept without own record", kByte0, 16, 0, kPeer, kOwn, false, -1, true, 0},
        {"broadcast hidden", kByte11, 6, 0, kPeer, 0, false, 1, false, 0},
        {"own broadcast kept", kByte11, 6, 0, kOwn, 0, false, 1, true, 0},
        {"broadcast kept while flag 0", kByte11, 6, 0, kPeer, 0, false, 0, true, 0},
        {"ignored sender to me", kNone, 2, 0, kPeer, kOwn, true, 0, false, 4103},
        {"ignored sender to all", kNone, 0, 0, kPeer, 0, true, 0, false, 0},
        {"ignored sender, type 4 kept", kNone, 4, 0, kPeer, kOwn, true, 0, true, 0},
        {"public refused", kByte3, 0, 0, kPeer, kOwn, false, 0, false, 4109},
        {"public to another, no refusal", kByte3, 0, 0, kPeer, kOther, false, 0, false, 0},
        {"private refused", kByte4, 2, 0, kPeer, kOwn, false, 0, false, 4102},
        {"private gift passes rule 3", kByte4, 2, 1, kPeer, kOwn, false, 0, true, 0},
        {"private wink passes rule 3", kByte4, 2, 2, kPeer, kOwn, false, 0, true, 0},
        {"flower dropped silently", kByte5, 13, 0, kPeer, kOwn, false, 0, false, 0},
        {"gift refused", kByte5, 0, 1, kPeer, kOwn, false, 0, false, 4110},
        {"wink refused", kByte7, 0, 2, kPeer, kOwn, false, 0, false, 4111},
        {"wink with byte 5 only", kByte5, 0, 2, kPeer, kOwn, false, 0, true, 0},
        {"own line never filtered", kByte3 | kByte4, 0, 0, kOwn, kPeer, false, 0, true, 0},
        {"sender 0 is never told", kByte3, 0, 0, 0, kOwn, false, 0, false, 0},
        {"everything off", kNone, 2, 0, kPeer, kOwn, false, 0, true, 0},
    };
    for (const auto& c : cases) {
        const CConfigInfo config = ConfigOf(c.settings);
        _STRU_USERE_ENTER_INFO own;
        own.i64UserID = kOwn;
        // In rows with -1 this value never reaches the filter, because the facts then get a null
        // pointer instead of the record.
        own.nUserFlag = c.ownFlag;
        _STRU_USERE_ENTER_INFO sender;
        sender.i64UserID = c.sender;
        sender.dwRight = c.senderIgnored ? 0x8 : 0;  // right 1
        STRU_INCOMING_LINE line{c.type, c.sender, c.addressee, u"%1对%2说：", c.kind};
        STRU_RECEIVE_FACTS facts{kOwn, c.ownFlag < 0 ? nullptr : &own, &sender, &config};
        const STRU_RECEIVE_VERDICT v = JudgeIncomingLine(line, facts);
        EXPECT_EQ(v.bShow, c.shown) << c.what;
        EXPECT_EQ(v.wRefusal, c.refusal) << c.what;
    }
}

// With all three pointers null the filter has to fall back to showing the line, and without
// settings no reply may be due.
TEST(ReceiveFilter, MissingRecordsAndSettingsKeepTheLine) {
    STRU_INCOMING_LINE line{2, 0, kOwn, u"", 0};
    STRU_RECEIVE_FACTS facts{kOwn, nullptr, nullptr, nullptr};
    const STRU_RECEIVE_VERDICT v = JudgeIncomingLine(line, facts);
    EXPECT_TRUE(v.bShow);
    EXPECT_FALSE(v.bAutoReply);
}

TEST(AutoReply, AnswersOnlyPrivateLinesToTheOwnUserThatAreNoRepliesThemselves) {
    struct Case {
        const char* what;
        int type;
        INT64 sender;
        INT64 addressee;
        // The prefix is the sole difference between the first row and the automatic reply row.
        // Without that check, two users who both have the reply switched on would go on answering
        // each other.
        std::u16string_view prefix;
        bool on;
        bool replied;
    };
    const Case cases[] = {
        {"private line to me", 2, kPeer, kOwn, u"%1对%2说：", true, true},
        {"reply switched off", 2, kPeer, kOwn, u"%1对%2说：", false, false},
        {"private line to another user", 2, kPeer, kOther, u"%1对%2说：", true, false},
        {"public line", 0, kPeer, kOwn, u"%1对%2说：", true, false},
        {"an automatic reply", 2, kPeer, kOwn, u"%1自动回复%2说：", true, false},
        {"sender 0", 2, 0, kOwn, u"%1对%2说：", true, false},
        {"my own line", 2, kOwn, kOwn, u"%1对%2说：", true, false},
    };
    for (const auto& c : cases) {
        CConfigInfo config;
        config.byte12 = c.on ? 1 : 0;
        STRU_INCOMING_LINE line{c.type, c.sender, c.addressee, c.prefix, 0};
        STRU_RECEIVE_FACTS facts{kOwn, nullptr, nullptr, &config};
        const STRU_RECEIVE_VERDICT v = JudgeIncomingLine(line, facts);
        // All rows expect the line to be shown, so a missing reply comes from the reply conditions
        // and not from the filter.
        EXPECT_TRUE(v.bShow) << c.what;
        EXPECT_EQ(v.bAutoReply, c.replied) << c.what;
    }
}

TEST(AutoReply, NoReplyToALineTheFilterDrops) {
    CConfigInfo config;
    config.byte12 = 1;
    // Byte 4 hides private lines. The line equals the first row of the table above, which is
    // answered, so this setting alone takes the reply away.
    config.byte4 = 1;
    STRU_INCOMING_LINE line{2, kPeer, kOwn, u"%1对%2说：", 0};
    STRU_RECEIVE_FACTS facts{kOwn, nullptr, nullptr, &config};
    const STRU_RECEIVE_VERDICT v = JudgeIncomingLine(line, facts);
    EXPECT_FALSE(v.bShow);
    EXPECT_FALSE(v.bAutoReply);
}

TEST(AutoReply, RecordCarriesTheConfiguredTexts) {
    CConfigInfo config;
    config.string16 = u"我不在";
    config.string20 = u"3,宋体,12,0,0;|";
    // Room id, text and format must come through unchanged, while type 2 and the prefix are set by
    // MakeAutoReply itself.
    const STRU_CHAT_INFO info = MakeAutoReply(88, config);
    EXPECT_EQ(info.nRoomID, 88);
    EXPECT_EQ(info.byType, 2);
    EXPECT_EQ(info.strPrefix, u"%1自动回复%2说：");
    EXPECT_EQ(info.strText, u"我不在");
    EXPECT_EQ(info.strFormat, u"3,宋体,12,0,0;|");
}
