// The older build's module object: its chat-line handler, refusal notices,
// talk requests and host-typed lines.
#include <gtest/gtest.h>

#include "OndetteFixture.h"
#include "tests/ondise/WordFilterFixture.h"
#include "win32/CodePage.h"

using namespace ondette_test;

namespace {

class OndetteChatLines : public OndetteFixture {
protected:
    // Sends a chat line under the older build's own message number, with an empty format unless
    // the case needs one.
    void OlderChat(INT64 from, INT64 to, int type, const char16_t* prefix, const char16_t* text,
                   const char16_t* format = u"") {
        Chat(from, to, type, prefix, text, format, ondette::OMSG_CHAT);
    }
};

// The usual prefix, where %1 stands for the sender and %2 for the addressee.
const char16_t kSaid[] = u"%1对%2说：";

}  // namespace

TEST_F(OndetteChatLines, EveryPrefixAndEveryQuestionLineIsShownButTheProbe) {
    // The last two rows differ only in their text. A line of type 11 with a bare line break as its
    // prefix and the format "4:|" counts as a probe only when its text is empty; with any text it
    // is shown like the others.
    const struct {
        const char* name;
        INT64 from;
        int type;
        const char16_t* prefix;
        const char16_t* text;
        const char16_t* format;
        bool shown;
    } cases[] = {
        {"ordinary prefix", kPeerId, 0, kSaid, u"你好", u"", true},
        {"unusual prefix", kPeerId, 0, u"%1悄悄对%2说：<b>", u"你好", u"", true},
        {"manager prefix, level 1", kPeerId, 0, u"管理员微笑着对%2说：", u"你好", u"", true},
        {"question that is no probe", kManagerId, 11, kSaid, u"问题", u"", true},
        {"probe with text", kPeerId, 11, u"\n", u"x", u"4:|", true},
        {"probe", kPeerId, 11, u"\n", u"", u"4:|", false},
    };
    for (const auto& c : cases) {
        // Lines and sent records are both cleared, because each case checks one for content and
        // the other for being empty.
        Dialog().ClearLog();
        m_sink.Clear();
        OlderChat(c.from, 0, c.type, c.prefix, c.text, c.format);
        if (!c.shown) {
            EXPECT_TRUE(Lines().empty()) << c.name;
            // A probe leaves no line in the window but is answered with a single record.
            ASSERT_EQ(Sent().size(), 1u) << c.name;
            EXPECT_EQ(Sent()[0].wMsgID, MSG_PROBE_ANSWER);
            continue;
        }
        ASSERT_EQ(Lines().size(), 1u) << c.name;
        EXPECT_EQ(Lines()[0].nType, c.type) << c.name;
        EXPECT_EQ(Lines()[0].strPrefix, c.prefix) << c.name;
        // A peer's prefix and text reach the renderer only escaped.
        EXPECT_EQ(Lines()[0].source, ELineSource::Peer) << c.name;
        EXPECT_TRUE(Sent().empty()) << c.name;
    }
}

TEST_F(OndetteChatLines, CensorNoticeNamesTheSenderByNicknameOrById) {
    WordFilterWords words({plat::gbk(u8"坏话")});
    // Gives the peer a nickname containing markup, to see that it reaches the notice unchanged and
    // is escaped only later.
    AddUser(kPeerId, u"小<b>明", 1, 0);
    const struct {
        INT64 from;
        const char16_t* expected;
    } cases[] = {
        {kPeerId, u"小<b>明发送的消息有非法词汇，已经被自动屏蔽。"},
        {1099511627781LL, u"1099511627781发送的消息有非法词汇，已经被自动屏蔽。"},
    };
    for (const auto& c : cases) {
        Dialog().ClearLog();
        OlderChat(c.from, 0, 0, kSaid, u"说坏话");
        // The one line is the notice itself, so the censored message was not shown beside it.
        ASSERT_EQ(Lines().size(), 1u);
        const CHAT_LINE_CALL& notice = Lines()[0];
        EXPECT_EQ(notice.nType, kLineHint);
        // Both ids are 0 because the notice speaks for the room and not for the user it names.
        EXPECT_EQ(notice.i64Sender, 0);
        EXPECT_EQ(notice.i64Addressee, 0);
        EXPECT_EQ(notice.strText, c.expected);
        // The nickname is the user's own text: escaped although type 10 is raw HTML.
        EXPECT_TRUE(MustEscapeLine(notice.nType, notice.source));
    }
    // The unescaped tag must not turn up in the pane, which would mean that the nickname had been
    // taken as HTML.
    EXPECT_FALSE(Shows(Dialog().PublicPane(), u"<b>明"));
}

