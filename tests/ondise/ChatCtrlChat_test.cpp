// The receive-side rules: chat lines, flowers, refusal notices, talk requests.
#include <gtest/gtest.h>

#include "OndiseFixture.h"
#include "WordFilterFixture.h"
#include "ondise/FlowerTable.h"

using namespace ondise_test;

namespace {

// Tests feed blocks in with Chat() or Host() and read the outcome from two logs: Lines() holds
// what the dialog was asked to show, Sent() what went out to the host. Both grow until cleared, so
// a test with several steps clears them in between.
class ChatLines : public OndiseFixture {};

// %1 stands for the speaker and %2 for the addressee. The prefix arrives with the message, and an
// unknown one drops the line.
const char16_t kSaid[] = u"%1对%2说：";
const char16_t kAutoReply[] = u"%1自动回复%2说：";
// The manager prefixes have no %1, so such a line does not name its speaker. That is why they are
// bound to the sender's level.
const char16_t kManager[] = u"管理员微笑着对%2说：";
const char16_t kManagerShort[] = u"管理微笑着对%2说：";

}  // namespace

TEST_F(ChatLines, PrefixTypeAndRightRules) {
    // Type 0 is raised to 1 when the sender or the addressee has right 2; types 2 and 3 from the
    // same user stay as they are. A manager prefix needs a known sender of sufficient level: 4
    // passes, while level 1 and an unknown sender are dropped.
    const struct {
        const char* name;
        INT64 from;
        INT64 to;
        int type;
        const char16_t* prefix;
        int shownType;  // -1: dropped
    } cases[] = {
        {"public line", kPeerId, 0, 0, kSaid, 0},
        {"auto reply", kPeerId, kOwnId, 2, kAutoReply, 2},
        {"private keeps its type", kRightTwoId, kOwnId, 2, kSaid, 2},
        {"public from right 2", kRightTwoId, 0, 0, kSaid, 1},
        {"public to right 2", kPeerId, kRightTwoId, 0, kSaid, 1},
        {"other type unchanged", kRightTwoId, 0, 3, kSaid, 3},
        {"manager prefix, level 4", kManagerId, 0, 0, kManager, 0},
        {"short manager prefix, level 4", kManagerId, 0, 0, kManagerShort, 0},
        {"manager prefix, level 1", kPeerId, 0, 0, kManager, -1},
        {"manager prefix, unknown sender", kUnknownId, 0, 0, kManager, -1},
        {"unknown sender, ordinary prefix", kUnknownId, 0, 0, kSaid, 0},
        {"other prefix", kPeerId, 0, 0, u"%1悄悄对%2说：", -1},
        {"empty prefix", kPeerId, 0, 0, u"", -1},
    };
    for (const auto& c : cases) {
        Dialog().ClearLog();
        // The markup shows that the text is handed on raw. Escaping comes later and is decided by
        // the type and source of the line.
        Chat(c.from, c.to, c.type, c.prefix, u"你好 <b>");
        if (c.shownType < 0) {
            EXPECT_TRUE(Lines().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(Lines().size(), 1u) << c.name;
        const CHAT_LINE_CALL& line = Lines()[0];
        EXPECT_EQ(line.nType, c.shownType) << c.name;
        EXPECT_EQ(line.i64Sender, c.from);
        EXPECT_EQ(line.i64Addressee, c.to);
        EXPECT_EQ(line.strPrefix, c.prefix);
        EXPECT_EQ(line.strText, u"你好 <b>");
        EXPECT_EQ(line.source, ELineSource::Peer);
        EXPECT_TRUE(MustEscapeLine(line.nType, line.source)) << c.name;
    }
}

// The block points to the host's own structure, so the raised type has to go into a copy: the line
// shows 1 while info keeps 0.
TEST_F(ChatLines, PromotionDoesNotRewriteTheHostsRecord) {
    STRU_CHAT_INFO info;
    info.byType = 0;
    info.strPrefix = kSaid;
    info.strText = u"hi";
    Host(MSG_CHAT, kRightTwoId, 0, &info);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, 1);
    EXPECT_EQ(info.byType, 0);
}

// The type is passed on as the sender chose it, so it cannot by itself permit raw HTML. Even a
// manager's lines count as coming from a peer and are escaped, while type 4 from kSystemSenderAll
// is not.
TEST_F(ChatLines, RealSendersCannotBringRawHtmlWhateverTheType) {
    for (int type : {4, 5, 6, 7, 10, 16, 17, 18, 19, 20}) {
        Dialog().ClearLog();
        Chat(kManagerId, 0, type, kSaid, u"<script>x()</script>");
        ASSERT_EQ(Lines().size(), 1u) << type;
        EXPECT_EQ(Lines()[0].nType, type);
        EXPECT_TRUE(MustEscapeLine(Lines()[0].nType, Lines()[0].source)) << type;
    }
    Dialog().ClearLog();
    Chat(kSystemSenderAll, 0, 4, kSaid, u"<b>系统</b>");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_FALSE(MustEscapeLine(Lines()[0].nType, Lines()[0].source));
}

TEST_F(ChatLines, SenderZeroBorrowsNoRightsOrLevelOfTheOwnUser) {
    // The own user is a manager with right 2; a block from sender 0 must not
    // pass as one.
    User(kOwnId)->byLevel = 6;
    // Right 2 is bit 2 of the mask, hence 0x4.
    User(kOwnId)->dwRight = 0x4;
    Chat(0, 0, 0, kSaid, u"系统话");
    ASSERT_EQ(Lines().size(), 1u);
    // Had sender 0 been looked up as the own user, right 2 would have raised this to 1.
    EXPECT_EQ(Lines()[0].nType, 0);
    Dialog().ClearLog();
    Chat(0, 0, 0, kManager, u"冒充管理员");
    EXPECT_TRUE(Lines().empty());
    Chat(kPeerId, 0, 0, kSaid, u"hi");
    // The same prefix passes from the own id, so the drop above was due to the sender and not to
    // the prefix.
    Chat(kOwnId, 0, 0, kManager, u"the own user is a manager");
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].strPrefix, kManager);
}

