// What the chat window already does with the blocks and lines it is given.
#include "ondise/ChatDialog.h"

#include <gtest/gtest.h>

#include "OndiseFixture.h"

using namespace ondise_test;

namespace {

class ChatWindow : public OndiseFixture {
protected:
    // Builds a block from the peer to the own user. The payload pointer is only lent, so the
    // caller's object has to live until the call returns.
    void Command(WORD id, void* data = nullptr) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.i64FromUser = kPeerId;
        msg.i64ToUser = kOwnId;
        msg.pData = data;
        Dialog().Command(&msg);
    }
};

}  // namespace

TEST_F(ChatWindow, BlocksWithoutACaseGoToTheHostWithTheModulesTag) {
    int payload = 3;
    for (WORD id : {WORD{3006}, WORD{0}, WORD{1525}, WORD{3038}}) Command(id, &payload);
    ASSERT_EQ(Sent().size(), 4u);
    for (const auto& block : Sent()) {
        EXPECT_TRUE(IsSameChannelTag(block.ChannelTag, kModuleChannelTag));
        EXPECT_EQ(block.i64FromUser, kPeerId);
        EXPECT_EQ(block.i64ToUser, kOwnId);
    }
    // Blocks reach the host in the order they were given, so the first one sent is the first id of
    // the list.
    EXPECT_EQ(Sent()[0].wMsgID, 3006);
    // Only the sent blocks are cleared; the record of commands goes on, which is why it ends at 4
    // + 4 = 8.
    m_sink.Clear();
    // Ids with a case of their own stay in the window (1519 and 1515 have
    // their own tests).
    for (WORD id : {WORD{557}, WORD{4011}, WORD{3513}, WORD{3041}}) Command(id);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Commands().size(), 8u);
}

TEST_F(ChatWindow, NewTargetIsShownAndTheClickTimerStarts) {
    STRU_CHAT_TARGET target;
    target.i64UserID = kPeerId;
    target.strNickName = u"小明";
    target.byFlag = 1;
    Command(MSG_ADD_TARGET, &target);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    // The block arrives with a flag of 1, yet the current target ends with 0: the window does not
    // take the flag over from the block.
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, 0);
    char16_t shown[8] = {};
    ::GetWindowTextW(Dialog().GetDlgItemHwnd(static_cast<int>(IDC_TARGET_COMBO)), shown, 8);
    EXPECT_EQ(std::u16string(shown), u"小明");

    // The timer must not run beforehand, otherwise finding it after the click block would prove
    // nothing.
    EXPECT_FALSE(plat::HasTimer(Dialog().GetSafeHwnd(), 100));
    Command(MSG_USER_CLICK);
    EXPECT_TRUE(plat::HasTimer(Dialog().GetSafeHwnd(), 100));
}

TEST_F(ChatWindow, PeerLinesStayPeerLinesWhateverTheCallerSays) {
    Dialog().AddChatLine(ELineSource::System, kLineHint, kPeerId, 0, u"", u"", u"<b>x</b>");
    Dialog().AddChatLine(ELineSource::Peer, kLineHint, 0, kPeerId, u"", u"", u"<b>x</b>");
    Dialog().AddChatLine(kLineHint, 0, 0, u"", u"", u"<b>x</b>");
    Dialog().AddChatLine(kLineHint, kSystemSenderAll, 0, u"", u"", u"<b>x</b>");
    // A real user on the sending side makes a line a peer's even when the caller says System, and
    // a caller's Peer is kept even with sender 0. Without a source, the senders 0 and
    // kSystemSenderAll count as the system.
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[0].source, ELineSource::Peer);
    EXPECT_EQ(Lines()[1].source, ELineSource::Peer);
    EXPECT_EQ(Lines()[2].source, ELineSource::System);
    EXPECT_EQ(Lines()[3].source, ELineSource::System);
}

TEST_F(ChatWindow, UserOperationCarriesRoomAndCode) {
    Dialog().SendUserOperate(4102, kPeerId);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_REFUSE);
    EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
    EXPECT_EQ(Sent()[0].i64ToUser, kPeerId);
    // std::get throws if the block carries another payload type, so this line also checks the
    // type.
    const auto& op = std::get<_STRU_USER_OPERATE>(Sent()[0].payload);
    EXPECT_EQ(op.nRoomID, kRoomId);
    EXPECT_EQ(op.nValue, 4102);
    EXPECT_EQ(op.byKind, 0);
    EXPECT_EQ(op.byPrivate, 0);
    EXPECT_TRUE(op.strText.IsEmpty());
}