TEST_F(OndetteChatLines, ModerationReadsTheOlderHostsByteNine) {
    User(kOwnId)->byLevel = 6;
    m_roomData.AddIllegalWord(u"禁词");
    // Byte 8 is the control case. The settings are reset in each round, so just one of the two
    // bytes is set when the forbidden word arrives, and only byte 9 may lead to a microphone
    // record.
    for (int byte : {8, 9}) {
        m_sink.Clear();
        *m_roomData.GetConfigInfo() = CConfigInfo{};
        m_roomData.GetConfigInfo()->SetByte(byte, 1);
        OlderChat(kPeerId, 0, 0, kSaid, u"禁词");
        const auto stops = SentWithId(ondette::OMSG_MIC_OPERATE);
        EXPECT_EQ(stops.size(), byte == 9 ? 1u : 0u) << byte;
    }
}

TEST_F(OndetteChatLines, RefusalTalkCodeHasNoNotice) {
    // Code 4109 shows that a refusal does reach the window, so the silence for 4112 is not just a
    // message that went missing.
    for (int code : {4109, 4112}) {
        Dialog().ClearLog();
        _STRU_USER_OPERATE op;
        op.nValue = code;
        Host(ondette::OMSG_REFUSE, kPeerId, kOwnId, &op);
        EXPECT_EQ(Lines().size(), code == 4109 ? 1u : 0u) << code;
    }
}

TEST_F(OndetteChatLines, TalkRequestIsAlwaysAskedAndNeverRefusedOrAnnounced) {
    // Both settings are switched on to show that they change nothing here: the question still
    // appears and no answer goes out by itself.
    m_roomData.GetConfigInfo()->byte31 = 1;
    m_roomData.GetMicInfo()->byte0 = 1;
    Host(ondette::OMSG_TALK_REQUEST, kPeerId, kOwnId, nullptr);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, kLineQuestion);
    EXPECT_EQ(Lines()[0].i64Sender, kPeerId);
    EXPECT_EQ(Lines()[0].i64Addressee, kOwnId);
    // The text keeps its %1, because the sender travels separately in i64Sender. The two bracketed
    // parts are the answers offered, 1 to agree and 0 to refuse.
    EXPECT_EQ(Lines()[0].strText, u"用户%1请求与你对聊，你是[1:1:同意]还是[1:0:拒绝]?");
    EXPECT_TRUE(Sent().empty());
    // The request stays pending for this peer until the question is answered.
    EXPECT_EQ(Dialog().PendingTalkRequests(kPeerId), 1);
}

TEST_F(OndetteChatLines, TypedLineBringsOnlyItsTypeAndText) {
    STRU_TYPED_LINE line;
    line.nLineType = 17;
    line.strText = u"主持人";
    // The extra text and flag are filled in on purpose, so that the empty values below prove they
    // were dropped and not merely absent.
    line.strExtraText = u"额外";
    line.byExtraFlag = 1;
    Host(MSG_TYPED_LINE, kPeerId, 0, &line);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, 17);
    EXPECT_EQ(Lines()[0].strText, u"主持人");
    EXPECT_TRUE(Lines()[0].strExtraText.IsEmpty());
    EXPECT_EQ(Lines()[0].byExtraFlag, 0);
}