TEST_F(ChatLines, ProbeIsAnsweredAndNeverShown) {
    // A probe is answered when its prefix begins with a line feed, its format begins with 4 and
    // its text is empty. Only the first characters count, so a prefix of line feed and x with
    // format 40:,B,,0| is answered too. Each unanswered row breaks one of these conditions.
    const struct {
        const char16_t* prefix;
        const char16_t* format;
        const char16_t* text;
        bool answered;
    } cases[] = {
        {u"\n", u"4:|", u"", true},        {u"\n", u"4", u"", true},
        {u"\nx", u"40:,B,,0|", u"", true}, {u"\n", u"3:|", u"", false},
        {u"\n", u"4:|", u"x", false},      {u" \n", u"4:|", u"", false},
        {u"", u"4:|", u"", false},         {u"\n", u"", u"", false},
    };
    for (const auto& c : cases) {
        m_sink.Clear();
        Dialog().ClearLog();
        Chat(kPeerId, kOwnId, 11, c.prefix, c.text, c.format);
        EXPECT_TRUE(Lines().empty());
        ASSERT_EQ(Sent().size(), c.answered ? 1u : 0u)
            << int(c.prefix[0]) << " " << int(c.format[0]);
        if (!c.answered) continue;
        EXPECT_EQ(Sent()[0].wMsgID, MSG_PROBE_ANSWER);
        EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
        // The answer is addressed to 0, not to the peer who sent the probe.
        EXPECT_EQ(Sent()[0].i64ToUser, 0);
        EXPECT_FALSE(Sent()[0].bHasPayload);
    }
}

