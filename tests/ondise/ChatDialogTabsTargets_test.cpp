// The chat-target list as the window shows it: combo, target menu, tab 0's
// caption, the current target and the whisper controls.
#include <gtest/gtest.h>

#include "ChatDialogTabsFixture.h"

using namespace ondise_test;

namespace {

class ChatTargets : public ChatTabsFixture {
protected:
    // Delivers the button-up message to the box itself, so the window reacts as it does to a
    // user's click. The tests call SetCheck instead where the box only has to be put in a known
    // state first.
    void ClickWhisperCheck() {
        plat::DeliverInput(Dialog().WhisperCheck().GetSafeHwnd(), WM_LBUTTONUP, 0, 0);
    }
    // Counts from the start of the test, since it goes through every recorded command: an expected
    // number covers all clicks made so far, not just the latest one.
    std::size_t ClickReports() {
        std::size_t n = 0;
        for (const auto& call : Commands()) n += call.wMsgID == MSG_CLICK_REPORT;
        return n;
    }
};

}  // namespace

TEST_F(ChatTargets, ChosenUserComesFirstInComboAndCaptionUntilEveryoneIsChosen) {
    EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"大家"}));
    EXPECT_EQ(Caption(0), u"大家");
    Choose(kPeerId, u"小明");
    Choose(kManagerId, u"管理员阿强");
    // The latest choice goes to the front and pushes earlier ones back, with everyone last here
    // because nobody has chosen it yet. Entry 0 is the target in use, so the combo selects it and
    // the caption names it after the arrow.
    EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"管理员阿强", u"小明", u"大家"}));
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), 0);
    EXPECT_EQ(Caption(0), u"大家->管理员阿强");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kManagerId);

    // Everyone picked from the combo's list.
    Dialog().TargetCombo().SetCurSel(2);
    // Setting the selection from code sends no notification in Windows, so the test has to send
    // the selection change itself for the window to act on it.
    ComboNotify(kCbnSelChange);
    // Everyone moves from index 2 to the front and the other two keep their order. With everyone
    // in front the caption drops the arrow.
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
    EXPECT_EQ(Caption(0), u"大家");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);

    // Command 1003 for everyone changes no order; on a private tab it does nothing.
    Choose(0, u"大家");
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
    Private(kRightTwoId, u"贵宾");
    Choose(kPeerId, u"小明");
    // Had the private tab let the command through, 小明 would have moved to the front and the list
    // would read kPeerId, 0, kManagerId.
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), -1);
}

TEST_F(ChatTargets, OpeningTheComboListDropsUsersWhoLeftTheRoom) {
    Choose(kPeerId, u"小明");
    Choose(kManagerId, u"管理员阿强");
    Choose(kRightTwoId, u"贵宾");
    m_roomData.GetUserInfoList()->RemoveUser(kManagerId);
    m_roomData.GetUserInfoList()->RemoveUser(kRightTwoId);
    // The users were taken out of the room's data only; opening the list is what matches the
    // entries against it. Before this the order is 贵宾, 管理员阿强, 小明, everyone, so both leading
    // entries go and 小明 becomes the current target.
    ComboNotify(kCbnDropDown);
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{kPeerId, 0}));
    EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"小明", u"大家"}));
    EXPECT_EQ(Caption(0), u"大家->小明");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    m_roomData.GetUserInfoList()->RemoveUser(kPeerId);
    ComboNotify(kCbnDropDown);
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0})) << "everyone never leaves";
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
}

TEST_F(ChatTargets, TargetMenuListsTheEntriesAndAppliesTheChoice) {
    PressTabButton(0);
    EXPECT_TRUE(plat::ShownMenus().empty()) << "no menu for everyone alone";
    Choose(kPeerId, u"小明");
    Choose(kManagerId, u"管理员阿强");
    // One answer for each of the next three menus: 3 picks the last item, 0 stands for a dismissed
    // menu, and 9 is an id that no item carries.
    plat::ScriptMenuChoices({3, 0, 9});
    PressTabButton(0);
    ASSERT_EQ(plat::ShownMenus().size(), 1u);
    const auto& items = plat::ShownMenus()[0].items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, u"管理员阿强");
    // The check mark shows the target in use, which is entry 0. Item ids are the entry's index
    // plus one, leaving 0 free for a dismissed menu.
    EXPECT_TRUE(items[0].flags & MF_CHECKED);
    EXPECT_FALSE(items[1].flags & MF_CHECKED);
    EXPECT_EQ(items[2].id, 3u);
    // Id 3 is index 2, everyone, which moves to the front just as a choice in the combo would do.
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
    // A dismissed menu and an item the menu has not change nothing.
    PressTabButton(0);
    PressTabButton(0);
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
    // With three entries the valid ids are 1 to 3, so 4 and 0 are the nearest ones outside on
    // either side.
    Dialog().OnTargetMenuCommand(4);
    Dialog().OnTargetMenuCommand(0);
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0, kManagerId, kPeerId}));
}

