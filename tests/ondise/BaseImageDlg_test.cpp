// The picker popups' base: set-up, hiding on deactivation and after a pick,
// and forwarding picks to the owner with their kind and source.
#include "ondise/BaseImageDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "gdi/Gdi.h"
#include "hosts/ondise/ChannelModule.h"
#include "ondise/ImageListCtrl.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

constexpr UINT kTestPickerTemplate = 65027;
// The two grid ids join the template's controls to the picker's members: RegisterTestPicker
// creates controls with them and DoDataExchange looks them up again.
constexpr UINT kFeaturedGrid = 5028;
constexpr UINT kRecentGrid = 5029;
constexpr char16_t kFolder[] = u"C:\\Host\\Emotions\\EmotionsImage\\";

// A copy of a received pick. The message carries a pointer to the sender's structure, so the owner
// copies the file name and source while it handles the message.
struct Pick {
    WPARAM kind;
    std::u16string file;
    BYTE source;
};

class Owner : public CWnd {
public:
    std::vector<Pick> picks;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Messages other than a pick take the normal window path, so the recorded list holds
        // nothing but picks.
        if (msg != ondise::kMsgItemPicked) return CWnd::OnWndMsg(msg, wParam, lParam, result);
        const auto* pick = reinterpret_cast<const STRU_ITEM_PICK*>(lParam);
        picks.push_back({wParam, pick->file.Str(), pick->source});
        *result = 0;
        return TRUE;
    }
};

// A host that does nothing. The tests need its address to see whether Init keeps or replaces the
// host pointer.
class SilentHost final : public IChannelModuleForDlg {
public:
    virtual ~SilentHost() = default;
    void SendToHost(int, int, STRU_CHANNEL_MSG*) override {}
};

// A picker as the emotion picker is built: a featured and a recent-use grid.
class TestPicker : public CBaseImageDlg {
public:
    CImageListCtrl m_featured;
    CImageListCtrl m_recent;
    // Counts the calls of OnPickerHidden, which tells a hide after a pick from a hide on
    // deactivation.
    int hidden = 0;
    // When false, a pick falls through to the base class, so a test can see what the base does
    // without forwarding.
    bool forwards = true;

    void OnPickerHidden() override { ++hidden; }

protected:
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Control(dx, kFeaturedGrid, m_featured);
        DDX_Control(dx, kRecentGrid, m_recent);
    }
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg == ondise::kMsgItemPicked && forwards) {
            // The recent grid's handle is passed along so that the pick's source can be told from
            // the grid that sent it, whose handle is in wParam. This branch returns without
            // reaching the base's message handler.
            ForwardPick(ondise::kKindCodeEmotion, m_recent.GetSafeHwnd(), wParam, lParam);
            *result = DefWindowProc(msg, wParam, lParam);
            return TRUE;
        }
        return CBaseImageDlg::OnWndMsg(msg, wParam, lParam, result);
    }
};

void RegisterTestPicker() {
    plat::DialogTemplate tmpl;
    tmpl.id = kTestPickerTemplate;
    tmpl.rect = RECT{0, 0, 260, 120};
    tmpl.style = WS_POPUP;
    // Two grids of 252 x 42 at y 0 and y 70, which fits the 120 px height of the dialog. At 21 px
    // a cell, each holds two rows of twelve.
    for (auto [id, top] : {std::pair{kFeaturedGrid, 0}, std::pair{kRecentGrid, 70}}) {
        plat::DialogControl control;
        control.id = id;
        control.className = u"Button";
        control.rect = RECT{0, top, 252, top + 42};
        tmpl.controls.push_back(control);
    }
    plat::RegisterDialogTemplate(tmpl);
}

class Picker : public ::testing::Test {
protected:
    // The order matters: the folder and ini files must exist before the lists load, the template
    // must be registered before Create, and the grids are bound to their controls by Create before
    // LoadList fills them. The featured list gets 1.gif and 2.gif, the recent one 9.gif.
    void SetUp() override {
        plat::ResetWindows();
        m_folder.Enter("ondise_picker_");
        ASSERT_TRUE(plat::MakeDirectories(kFolder));
        ASSERT_TRUE(plat::WriteWholeFile(std::u16string(kFolder) + u"emotions.ini",
                                         "[count]\nnum=2\n[1]\nfile=1.gif\n[2]\nfile=2.gif\n"));
        ASSERT_TRUE(plat::WriteWholeFile(std::u16string(kFolder) + u"nearlyemotions.ini",
                                         "[count]\nnum=1\n[1]\nfile=9.gif\n"));
        RegisterTestPicker();
        ASSERT_TRUE(m_owner.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300},
                                     nullptr, 0));
        ASSERT_TRUE(m_picker.Create(kTestPickerTemplate, nullptr));
        m_picker.m_featured.LoadList(kFolder, u"emotions.ini");
        m_picker.m_recent.LoadList(kFolder, u"nearlyemotions.ini");
        STRU_IMAGE_DLG_INIT init;
        // The picker is created without a parent, so Init is where it learns its owner. The host
        // is left unset, which the Init test relies on.
        init.pOwner = &m_owner;
        init.strImageFolder = u"\\Emotions\\EmotionsImage\\";
        init.strRecentIni = u"nearlyemotions.ini";
        m_picker.Init(init);
        Show();
    }
    void TearDown() override {
        m_picker.DestroyWindow();
        m_owner.DestroyWindow();
        plat::ResetWindows();
        m_folder.Leave();
    }
    // A pick hides the picker, so tests call this again before the next click.
    void Show() {
        m_picker.ShowWindow(SW_SHOW);
        plat::PaintWindow(m_picker.m_featured);
        plat::PaintWindow(m_picker.m_recent);
    }
    // The coordinates are relative to the grid. SendMessage returns after the click is handled, so
    // a pick has reached the owner by the next line.
    static void Click(CImageListCtrl& grid, int x, int y) {
        grid.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
    }

    ondise_test::ScratchProgramFolder m_folder;
    Owner m_owner;
    TestPicker m_picker;
};

