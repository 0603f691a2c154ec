// The chat window's command handler: what stays in the window, what goes to
// the host, and what it hands to its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ChatDialogLayoutFixture.h"
#include "ScratchProgramFolder.h"
#include "ondise/ChatDialog.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/PackageFileFormat.h"
#include "win32/Files.h"

using namespace ondise_test;

namespace {

// Feeds the window's command handler one block at a time through Command(id, data, user) and
// checks where each one ends up. Sent() holds what went to the host, Lines() the chat lines,
// Commands() the command blocks, and the dialog's deferred log what was handed to neighbours.
// CallsNamed picks entries out of that log by name, in order, and returns copies, so a result
// taken before ClearLog stays usable. Sent blocks and log entries pile up within a test, so later
// stages either clear them or count on from the earlier total.
class ChatCommand : public ChatFrameFixture {
protected:
    std::vector<DEFERRED_CALL> CallsNamed(const char* name) {
        std::vector<DEFERRED_CALL> found;
        for (const auto& call : Dialog().Log().deferred)
            if (call.strName == name) found.push_back(call);
        return found;
    }
};

}  // namespace

TEST_F(ChatCommand, Block1519GoesToTheHostOnlyOnTheRoomTabForAKnownUser) {
    Command(MSG_1519, nullptr, kPeerId);
    // This one block is the baseline: the refused calls further down must leave the count at 1.
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_1519);
    EXPECT_TRUE(IsSameChannelTag(Sent()[0].ChannelTag, kModuleChannelTag));
    Command(MSG_1519, nullptr, kUnknownId);
    Command(MSG_1519, nullptr, 0);  // sender 0 has no record, whatever the host answers
    EXPECT_EQ(Sent().size(), 1u);
    Dialog().TabStrip().InsertItem(0, {u"大家", 0});
    Dialog().TabStrip().InsertItem(1, {u"小明", 0});
    // Tab 0 is the room, tab 1 a private chat. The same known user that was forwarded above is now
    // dropped, so only the selected tab can explain the difference.
    Dialog().TabStrip().SetCurSel(1);
    Command(MSG_1519, nullptr, kPeerId);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ChatCommand, Block1521GoesToTheHostAs3502) {
    int payload = 5;
    Command(MSG_1521, &payload);
    ASSERT_EQ(Sent().size(), 1u);
    // The block leaves under another id than it came in with, the peer as sender and the own user
    // as receiver.
    EXPECT_EQ(Sent()[0].wMsgID, MSG_USER_CLICK);
    EXPECT_EQ(Sent()[0].i64FromUser, kPeerId);
    EXPECT_EQ(Sent()[0].i64ToUser, kOwnId);
}

