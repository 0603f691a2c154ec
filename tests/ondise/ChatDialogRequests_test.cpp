// The chat window's requests to the host: talk answers from question links,
// user operations, speech stops and the room-information record.
#include <optional>

#include "ChatDialogIncomingFixture.h"
#include "hosts/ondise/RoomInfo.h"

namespace ondise_test {
namespace {

// The answered question shows its label in these brackets, while AnswerTalkRequest is given the
// bare word. Searching for the bracketed form therefore finds an answer that was recorded.
constexpr char16_t kDeclined[] = u"〖拒绝〗";
constexpr char16_t kAccepted[] = u"〖同意〗";

// Follows a talk request from the host's block to the answer. RequestTalk finds the view with the
// question, AnswerLink takes the href out of its markup, Click sends it through the navigation
// event, and Answers and Refusals pick the resulting blocks out of the sink.
class HostRequests : public ChatWindowFixture {
protected:
    // A talk request from the host; returns the view that shows its question.
    CChatContentDlg* RequestTalk(INT64 from = kPeerId) {
        Host(MSG_TALK_REQUEST, from, kOwnId, nullptr);
        // Emptied after the request, so that what the sink holds later comes from the answer.
        m_sink.Clear();
        for (CChatContentDlg* view : Views())
            if (Html(*view).find(u"question:") != std::u16string::npos) return view;
        return nullptr;
    }
    std::vector<CChatContentDlg*> Views() {
        // The two fixed panes come first, then the tabs. A page may have no view of its own, and
        // such pages are skipped.
        std::vector<CChatContentDlg*> views{&Dialog().PrivatePane(), &Dialog().PublicPane()};
        for (const auto& page : Dialog().TabPages())
            if (page->pView) views.push_back(page->pView.get());
        return views;
    }
    // The question line's markup, to show it in the views that lack it.
    static std::u16string QuestionLine(CChatContentDlg& view) {
        const std::u16string html = Html(view);
        const std::size_t from = html.find(u"<div class=\"chatroom_Question\"");
        // Takes the first closing tag after the start, so the question line must not contain a
        // nested div. The 6 added below is the length of that tag, which keeps it in the copy.
        const std::size_t to = html.find(u"</div>", from);
        if (from == std::u16string::npos || to == std::u16string::npos) return {};
        return html.substr(from, to + 6 - from);
    }
    // The href of the question's link for the answer (1 accept, 0 decline).
    static std::u16string AnswerLink(CChatContentDlg& view, int accept) {
        const std::u16string html = Html(view);
        // The second number in the link is the answer. The href then runs up to the quote that
        // closes the attribute.
        const std::u16string head = accept ? u"question:1:1:" : u"question:1:0:";
        const std::size_t from = html.find(head);
        if (from == std::u16string::npos) return {};
        return html.substr(from, html.find(u'"', from) - from);
    }
    // Clicks the link as the page would.
    static void Click(CChatContentDlg& view, const std::u16string& href) {
        // A fatal assertion leaves only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_FALSE(href.empty());
        EXPECT_TRUE(view.FireBeforeNavigate2(href, 0));
    }
    std::vector<SENT_BLOCK> Answers() const { return SentWithId(MSG_TALK_ANSWER); }
    std::vector<SENT_BLOCK> Refusals() const { return SentWithId(MSG_REFUSE); }
};

TEST_F(HostRequests, DecliningRefusesTheRequesterAndAnswersEveryView) {
    CChatContentDlg& tab = OpenPeerTab();
    CChatContentDlg* shown = RequestTalk();
    ASSERT_NE(shown, nullptr);
    // Line and link are read before the click, because answering replaces the markup they come
    // from. The line is then copied into the other views, so the answer has to be put into each of
    // them.
    const std::u16string line = QuestionLine(*shown);
    const std::u16string decline = AnswerLink(*shown, 0);
    for (CChatContentDlg* view : Views())
        if (view != shown) view->AppendLine(line);

    Click(*shown, decline);

    const auto refusals = Refusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].i64FromUser, kOwnId);
    EXPECT_EQ(refusals[0].i64ToUser, kPeerId);
    const auto& op = std::get<_STRU_USER_OPERATE>(refusals[0].payload);
    EXPECT_EQ(op.nValue, 4112);
    EXPECT_EQ(op.nRoomID, kRoomId);
    // The two answers use different blocks: declining sends a refusal and no talk answer,
    // accepting sends a talk answer and no refusal.
    EXPECT_TRUE(Answers().empty());
    for (CChatContentDlg* view : {&Dialog().PrivatePane(), &Dialog().PublicPane(), &tab}) {
        EXPECT_TRUE(Shows(*view, kDeclined)) << plat::WideToUtf8(Html(*view));
        EXPECT_FALSE(Shows(*view, u"question:"));
    }
    // The request is answered: the same link a second time sends nothing.
    m_sink.Clear();
    // The link has gone from the views, so the handler is called directly. The request was used up
    // by the first answer, and a second one finds nothing to answer.
    Dialog().AnswerTalkRequest(CString(u"1"), kPeerId, 0, CString(u"拒绝"));
    EXPECT_TRUE(m_sink.Blocks().empty());
}

