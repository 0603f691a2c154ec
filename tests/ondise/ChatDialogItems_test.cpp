// Picked items: emotions into the input box, gifts and winks to the current
// target, the recent-use lists and their files, empty files and downloads.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChatDialogIncomingFixture.h"
#include "ondise/ChatDialog.h"
#include "ondise/ItemList.h"
#include "ondise/ItemListProfile.h"
#include "win32/Clock.h"

using namespace ondise_test;

namespace {

// The folders end in a backslash because the tests append bare file names to them, and because
// requests are expected to carry the local path in exactly this form.
const std::u16string kEmotionFolder = u"C:\\Host\\Emotions\\EmotionsImage\\";
const std::u16string kGiftFolder = u"C:\\Host\\Emotions\\GiftImage\\";
const std::u16string kWinkFolder = u"C:\\Host\\Emotions\\winks\\";
const std::u16string kImageBase = u"http://img.show.example/kelpie/qz/misc/gif/";

// Most tests follow one road: Pick stands for the user's choice, the sink shows what the window
// asked of the host, and Answer plays the finished download. Files are written before the step
// that is to find them, since their presence decides whether an item is used at once or requested
// first.
class PickedItems : public ChatWindowFixture {
protected:
    // The base class must run first, because the input box belongs to the window it sets up. The
    // image set here is the placeholder that stands in the input until a requested emotion
    // arrives.
    void SetUp() override {
        ChatWindowFixture::SetUp();
        Dialog().InputBox().SetDefImage(u"C:\\Host\\skin\\DefaultEmotion.GIF");
    }
    // A pick as a picker forwards it to the window.
    void Pick(char kind, BYTE source, const char16_t* file) {
        // The record lives on this stack frame and only its address travels. That works because
        // SendMessageW returns after the window has handled the message; a posted message would
        // find the pointer dangling.
        STRU_ITEM_PICK pick;
        pick.file = file;
        pick.source = source;
        ::SendMessageW(Dialog().GetSafeHwnd(), ondise::kMsgItemPicked, static_cast<WPARAM>(kind),
                       reinterpret_cast<LPARAM>(&pick));
    }
    // Plays the host's answer to a download request. With use 1 the arrived item is applied as if
    // just picked; with 0 it was fetched for a displayed line only, and neither the input nor the
    // recent list may change. The file itself is not created here, so a test writes it beforehand.
    void Answer(char kind, const std::u16string& url, const std::u16string& folder, int use = 1) {
        STRU_DOWNLOAD_INFO d;
        d.chKind = kind;
        d.strUrl = url.c_str();
        d.strLocalPath = folder.c_str();
        d.nUse = use;
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = MSG_DOWNLOAD;
        msg.pData = &d;
        Dialog().Command(&msg);
    }
    // Gives the names in list order, the latest used first, so the expected vectors check the
    // order along with the content.
    std::vector<std::u16string> Recent(int list) {
        std::vector<std::u16string> files;
        for (const auto& item : Dialog().RecentItems(list)) files.push_back(item->file.Str());
        return files;
    }
    // Filters by code, since a single action may send click reports of several kinds.
    std::vector<SENT_BLOCK> Reports(int code) {
        std::vector<SENT_BLOCK> found;
        for (const auto& b : SentWithId(MSG_CLICK_REPORT))
            if (std::get<STRU_CLICK_REPORT>(b.payload).nCode == code) found.push_back(b);
        return found;
    }
    // The box is checked before the target is added. SetCheck alone raises no click, so the window
    // learns of the whisper state only when it next reads the box. The wink tests rely on the
    // outcome: items go to kPeerId with byPrivate 1.
    void WhisperTo(INT64 peer) {
        STRU_CHAT_TARGET target;
        target.i64UserID = peer;
        target.strNickName = u"小明";
        Dialog().WhisperCheck().SetCheck(1);
        Command(MSG_ADD_TARGET, &target);
    }
    void Command(WORD id, void* data) {
        STRU_CHANNEL_MSG msg;
        msg.wMsgID = id;
        msg.pData = data;
        Dialog().Command(&msg);
    }
};

}  // namespace