TEST_F(ChatLines, WordFilterShowsOnlyTheNoticeNamingTheSender) {
    // The words are given as GBK bytes while chat text is UTF-16, so the test also covers a match
    // across the two encodings.
    const WordFilterWords words({plat::gbk(u8"坏话")});
    // The filter reads the line's own text: another text passes.
    Chat(kPeerId, kOwnId, 2, kSaid, u"好话");
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText, u"好话");
    Dialog().ClearLog();
    m_sink.Clear();
    Chat(kPeerId, kOwnId, 2, kSaid, u"说坏话");
    ASSERT_EQ(Lines().size(), 1u);
    // The hint takes the place of the line. It keeps the sender, whose name goes in for %1, and
    // has no addressee.
    EXPECT_EQ(Lines()[0].nType, kLineHint);
    EXPECT_EQ(Lines()[0].i64Sender, kPeerId);
    EXPECT_EQ(Lines()[0].i64Addressee, 0);
    EXPECT_EQ(Lines()[0].strText, u"%1发送的消息有非法词汇，已经被自动屏蔽。");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatLines, ModerationStopsSpeakersOfIllegalTextAndStillShowsTheLine) {
    m_roomData.AddIllegalWord(u"广告");
    // A stop needs four things at once: an own level of 6 or more, byte8 set, an illegal word in
    // the text and a sender other than 0. Each row that expects none lacks exactly one of them.
    const struct {
        BYTE ownLevel;
        BYTE byte8;
        INT64 from;
        const char16_t* text;
        bool stopped;
    } cases[] = {
        {6, 1, kPeerId, u"买广告", true},  {7, 1, kPeerId, u"买广告", true},
        {5, 1, kPeerId, u"买广告", false}, {6, 0, kPeerId, u"买广告", false},
        {6, 1, kPeerId, u"你好", false},   {6, 1, 0, u"买广告", false},
    };
    for (const auto& c : cases) {
        Dialog().ClearLog();
        User(kOwnId)->byLevel = c.ownLevel;
        m_roomData.GetConfigInfo()->byte8 = c.byte8;
        Chat(c.from, 0, 0, kSaid, c.text);
        // Copied before the sink is cleared, so the checks below see this row's blocks only.
        const auto stops = m_sink.BlocksWithId(MSG_MIC_OPERATE);
        m_sink.Clear();
        if (c.stopped) {
            ASSERT_EQ(stops.size(), 1u);
            EXPECT_EQ(stops[0].i64ToUser, c.from);
            EXPECT_EQ(std::get<_STRU_MIC_OPERATE>(stops[0].payload).byOperate, kMicForbidSpeech);
        } else {
            EXPECT_TRUE(stops.empty()) << int(c.ownLevel);
        }
        // The line appears in each case; a stop acts on the speaker and does not hold back this
        // text.
        EXPECT_EQ(Lines().size(), 1u);
    }
}

