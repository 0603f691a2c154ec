// The private-chat tabs of the chat window: opening within the limit,
// switching with the input kept per tab, closing, and where lines show.
#include <gtest/gtest.h>

#include "ChatDialogTabsFixture.h"
#include "ondise/ChatLineTypes.h"
#include "ondise/FormatFontCode.h"

using namespace ondise_test;

namespace {

// The limit test opens tabs for kTomId to kTomId + 5, that is 30001 to 30006, so kAnnId is the
// second user of that run.
constexpr INT64 kTomId = 30001;
constexpr INT64 kAnnId = 30002;

class ChatTabs : public ChatTabsFixture {};

}  // namespace

TEST_F(ChatTabs, PrivateRequestOpensASelectedTabWithItsOwnHiddenPageAndTarget) {
    ASSERT_EQ(Dialog().TabStrip().GetItemCount(), 1) << "tab 0 comes with the room set-up";
    Dialog().WhisperCheck().SetCheck(0);
    Private(kPeerId, u"小明");
    CChatTab& strip = Dialog().TabStrip();
    ASSERT_EQ(strip.GetItemCount(), 2);
    EXPECT_EQ(Caption(1), u"小明");
    EXPECT_EQ(strip.GetCurSel(), 1);
    // The two lists are indexed differently: pages include the room tab, so page 1 belongs to tab
    // 1, while peers leave it out, so the same tab's peer is entry 0.
    ASSERT_EQ(Dialog().TabPeers().size(), 1u);
    EXPECT_EQ(Dialog().TabPeers()[0]->i64UserID, kPeerId);
    EXPECT_EQ(Dialog().TabPeers()[0]->byFlag, 0) << "the flag follows the check box";
    ASSERT_EQ(Dialog().TabPages().size(), 2u);
    EXPECT_EQ(Dialog().TabPages()[1]->i64UserID, kPeerId);
    STRU_TAB_ITEM item;
    strip.GetItem(1, item);
    // The strip's item carries the address of the tab's page, which ties the tab to its page even
    // when indexes shift after a close.
    EXPECT_EQ(item.dwData, reinterpret_cast<DWORD_PTR>(&PageView(1)));
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    EXPECT_TRUE(Visible(PageView(1).GetSafeHwnd()));
    // The tab's page is shown in place of the private pane, so just one of the two is visible. The
    // combo is disabled as well, because a private tab has a fixed target.
    EXPECT_FALSE(Visible(Dialog().PrivatePane().GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowEnabled(Dialog().TargetCombo().GetSafeHwnd()));

    // A request that is not a private-chat request opens the tab behind,
    // and a line typed on the tab in front still goes to that tab's user.
    Private(kManagerId, u"管理员阿强", 0);
    EXPECT_EQ(strip.GetItemCount(), 3);
    EXPECT_EQ(strip.GetCurSel(), 1);
    EXPECT_FALSE(Visible(PageView(2).GetSafeHwnd()));
    // A tab opened behind must leave the current target alone; if it took it over, the line typed
    // next would go to 管理员阿强 while 小明's tab is in front.
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    Type(u"只给小明");
    Dialog().OnBnClickedButtonSend();
    const auto chats = SentWithId(MSG_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].i64ToUser, kPeerId);
}

// The window gives every pane it makes the site's addresses: a link into the
// show site's own domain goes to the host from the room panes and a tab alike.
TEST_F(ChatTabs, EveryPaneKnowsTheSitesOwnDomain) {
    Private(kPeerId, u"小明");
    ASSERT_EQ(Dialog().TabPages().size(), 2u);
    for (CChatContentDlg* pane : {&Dialog().PublicPane(), &Dialog().PrivatePane(), &PageView(1)})
        EXPECT_TRUE(pane->FireBeforeNavigate2(u"http://vip.show.example/pay", navHyperlink));
    // One link is followed in each of the three panes, so three blocks mean that none of them was
    // left without the site's domain.
    EXPECT_EQ(SentWithId(3046).size(), 3u);
}

