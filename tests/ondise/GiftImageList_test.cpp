// The gift and wink pickers: where their grids and pane lie, the kind and
// source of their picks, their painting and the pane's end page.
#include "ondise/GiftImageList.h"

#include <gtest/gtest.h>

#include <array>

#include "PopupFixture.h"
#include "ondise/CartoonImageList.h"

namespace ondise_test {
namespace {

using BOX = std::array<LONG, 4>;
// Gives a child's rectangle in its parent's client coordinates, so the expected numbers hold
// wherever the picker opens. Just the top left corner is converted; the far corner is that point
// plus the size, which is the same in both systems.
BOX Rect(HWND hwnd) {
    RECT rc;
    ::GetWindowRect(hwnd, &rc);
    POINT tl{rc.left, rc.top};
    ::ScreenToClient(::GetParent(hwnd), &tl);
    return BOX{tl.x, tl.y, tl.x + rc.right - rc.left, tl.y + rc.bottom - rc.top};
}

// Both pickers are driven alike: Open sets one up with the recording owner, and Pick plays the
// part of a grid or of the web page.
class ItemPickers : public PopupFixture {
protected:
    template <class PICKER>
    void Open(PICKER& picker, const char16_t* folder, const char16_t* recent) {
        STRU_IMAGE_DLG_INIT init;
        init.pOwner = &m_owner;
        init.strImageFolder = folder;
        init.strRecentIni = recent;
        // The folder, the recent list and the owner are handed over before the window is created,
        // so they are known when the grids are set up.
        picker.Init(init);
        ASSERT_TRUE(picker.Create(PICKER::IDD, nullptr));
        picker.ShowWindow(SW_SHOW);
    }
    void Pick(CWnd& picker, HWND from, const char16_t* file) {
        STRU_ITEM_PICK pick;
        pick.file = file;
        // A pick from either grid is marked as featured on purpose. The picker has to work out the
        // real source from the window handle in wParam, so a pick from the recent grid must still
        // come out as recent. A null handle stands for the page.
        pick.source = from ? ondise::kPickFeatured : ondise::kPickPage;
        // A pick hides the picker, so it is shown again before the next one. The message is sent,
        // not posted, because the record lives on this stack frame.
        picker.ShowWindow(SW_SHOW);
        picker.SendMessage(ondise::kMsgItemPicked, reinterpret_cast<WPARAM>(from),
                           reinterpret_cast<LPARAM>(&pick));
    }
};

TEST_F(ItemPickers, GiftPickerPlacesItsGridsAndPageAndPicksBySource) {
    CGiftImageList gifts;
    Open(gifts, u"\\Emotions\\GiftImage\\", u"nearlygifts.ini");
    RECT client;
    gifts.GetClientRect(&client);
    // One pixel is left free on either side for the frame, so the children span x 1 to 1 + w.
    const LONG w = client.right - 2;
    // The grids and the page are stacked with gaps of 24 and 25 pixels, 111 to 135 and 180 to 205,
    // which leave room for the captions.
    EXPECT_EQ(Rect(gifts.FeaturedGrid().GetSafeHwnd()), (BOX{1, 26, 1 + w, 111}));
    EXPECT_EQ(Rect(gifts.RecentGrid().GetSafeHwnd()), (BOX{1, 135, 1 + w, 180}));
    EXPECT_EQ(Rect(gifts.WebPane().GetSafeHwnd()), (BOX{1, 205, 1 + w, 330}));
    EXPECT_TRUE(::IsWindowVisible(gifts.WebPane().GetSafeHwnd()));
    EXPECT_EQ(gifts.WebPane().GetBrowser()->Url(), u"http://img.show.example/kelpie/qz/misc/html/gifts.html");
    EXPECT_EQ(gifts.FeaturedGrid().m_nCellSize, 19);
    EXPECT_TRUE(gifts.FeaturedGrid().m_bPreview);
    EXPECT_EQ(gifts.RecentGrid().m_nCellSize, 36);
    EXPECT_FALSE(gifts.RecentGrid().m_bPreview);
    EXPECT_EQ(gifts.RecentGrid().FrameColor(), 0xDED3BEu);

    Pick(gifts, gifts.FeaturedGrid().GetSafeHwnd(), u"rose.gif");
    Pick(gifts, gifts.RecentGrid().GetSafeHwnd(), u"ring.gif");
    Pick(gifts, nullptr, u"cake.gif");
    // Three picks give exactly three notices. The wParam names the picker, 102 here and 103 for
    // the winks, and the order of the records is the order of the picks.
    ASSERT_EQ(m_owner.heard.size(), 3u);
    const BYTE sources[] = {ondise::kPickFeatured, ondise::kPickRecent, ondise::kPickPage};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_owner.heard[i].wParam, 102u);
        EXPECT_EQ(m_owner.heard[i].source, sources[i]);
    }
    EXPECT_FALSE(gifts.IsWindowVisible());
}

