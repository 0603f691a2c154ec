// The auto-reply editor: storing the reply, its limits, picked emotions and
// their downloads, switching off, the default text, the picker request and
// the host's disabling.
#include "ondise/DlgAutoReply.h"

#include <gtest/gtest.h>

#include "OndiseFixture.h"
#include "PopupFixture.h"
#include "ondise/AutoReply.h"
#include "ondise/FormatFontCode.h"

namespace ondise_test {
namespace {

// The text that the editor must store for an empty or blank reply, and that SetDefaultText fills
// in.
constexpr char16_t kDefaultReply[] = u"您好，我暂时离开一会儿，稍后会和您联系。";
// The emotion folder in the form the editor reports it, with a trailing backslash so that a file
// name can be appended directly.
constexpr char16_t kFolder[] = u"C:\\Host\\Emotions\\EmotionsImage\\";

// An editor wired to a recording owner and host. The owner sees the messages for the chat window,
// and the host sees the block requests for downloads and the picker.
class AutoReplyEditor : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Files 1.gif to 6.gif exist: one more than the five emotions allowed, so the sixth is
        // refused for the count and not for a missing file. Tests that need a missing file use 77,
        // 78 or 99.
        for (int i = 1; i <= 6; ++i)
            WriteFile(u"Emotions\\EmotionsImage\\" + NameOf(i), TinyPng());
        WriteFile(u"skin\\DefaultEmotion.GIF", TinyPng());
        ASSERT_TRUE(m_editor.Create(CDlgAutoReply::IDD, &m_owner));
        m_editor.SetOwner(&m_owner);
        m_editor.SetHost(&m_host);
        m_editor.ShowWindow(SW_SHOW);
    }
    // Builds the name from a single digit, so it works for 0 to 9 only.
    static std::u16string NameOf(int i) {
        return std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".gif";
    }
    // Delivers a pick by message, as the picker does. The structure lives on this stack frame, so
    // it has to be sent and not posted.
    void Pick(const std::u16string& file, BYTE source = ondise::kPickFeatured) {
        STRU_ITEM_PICK pick;
        pick.file = CString(file);
        pick.source = source;
        m_editor.SendMessage(ondise::kMsgItemPicked, ondise::kKindCodeEmotion,
                             reinterpret_cast<LPARAM>(&pick));
    }
    void Type(const std::u16string& text) { m_editor.Editor().ReplaceSel(text.c_str()); }
    void Ok() { m_editor.SendMessage(WM_COMMAND, IDOK, 0); }
    CConfigInfo& Config() { return *m_roomData.GetConfigInfo(); }

    CDlgAutoReply m_editor;
};

TEST_F(AutoReplyEditor, SetsUpItsEditorLimitsAndPlace) {
    CReplyRichEditCtrl& edit = m_editor.Editor();
    // The base limit counts text alone. The current limit equals it while the editor holds no
    // emotion and grows with each one inserted.
    EXPECT_EQ(edit.BaseLimit(), 50);
    EXPECT_EQ(edit.GetLimitText(), 50);
    EXPECT_TRUE(edit.IsInitialised());
    EXPECT_EQ(edit.FrameImage()->Path(), u"C:\\Host\\skin\\edit.png");
    EXPECT_EQ(edit.DefImage(), u"C:\\Host\\skin\\DefaultEmotion.GIF");
    RECT rc;
    m_editor.GetWindowRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 420);
    EXPECT_EQ(rc.bottom - rc.top, 240);
    EXPECT_EQ(rc.left, (::GetSystemMetrics(SM_CXSCREEN) - 420) / 2);
    EXPECT_EQ(m_editor.GetWindowTextString(), CString(u"自动回复内容(您最多可以输入50个字及5个表情)"));
    // Timer 101 fires once within these 100 ms and must then be gone, or the window would go on
    // repainting.
    plat::AdvanceClock(100);
    EXPECT_EQ(m_editor.ResetPaintCount(), 1) << "timer 101 repaints once";
    EXPECT_FALSE(plat::HasTimer(m_editor.GetSafeHwnd(), CDlgAutoReply::kRepaintTimer));
}

TEST_F(AutoReplyEditor, EveryChangeOfTheReplyRedrawsTheEditorsFrame) {
    // Only the difference counts, since the setup may already have asked for frames. One typed
    // text and one pick make two requests.
    const int before = m_editor.Editor().FrameRequests();
    Type(u"好");
    Pick(NameOf(1));
    EXPECT_EQ(m_editor.Editor().FrameRequests(), before + 2);
}