// With byte8 set the own level would be asked for, but there is no record to read it from. Nobody
// is stopped then, and the line must not be lost.
TEST_F(ChatLines, WithoutAnOwnRecordTheLineStillPasses) {
    m_roomData.GetUserInfoList()->RemoveUser(kOwnId);
    m_roomData.GetConfigInfo()->byte8 = 1;
    Chat(kPeerId, 0, 0, kSaid, u"hi");
    EXPECT_TRUE(m_sink.BlocksWithId(MSG_MIC_OPERATE).empty());
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ChatLines, RefusalNoticesNameTheRefusingUser) {
    // The fixed notices have type 10 and name the refusing user through %2, which is why the peer
    // becomes the addressee and the sender is 0. Code 4107 alone shows the peer's own words, as
    // type 6. Codes outside the set give no line.
    const struct {
        int code;
        int type;  // -1: nothing
        const char16_t* text;
    } cases[] = {
        {4102, 10, u"%2不接收私聊信息！"},
        {4103, 10, u"%2不愿意与你聊天！"},
        {4109, 10, u"%2屏蔽公聊。"},
        {4110, 10, u"%2不接收礼物。"},
        {4111, 10, u"%2不接收动漫传情。"},
        {4112, 10, u"%2拒绝了您的对聊请求。"},
        {4107, 6, u"<img src=x onerror=alert(1)>请勿打扰"},
        {4101, -1, nullptr},
        {0, -1, nullptr},
        {-4102, -1, nullptr},
    };
    for (const auto& c : cases) {
        Dialog().ClearLog();
        _STRU_USER_OPERATE op;
        op.nValue = c.code;
        // Sent with each code, so a fixed notice that took up the peer's text would be noticed.
        op.strText = u"<img src=x onerror=alert(1)>请勿打扰";
        Host(MSG_REFUSE, kPeerId, kOwnId, &op);
        if (c.type < 0) {
            EXPECT_TRUE(Lines().empty()) << c.code;
            continue;
        }
        ASSERT_EQ(Lines().size(), 1u) << c.code;
        const CHAT_LINE_CALL& line = Lines()[0];
        EXPECT_EQ(line.nType, c.type);
        EXPECT_EQ(line.i64Sender, 0);
        EXPECT_EQ(line.i64Addressee, kPeerId);
        EXPECT_EQ(line.strText, c.text);
        // The fixed notices are the system's; the peer's own text is escaped.
        EXPECT_EQ(MustEscapeLine(line.nType, line.source), c.code == 4107) << c.code;
    }
    Dialog().ClearLog();
    // With 4107 and no text there is nothing to show, so no empty line may appear.
    _STRU_USER_OPERATE empty;
    empty.nValue = 4107;
    Host(MSG_REFUSE, kPeerId, kOwnId, &empty);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatLines, TalkRequestAsksOrRefusesAtOnce) {
    Host(MSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, kLineQuestion);
    EXPECT_EQ(Lines()[0].i64Sender, kPeerId);
    EXPECT_EQ(Lines()[0].i64Addressee, kOwnId);
    // Each bracket holds two numbers and a label. They match the first two fields and the last one
    // of a question link such as question:1:0:456:123:拒绝.
    EXPECT_EQ(Lines()[0].strText, u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?");
    ASSERT_EQ(Sent().size(), 1u);
    // Besides the line itself, a question sends the host a bare MSG_NEW_LINE without sender,
    // addressee or payload.
    EXPECT_EQ(Sent()[0].wMsgID, MSG_NEW_LINE);
    EXPECT_EQ(Sent()[0].i64FromUser, 0);
    EXPECT_EQ(Sent()[0].i64ToUser, 0);
    EXPECT_FALSE(Sent()[0].bHasPayload);

    Dialog().ClearLog();
    m_sink.Clear();
    // Setting byte0 adds the warning about the user's turn at the microphone to the question.
    m_roomData.GetMicInfo()->byte0 = 1;
    Host(MSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText,
              u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?对聊过程中如果此时轮到您上麦，"
              u"系统将自动将麦序分配给您的下一位用户。");
    EXPECT_EQ(Sent().size(), 1u);

    Dialog().ClearLog();
    m_sink.Clear();
    // With byte31 set, the request is refused without asking. This wins over byte0, which is still
    // set from the step before.
    m_roomData.GetConfigInfo()->byte31 = 1;
    Host(MSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_REFUSE);
    EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
    EXPECT_EQ(Sent()[0].i64ToUser, kPeerId);
    ASSERT_TRUE(std::holds_alternative<_STRU_USER_OPERATE>(Sent()[0].payload));
    const auto& op = std::get<_STRU_USER_OPERATE>(Sent()[0].payload);
    // The code that the receiving side shows as a refused talk request, see
    // RefusalNoticesNameTheRefusingUser.
    EXPECT_EQ(op.nValue, 4112);
    EXPECT_EQ(op.nRoomID, kRoomId);
    EXPECT_TRUE(IsSameChannelTag(Sent()[0].ChannelTag, kModuleChannelTag));
}

// The ids 0 and kSystemSenderAll have no user behind them to notify. The rule is checked on both
// ways out, the automatic refusal that byte31 switches on and a direct SendUserOperate.
TEST_F(ChatLines, NoRefusalIsEverAddressedToASystemId) {
    m_roomData.GetConfigInfo()->byte31 = 1;
    Host(MSG_TALK_REQUEST, 0, kOwnId, nullptr);
    Host(MSG_TALK_REQUEST, kSystemSenderAll, kOwnId, nullptr);
    Dialog().SendUserOperate(4102, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatLines, FlowersShowTheirTextAndCodeByIndex) {
    // The index comes from the peer, so both ends are tried: 40 is the last entry, while 41, 1000
    // and -1 fall outside the table and show nothing.
    const struct {
        int index;
        bool shown;
    } cases[] = {{0, true}, {40, true}, {41, false}, {-1, false}, {1000, false}};
    for (const auto& c : cases) {
        Dialog().ClearLog();
        _STRU_USER_OPERATE op;
        op.nValue = c.index;
        Host(MSG_FLOWER, kPeerId, kOwnId, &op);
        if (!c.shown) {
            EXPECT_TRUE(Lines().empty()) << c.index;
            continue;
        }
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].nType, kLineFlower);
        EXPECT_EQ(Lines()[0].strPrefix, kSaid);
        EXPECT_EQ(Lines()[0].i64Sender, kPeerId);
        EXPECT_EQ(Lines()[0].i64Addressee, kOwnId);
    }
    Dialog().ClearLog();
    _STRU_USER_OPERATE first;
    Host(MSG_FLOWER, kPeerId, 0, &first);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText,
              u"◥◣★☆★◢◤★↘Wa……………◥◣★☆★◢◤★偶像！◥◣★☆★◢◤★I LOVE U！！！！！！◥◣★☆★◢◤★");
    // The run length is hexadecimal: 0x39 is 57, the number of characters in the text above.
    EXPECT_EQ(Lines()[0].strFormat, u"39:,B,,800080|");
    _STRU_USER_OPERATE last;
    last.nValue = 40;
    Host(MSG_FLOWER, kPeerId, 0, &last);
    // The log was not cleared after the first flower, so the last one is the second line.
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1].strText, u" 精 灵Z 精Z灵 Z精 灵");
    EXPECT_EQ(Lines()[1].strFormat,
              u"3:,A,1,FF3399;1:,10,1,FF3399;2:Webdings,12,1,FF3399;1:,12,3,FF3399;1:Webdings,16,"
              u"1,FF3399;2:,12,3,FF3399;1:Webdings,12,1,FF3399;2:,10,1,FF3399;2:,A,1,FF3399|0:43."
              u"gif;2:43.gif;5:43.gif;9:43.gif;C:43.gif;E:43.gif");
}