TEST_F(HostRequests, AcceptingSendsTheTalkAnswerWithoutPayload) {
    CChatContentDlg* shown = RequestTalk();
    ASSERT_NE(shown, nullptr);
    Click(*shown, AnswerLink(*shown, 1));

    const auto answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].i64FromUser, kOwnId);
    EXPECT_EQ(answers[0].i64ToUser, kPeerId);
    EXPECT_FALSE(answers[0].bHasPayload);
    EXPECT_TRUE(Refusals().empty());
    EXPECT_TRUE(Shows(*shown, kAccepted));
    // The log still holds just the question: accepting adds no line of its own.
    EXPECT_TRUE(Lines().size() == 1u && Lines()[0].nType == kLineQuestion);
}

// One reason why an acceptance fails. The states are set after the request has come in, so the
// question is on screen before the obstacle arises.
struct RefusalCase {
    const char* name;
    BYTE ownState;
    std::optional<BYTE> peerState;  // none: the requester has left the room
    const char16_t* notice;
    bool namesRequester;
};

TEST_F(HostRequests, AcceptanceThatCannotBeTakenShowsWhyAndKeepsTheQuestion) {
    // The rows also fix the order of the checks. Own talk wins over a missing peer, a missing peer
    // over the own microphone, and the own microphone over the peer's state, as the "own mic" row
    // shows with both users on the microphone.
    const RefusalCase cases[] = {
        {"own talk", kTalkStateInTalk, 0, u"同时只能与一个人对聊！", false},
        {"own talk before a missing peer", kTalkStateInTalk, std::nullopt,
         u"同时只能与一个人对聊！", false},
        {"peer left", 0, std::nullopt,
         u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？", false},
        {"missing peer before own mic", kTalkStateOnMic, std::nullopt,
         u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？", false},
        {"own mic", kTalkStateOnMic, kTalkStateOnMic, u"上麦中无法进行对聊！", false},
        {"peer on mic", 0, kTalkStateOnMic, u"管理员安慰你说：等等吧，%2正忙着给大家讲话呢！",
         true},
        {"peer in talk", 0, kTalkStateInTalk, u"该用户正在与其他人对聊！", true},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the requester back, since the rows without a peer state remove that user from the
        // list.
        AddUser(kPeerId, u"小明", 1, 0);
        CChatContentDlg* shown = RequestTalk();
        ASSERT_NE(shown, nullptr);
        const std::u16string accept = AnswerLink(*shown, 1);
        User(kOwnId)->byTalkState = c.ownState;
        if (c.peerState)
            User(kPeerId)->byTalkState = *c.peerState;
        else
            m_roomData.GetUserInfoList()->RemoveUser(kPeerId);
        // Drops the logged question, so the warning must be the only line left after the click.
        Dialog().ClearLog();

        Click(*shown, accept);

        EXPECT_TRUE(m_sink.Blocks().empty());
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].nType, kLineWarning);
        EXPECT_EQ(Lines()[0].i64Sender, 0);
        // The text is logged with its %2 still in it; the requester is given by the addressee
        // field, which is 0 for notices that concern nobody else.
        EXPECT_EQ(Lines()[0].i64Addressee, c.namesRequester ? kPeerId : 0);
        EXPECT_TRUE(Lines()[0].strPrefix.IsEmpty() && Lines()[0].strFormat.IsEmpty());
        EXPECT_EQ(Lines()[0].strText, CString(c.notice));
        // The same link is still there, so the question can be answered once the obstacle is gone.
        EXPECT_EQ(AnswerLink(*shown, 1), accept);
        // The unanswered question would otherwise stay on screen, and the next RequestTalk could
        // pick up this round's link instead of its own.
        User(kOwnId)->byTalkState = 0;
        for (CChatContentDlg* view : Views()) view->ClearScreen();
    }
}

