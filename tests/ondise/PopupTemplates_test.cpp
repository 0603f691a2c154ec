// The chat window's popups as the chat window uses them: created once from
// their templates, placed, shown, hidden and shown again.
#include "ondise/PopupTemplates.h"

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "ondise/BrowImageList.h"
#include "ondise/CartoonImageList.h"
#include "ondise/DlgAutoReply.h"
#include "ondise/FontInfoDlg.h"
#include "ondise/GiftImageList.h"
#include "ondise/ItemStrings.h"

namespace ondise_test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PopupTemplates : public PopupFixture {};

// Places and shows the popup, hides it, and checks what a person would see.
void PlaceShowHide(CWnd& popup) {
    ASSERT_TRUE(::IsWindow(popup.GetSafeHwnd()));
    popup.MoveWindow(40, 50, 300, 200);
    popup.ShowWindow(SW_SHOW);
    RECT rc;
    // GetWindowRect answers in screen coordinates. They equal the requested 40,50 even for a child
    // of the owner, because the owner's origin is 0,0.
    popup.GetWindowRect(&rc);
    EXPECT_EQ(rc.left, 40);
    EXPECT_EQ(rc.top, 50);
    EXPECT_TRUE(popup.IsWindowVisible());
    popup.ShowWindow(SW_HIDE);
    EXPECT_FALSE(popup.IsWindowVisible());
}

template <class PICKER>
void CreatePicker(PICKER& picker, CWnd* owner, const char16_t* folder, const char16_t* recent) {
    STRU_IMAGE_DLG_INIT init;
    init.pOwner = owner;
    init.strImageFolder = folder;
    init.strRecentIni = recent;
    // Init comes before Create because the owner travels in this structure; Create itself gets a
    // null parent.
    picker.Init(init);
    ASSERT_TRUE(picker.Create(PICKER::IDD, nullptr));
    // A second Create is refused and leaves the first window in use, as the steps below show.
    EXPECT_FALSE(picker.Create(PICKER::IDD, nullptr)) << "created once";
    picker.LoadImages();
    PlaceShowHide(picker);
    picker.OnPickerHidden();
}

TEST_F(PopupTemplates, PickersAreCreatedFromTheirTemplatesAndReused) {
    CBrowImageList emotions;
    CreatePicker(emotions, &m_owner, u"\\Emotions\\EmotionsImage\\", u"nearlyemotions.ini");
    CGiftImageList gifts;
    CreatePicker(gifts, &m_owner, u"\\Emotions\\GiftImage\\", u"nearlygifts.ini");
    CCartoonImageList winks;
    CreatePicker(winks, &m_owner, u"\\Emotions\\winks\\", u"nearlywinks.ini");
    // All three pickers are alive here. The gift and wink grids have different ids, 5019 and 5039,
    // so one picker's id cannot be used to find another's grid.
    EXPECT_EQ(::GetDlgCtrlID(emotions.FeaturedGrid().GetSafeHwnd()), 5020);
    EXPECT_EQ(::GetDlgCtrlID(gifts.RecentGrid().GetSafeHwnd()), 5019);
    EXPECT_EQ(::GetDlgCtrlID(winks.RecentGrid().GetSafeHwnd()), 5039);
    // Each web pane must hang on its own picker, not on the shared owner.
    EXPECT_EQ(::GetParent(emotions.WebPane().GetSafeHwnd()), emotions.GetSafeHwnd());
    EXPECT_EQ(::GetParent(gifts.WebPane().GetSafeHwnd()), gifts.GetSafeHwnd());
    EXPECT_EQ(::GetParent(winks.WebPane().GetSafeHwnd()), winks.GetSafeHwnd());
}

TEST_F(PopupTemplates, FontBarAndAutoReplyEditorAreCreatedWithTheChatWindowAsParent) {
    CFontInfoDlg fontBar;
    ASSERT_TRUE(fontBar.Create(CFontInfoDlg::IDD, &m_owner));
    // The font bar takes its owner as a window handle, while the editor below takes a CWnd
    // pointer.
    fontBar.SetOwner(m_owner.GetSafeHwnd());
    PlaceShowHide(fontBar);
    // The height is in twips, 20 to a point, so 220 is 11 points.
    EXPECT_EQ(fontBar.CharFormat().yHeight, 220);

    CDlgAutoReply editor;
    ASSERT_TRUE(editor.Create(CDlgAutoReply::IDD, &m_owner));
    editor.SetOwner(&m_owner);
    editor.SetHost(&m_host);
    // The text is set after Create, when the editor control that receives it exists.
    editor.SetDefaultText();
    PlaceShowHide(editor);
    EXPECT_EQ(editor.Editor().GetTextLength(), 20);
}

}  // namespace
}  // namespace ondise_test