TEST_F(ChatTabs, SeventhTabIsRefusedAndAUserWithATabGetsItSelected) {
    // Six private tabs together with the room tab make seven, which is the limit.
    for (INT64 id = kTomId; id < kTomId + 6; ++id) Private(id, u"某人");
    ASSERT_EQ(Dialog().TabStrip().GetItemCount(), 7);
    // Going back to the room tab first gives the refused request something to disturb: the checks
    // below expect selection 0 and target 0 unchanged.
    ClickTab(0);
    EXPECT_TRUE(kq::ShownMessageBoxes().empty());

    Private(kPeerId, u"小明");
    ASSERT_EQ(kq::ShownMessageBoxes().size(), 1u);
    const KQ_MESSAGE_BOX_SHOWN& box = kq::ShownMessageBoxes()[0];
    EXPECT_EQ(box.strText, u"您打开的标签页已达到最大数量限制！");
    EXPECT_EQ(box.strCaption, u"提示");
    EXPECT_EQ(box.hOwner, nullptr);
    EXPECT_EQ(box.nStyle, 0u);
    // The refusal comes before anything is added, so strip and peer list still agree: seven tabs,
    // six peers.
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 7);
    EXPECT_EQ(Dialog().TabPeers().size(), 6u);
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 0);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0) << "the target stays as it was";

    Private(kTomId + 2, u"某人");
    EXPECT_EQ(kq::ShownMessageBoxes().size(), 1u);
    // A user who already has a tab is found before the limit counts, so no second message appears.
    // kTomId + 2 was the third one opened and so sits at tab 3.
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 3);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kTomId + 2);
    EXPECT_TRUE(Visible(PageView(3).GetSafeHwnd()));
}

TEST_F(ChatTabs, TypedTextComesBackWithItsFormatAndClosingTheTabDropsIt) {
    Private(kTomId, u"Tom");
    Type(u"你好Tom");
    CHARFORMAT2W red;
    red.dwMask = CFM_COLOR | CFM_BOLD;
    red.dwEffects = CFE_BOLD;
    red.crTextColor = 0x0000FF;
    // Selects the whole text, since the format call that follows works on the selection only.
    Dialog().InputBox().Document().SetSel(0, -1);
    Dialog().InputBox().Document().SetSelectionCharFormat(red);
    // Encoded before the switch, so that the text restored later can be compared with what was
    // typed, colour and bold included.
    const RICH_TEXT_CODE typed = EncodeRichText(Dialog().InputBox().Document());

    ClickTab(0);
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 0);
    // The room tab has no draft yet, so the input comes up empty. Emptying it must not reset the
    // typing format, which is why the red and bold of Tom's text are looked for next.
    EXPECT_EQ(Input(), u"");
    CHARFORMAT2W kept;
    Dialog().InputBox().GetSelectionCharFormat(kept);
    EXPECT_EQ(kept.crTextColor, red.crTextColor) << "the typing format goes on";
    EXPECT_TRUE(kept.dwEffects & CFE_BOLD);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
    EXPECT_TRUE(Visible(Dialog().PublicPane().GetSafeHwnd()));
    EXPECT_FALSE(Visible(PageView(1).GetSafeHwnd()));
    Type(u"大家好");

    ClickTab(1);
    EXPECT_EQ(Input(), u"你好Tom");
    EXPECT_EQ(EncodeRichText(Dialog().InputBox().Document()).strFormat, typed.strFormat);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kTomId);
    // Leaving a tab stores its text and entering one takes its draft out again. Tom's draft went
    // back into the input and the room's was stored, which leaves one.
    EXPECT_EQ(Dialog().Drafts().Size(), 1u) << "the room's text waits on its own";

    // Closing Tom's tab with its button: back on the room with its text, and
    // Tom's text gone for good.
    PressTabButton(1);
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 1);
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 0);
    EXPECT_EQ(Input(), u"大家好");
    // Closing the tab in front brings the room's text back and so removes its draft. Tom's text is
    // not stored on the way out, hence zero.
    EXPECT_EQ(Dialog().Drafts().Size(), 0u);
    EXPECT_TRUE(Dialog().TabPeers().empty());
    EXPECT_EQ(Dialog().TabPages().size(), 1u);
    EXPECT_EQ(Dialog().Targets().First()->i64UserID, 0);
    Private(kTomId, u"Tom");
    // Opening the tab again finds no draft for Tom, although the same user id is used. The room's
    // text is stored by this switch and comes back with the next click.
    EXPECT_EQ(Input(), u"");
    ClickTab(0);
    EXPECT_EQ(Input(), u"大家好");
    EXPECT_EQ(Dialog().Drafts().Size(), 0u) << "an empty input leaves no draft";
}