TEST_F(ChatCommand, ContestRoleFollowsTheOwnLevel) {
    Command(MSG_CONTEST_ROLE);
    EXPECT_EQ(Dialog().RaceRoom(), nullptr) << "outside a contest room";
    Resize(561, 420);
    MakeContestRoom(2);
    // Level 2 gives list mode 1; levels 3, 5 and 255 give mode 2; 0, 1, 4 and 254 give mode 0.
    // Since 4 lies between 3 and 5, and 254 right below 255, a handler that compared ranges
    // instead of single values would fail here.
    const struct {
        BYTE level;
        int role;
    } cases[] = {{2, 1}, {0, 0}, {1, 0}, {4, 0}, {254, 0}, {3, 2}, {5, 2}, {255, 2}};
    const IRaceRoom* made = nullptr;
    for (const auto& c : cases) {
        // The level is changed in the user record between commands, so the handler has to read it
        // afresh each time and not keep the first role.
        User(kOwnId)->byLevel = c.level;
        Command(MSG_CONTEST_ROLE);
        auto* room = dynamic_cast<CRaceRoom*>(Dialog().RaceRoom());
        ASSERT_NE(room, nullptr) << int(c.level);
        // Remembers the first room; a later command may change its mode but must not replace the
        // object.
        if (!made) made = room;
        EXPECT_EQ(room, made) << "one contest room, whatever the later roles";
        ASSERT_NE(room->GetView(), nullptr);
        EXPECT_EQ(room->GetView()->ListView().GetMode(), c.role) << int(c.level);
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCommand, ArrivedItemIsUsedOnlyWhenPickedAndAlwaysShown) {
    STRU_DOWNLOAD_INFO d;
    d.chKind = 'e';
    d.strUrl = u"http://img.show.example/emotions/smile.gif";
    d.nUse = 1;
    Command(MSG_DOWNLOAD, &d);
    auto apply = CallsNamed("ApplyItem");
    ASSERT_EQ(apply.size(), 1u);
    // The use flag travels on as the call's number: 1 here, 0 in the second round. ApplyItem is
    // called both times, AddRecentItem only when the flag is set.
    EXPECT_EQ(apply[0].i64Arg, 1);
    EXPECT_EQ(apply[0].strArg, u"smile.gif");
    ASSERT_EQ(CallsNamed("AddRecentItem").size(), 1u);
    EXPECT_EQ(CallsNamed("AddRecentItem")[0].strArg, u"smile.gif");

    Dialog().ClearLog();
    d.nUse = 0;
    Command(MSG_DOWNLOAD, &d);
    apply = CallsNamed("ApplyItem");
    ASSERT_EQ(apply.size(), 1u);
    EXPECT_EQ(apply[0].i64Arg, 0);
    EXPECT_TRUE(CallsNamed("AddRecentItem").empty());
    EXPECT_TRUE(Sent().empty());

    // The name is the address's last part, percent-decoded as it was requested.
    Dialog().ClearLog();
    d.chKind = 'f';
    d.strUrl = u"http://img.show.example/kelpie/qz/misc/gif/%E7%8E%AB%20x.gif";
    Command(MSG_DOWNLOAD, &d);
    apply = CallsNamed("ApplyItem");
    ASSERT_EQ(apply.size(), 1u);
    // %E7%8E%AB are the three UTF-8 bytes of one character and %20 is a space, so the bytes have
    // to be decoded together as UTF-8. The folders before the last slash are dropped.
    EXPECT_EQ(apply[0].strArg, u"玫 x.gif");
}

TEST_F(ChatCommand, ArrivedWinkPackageIsUnpackedAndItsAnimationUsed) {
    ScratchProgramFolder scratch;
    // While the scratch folder is entered, C:\Host stands for this root, so Cartoon created here
    // is the folder the package is written to below.
    const std::filesystem::path root = scratch.Enter("chatcmdpkg");
    std::filesystem::create_directories(root / "Cartoon");
    const std::string boundary(ondise::kPackageBoundary);
    std::string package;
    // Each part follows a boundary and one more boundary closes the package. The animation and the
    // picture are the last two of eight parts; the digits only fill the places before them.
    for (const char* part : {"0", "1", "2", "3", "4", "5", "SWF", "JPG"})
        package += boundary + part;
    package += boundary;
    ASSERT_TRUE(plat::WriteWholeFile(u"C:\\Host\\Cartoon\\kiss.pkg", package));
    STRU_DOWNLOAD_INFO d;
    d.chKind = 'g';
    d.strUrl = u"http://img.show.example/winks/kiss.pkg";
    d.strLocalPath = u"C:\\Host\\Cartoon\\";
    d.nUse = 1;
    Command(MSG_DOWNLOAD, &d);
    std::string written;
    // Both names come from the package's own, kiss, with the extension exchanged. They must be
    // read before Leave, while the path still leads to the scratch folder.
    EXPECT_TRUE(plat::ReadWholeFile(u"C:\\Host\\Cartoon\\kiss.swf", written));
    EXPECT_EQ(written, "SWF");
    EXPECT_TRUE(plat::ReadWholeFile(u"C:\\Host\\Cartoon\\kiss.JPG", written));
    EXPECT_EQ(written, "JPG");
    scratch.Leave();
    ASSERT_EQ(CallsNamed("ApplyItem").size(), 1u);
    EXPECT_EQ(CallsNamed("ApplyItem")[0].strArg, u"kiss.swf");
    ASSERT_EQ(CallsNamed("AddRecentItem").size(), 1u);
    // A package splits the two calls: the animation is applied, while the picture goes to the
    // recent items.
    EXPECT_EQ(CallsNamed("AddRecentItem")[0].strArg, u"kiss.JPG");
}

TEST_F(ChatCommand, ArrivedItemWithAnUnsafeNameIsIgnored) {
    // Each row breaks one rule: a path or a colon in the name, a foreign extension, no name at
    // all, an unknown kind, a leading dot pair. The last two show that the decoded name counts:
    // %2E%2E%5Cevil.gif becomes ..\evil.gif, and 50%25.gif becomes 50%.gif, which still holds a
    // percent sign.
    const struct {
        char kind;
        const char16_t* url;
    } cases[] = {
        {'e', u"http://x/..\\..\\evil.gif"},  {'e', u"http://x/c:boot.gif"},
        {'e', u"http://x/run.exe"},           {'g', u"http://x/"},
        {'z', u"http://x/smile.gif"},         {'f', u"http://x/..gif"},
        {'e', u"http://x/%2E%2E%5Cevil.gif"}, {'e', u"http://x/50%25.gif"},
    };
    for (const auto& c : cases) {
        STRU_DOWNLOAD_INFO d;
        d.chKind = c.kind;
        d.strUrl = c.url;
        // With the use flag set, an accepted item would log both ApplyItem and AddRecentItem, so
        // an empty log proves the refusal.
        d.nUse = 1;
        Command(MSG_DOWNLOAD, &d);
    }
    EXPECT_TRUE(Dialog().Log().deferred.empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatCommand, RoomEntryShowsTopicAndWelcomeAndStartsTheFocusTimer) {
    STRU_ROOM_SETTING_INFO topic;
    topic.strTopic = u"今晚八点演唱会";
    topic.strWelcome = u"欢迎光临";
    // The command carries no data: the handler takes both texts from the room info, which must be
    // filled first.
    m_roomData.GetRoomInfo()->SetRoomTopic(topic);
    Command(MSG_ROOM_ENTERED);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0].nType, kLineTopic);
    EXPECT_EQ(Lines()[0].i64Sender, 0);
    EXPECT_EQ(Lines()[0].i64Addressee, 0);
    EXPECT_EQ(Lines()[0].strText, u"今晚八点演唱会");
    EXPECT_EQ(Lines()[1].nType, kLineLogin);
    EXPECT_EQ(Lines()[1].i64Sender, 0);
    // The welcome is addressed to the own user, whereas the topic has addressee 0.
    EXPECT_EQ(Lines()[1].i64Addressee, kOwnId);
    EXPECT_EQ(Lines()[1].strText, u"欢迎光临");
    EXPECT_TRUE(Dialog().PublicPane().IsAutoScroll());
    EXPECT_TRUE(Dialog().PrivatePane().IsAutoScroll());
    const auto timers = plat::ActiveTimers();
    const auto focus = std::find_if(timers.begin(), timers.end(), [&](const plat::TimerInfo& t) {
        // Timer 100 on this window is the one that a user click starts too.
        return t.hwnd == Wnd() && t.id == 100;
    });
    ASSERT_NE(focus, timers.end());
    EXPECT_EQ(focus->elapse, 1000u);
}