TEST_F(HostRequests, RefusedAcceptanceCanBeGivenAgainLater) {
    CChatContentDlg* shown = RequestTalk();
    ASSERT_NE(shown, nullptr);
    const std::u16string accept = AnswerLink(*shown, 1);
    User(kOwnId)->byTalkState = kTalkStateOnMic;
    Click(*shown, accept);
    EXPECT_TRUE(Answers().empty());

    User(kOwnId)->byTalkState = 0;
    // The very same link works now: a refused acceptance does not use up the request, whereas a
    // completed answer does.
    Click(*shown, accept);
    ASSERT_EQ(Answers().size(), 1u);
    EXPECT_EQ(Answers()[0].i64ToUser, kPeerId);
    EXPECT_TRUE(Shows(*shown, kAccepted));
}

TEST_F(HostRequests, LinksThatNoRequestBackedAreIgnored) {
    CChatContentDlg* shown = RequestTalk();
    ASSERT_NE(shown, nullptr);
    const std::u16string line = QuestionLine(*shown);
    // The 5 is the length of "id = ", and the id runs to the next space: "id = 12 " gives "12".
    // Using the real line's id means the rows below are ignored for their kind or user, not for an
    // unknown line.
    const std::size_t idAt = line.find(u"id = ") + 5;
    const std::u16string id = line.substr(idAt, line.find(u' ', idAt) - idAt);
    Dialog().ClearLog();
    struct Case {
        const char* name;
        BYTE kind;
        INT64 user;
        int accept;
    };
    // A real link has kind 1 and the requester's id. Each row departs from that in one of the two,
    // for both accepting and declining.
    const Case cases[] = {
        {"another kind of question", 2, kPeerId, 1},
        {"user who asked nothing", 1, kManagerId, 1},
        {"user who asked nothing, declined", 1, kManagerId, 0},
        {"system id 0", 1, 0, 1},
        {"system id all-ones", 1, kSystemSenderAll, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        STRU_QUESTION_ANSWER answer;
        answer.byFirst = c.kind;
        answer.nSecond = c.accept;
        answer.i64Sender = c.user;
        answer.strLineID = CString(id);
        answer.strLabel = u"同意";
        Dialog().OnQuestionLink(&answer);
        EXPECT_TRUE(m_sink.Blocks().empty());
        EXPECT_TRUE(Lines().empty());
        EXPECT_FALSE(Shows(*shown, kAccepted) || Shows(*shown, kDeclined));
    }
    Dialog().OnQuestionLink(nullptr);
    EXPECT_TRUE(m_sink.Blocks().empty());
    // The genuine request has survived all the false answers and can still be answered.
    EXPECT_EQ(Dialog().PendingTalkRequests(kPeerId), 1);
}

TEST_F(HostRequests, OwnUserIsNoTalkPartner) {
    // The question is shown even when the request carries the own id. Accepting it ends in the
    // notice used for a missing partner, and no talk answer is sent.
    CChatContentDlg* shown = RequestTalk(kOwnId);
    ASSERT_NE(shown, nullptr);
    Dialog().ClearLog();
    Click(*shown, AnswerLink(*shown, 1));
    EXPECT_TRUE(Answers().empty());
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].strText,
              CString(u"管理员在人群众中找了半天，焦急的问你：你到底想和谁对聊啊？"));
}