TEST_F(ChatTabs, ClosingATabBehindKeepsTheInputAndTargetOfTheTabInFront) {
    Private(kTomId, u"Tom");
    Private(kAnnId, u"Ann");
    ASSERT_EQ(Dialog().TabStrip().GetCurSel(), 2);
    Type(u"给Ann的话");
    plat::ScriptMenuChoices({1});
    // Tabs are laid out side by side with equal widths, so one width plus 10 lies inside tab 1,
    // Tom's, while Ann's tab 2 stays in front.
    PressTab(WM_RBUTTONDOWN, CChatTab::kTabWidth + 10);
    ASSERT_EQ(plat::ShownMenus().size(), 1u);
    ASSERT_EQ(plat::ShownMenus()[0].items.size(), 1u);
    EXPECT_EQ(plat::ShownMenus()[0].items[0].text, u"关闭");

    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 2);
    EXPECT_EQ(Caption(1), u"Ann");
    // Ann's tab is still the selected one, but its index drops from 2 to 1 because Tom's tab
    // before it is gone. Her page shifts along with it, so page 1 is now hers and stays visible.
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 1);
    EXPECT_EQ(Input(), u"给Ann的话");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kAnnId);
    ASSERT_EQ(Dialog().TabPages().size(), 2u);
    EXPECT_EQ(Dialog().TabPages()[1]->i64UserID, kAnnId);
    EXPECT_TRUE(Visible(PageView(1).GetSafeHwnd()));

    // A dismissed menu closes nothing; out-of-range tabs are ignored.
    PressTab(WM_RBUTTONDOWN, CChatTab::kTabWidth + 10);
    ::SendMessageW(Wnd(), kMsgTabButton, 5, 0);
    ::SendMessageW(Wnd(), kMsgTabButton, static_cast<WPARAM>(-1), 0);
    // With two tabs the valid indexes are 0 and 1. The button messages carried 5 and -1, the
    // latter arriving as a huge unsigned value.
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 2);
    EXPECT_FALSE(Dialog().CloseTabOfUser(kTomId));
}

TEST_F(ChatTabs, TabMenuClosesTheTabOfTheUserItWasOpenedForWhenTabsShiftMeanwhile) {
    Private(kTomId, u"Tom");
    Private(kAnnId, u"Ann");
    Private(kPeerId, u"小明");
    // The menu is opened on Ann's tab; while it is up the host closes Tom's.
    plat::ScriptMenuChoices({1});
    // Tom's tab is closed while the menu is up, which moves Ann from tab 2 to tab 1 and 小明 from
    // tab 3 to tab 2.
    plat::RunDuringNextMenu([&] { EXPECT_TRUE(Dialog().CloseTabOfUser(kTomId)); });
    PressTab(WM_RBUTTONDOWN, 2 * CChatTab::kTabWidth + 10);
    ASSERT_EQ(Dialog().TabStrip().GetItemCount(), 2);
    // Closing by the index the menu was opened on, 2, would have hit 小明. The tab left over shows
    // that the user was remembered and not the position.
    EXPECT_EQ(Caption(1), u"小明");
    ASSERT_EQ(Dialog().TabPeers().size(), 1u);
    EXPECT_EQ(Dialog().TabPeers()[0]->i64UserID, kPeerId);
    EXPECT_EQ(Dialog().TargetCombo().GetCurSel(), -1) << "no target is chosen on a private tab";
    // Gone meanwhile: the choice closes nothing.
    plat::ScriptMenuChoices({1});
    plat::RunDuringNextMenu([&] { EXPECT_TRUE(Dialog().CloseTabOfUser(kPeerId)); });
    Private(kAnnId, u"Ann");
    // Tab 1 is 小明's when the menu opens, and Ann's by the time the choice is applied. As the
    // remembered user has no tab any more, Ann's must stay.
    PressTab(WM_RBUTTONDOWN, CChatTab::kTabWidth + 10);
    ASSERT_EQ(Dialog().TabPeers().size(), 1u);
    EXPECT_EQ(Dialog().TabPeers()[0]->i64UserID, kAnnId);
}

TEST_F(ChatTabs, AUserWhoLeavesLosesTheirTabAndTheirPlaceAmongTheTargets) {
    Choose(kPeerId, u"小明");
    Private(kPeerId, u"小明", 0);
    // The tab was opened behind, so the room tab keeps its target, and the user now has both a tab
    // and a place in the target list for the leave block to clear.
    ASSERT_EQ(TargetIds(), (std::vector<INT64>{kPeerId, 0}));
    EXPECT_EQ(Caption(0), u"大家->小明");

    // A single leave block has to clear both places. The caption and the current target fall back
    // to everyone as the next entry in the list.
    Block(MSG_USER_LEAVE, nullptr, kPeerId);
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 1);
    EXPECT_EQ(TargetIds(), (std::vector<INT64>{0}));
    EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"大家"}));
    EXPECT_EQ(Caption(0), u"大家");
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, 0);
}