TEST_F(ChatCommand, ClickTimerWaitsForTheFocusGuard) {
    Dialog().SetFocusBlock(true);
    Command(MSG_USER_CLICK);
    // With the guard up the click starts no timer; a second click, after the guard is lifted,
    // does.
    EXPECT_FALSE(plat::HasTimer(Wnd(), 100));
    Dialog().SetFocusBlock(false);
    Command(MSG_USER_CLICK);
    EXPECT_TRUE(plat::HasTimer(Wnd(), 100));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCommand, InvisibleCheckAnswersOnlyWhileInvisible) {
    Command(MSG_INVISIBLE_CHECK);
    EXPECT_TRUE(Sent().empty());
    User(kOwnId)->dwRight |= 0x2;  // right 0, invisible, is this bit of the right word
    // Confirms the premise: right number 0 is tested through bit 0x2, so a wrong bit stops the
    // test here and not at the answer.
    ASSERT_TRUE(HasUserRight(User(kOwnId), kRightInvisible));
    Command(MSG_INVISIBLE_CHECK);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_CONTEST_REFRESH);
    EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
    // std::get throws if the payload holds another type, so this line checks the type as well.
    const auto& op = std::get<_STRU_USER_OPERATE>(Sent()[0].payload);
    EXPECT_EQ(op.byKind, 1);
    EXPECT_EQ(op.byPrivate, 0);
}

