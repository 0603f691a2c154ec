// The module object: creation, the own-tag filter, the special ids and the
// road of every outgoing block.
#include "ondise/ChatCtrl.h"

#include <gtest/gtest.h>

#include "OndiseFixture.h"
#include "mfc/Dialog.h"

using namespace ondise_test;

namespace {

// The fixture hands over a module that has already been created, so the state before Create is
// checked separately in ChatCtrlLoad on a bare object.
class ChatCtrl : public OndiseFixture {};

// Shortens the tag table further down, where tags differ from the module's by a single word.
STRU_CHANNEL_TAG Tag(DWORD a, DWORD b, DWORD c, DWORD d) {
    return STRU_CHANNEL_TAG{{a, b, c, d}};
}

}  // namespace

TEST(ChatCtrlLoad, NoWindowAndNoAnswerBeforeCreate) {
    CChatCtrl module;
    EXPECT_EQ(module.GetWnd(), nullptr);
    // GetWndPtr gives the address of the module's window pointer, so the address is valid even now
    // and only the pointer stored there is null.
    EXPECT_EQ(*module.GetWndPtr(), nullptr);
    MSG msg;
    msg.message = WM_KEYDOWN;
    // The host may offer key messages before there is a window; FALSE means the message was not
    // consumed.
    EXPECT_EQ(module.PreTranslateMessage(&msg), FALSE);
}

TEST_F(ChatCtrl, CreateMakesADisabledParentlessWindowWithTheEveryoneTarget) {
    CWnd* wnd = m_module->GetWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(*m_module->GetWndPtr(), wnd);
    HWND hwnd = wnd->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(hwnd));
    // The window stays disabled until the host reports that the room was entered.
    EXPECT_FALSE(::IsWindowEnabled(hwnd));
    EXPECT_EQ(::GetParent(hwnd), nullptr);
    EXPECT_EQ(Dialog().GetModule(), static_cast<IChannelModuleForDlg*>(m_module.get()));
    const STRU_CHAT_TARGET& target = Dialog().GetCurrentTarget();
    EXPECT_EQ(target.i64UserID, 0);
    EXPECT_EQ(target.strNickName, u"大家");
    EXPECT_EQ(target.byFlag, 0);  // from the unticked whisper box
    EXPECT_EQ(target.nPrivate, 0);
    HWND combo = ::GetDlgItem(hwnd, static_cast<int>(IDC_TARGET_COMBO));
    ASSERT_NE(combo, nullptr);
    char16_t shown[16] = {};
    ::GetWindowTextW(combo, shown, 16);
    EXPECT_EQ(std::u16string(shown), u"大家");
}

TEST_F(ChatCtrl, CreateHandsTheEveryoneTargetToTheCommandHandler) {
    // The other tests find the fixture's command log empty at their start, so what Create itself
    // reports has to be watched on a second module.
    CChatCtrl fresh;
    fresh.Create();
    const auto& commands = fresh.ChatDialog().Log().commands;
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wMsgID, MSG_ADD_TARGET);
    ASSERT_TRUE(commands[0].target.has_value());
    EXPECT_EQ(commands[0].target->i64UserID, 0);
    EXPECT_EQ(commands[0].target->strNickName, u"大家");
    // The block carries flag 1, although the dialog's current target ends up with 0 taken from the
    // whisper box.
    EXPECT_EQ(commands[0].target->byFlag, 1);
    EXPECT_EQ(commands[0].target->nPrivate, 0);
    EXPECT_TRUE(m_sink.Blocks().empty());
}

TEST_F(ChatCtrl, SecondCreateKeepsTheOneWindow) {
    HWND first = m_module->GetWnd()->GetSafeHwnd();
    const std::size_t windows = plat::AllWindows().size();
    EXPECT_GT(windows, 1u);  // the dialog, its controls and its panes
    m_module->Create();
    EXPECT_EQ(m_module->GetWnd()->GetSafeHwnd(), first);
    // The same handle alone would not reveal a second dialog or doubled controls left behind; the
    // total number of windows does.
    EXPECT_EQ(plat::AllWindows().size(), windows);
}

TEST_F(ChatCtrl, RoomEnteredEnablesAndShowWindowShows) {
    HWND hwnd = m_module->GetWnd()->GetSafeHwnd();
    Host(MSG_ROOM_ENTERED, 0, 0, nullptr);
    EXPECT_TRUE(::IsWindowEnabled(hwnd));
    ASSERT_EQ(Commands().size(), 1u);
    EXPECT_EQ(Commands()[0].wMsgID, MSG_ROOM_ENTERED);
    // Entering the room enables the window but does not show it. Showing waits for a block of its
    // own.
    EXPECT_FALSE(::IsWindowVisible(hwnd));
    Host(MSG_SHOW_WINDOW, 0, 0, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hwnd));
}