TEST_F(PickedItems, RecentListMovesAUsedItemToTheFrontAndKeepsEleven) {
    const struct {
        std::vector<std::u16string> used;
        std::vector<std::u16string> expected;
    } cases[] = {
        {{u"1.gif", u"2.gif", u"1.gif"}, {u"1.gif", u"2.gif"}},
        {{u"a.gif", u"A.gif"}, {u"A.gif", u"a.gif"}},  // names compare exactly
        {{u"1.gif", u"2.gif", u"3.gif", u"4.gif", u"5.gif", u"6.gif", u"7.gif", u"8.gif", u"9.gif",
          u"10.gif", u"11.gif", u"12.gif"},
         {u"12.gif", u"11.gif", u"10.gif", u"9.gif", u"8.gif", u"7.gif", u"6.gif", u"5.gif",
          u"4.gif", u"3.gif", u"2.gif"}},
    };
    for (const auto& c : cases) {
        // Each case starts from empty lists, otherwise names left by the one before would show up
        // behind its own.
        Dialog().ClearRecentLists();
        for (const auto& file : c.used) {
            STRU_IMAGE_ITEM item;
            item.file = file.c_str();
            // Called with 10, the list ends up holding eleven names: after the twelve uses of the
            // last case only 1.gif, the oldest, has fallen out. A repeated name moves to the front
            // instead of taking a second place, so 1, 2, 1 gives 1, 2.
            Dialog().PushRecentItem(CChatDialog::kRecentEmotions, item, 10);
        }
        EXPECT_EQ(Recent(CChatDialog::kRecentEmotions), c.expected) << c.used.size();
    }
}

TEST_F(PickedItems, RecentListFileHoldsCountAndSectionsAndReadsBack) {
    // Both gifts are on disk, so each pick is used straight away and remembered; a missing file
    // would lead to a download request first.
    WriteFile("Emotions/GiftImage/rose.gif", "GIF");
    WriteFile("Emotions/GiftImage/cake.gif", "GIF");
    Pick('f', ondise::kPickRecent, u"rose.gif");
    plat::AdvanceClock(5000);
    Pick('f', ondise::kPickRecent, u"cake.gif");
    // Sections are numbered from 1 with the latest item first, so cake.gif, picked second, stands
    // in section 1. The count is kept in a section of its own.
    const std::u16string file = kGiftFolder + u"nearlygifts.ini";
    EXPECT_EQ(ondise::GetPrivateProfileIntW(u"count", u"num", 0, file.c_str()), 2u);
    EXPECT_EQ(ondise::ReadProfileString(file, u"1", u"file", 99), u"cake.gif");
    EXPECT_EQ(ondise::ReadProfileString(file, u"2", u"file", 99), u"rose.gif");
    EXPECT_EQ(ondise::ReadRecentFiles(kGiftFolder.c_str(), u"nearlygifts.ini"),
              (std::vector<CString>{u"cake.gif", u"rose.gif"}));

    // Another window reads what this one wrote.
    m_module.reset();
    // The old module is gone before the new one is created, so the list read below can come only
    // from the file. Dialog() refers to the new window from here on.
    m_module = std::make_unique<CChatCtrl>();
    m_module->Create();
    EXPECT_EQ(Recent(CChatDialog::kRecentGifts),
              (std::vector<std::u16string>{u"cake.gif", u"rose.gif"}));
}

// A list used before its picker ever opened keeps what its file held.
TEST_F(PickedItems, StoredListIsReadOnceBeforeItsFirstUse) {
    WriteFile(
        "Emotions/EmotionsImage/nearlyemotions.ini",
        "[count]\r\nnum=3\r\n[1]\r\nfile=5.gif\r\n[2]\r\nfile=6.gif\r\n[3]\r\nfile=5.gif\r\n");
    WriteFile("Emotions/EmotionsImage/7.gif", "GIF");
    // The first use has to read the stored list before it adds to it. The file holds 5, 6, 5; the
    // repeated 5.gif is dropped and 7.gif goes in front, giving 7, 5, 6. Were the list not read
    // first, saving it would overwrite the stored names with 7.gif alone.
    Pick('e', ondise::kPickRecent, u"7.gif");
    EXPECT_EQ(Recent(CChatDialog::kRecentEmotions),
              (std::vector<std::u16string>{u"7.gif", u"5.gif", u"6.gif"}));
    Dialog().LoadRecentItems(CChatDialog::kRecentEmotions);  // as a picker's creation does
    EXPECT_EQ(Recent(CChatDialog::kRecentEmotions).size(), 3u) << "no second read";
    const std::u16string file = kEmotionFolder + u"nearlyemotions.ini";
    EXPECT_EQ(ondise::GetPrivateProfileIntW(u"count", u"num", 0, file.c_str()), 3u);
}