TEST_F(ChatCommand, UpgradeNoticePassesTheSendRulesThenGoesOutAndIsEchoed) {
    Dialog().SetUpgradeUrl(u"http://up.example/new");
    // The block's data points to the target's id; the third argument of Command is not used for
    // it.
    INT64 user = kPeerId;
    Command(MSG_UPGRADE_NOTICE, &user);
    const CString text =
        CString(u"你的版本好低哦，还是qz2008，来这里升级到新版本吧！ ") + u"http://up.example/new";
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_CHAT);
    EXPECT_EQ(Sent()[0].i64FromUser, kOwnId);
    EXPECT_EQ(Sent()[0].i64ToUser, kPeerId);
    EXPECT_TRUE(IsSameChannelTag(Sent()[0].ChannelTag, kModuleChannelTag));
    const auto& info = std::get<STRU_CHAT_INFO>(Sent()[0].payload);
    // The prefix goes out with %1 and %2 still in it; the names are not filled in for the host.
    EXPECT_EQ(info.strPrefix, u"%1对%2说：");
    EXPECT_EQ(info.strText, text);
    EXPECT_TRUE(info.strFormat.IsEmpty());
    EXPECT_EQ(info.byType, kLinePrivate);
    EXPECT_EQ(info.nRoomID, kRoomId);
    ASSERT_FALSE(Lines().empty());
    // The echo is a private line with the same text, so the sender sees what went out.
    EXPECT_EQ(Lines().back().nType, kLinePrivate);
    EXPECT_EQ(Lines().back().strText, text);

    // A target that is not in the room is refused by the rules: nothing goes out.
    m_sink.Clear();
    user = kUnknownId;
    Command(MSG_UPGRADE_NOTICE, &user);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCommand, KeptValuesAndNeighbourHandOvers) {
    DWORD number = 0x12345678;
    Command(MSG_3505, &number);
    EXPECT_EQ(Dialog().HostNumber(), 0x12345678u);
    int anything = 0;
    // Here the address itself is kept, unlike the number above, whose value is read out. The
    // object must therefore outlive every use of HostData().
    Command(MSG_3520, &anything);
    EXPECT_EQ(Dialog().HostData(), &anything);
    // The window handle itself travels in the data pointer; there is nothing behind it to read.
    Command(MSG_EMOTION_REQUEST, reinterpret_cast<void*>(Wnd()));
    EXPECT_EQ(Dialog().EmotionRequester(), Wnd());
    EXPECT_EQ(CallsNamed("OnBnClickedButtonEmotion").size(), 1u);
    STRU_CHAT_TARGET target;
    target.i64UserID = kPeerId;
    target.strNickName = u"小明";
    Command(MSG_USER_ENTER, &target);
    ASSERT_NE(Dialog().Targets().First(), nullptr);
    EXPECT_EQ(Dialog().Targets().First()->i64UserID, kPeerId);
    Command(MSG_USER_PRIVATE, &target);
    ASSERT_EQ(Dialog().TabPeers().size(), 1u);
    EXPECT_EQ(Dialog().TabPeers()[0]->i64UserID, kPeerId);
    // Leaving undoes both earlier steps, the private tab and the target. First() then yields the
    // entry with id 0, not null.
    Command(MSG_USER_LEAVE, nullptr, kPeerId);
    EXPECT_TRUE(Dialog().TabPeers().empty());
    EXPECT_EQ(Dialog().Targets().First()->i64UserID, 0) << "the leaver is no target any more";
    EXPECT_TRUE(Sent().empty());
    Command(MSG_3508);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].wMsgID, MSG_3508);
}

TEST_F(ChatCommand, ProgrammeListRefreshesEveryKnownPerformer) {
    _STRU_PLAYBILL_INFO programmes[3];
    programmes[0].i64ActorID = kPeerId;
    programmes[1].i64ActorID = kUnknownId;
    programmes[2].i64ActorID = kManagerId;
    STRU_PLAYBILL_LIST list;
    list.nCount = 3;
    list.pPlaybill = programmes;
    Command(MSG_PLAYBILL, &list);
    std::vector<INT64> refreshed;
    // Filtered by id, because Commands() can hold blocks other than refreshes. The unknown
    // performer is skipped without ending the loop, so the manager after it is still refreshed, in
    // list order.
    for (const auto& call : Commands())
        if (call.wMsgID == MSG_CONTEST_USER) refreshed.push_back(call.i64ToUser);
    EXPECT_EQ(refreshed, (std::vector<INT64>{kPeerId, kManagerId}));
    list.nCount = -1;  // a broken count reads nothing
    Dialog().ClearLog();
    Command(MSG_PLAYBILL, &list);
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCommand, FlashPathIsHandedOn) {
    // A string object is needed because Command takes a pointer to writable data, which a literal
    // does not give.
    std::u16string path = u"C:\\Host\\Cartoon\\kiss.swf";
    Command(MSG_PLAY_FLASH, path.data());
    Command(MSG_PLAY_FLASH, nullptr);
    const auto calls = CallsNamed("PlayFlash");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].strArg, CString(path));
    // A null path is still handed on, as an empty string, so there are two calls and not one.
    EXPECT_TRUE(calls[1].strArg.IsEmpty());
}