// The tag is checked before the id, so even ids with special treatment outside the map are
// dropped. This is what keeps the module from reacting to its own blocks when the host reflects
// them.
TEST_F(ChatCtrl, OwnTagIsNeverDispatchedWhateverTheId) {
    const WORD ids[] = {MSG_ROOM_ENTERED,     MSG_SHOW_WINDOW,    MSG_USER_CLICK,
                        MSG_MESSENGER_HINT_3, MSG_REQUEST_OWN_ID, MSG_EMOTION_REQUEST,
                        MSG_FLOWER,           MSG_MODAL_OPEN};
    for (WORD id : ids) {
        _STRU_USER_OPERATE op;
        Host(id, kPeerId, 0, &op, kModuleChannelTag);
        EXPECT_TRUE(Commands().empty()) << id;
        EXPECT_TRUE(Lines().empty()) << id;
        EXPECT_TRUE(Sent().empty()) << id;
    }
    // MSG_ROOM_ENTERED was among the ids, and with the module's tag it must not even have enabled
    // the window.
    EXPECT_FALSE(::IsWindowEnabled(m_module->GetWnd()->GetSafeHwnd()));
}

TEST_F(ChatCtrl, TagsDifferingInAnyWordAreDispatched) {
    // The first four each differ from the module's tag in exactly one word, for example 0x301
    // against 0x300, so a comparison that skipped a word would drop one of them.
    const STRU_CHANNEL_TAG tags[] = {Tag(1, 0, 0x300, 0), Tag(0, 1, 0x300, 0), Tag(0, 0, 0x301, 0),
                                     Tag(0, 0, 0x300, 1), kAutoReplyChannelTag};
    for (const auto& tag : tags) {
        Dialog().ClearLog();
        int picker = 0;
        Host(MSG_EMOTION_REQUEST, kPeerId, kOwnId, &picker, tag);
        // The first opens the picker, whose click report follows; the guard
        // keeps the later ones from reporting again within the second.
        ASSERT_GE(Commands().size(), 1u);
        EXPECT_EQ(Commands()[0].wMsgID, MSG_EMOTION_REQUEST);
        // The payload pointer is the one part of the incoming block, besides the id, that the
        // rebuilt block keeps.
        EXPECT_EQ(Commands()[0].pData, &picker);
        // A rebuilt block: users and tag are cleared.
        EXPECT_EQ(Commands()[0].i64FromUser, 0);
        EXPECT_TRUE(IsSameChannelTag(Commands()[0].ChannelTag, STRU_CHANNEL_TAG{}));
    }
}

TEST_F(ChatCtrl, ClickAndLoggedInHintGoStraightToTheCommandHandler) {
    for (WORD id : {MSG_USER_CLICK, MSG_MESSENGER_HINT_3}) {
        Dialog().ClearLog();
        int payload = 5;
        Host(id, kPeerId, kOwnId, &payload);
        ASSERT_EQ(Commands().size(), 1u) << id;
        EXPECT_EQ(Commands()[0].wMsgID, id);
        EXPECT_EQ(Commands()[0].i64FromUser, kPeerId);
        EXPECT_EQ(Commands()[0].pData, &payload);
        // Neither id is in the dispatch map, so the command above cannot have come through a map
        // handler. Adding them to the map would also break the count of 46 ids.
        EXPECT_EQ(m_module->Handlers().count(id), 0u);
    }
}