TEST_F(AutoReplyEditor, AnEmptyOrBlankReplyBecomesTheDefaultAndSwitchesOn) {
    // Covers no text, plain spaces, and a mix with the ideographic space U+3000 and a tab, which
    // must count as blank too.
    for (const std::u16string text : {u"", u"   ", u" \u3000\t"}) {
        m_editor.Editor().SetWindowText(text.c_str());
        // Resets the stored reply so that a round can't pass on the result of the round before.
        Config() = CConfigInfo();
        Ok();
        EXPECT_EQ(Config().string16.Str(), kDefaultReply);
        EXPECT_EQ(Config().byte12, 1);
        EXPECT_FALSE(m_editor.IsWindowVisible());
        // OK has hidden the editor, so it is shown again for the next round.
        m_editor.ShowWindow(SW_SHOW);
    }
    // What a peer's window makes of the reply the chat window sends.
    const STRU_CHAT_INFO reply = MakeAutoReply(88, Config());
    // Decodes the outgoing reply into an empty document, which proves that text and format code
    // still fit together after the default was put in.
    plat::RichEditDocument peer;
    DecodeRichText(reply.strText.View(), reply.strFormat.View(), peer, u"C:\\Host");
    EXPECT_EQ(peer.GetText(), kDefaultReply);
    EXPECT_EQ(peer.GetObjectCount(), 0);
    EXPECT_EQ(reply.strPrefix.Str(), kAutoReplyPrefix);
}

TEST_F(AutoReplyEditor, SpacesAndOneEmotionAreStoredUnchanged) {
    Type(u"  ");
    Pick(NameOf(3));
    Ok();
    // An emotion takes up one object character in the text. That makes the reply more than blank,
    // so the two leading spaces stay and the default isn't used.
    EXPECT_EQ(Config().string16.Str(), std::u16string(u"  ") + plat::RichEditDocument::kObjectChar);
    EXPECT_NE(Config().string20.Str().find(u"|2:3.gif"), std::u16string::npos) << Config().string20.Str().size();
    plat::RichEditDocument peer;
    DecodeRichText(Config().string16.View(), Config().string20.View(), peer, u"C:\\Host");
    ASSERT_EQ(peer.GetObjectCount(), 1);
    EXPECT_EQ(peer.Objects()[0].name, u"3.gif");
}

TEST_F(AutoReplyEditor, AFullEditorStillTakesAnEmotionButNotASixth) {
    // Fills the text limit exactly, so the next pick fits only if the limit makes room for it.
    Type(std::u16string(50, u'字'));
    Pick(NameOf(1));
    EXPECT_EQ(m_editor.Editor().GetObjectCount(), 1);
    // Each emotion raises the limit by one: 50 + 1 = 51. Text therefore never loses room to
    // emotions.
    EXPECT_EQ(m_editor.Editor().GetLimitText(), 51);
    for (int i = 2; i <= 6; ++i) Pick(NameOf(i));
    EXPECT_EQ(m_editor.Editor().GetObjectCount(), 5);
    // 50 characters and five emotions of one position each make 55. The sixth pick added nothing.
    EXPECT_EQ(m_editor.Editor().GetTextLength(), 55);
    plat::AdvanceClock(100);
    EXPECT_EQ(::GetFocus(), m_editor.Editor().GetSafeHwnd()) << "timer 100 focuses the editor";

    // A refused pick asks for no download and still gives the focus back.
    ::SetFocus(nullptr);
    // The count before the refused pick. 78.gif is missing and comes from the page, so it would
    // cause a download if the emotion limit were not checked first.
    const std::size_t blocks = m_host.blocks.size();
    Pick(u"78.gif", ondise::kPickPage);
    EXPECT_EQ(m_editor.Editor().GetObjectCount(), 5);
    EXPECT_EQ(m_host.blocks.size(), blocks);
    plat::AdvanceClock(100);
    EXPECT_EQ(::GetFocus(), m_editor.Editor().GetSafeHwnd());
}

TEST_F(AutoReplyEditor, APagePickWithoutItsFileShowsThePlaceholderUntilTheDownloadArrives) {
    Type(u"ab");
    // The file is missing and the pick comes from the page, and both are needed for a download.
    // The placeholder image holds the position meanwhile.
    Pick(u"77.gif", ondise::kPickPage);
    ASSERT_EQ(m_editor.Editor().GetObjectCount(), 1);
    EXPECT_EQ(m_editor.Editor().Document().Objects()[0].path, u"C:\\Host\\skin\\DefaultEmotion.GIF");
    ASSERT_EQ(m_host.blocks.size(), 1u);
    const RecordingHost::BLOCK& b = m_host.blocks[0];
    EXPECT_EQ(b.id, 500);
    EXPECT_EQ(b.from, 0);
    EXPECT_EQ(b.to, 0);
    EXPECT_EQ(b.kind, 'h');
    EXPECT_EQ(b.use, 1);
    EXPECT_EQ(b.request, 1);
    EXPECT_EQ(b.url, u"http://img.show.example/kelpie/qz/misc/gif/77.gif");
    EXPECT_EQ(b.localPath, kFolder);

    // Typing goes on after the placeholder, so the test can tell replacement in place from
    // insertion at the caret.
    Type(u"c");
    WriteFile(u"Emotions\\EmotionsImage\\77.gif", TinyPng());
    // The arrived file takes over the placeholder: the count stays 1, the position stays 2, right
    // after "ab", and "c" still follows.
    m_editor.InsertEmotion(u"77.gif", true, true);
    ASSERT_EQ(m_editor.Editor().GetObjectCount(), 1);
    const plat::RichEditObject& arrived = m_editor.Editor().Document().Objects()[0];
    EXPECT_EQ(arrived.position, 2);
    EXPECT_EQ(arrived.path, std::u16string(kFolder) + u"77.gif");
    EXPECT_EQ(m_editor.Editor().Document().GetText(), std::u16string(u"ab") + plat::RichEditDocument::kObjectChar + u"c");
}