// A null owner or host in a later Init leaves the earlier pointer in place, while the folder and
// the recent ini name are replaced. The host is checked both ways: still null after a set-up
// without one, then kept once it has been given.
TEST_F(Picker, InitKeepsWhatWasSetWhenGivenNothing) {
    EXPECT_EQ(m_picker.Owner(), &m_owner);
    EXPECT_EQ(m_picker.ImageFolder(), u"\\Emotions\\EmotionsImage\\");
    EXPECT_EQ(m_picker.GetTemplateId(), kTestPickerTemplate);
    STRU_IMAGE_DLG_INIT again;
    again.strImageFolder = u"\\Emotions\\GiftImage\\";
    again.strRecentIni = u"nearlygifts.ini";
    m_picker.Init(again);
    EXPECT_EQ(m_picker.Owner(), &m_owner);
    EXPECT_EQ(m_picker.Host(), nullptr);
    EXPECT_EQ(m_picker.ImageFolder(), u"\\Emotions\\GiftImage\\");
    EXPECT_EQ(m_picker.RecentIni(), u"nearlygifts.ini");

    SilentHost host;
    STRU_IMAGE_DLG_INIT withHost = again;
    withHost.pHost = &host;
    m_picker.Init(withHost);
    m_picker.Init(again);
    EXPECT_EQ(m_picker.Host(), static_cast<IChannelModuleForDlg*>(&host));
}

TEST_F(Picker, PicksReachTheOwnerWithKindAndSourceAndThePickerHides) {
    // With 21 px cells, x = 26 falls in the second cell, which holds 2.gif.
    Click(m_picker.m_featured, 21 + 5, 5);
    ASSERT_EQ(m_owner.picks.size(), 1u);
    EXPECT_EQ(m_owner.picks[0].kind, 101u);
    EXPECT_EQ(m_owner.picks[0].file, u"2.gif");
    EXPECT_EQ(m_owner.picks[0].source, ondise::kPickFeatured);
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(m_picker.hidden, 1);

    Show();
    Click(m_picker.m_recent, 5, 5);
    ASSERT_EQ(m_owner.picks.size(), 2u);
    EXPECT_EQ(m_owner.picks[1].file, u"9.gif");
    EXPECT_EQ(m_owner.picks[1].source, ondise::kPickRecent);
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(m_picker.hidden, 2);
}

// The second picker has had no Init and so has no owner. The fixture's owner is there to show that
// the pick does not end up with it.
TEST_F(Picker, WithoutAnOwnerAPickIsNotForwardedButThePickerStillHides) {
    TestPicker lone;
    ASSERT_TRUE(lone.Create(kTestPickerTemplate, nullptr));
    lone.m_featured.LoadList(kFolder, u"emotions.ini");
    lone.ShowWindow(SW_SHOW);
    plat::PaintWindow(lone.m_featured);
    Click(lone.m_featured, 5, 5);
    EXPECT_TRUE(m_owner.picks.empty());
    EXPECT_FALSE(lone.IsWindowVisible());
    EXPECT_EQ(lone.hidden, 1);
    lone.DestroyWindow();
}

// With forwarding off, a pick still hides the picker and calls OnPickerHidden, but the owner hears
// nothing. WM_ACTIVATE hides it for WA_INACTIVE and leaves it shown for WA_ACTIVE.
TEST_F(Picker, TheBaseAloneHidesOnAPickAndOnDeactivation) {
    m_picker.forwards = false;
    Click(m_picker.m_featured, 5, 5);
    EXPECT_TRUE(m_owner.picks.empty());
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(m_picker.hidden, 1);

    Show();
    m_picker.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(m_picker.IsWindowVisible());
    m_picker.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(m_picker.IsWindowVisible());
    EXPECT_EQ(m_picker.hidden, 1);  // deactivation is no pick
}

}  // namespace