TEST_F(ChatCtrl, UnknownIdDoesNothing) {
    int payload = 1;
    // The list needs one common type, hence WORD on each value. 1525 is a command the module
    // itself derives from a microphone change; coming in from the host it means nothing.
    for (WORD id : {WORD{0}, WORD{3006}, WORD{1503}, WORD{1525}, WORD{60000}}) {
        Host(id, kPeerId, kOwnId, &payload);
    }
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Sent().empty());
    Host(MSG_CHAT, kPeerId, 0, nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ChatCtrl, ModalNoticesSwitchThePopupsThatExist) {
    // Without the pop-ups nothing happens and nothing is forwarded.
    for (WORD id : {MSG_MODAL_OPEN, MSG_MODAL_CLOSE, MSG_MODAL_OPEN_2, MSG_MODAL_CLOSE_2})
        Host(id, 0, 0, nullptr);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Sent().empty());

    Dialog().OnBnClickedButtonAutoReply();  // the editor exists from its first use
    ASSERT_NE(Dialog().GetAutoReplyWnd(), nullptr);
    ASSERT_NE(Dialog().GetFontBarWnd(), nullptr);
    CWnd& autoReply = *Dialog().GetAutoReplyWnd();
    CWnd& fontBar = *Dialog().GetFontBarWnd();
    // Opening the editor may have left entries of its own, so both logs are emptied before the
    // notices are counted.
    Dialog().ClearLog();
    m_sink.Clear();

    // Closing and opening alternate, so each notice has to change the state the one before it
    // left. A notice that did nothing would fail its own row.
    const struct {
        WORD id;
        bool enabled;
    } cases[] = {{MSG_MODAL_OPEN, false},
                 {MSG_MODAL_CLOSE, true},
                 {MSG_MODAL_OPEN_2, false},
                 {MSG_MODAL_CLOSE_2, true}};
    for (const auto& c : cases) {
        Host(c.id, 0, 0, nullptr);
        // IsWindowEnabled returns a BOOL, which may be any non-zero value; comparing it with FALSE
        // gives a bool that can be checked against the table.
        EXPECT_EQ(autoReply.IsWindowEnabled() != FALSE, c.enabled) << c.id;
        EXPECT_EQ(fontBar.IsWindowEnabled() != FALSE, c.enabled) << c.id;
    }
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCtrl, SendToHostStampsTheTagExceptOnTheTwoPassThroughIds) {
    const struct {
        WORD id;
        STRU_CHANNEL_TAG expected;
    } cases[] = {
        {MSG_OWN_ID, kModuleChannelTag},
        {MSG_CHAT, kModuleChannelTag},
        {3006, kModuleChannelTag},
        {MSG_EMOTION_REQUEST, kAutoReplyChannelTag},
        {MSG_ROOM_INFO, kAutoReplyChannelTag},
    };
    for (const auto& c : cases) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = c.id;
        // Each block starts with a foreign tag, so it can be seen whether it was overwritten with
        // the module's or left as it was.
        msg.ChannelTag = kAutoReplyChannelTag;
        m_module->SendToHost(0, 0, &msg);
        ASSERT_FALSE(Sent().empty());
        EXPECT_TRUE(IsSameChannelTag(Sent().back().ChannelTag, c.expected)) << c.id;
    }
    STRU_CHANNEL_MSG modal;
    modal.wMsgID = MSG_MODAL_OPEN;
    // The two leading numbers are not interpreted on the way out: -1 and -1 must reach the sink
    // unchanged.
    m_module->SendToHost(-1, -1, &modal);
    EXPECT_EQ(Sent().back().a, -1);
    EXPECT_EQ(Sent().back().b, -1);
}

TEST_F(ChatCtrl, OutgoingFlowerIsShownBeforeTheSinkCall) {
    // Notes how many lines the dialog had logged when the sink was called. A final count could not
    // tell whether the line came before or after the call; 1 at that moment proves it came first.
    struct OrderSink final : IChannelModuleSink {
        CChatDialog* dialog = nullptr;
        std::size_t linesAtCall = 0;
        int calls = 0;
        void OnChannelMessage(int, int, STRU_CHANNEL_MSG*) override {
            linesAtCall = dialog->Log().lines.size();
            ++calls;
        }
    } sink;
    sink.dialog = &Dialog();
    m_module->SetSink(&sink);
    _STRU_USER_OPERATE op;
    op.nValue = 3;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_FLOWER;
    msg.i64FromUser = kOwnId;
    msg.pData = &op;
    m_module->SendToHost(0, 0, &msg);
    EXPECT_EQ(sink.calls, 1);
    EXPECT_EQ(sink.linesAtCall, 1u);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].nType, kLineFlower);
    EXPECT_EQ(Lines()[0].strText, m_module->FlowerText(3));
    // The sink is a local object and the module outlives it, so it is detached before it goes out
    // of scope.
    m_module->SetSink(nullptr);
}

TEST_F(ChatCtrl, WithoutASinkEverythingIsDroppedAndTheFlowerNotShown) {
    m_module->SetSink(nullptr);
    _STRU_USER_OPERATE op;
    op.nValue = 1;
    STRU_CHANNEL_MSG flower;
    flower.wMsgID = MSG_FLOWER;
    flower.pData = &op;
    m_module->SendToHost(0, 0, &flower);
    // The tag is still empty, so the block was given up before it was even stamped.
    EXPECT_TRUE(IsSameChannelTag(flower.ChannelTag, STRU_CHANNEL_TAG{}));
    // The answer to an own id request takes the same outgoing road and is dropped there too.
    Host(MSG_REQUEST_OWN_ID, 0, 0, nullptr);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCtrl, EchoedOwnFlowerIsShownOnlyOnceUnlessRetagged) {
    _STRU_USER_OPERATE op;
    op.nValue = 2;
    STRU_CHANNEL_MSG msg;
    msg.wMsgID = MSG_FLOWER;
    msg.i64FromUser = kOwnId;
    msg.pData = &op;
    m_module->SendToHost(0, 0, &msg);
    // Sending has stamped the module's tag on this very block, so passing it back in runs into the
    // own-tag filter and adds no second line.
    m_module->OnMessage(0, 0, &msg);  // the host reflects it with the module's tag
    EXPECT_EQ(Lines().size(), 1u);
    Host(MSG_FLOWER, kOwnId, 0, &op);  // the host sends it back as its own
    // The filter looks at the tag and not at the sender: the same flower from the own user counts
    // as new once it comes with another tag.
    EXPECT_EQ(Lines().size(), 2u);
}