TEST_F(PickedItems, StoredCountsThatLieReadOnlyWhatTheFileHolds) {
    // A negative count, the largest 32-bit value and a merely huge one, all above a file with just
    // two sections. The count must not drive the loop or an allocation on its own. How many names
    // survive is left open up to one, but a survivor has to be a.JPG, as the other entry is a
    // path.
    for (const char* count : {"-5", "4294967295", "99999999"}) {
        WriteFile("Emotions/winks/nearlywinks.ini",
                  std::string("[count]\r\nnum=") + count +
                      "\r\n[1]\r\nfile=a.JPG\r\n[2]\r\nfile=..\\..\\x.JPG\r\n");
        // A window reads its stored list once, so each count needs a new window to be read at all.
        m_module.reset();
        m_module = std::make_unique<CChatCtrl>();
        m_module->Create();
        const auto recent = Recent(CChatDialog::kRecentWinks);
        EXPECT_LE(recent.size(), 1u) << count;
        for (const auto& f : recent) EXPECT_EQ(f, u"a.JPG") << count;
    }
}

TEST_F(PickedItems, EmotionFromThePageWithoutItsFileWaitsForTheDownload) {
    // With no file on disk the placeholder enters the input at once and the request goes out with
    // nUse 1, marking it as meant for use. The name is not remembered yet, as the download may
    // still fail.
    Pick('e', ondise::kPickPage, u"new.gif");
    ASSERT_EQ(Dialog().InputBox().GetObjectCount(), 1);
    EXPECT_EQ(Dialog().InputBox().Document().Objects()[0].path,
              u"C:\\Host\\skin\\DefaultEmotion.GIF");
    const auto requests = SentWithId(MSG_DOWNLOAD);
    ASSERT_EQ(requests.size(), 1u);
    const auto& d = std::get<STRU_DOWNLOAD_INFO>(requests[0].payload);
    EXPECT_EQ(d.chKind, 'e');
    EXPECT_EQ(d.nUse, 1);
    EXPECT_EQ(d.nRequest, 1);
    EXPECT_EQ(d.strUrl, kImageBase + u"new.gif");
    EXPECT_EQ(d.strLocalPath, kEmotionFolder);
    EXPECT_EQ(requests[0].i64FromUser, 0);
    EXPECT_EQ(requests[0].i64ToUser, 0);
    EXPECT_TRUE(Recent(CChatDialog::kRecentEmotions).empty());

    // The file has to exist before the answer comes in. The placeholder is then exchanged in
    // place: the input still holds one object, now with the real path, and only now does the name
    // join the recent list.
    WriteFile("Emotions/EmotionsImage/new.gif", "GIF");
    Answer('e', kImageBase + u"new.gif", kEmotionFolder);
    ASSERT_EQ(Dialog().InputBox().GetObjectCount(), 1);
    EXPECT_EQ(Dialog().InputBox().Document().Objects()[0].path, kEmotionFolder + u"new.gif");
    EXPECT_EQ(Recent(CChatDialog::kRecentEmotions), (std::vector<std::u16string>{u"new.gif"}));

    // Shown for a line only: the input and the list stay as they are.
    Answer('e', kImageBase + u"other.gif", kEmotionFolder, 0);
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 1);
    EXPECT_EQ(Recent(CChatDialog::kRecentEmotions).size(), 1u);
}