TEST_F(AutoReplyEditor, PicksFromGridsOrOfPresentFilesRequestNothingAndBadNamesAreRefused) {
    // The file exists, so even a pick from the page asks for no download.
    Pick(NameOf(1), ondise::kPickPage);
    Pick(NameOf(2), ondise::kPickRecent);
    Pick(u"99.gif", ondise::kPickRecent);  // missing, but not from the page
    Pick(u"..\\x.gif", ondise::kPickPage);
    Pick(u"", ondise::kPickPage);
    EXPECT_TRUE(m_host.blocks.empty());
    // The first three picks are inserted, 99.gif among them although it is missing. The name with
    // a path and the empty name add nothing.
    EXPECT_EQ(m_editor.Editor().GetObjectCount(), 3);
}

TEST_F(AutoReplyEditor, CancelAfterOkSwitchesOffButKeepsTheStoredReply) {
    Type(u"马上回来");
    Ok();
    // Copies taken before Cancel, to show that switching off leaves both text and format code as
    // OK stored them.
    const CString text = Config().string16;
    const CString code = Config().string20;
    m_editor.ShowWindow(SW_SHOW);
    m_editor.SendMessage(WM_COMMAND, IDCANCEL, 0);
    // Exactly one message in total, so OK sent the owner none and Cancel sent the one that
    // switches the reply off.
    EXPECT_EQ(m_owner.Messages(), std::vector<UINT>{2034});
    EXPECT_FALSE(m_editor.IsWindowVisible());
    EXPECT_EQ(Config().string16, text);
    EXPECT_EQ(Config().string20, code);
    EXPECT_EQ(text.Str(), u"马上回来");

    m_editor.ShowWindow(SW_SHOW);
    // Closing takes the same path as Cancel: the owner is told again and the window is hidden, not
    // destroyed, so the chat window can show it again with its text.
    m_editor.SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(m_owner.Messages(), (std::vector<UINT>{2034, 2034}));
    EXPECT_TRUE(::IsWindow(m_editor.GetSafeHwnd())) << "closing only hides";
    EXPECT_EQ(m_editor.Editor().GetTextLength(), 4) << "the reply stays in the editor";
}

TEST_F(AutoReplyEditor, TheDefaultTextFillsOnlyAnEmptyEditor) {
    m_editor.SetDefaultText();
    EXPECT_EQ(m_editor.Editor().Document().GetText(), kDefaultReply);
    // With text present the second call must change nothing, so a reply the user has written isn't
    // lost.
    m_editor.Editor().SetWindowText(u"不在");
    m_editor.SetDefaultText();
    EXPECT_EQ(m_editor.Editor().Document().GetText(), u"不在");
}

TEST_F(AutoReplyEditor, ThePickerRequestNamesTheEditorUnderItsOwnTag) {
    m_editor.SendMessage(WM_COMMAND, CDlgAutoReply::IDC_EMOTION, 0);
    ASSERT_EQ(m_host.blocks.size(), 1u);
    const RecordingHost::BLOCK& b = m_host.blocks[0];
    EXPECT_EQ(b.id, 1515);
    EXPECT_EQ(b.from, 0);
    EXPECT_EQ(b.to, 0);
    // The request carries the editor's window handle, which tells the picker where to send the
    // picked item.
    EXPECT_EQ(b.data, reinterpret_cast<void*>(m_editor.GetSafeHwnd()));
    EXPECT_TRUE(IsSameChannelTag(b.tag, kAutoReplyChannelTag));
}

// Needs the full chat window instead of a bare editor, because the notices go to the host side and
// are passed on from there.
class AutoReplyEditorHost : public OndiseFixture {};

TEST_F(AutoReplyEditorHost, NoticesNineOhOneToNineOhFourDisableAndEnableTheEditor) {
    // The editor must exist before the first notice, since its window is what the steps check.
    Dialog().OnBnClickedButtonAutoReply();  // the chat window makes its editor
    CDlgAutoReply& editor = Dialog().AutoReplyEditor();
    ASSERT_NE(editor.GetSafeHwnd(), nullptr);
    // The steps alternate between off and on, so each one has to change the state left by the one
    // before. A notice that did nothing would fail its own step.
    const std::pair<WORD, bool> steps[] = {{901, false}, {902, true}, {903, false}, {904, true}};
    for (auto [id, enabled] : steps) {
        Host(id, 0, 0, nullptr);
        EXPECT_EQ(editor.IsWindowEnabled() != FALSE, enabled) << id;
    }
}

}  // namespace
}  // namespace ondise_test