// The run lengths of a format code, summed (hexadecimal counts before ':').
static int RunLengthSum(const std::u16string& code) {
    int sum = 0;
    std::size_t i = 0;
    // Runs stand before the first bar; after it come the pictures, such as 0:43.gif. The loop
    // relies on the bar being there.
    const std::size_t end = code.find(u'|');
    while (i < end) {
        int value = 0;
        while (i < end && code[i] != u':') {
            char16_t c = code[i++];
            // Setting bit 0x20 turns a capital into a small letter, so F gives 'f' - 'a' + 10 =
            // 15. Nothing else is checked, so the count must be plain hexadecimal digits.
            value = value * 16 + (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
        }
        sum += value;
        // Skips the font, size and colour of this run. A semicolon beyond the bar belongs to the
        // picture list, as in entry 40, and ends the sum.
        i = code.find(u';', i);
        if (i == std::u16string::npos || i > end) break;
        ++i;
    }
    return sum;
}

// For entry 40 the runs add up to 3+1+2+1+1+2+1+2+2 = 15, while its text has 14 characters. An
// edit to a text or a code that upsets the balance of the two fails here.
TEST(FlowerTable, RunsCoverTheirTextsExceptTheTwoKnownLongOnes) {
    for (int n = 0; n < ondise::kFlowerCount; ++n) {
        const auto& entry = ondise::kFlowerTable[static_cast<std::size_t>(n)];
        // Counted in UTF-16 units, the unit the run lengths have to match.
        const int length = static_cast<int>(std::u16string(entry.text).size());
        const int runs = RunLengthSum(entry.code);
        // Entries 19 and 40 are kept as peers know them; the renderer clamps.
        const int expected = (n == 19 || n == 40) ? length + 1 : length;
        EXPECT_EQ(runs, expected) << "entry " << n;
    }
}