TEST_F(PickedItems, GiftGoesToEveryoneWithItsReportAndLocalLine) {
    WriteFile("Emotions/GiftImage/rose.gif", "GIF");
    Pick('f', ondise::kPickFeatured, u"rose.gif");
    const auto items = SentWithId(MSG_ITEM);
    ASSERT_EQ(items.size(), 1u);
    const auto& op = std::get<_STRU_USER_OPERATE>(items[0].payload);
    EXPECT_EQ(op.byKind, 1);
    EXPECT_EQ(op.byPrivate, 0);
    EXPECT_EQ(op.nRoomID, kRoomId);
    EXPECT_EQ(op.strText, u"rose.gif");
    EXPECT_EQ(items[0].i64FromUser, kOwnId);
    EXPECT_EQ(items[0].i64ToUser, 0);
    const auto reports = Reports(27);
    ASSERT_EQ(reports.size(), 1u);
    const auto& r = std::get<STRU_CLICK_REPORT>(reports[0].payload);
    EXPECT_EQ((std::vector<int>{r.nKind, r.nCode, r.nValue, r.nEnd}),
              (std::vector<int>{40, 27, 1, -1}));
    // The sender's window shows the gift through its own AddChatLine call, in which the file name
    // travels as the prefix and the own user is the sender.
    ASSERT_FALSE(Lines().empty());
    const CHAT_LINE_CALL& line = Lines().back();
    EXPECT_EQ(line.byItemKind, kItemKindGift);
    EXPECT_EQ(line.strPrefix, u"rose.gif");
    EXPECT_EQ(line.i64Sender, kOwnId);
    EXPECT_EQ(line.nType, kLinePublic);
    EXPECT_TRUE(Recent(CChatDialog::kRecentGifts).empty()) << "featured picks are not remembered";

    // With the whisper box checked a gift to everyone is still public.
    m_sink.Clear();
    Dialog().WhisperCheck().SetCheck(1);
    ::SendMessageW(Dialog().GetSafeHwnd(), WM_COMMAND, IDC_CHECK_WHISPER, 0);
    // SetCheck changes only the box; the WM_COMMAND above is what tells the window, and this check
    // proves it did. Without it the public result below would say nothing about whispering.
    ASSERT_EQ(Dialog().GetCurrentTarget().byFlag, 1);
    Pick('f', ondise::kPickFeatured, u"rose.gif");
    ASSERT_EQ(SentWithId(MSG_ITEM).size(), 1u);
    EXPECT_EQ(std::get<_STRU_USER_OPERATE>(SentWithId(MSG_ITEM)[0].payload).byPrivate, 0);
    EXPECT_EQ(Lines().back().nType, kLinePublic);
}

TEST_F(PickedItems, GiftRefusedByTheSendRulesSendsNothing) {
    WriteFile("Emotions/GiftImage/rose.gif", "GIF");
    // The file is present and the room state is the only thing changed, so the missing gift can be
    // put down to the send rules and not to a pending download.
    m_roomData.GetRoomInfo()->SetRoomState(kRoomStateGiftsAllowed, 0);
    Pick('f', ondise::kPickRecent, u"rose.gif");
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());
    EXPECT_TRUE(Recent(CChatDialog::kRecentGifts).empty());
}

TEST_F(PickedItems, WinkOfAMutedUserIsRefusedByTheSendRules) {
    WhisperTo(kPeerId);
    User(kOwnId)->dwRight = 0x1;  // right 3, muted
    // Winks pass the same send rules as gifts, but a muted user is told why: the refusal appears
    // as a line in the own window while nothing goes to the host.
    Pick('g', ondise::kPickRecent, u"abc.JPG");
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().strText, u"你被管理员禁言了！");
}

TEST_F(PickedItems, WinkFromTheRecentGridIsSentAsItsAnimation) {
    WhisperTo(kPeerId);
    // The recent grid keeps the still picture, abc.JPG, while the peer is sent the animation,
    // abc.swf. The list goes on remembering the picture, which is the name the grid will pick
    // again.
    Pick('g', ondise::kPickRecent, u"abc.JPG");
    const auto items = SentWithId(MSG_ITEM);
    ASSERT_EQ(items.size(), 1u);
    const auto& op = std::get<_STRU_USER_OPERATE>(items[0].payload);
    EXPECT_EQ(op.byKind, 2);
    EXPECT_EQ(op.byPrivate, 1);
    EXPECT_EQ(op.strText, u"abc.swf");
    EXPECT_EQ(items[0].i64ToUser, kPeerId);
    EXPECT_EQ(Lines().back().nType, kLinePrivate);
    EXPECT_EQ(Recent(CChatDialog::kRecentWinks), (std::vector<std::u16string>{u"abc.JPG"}));
}

TEST_F(PickedItems, WinkFromThePageIsDownloadedOrUnpackedAndUsed) {
    WhisperTo(kPeerId);
    Pick('g', ondise::kPickPage, u"kiss.pkg");
    const auto requests = SentWithId(MSG_DOWNLOAD);
    ASSERT_EQ(requests.size(), 1u);
    const auto& d = std::get<STRU_DOWNLOAD_INFO>(requests[0].payload);
    EXPECT_EQ(d.strUrl, u"http://img.show.example/kelpie/qz/misc/pkg/kiss.pkg");
    EXPECT_EQ(d.strLocalPath, kWinkFolder);
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());

    m_sink.Clear();
    // The second pick finds the package on disk and is used at once. One base name then appears
    // with three extensions: kiss.pkg is picked, kiss.swf is sent and kiss.JPG is remembered.
    WriteFile("Emotions/winks/kiss.pkg", "package");
    Pick('g', ondise::kPickPage, u"kiss.pkg");
    ASSERT_EQ(SentWithId(MSG_ITEM).size(), 1u);
    EXPECT_EQ(std::get<_STRU_USER_OPERATE>(SentWithId(MSG_ITEM)[0].payload).strText, u"kiss.swf");
    EXPECT_EQ(Recent(CChatDialog::kRecentWinks), (std::vector<std::u16string>{u"kiss.JPG"}));
}