TEST_F(ItemPickers, WinkPickerPlacesPageAndGridAndEveryGridPickIsRecent) {
    CCartoonImageList winks;
    Open(winks, u"\\Emotions\\winks\\", u"nearlywinks.ini");
    RECT client;
    winks.GetClientRect(&client);
    const LONG w = client.right - 2;
    // Here the page comes first and the recent grid lies below it, again with a gap of 24 pixels,
    // 266 to 290.
    EXPECT_EQ(Rect(winks.WebPane().GetSafeHwnd()), (BOX{1, 26, 1 + w, 266}));
    EXPECT_EQ(Rect(winks.RecentGrid().GetSafeHwnd()), (BOX{1, 290, 1 + w, 335}));
    EXPECT_EQ(winks.RecentGrid().m_nCellSize, 36);
    EXPECT_EQ(winks.RecentGrid().FrameColor(), 0xDED3BEu);
    EXPECT_FALSE(winks.RecentGrid().m_bPreview);
    EXPECT_EQ(winks.WebPane().GetBrowser()->Url(), u"http://img.show.example/kelpie/qz/misc/html/winks.html");

    Pick(winks, winks.RecentGrid().GetSafeHwnd(), u"hug.JPG");
    Pick(winks, nullptr, u"kiss.pkg");
    ASSERT_EQ(m_owner.heard.size(), 2u);
    EXPECT_EQ(m_owner.heard[0].wParam, 103u);
    // Pick marked this one as featured, so the picker has replaced the mark.
    EXPECT_EQ(m_owner.heard[0].source, ondise::kPickRecent);
    EXPECT_EQ(m_owner.heard[1].wParam, 103u);
    EXPECT_EQ(m_owner.heard[1].source, ondise::kPickPage);
}

TEST_F(ItemPickers, DestroyingAPickerLeavesItsPaneOnABlankPage) {
    CCartoonImageList winks;
    Open(winks, u"\\Emotions\\winks\\", u"nearlywinks.ini");
    CGiftImageList gifts;
    Open(gifts, u"\\Emotions\\GiftImage\\", u"nearlygifts.ini");
    winks.DestroyWindow();
    gifts.DestroyWindow();
    // The windows are gone but the picker objects still live in this scope, so their panes can be
    // asked where the browser ended up.
    EXPECT_EQ(winks.WebPane().GetBrowser()->Url(), u"about:blank");
    EXPECT_EQ(gifts.WebPane().GetBrowser()->Url(), u"about:blank");
}

TEST_F(ItemPickers, CaptionedPickersPaintFrameCaptionsAndLines) {
    CGiftImageList gifts;
    Open(gifts, u"\\Emotions\\GiftImage\\", u"nearlygifts.ini");
    // With the children hidden, the surface shows what the picker itself paints.
    for (CWnd* child : {static_cast<CWnd*>(&gifts.FeaturedGrid()), static_cast<CWnd*>(&gifts.RecentGrid())})
        child->ShowWindow(SW_HIDE);
    ::ShowWindow(gifts.WebPane().GetSafeHwnd(), SW_HIDE);
    // Drops texts recorded while the picker was being shown, so the count of three covers one
    // painting.
    plat::ClearTexts();
    plat::PaintWindow(gifts.GetSafeHwnd());
    const plat::Bitmap* s = plat::WindowSurface(gifts.GetSafeHwnd());
    ASSERT_NE(s, nullptr);
    const int w = s->width;
    EXPECT_EQ(s->At(0, 0), 0xDED3BEu);
    EXPECT_EQ(s->At(w - 1, 50), 0xDED3BEu);
    EXPECT_EQ(s->At(5, 60), 0xFFFBF4u);
    // A line lies just above each child, whose tops are at 26, 135 and 205. It runs from x = 3 to
    // w - 14, and the pixel beyond either end is background.
    for (int y : {24, 134, 204}) {
        EXPECT_EQ(s->At(3, y), 0xDED3BEu) << y;
        EXPECT_EQ(s->At(w - 14, y), 0xDED3BEu) << y;
        EXPECT_EQ(s->At(w - 13, y), 0xFFFBF4u) << y;
        EXPECT_EQ(s->At(2, y), 0xFFFBF4u) << y;
    }
    const auto& texts = plat::WindowTexts(gifts.GetSafeHwnd());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, u"献花");
    EXPECT_EQ(texts[1].text, u"最近使用");
    EXPECT_EQ(texts[2].text, u"特色礼物");
    for (const auto& t : texts) {
        EXPECT_EQ(t.x, 10);
        EXPECT_EQ(t.face, u"宋体");
        EXPECT_EQ(t.height, 12);
    }
    // A 12-pixel text in a 22-pixel row starts at (22 - 12) / 2 = 5. The other two captions sit 5
    // pixels into rows that start at 110 and 180.
    EXPECT_EQ(texts[0].y, 5) << "centred in the 22-pixel row";
    EXPECT_EQ(texts[1].y, 115);
    EXPECT_EQ(texts[2].y, 185);
}

}  // namespace
}  // namespace ondise_test