TEST_F(ChatTargets, TargetMenuChoiceIsTheUserItShowedWhenTheListChangesMeanwhile) {
    Choose(kPeerId, u"小明");
    Choose(kManagerId, u"管理员阿强");
    // Item 2 shows 小明; while the menu is up, 管理员阿强 goes from the list.
    plat::ScriptMenuChoices({2});
    // The callback runs while the menu is up, after its items were filled and before the choice is
    // applied.
    plat::RunDuringNextMenu([&] { Dialog().RemoveTarget(kManagerId); });
    PressTabButton(0);
    // The list was 管理员阿强, 小明, everyone. Once the first is gone, position 2 is everyone, so a
    // choice applied by position would give 0, kPeerId; the expected order shows that the choice
    // follows the user.
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{kPeerId, 0}));
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    // The user the item showed is gone: nothing is chosen.
    Choose(kManagerId, u"管理员阿强");
    plat::ScriptMenuChoices({2});
    plat::RunDuringNextMenu([&] { Dialog().RemoveTarget(kPeerId); });
    PressTabButton(0);
    // Applied by position, item 2 would now have meant everyone and put 0 in front. The order has
    // to stay as the removal left it.
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{kManagerId, 0}));
}

TEST_F(ChatTargets, ComboItemsAreTrustedOnlyWhileTheyAreEntries) {
    Choose(kPeerId, u"小明");
    STRU_CHAT_TARGET stranger;
    stranger.i64UserID = kManagerId;
    stranger.strNickName = u"冒名";
    CComboBox& combo = Dialog().TargetCombo();
    // Item data is a raw pointer, so it is tried with the address of a target that is not in the
    // list and with null. Neither may become the current target, even though the stranger's id
    // belongs to a real user of the room.
    for (DWORD_PTR data : {reinterpret_cast<DWORD_PTR>(&stranger), DWORD_PTR{0}}) {
        combo.SetItemData(1, data);
        combo.SetCurSel(1);
        ComboNotify(kCbnSelChange);
        EXPECT_EQ(TargetIds(), (std::vector<INT64>{kPeerId, 0}));
        EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    }
}

TEST_F(ChatTargets, WhisperCheckSetsTheTargetsFlagAndTheWinkButton) {
    // The box is cleared before the choice because a chosen target takes its flag from the box; 小明
    // therefore starts at 0 with the wink button off.
    Dialog().WhisperCheck().SetCheck(0);
    Choose(kPeerId, u"小明");
    EXPECT_FALSE(WinkEnabled());
    ClickWhisperCheck();
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, 1);
    // The current target and the list entry are read separately because they can differ: for a
    // named user a click changes both, for everyone only the first, as the checks further down
    // show.
    EXPECT_EQ(Dialog().Targets().First()->byFlag, 1);
    EXPECT_TRUE(WinkEnabled());
    EXPECT_EQ(ClickReports(), 1u);
    ClickWhisperCheck();
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, 0);
    EXPECT_EQ(Dialog().Targets().First()->byFlag, 0);
    EXPECT_FALSE(WinkEnabled());

    // Everyone takes the box's state when chosen and not from its clicks; a
    // wink to everyone stays off.
    Dialog().TargetCombo().SetCurSel(1);
    ComboNotify(kCbnSelChange);
    EXPECT_EQ(Dialog().Targets().First()->byFlag, 0);
    ClickWhisperCheck();
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, 1);
    EXPECT_EQ(Dialog().Targets().First()->byFlag, 0);
    EXPECT_FALSE(WinkEnabled());
    ::ShowWindow(Wnd(), SW_HIDE);
    ::ShowWindow(Wnd(), SW_SHOW);
    EXPECT_FALSE(WinkEnabled()) << "the window's own refresh keeps it off too";

    // The hidden toggle works the same way with its pressed state.
    CKqButton& toggle = *Dialog().Button(IDC_BTN_WHISPER);
    // The starting state is read, not assumed, so the later checks hold whichever way the button
    // begins: a toggle that was down ends up with flag 0, one that was up with 1.
    const bool down = toggle.IsDown();
    ::SendMessageW(Wnd(), WM_COMMAND, MAKEWPARAM(IDC_BTN_WHISPER, 0),
                   reinterpret_cast<LPARAM>(toggle.GetSafeHwnd()));
    EXPECT_EQ(toggle.IsDown(), !down);
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, down ? 0 : 1);
}

TEST_F(ChatTargets, PrivateTabsCarryTheirOwnWhisperFlagAndWink) {
    Dialog().WhisperCheck().SetCheck(1);
    Private(kPeerId, u"小明");
    EXPECT_TRUE(WinkEnabled());
    ClickWhisperCheck();
    ASSERT_EQ(Dialog().TabPeers().size(), 1u);
    // The flag of a private tab is kept with that tab's peer. Entry 0 belongs to tab 1, as the
    // room tab has no peer.
    EXPECT_EQ(Dialog().TabPeers()[0]->byFlag, 0);
    EXPECT_FALSE(WinkEnabled());
    ClickTab(0);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), 0);
    // A click on the strip while the room tab is in front re-selects entry 0.
    Dialog().TargetCombo().SetCurSel(-1);
    ClickTab(0);
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), 0);
}