TEST_F(PickedItems, EmptyGiftFileIsDeletedAndThePageThenOnlyRequestsIt) {
    // An empty file counts as missing. It is deleted so that it cannot pass for the gift later,
    // and the pick turns into a plain request: no item is sent and no local line shown.
    WriteFile("Emotions/GiftImage/rose.gif", "");
    Pick('f', ondise::kPickPage, u"rose.gif");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Emotions/GiftImage/rose.gif"));
    ASSERT_EQ(SentWithId(MSG_DOWNLOAD).size(), 1u);
    EXPECT_EQ(std::get<STRU_DOWNLOAD_INFO>(SentWithId(MSG_DOWNLOAD)[0].payload).chKind, 'f');
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PickedItems, TenImagesInTheInputTakeNoMoreButTheFocusReturns) {
    WriteFile("Emotions/EmotionsImage/1.gif", "GIF");
    for (int i = 0; i < 10; ++i) Pick('e', ondise::kPickFeatured, u"1.gif");
    ASSERT_EQ(Dialog().InputBox().GetObjectCount(), 10);
    EXPECT_TRUE(Recent(CChatDialog::kRecentEmotions).empty()) << "featured picks are not remembered";
    WriteFile("Emotions/GiftImage/rose.gif", "GIF");
    // With ten images in the input the pick is dropped before its kind matters, so the gift is
    // held back as well although its file is ready.
    Pick('e', ondise::kPickFeatured, u"1.gif");
    Pick('f', ondise::kPickFeatured, u"rose.gif");
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 10);
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());
    ::SetFocus(nullptr);
    // The focus comes back through a timer, not during the pick: at 99 ms it is still away, at 100
    // ms it has returned. The timer with id 100 must then be gone, or it would keep pulling the
    // focus back.
    plat::AdvanceClock(99);
    EXPECT_NE(::GetFocus(), Dialog().InputBox().GetSafeHwnd());
    plat::AdvanceClock(1);
    EXPECT_EQ(::GetFocus(), Dialog().InputBox().GetSafeHwnd());
    EXPECT_FALSE(plat::HasTimer(Dialog().GetSafeHwnd(), 100));
}

// Names from pages, lists and answers never reach a path, a URL or a
// deletion unless they are plain names of their kind.
TEST_F(PickedItems, UnsafeNamesAreRefusedAndNothingOutsideTheFolderIsDeleted) {
    // Empty on purpose: an empty file is the kind the window deletes, as the gift test above
    // shows. If a bad name ever reached the file system, this one would disappear.
    WriteFile("outside.gif", "");
    for (const char16_t* bad : {u"..\\outside.gif", u"a/b.gif", u"C:x.gif", u"x.exe", u""}) {
        Pick('e', ondise::kPickPage, bad);
        Pick('f', ondise::kPickPage, bad);
        Pick('g', ondise::kPickRecent, bad);
    }
    EXPECT_TRUE(std::filesystem::exists(m_folder / "outside.gif"));
    // The link has a plain name and so passes the name check, yet it leads to an empty file
    // outside the folder. Neither the link nor its target may be removed.
    std::filesystem::create_symlink(m_folder / "outside.gif",
                                    m_folder / "Emotions/GiftImage/l.gif");
    Pick('f', ondise::kPickPage, u"l.gif");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "outside.gif"));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "Emotions/GiftImage/l.gif"));
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 0);
    EXPECT_TRUE(SentWithId(MSG_ITEM).empty());

    m_sink.Clear();
    // An unusual name is still a plain one and is requested with its UTF-8 bytes percent-encoded:
    // the blank becomes %20 and # becomes %23. Left as it is, # would cut the address short and
    // start a fragment.
    Pick('e', ondise::kPickPage, u"笑 脸#1.gif");
    ASSERT_EQ(SentWithId(MSG_DOWNLOAD).size(), 1u);
    EXPECT_EQ(std::get<STRU_DOWNLOAD_INFO>(SentWithId(MSG_DOWNLOAD)[0].payload).strUrl,
              kImageBase + u"%E7%AC%91%20%E8%84%B8%231.gif");
}