TEST_F(ChatTabs, OwnTalkWithAnOpenTabShowsInTheRoomAndTheTabSystemLinesInFront) {
    Private(kPeerId, u"小明", 0);
    Private(kManagerId, u"管理员阿强", 0);
    Load(PageView(1));
    Load(PageView(2));
    Dialog().SetSplitScreen(false);
    // For talk between the own user and someone with a tab, the page is picked by the other side,
    // whichever of the two sent the line. The split setting decides only the room's pane: the
    // public one when off, the private one when on.
    auto views = Dialog().GetLineView(kLinePublic, kOwnId, kPeerId);
    EXPECT_EQ(views.pMain, &Dialog().PublicPane());
    EXPECT_EQ(views.pExtra, &PageView(1));
    Dialog().SetSplitScreen(true);
    views = Dialog().GetLineView(kLinePublic, kManagerId, kOwnId);
    EXPECT_EQ(views.pMain, &Dialog().PrivatePane());
    EXPECT_EQ(views.pExtra, &PageView(2));
    // The result is the tab's index in the strip. The room's two panes are not tab pages, so they
    // give -1.
    EXPECT_EQ(Dialog().FindTabPageIndex(&PageView(2)), 2);
    EXPECT_EQ(Dialog().FindTabPageIndex(&Dialog().PublicPane()), -1);

    Dialog().AddChatLine(kLinePublic, kOwnId, kPeerId, u"%1对%2说：", u"", u"去看演出吗");
    EXPECT_TRUE(Shows(PageView(1), u"去看演出吗"));
    EXPECT_FALSE(Shows(PageView(2), u"去看演出吗"));

    // A line for the tab in front goes only to that tab's page.
    ClickTab(2);
    views = Dialog().GetLineView(kLineSystem, 0, 0);
    EXPECT_EQ(views.pMain, nullptr);
    EXPECT_EQ(views.pExtra, &PageView(2));
    ClickTab(0);
    views = Dialog().GetLineView(kLineSystem, 0, 0);
    EXPECT_EQ(views.pMain, &Dialog().PrivatePane());
    EXPECT_EQ(views.pExtra, nullptr);

    // Every type between the own user and a user with a tab, on the room tab
    // and on that user's tab: types that show nowhere (above 20 too), types
    // for the room pane only, talk lines, and lines for the tab in front.
    for (int tab : {0, 1}) {
        ClickTab(tab);
        // For lines meant for the tab in front, the room tab uses its private pane as the main
        // view, while a private tab uses its own page as the extra view and leaves the main one
        // null.
        CChatContentDlg* front = tab == 0 ? &Dialog().PrivatePane() : nullptr;
        CChatContentDlg* frontPage = tab == 0 ? nullptr : &PageView(1);
        const struct {
            std::vector<int> types;
            CChatContentDlg* main;
            CChatContentDlg* extra;
        } rows[] = {
            {{3, 5, 12, 14, 21}, nullptr, nullptr},
            {{9, 13, 16, 18, 20}, &Dialog().PublicPane(), nullptr},
            {{0, 2, 8, 15, 17}, &Dialog().PrivatePane(), &PageView(1)},
            {{1, 4, 6, 7, 10, 11, 19}, front, frontPage},
        };
        for (const auto& row : rows) {
            for (int type : row.types) {
                // The screen is still split from above, so talk lines keep the private pane as
                // their main view. They also reach the user's page on both tabs, whereas only the
                // last row changes with the tab in front.
                views = Dialog().GetLineView(type, kOwnId, kPeerId);
                EXPECT_EQ(views.pMain, row.main) << "type " << type << " on tab " << tab;
                EXPECT_EQ(views.pExtra, row.extra) << "type " << type << " on tab " << tab;
            }
        }
    }
}