TEST_F(HostRequests, SpeechStopsAndReleasesGoToOneRealUser) {
    struct Case {
        INT64 user;
        BOOL forbid;
        std::optional<BYTE> operation;  // none: nothing is sent
    };
    // TRUE forbids and FALSE releases. The ids 0 and all-ones name no single user, so nothing may
    // be sent for them.
    const Case cases[] = {
        {kPeerId, TRUE, kMicForbidSpeech},
        {kPeerId, FALSE, kMicAllowSpeech},
        {0, TRUE, std::nullopt},
        {kSystemSenderAll, TRUE, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        m_sink.Clear();
        Dialog().ForbidUserSpeak(c.user, c.forbid);
        const auto ops = SentWithId(MSG_MIC_OPERATE);
        // Equal counts mean that the sink holds microphone blocks and nothing else, so an empty
        // ops below also proves an empty sink.
        ASSERT_EQ(m_sink.Blocks().size(), ops.size());
        if (!c.operation) {
            EXPECT_TRUE(ops.empty());
            continue;
        }
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].i64FromUser, kOwnId);
        EXPECT_EQ(ops[0].i64ToUser, c.user);
        const auto& op = std::get<_STRU_MIC_OPERATE>(ops[0].payload);
        EXPECT_EQ(op.byOperate, *c.operation);
        EXPECT_EQ(op.byReserved12, 0);
        EXPECT_EQ(op.byPlace, 0);
        EXPECT_EQ(op.dwReserved16, 0u);
        EXPECT_TRUE(op.strText.IsEmpty());
    }
}

TEST_F(HostRequests, InviteMessageSendsTheRoomRecordWithNamesCutToTheirField) {
    CRoomInfo& room = *m_roomData.GetRoomInfo();
    room.SetRoomAddress(0x0A000001u, 9100);
    room.SetFunName(u"演艺大厅/星光房");
    std::u16string longHall;
    for (int i = 0; i < 129; ++i) longHall += u"厅";  // 258 bytes in GBK
    room.SetHallName(CString(longHall));
    // The value is wider than 32 bits on purpose: the record keeps the low half, 0x34567890, and
    // the leading 0x12 is dropped.
    room.SetRoomProperty(kRoomPropertyInvite, 0x1234567890ull);

    ::SendMessageW(Dialog().GetSafeHwnd(), CChatDialog::kMsgInviteFriend, 0, 0);

    const auto blocks = SentWithId(MSG_ROOM_INFO);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].i64FromUser, kOwnId);
    // The record names no addressee and carries a default channel tag, unlike a chat line, which
    // goes out with the module's tag.
    EXPECT_EQ(blocks[0].i64ToUser, 0);
    EXPECT_TRUE(IsSameChannelTag(blocks[0].ChannelTag, STRU_CHANNEL_TAG{}));
    const auto& fields = std::get<ROOM_INFO_FIELDS>(blocks[0].payload);
    EXPECT_EQ(fields.i64SelfID, kOwnId);
    EXPECT_EQ(fields.dwRoomIP, 0x0A000001u);
    EXPECT_EQ(fields.wRoomPort, 9100);
    EXPECT_EQ(fields.nRoomID, kRoomId);
    EXPECT_EQ(fields.strFunNameGbk, plat::gbk(u8"演艺大厅/星光房"));
    // 128 whole characters; the reader would run past a missing NUL.
    EXPECT_EQ(fields.strHallNameGbk.size(), 256u);
    EXPECT_EQ(fields.strHallNameGbk, plat::WideToGbk(longHall.substr(0, 128)));
    EXPECT_EQ(fields.dwProperty0, 0x34567890u);
}

TEST_F(HostRequests, InviteWithoutRoomDataSendsNothing) {
    // With the global pointer gone there is no room record to read, so the handler has to return
    // before it builds a block.
    g_pRoomDataMgr = nullptr;
    Dialog().OnBnClickedButtonInvaFriend();
    EXPECT_TRUE(m_sink.Blocks().empty());
}

}  // namespace
}  // namespace ondise_test