// An outside window's item (kind 'i') is posted to it as a record it owns;
// a record that cannot be posted is freed here.
TEST_F(PickedItems, OutsideItemIsPostedOnlyToALiveWindow) {
    HWND outside =
        ::CreateWindowExW(0, u"STATIC", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(outside, nullptr);
    Command(MSG_3520, outside);
    Answer('i', kImageBase + u"1.gif", kEmotionFolder);
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, outside, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, CChatDialog::kMsgOutsideItem);
    // Ownership passes with the message: whoever takes it from the queue must free the record,
    // which the unique_ptr does here.
    std::unique_ptr<STRU_ITEM_APPLY> apply(reinterpret_cast<STRU_ITEM_APPLY*>(msg.wParam));
    EXPECT_EQ(apply->strFile, u"1.gif");
    EXPECT_EQ(apply->byPresent, 1);
    EXPECT_EQ(apply->byReplace, 1);

    ::DestroyWindow(outside);
    Answer('i', kImageBase + u"2.gif", kEmotionFolder);  // nobody left to own it
    EXPECT_FALSE(::PeekMessageW(&msg, outside, 0, 0, PM_REMOVE));
}

// The auto-reply editor's emotion (kind 'h') arrives in its editor and joins
// the emotions' recent list, being an emotion file of the emotion folder.
TEST_F(PickedItems, AutoReplyEmotionArrivesInTheEditor) {
    Dialog().OnBnClickedButtonAutoReply();
    CDlgAutoReply& editor = Dialog().AutoReplyEditor();
    ASSERT_NE(editor.GetSafeHwnd(), nullptr);
    editor.Editor().SetDefImage(u"C:\\Host\\skin\\DefaultEmotion.GIF");
    // Clears whatever text the editor opened with, so that the emotion inserted next is its only
    // object and can be read at index 0.
    editor.Editor().SetWindowText(u"");
    editor.InsertEmotion(u"12.gif", true, false);
    ASSERT_EQ(editor.Editor().GetObjectCount(), 1);
    // The editor holds the placeholder until now. The answer's kind 'h' sends the file there and
    // not to the chat input, which is checked to stay empty.
    WriteFile("Emotions/EmotionsImage/12.gif", "GIF");
    Answer('h', kImageBase + u"12.gif", kEmotionFolder);
    EXPECT_EQ(editor.Editor().Document().Objects()[0].path, kEmotionFolder + u"12.gif");
    EXPECT_EQ(Dialog().InputBox().GetObjectCount(), 0) << "not the chat input's";
    EXPECT_EQ(Recent(CChatDialog::kRecentEmotions), (std::vector<std::u16string>{u"12.gif"}));
}

// A full input box says nothing about the file: it stays for the next pick.
TEST_F(PickedItems, EmotionThatDoesNotFitKeepsItsFile) {
    WriteFile("Emotions/EmotionsImage/1.gif", "GIF");
    CReplyRichEditCtrl& input = Dialog().InputBox();
    ::SetWindowTextW(input.GetSafeHwnd(),
                     std::u16string(static_cast<std::size_t>(input.GetLimitText()), u'字').c_str());
    ASSERT_EQ(input.GetTextLength(), input.GetLimitText());
    // Drops any selection and puts the caret at the end. An emotion inserted over selected text
    // would replace it, gain room that way and no longer test the full box.
    input.SetSel(-1, -1);
    Pick('e', ondise::kPickFeatured, u"1.gif");
    EXPECT_EQ(input.GetObjectCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "Emotions/EmotionsImage/1.gif"));
}

// The arrived name is the address's last part, percent-decoded as it was requested.
TEST_F(PickedItems, ArrivedGiftWithAnEncodedNameIsSentUnderItsName) {
    WriteFile("Emotions/GiftImage/玫 x.gif", "GIF");
    // The encoded last part decodes to the name of the file written above, %E7%8E%AB to its first
    // character and %20 to the blank. Both the sent item and the recent list must use the decoded
    // name, since the encoded one matches no file.
    Answer('f', kImageBase + u"%E7%8E%AB%20x.gif", kGiftFolder);
    const auto items = SentWithId(MSG_ITEM);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<_STRU_USER_OPERATE>(items[0].payload).strText, u"玫 x.gif");
    EXPECT_EQ(Recent(CChatDialog::kRecentGifts), (std::vector<std::u16string>{u"玫 x.gif"}));
}