TEST_F(ChatTabs, SplitterMovesTheLowerPaneAndTheTabPageWithIt) {
    Private(kPeerId, u"小明");
    const int before = Dialog().LowerPaneHeight();
    // A positive distance moves the splitter down, which makes the pane below it smaller: 30 down
    // takes 30 off the height.
    SPLITTER_NOTIFY down{Dialog().Splitter().GetSafeHwnd(), IDC_SPLITTER, 30};
    ::SendMessageW(Wnd(), kMsgSplitterMoved, IDC_SPLITTER, reinterpret_cast<LPARAM>(&down));
    EXPECT_EQ(Dialog().LowerPaneHeight(), before - 30);
    RECT page;
    ::GetWindowRect(PageView(1).GetSafeHwnd(), &page);
    // The tab's page covers the lower pane's place, so it has to be resized together with it and
    // not only when the tab is next selected.
    EXPECT_EQ(page.bottom - page.top, before - 30);
    ::SendMessageW(Wnd(), kMsgSplitterMoved, IDC_SPLITTER, 0);
    EXPECT_EQ(Dialog().LowerPaneHeight(), before - 30) << "a notification without data is ignored";
    // Far up: the layout clamps the height the splitter asked for.
    SPLITTER_NOTIFY up{Dialog().Splitter().GetSafeHwnd(), IDC_SPLITTER, -300};
    ::SendMessageW(Wnd(), kMsgSplitterMoved, IDC_SPLITTER, reinterpret_cast<LPARAM>(&up));
    ::GetWindowRect(PageView(1).GetSafeHwnd(), &page);
    // The page must follow the height after clamping, not the one asked for; otherwise it would no
    // longer match the pane's place.
    EXPECT_EQ(page.bottom - page.top, Dialog().LowerPaneHeight());
    // Without the clamp, 300 up would give exactly before - 30 + 300, so anything smaller shows
    // that the layout stepped in.
    EXPECT_LT(Dialog().LowerPaneHeight(), before - 30 + 300);
}

TEST_F(ChatTabs, RoomSetUpMakesTabZeroAndTheContestTabsOnce) {
    ASSERT_EQ(Dialog().TabStrip().GetItemCount(), 1);
    EXPECT_EQ(Caption(0), u"大家");
    ASSERT_EQ(Dialog().TabPages().size(), 1u);
    // Tab 0 has a page like the others, with user id 0, which keeps page and tab indexes equal.
    // The page stays hidden because the room's own panes are shown there.
    EXPECT_EQ(Dialog().TabPages()[0]->i64UserID, 0);
    EXPECT_FALSE(Visible(PageView(0).GetSafeHwnd())) << "tab 0 shows the two panes";
    CFkTabCtrl& race = Dialog().RaceTabs();
    ASSERT_EQ(race.GetItemCount(), 2);
    STRU_TAB_ITEM item;
    race.GetItem(0, item);
    EXPECT_EQ(item.strCaption, u"公聊");
    race.GetItem(1, item);
    EXPECT_EQ(item.strCaption, u"赛事信息");
    EXPECT_EQ(race.GetCurSel(), 0);

    STRU_CHAT_TARGET again;
    again.i64UserID = kPeerId;
    again.strNickName = u"小明";
    // Another block after the set-up must not build the tabs again: one chat tab, one page and two
    // contest tabs are still expected.
    Block(MSG_ADD_TARGET, &again);
    EXPECT_EQ(Dialog().TabStrip().GetItemCount(), 1);
    EXPECT_EQ(Dialog().TabPages().size(), 1u);
    EXPECT_EQ(race.GetItemCount(), 2);
}

TEST_F(ChatTabs, ContestStripSelectionKeepsThePrivateTabAndRereadsTheWhisperBox) {
    Private(kPeerId, u"小明");
    Dialog().WhisperCheck().SetCheck(1);
    // The box was ticked after the tab was opened and without a click, so the tab's flag could not
    // have followed it yet. The flag of 1 below comes from the re-read that this message sets off.
    TAB_SEL_CHANGE change{0, 1};
    ::SendMessageW(Wnd(), kMsgTabSelChange,
                   reinterpret_cast<WPARAM>(Dialog().RaceTabs().GetSafeHwnd()),
                   reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 1);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
    EXPECT_EQ(Dialog().GetCurrentTarget().byFlag, 1);
    EXPECT_TRUE(Visible(PageView(1).GetSafeHwnd()));
    // A change that names no tab of the strip does nothing.
    TAB_SEL_CHANGE bad{1, 9};
    ::SendMessageW(Wnd(), kMsgTabSelChange,
                   reinterpret_cast<WPARAM>(Dialog().TabStrip().GetSafeHwnd()),
                   reinterpret_cast<LPARAM>(&bad));
    ::SendMessageW(Wnd(), kMsgTabSelChange, 0, 0);
    // Nor does one that another window sends.
    TAB_SEL_CHANGE stray{1, 0};
    ::SendMessageW(Wnd(), kMsgTabSelChange,
                   reinterpret_cast<WPARAM>(Dialog().PublicPane().GetSafeHwnd()),
                   reinterpret_cast<LPARAM>(&stray));
    // The stray message named tab 0, a valid index of the chat strip. It would have brought the
    // room tab to the front if the sender were not compared with the strips.
    EXPECT_EQ(Dialog().TabStrip().GetCurSel(), 1);
    EXPECT_EQ(Dialog().GetCurrentTarget().i64UserID, kPeerId);
}
