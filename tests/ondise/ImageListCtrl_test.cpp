// The item grid: cell geometry, drawing, hit testing, picks with their
// guard, hover with its frame and preview.
#include "ondise/ImageListCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "gdi/Gdi.h"
#include "win32/Clock.h"
#include "win32/Files.h"
#include "win32/Window.h"

namespace {

// Drives a CImageListCtrl by window messages and checks its pixels, its hover state and the picks
// its parent receives. Make writes list.ini, creates a child window that has RecordingProc as its
// procedure, lets the grid subclass it, then loads the list and sends the size. A click goes to
// the grid first, which sends kMsgItemPicked to PickParent; messages it passes on for default
// handling end in RecordingProc. Time comes from the plat clock, so the tests move the click guard
// forward by hand.
constexpr char16_t kFolder[] = u"C:\\Host\\Emotions\\EmotionsImage\\";
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kFrame = RGB(0, 128, 0);
constexpr COLORREF kBack = ondise::kGridBackground;

// The grid window's own procedure before the grid takes it over: what
// reaches it is the grid's default handling.
class RecordingProc : public plat::IWindowProc {
public:
    // The message is noted before it goes to the default procedure, so tests can tell a message
    // the grid swallowed from one it passed on.
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back(msg);
        return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    int Count(UINT msg) const {
        return static_cast<int>(std::count(messages.begin(), messages.end(), msg));
    }
    std::vector<UINT> messages;
};

struct Pick {
    WPARAM from;
    std::u16string file;
    BYTE source;
};

// Stands in for the picker window: it keeps the picks in the order they arrive and leaves other
// messages to CWnd.
class PickParent : public CWnd {
public:
    std::vector<Pick> picks;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg != ondise::kMsgItemPicked) return CWnd::OnWndMsg(msg, wParam, lParam, result);
        const auto* pick = reinterpret_cast<const STRU_ITEM_PICK*>(lParam);
        // lParam points at the sender's structure, so the fields are copied for reading after the
        // message has returned.
        picks.push_back({wParam, pick->file.Str(), pick->source});
        *result = 0;
        return TRUE;
    }
};

// ASSERT_TRUE can only be used in a function returning void, and it leaves just this function. The
// calling test goes on after a failure here.
void WriteImage(const std::u16string& path, int w, int h, COLORREF color) {
    plat::Bitmap bmp;
    bmp.width = w;
    bmp.height = h;
    bmp.pixels.assign(static_cast<std::size_t>(w * h), color);
    ASSERT_TRUE(plat::SavePng(bmp, plat::MapPath(path)));
}

LPARAM At(int x, int y) {
    // The casts keep each coordinate in its own 16 bits. Without them a negative x would spill
    // into the half that holds y.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ResetClock();
        // The folder is entered before the C:\\Host paths are used, so that directories and images
        // land in the scratch folder.
        m_folder.Enter("ondise_grid_");
        ASSERT_TRUE(plat::MakeDirectories(kFolder));
        WriteImage(std::u16string(kFolder) + u"red.png", 10, 10, kRed);
        WriteImage(std::u16string(kFolder) + u"big.png", 40, 40, kBlue);
        ASSERT_TRUE(m_parent.CreateEx(0, u"#32770", u"", WS_POPUP | WS_VISIBLE,
                                      RECT{0, 0, 400, 300}, nullptr, 0));
    }
    void TearDown() override {
        // The child window goes before its parent, and both go before the window and clock state
        // is reset.
        m_grid.DestroyWindow();
        m_parent.DestroyWindow();
        plat::ResetWindows();
        plat::ResetClock();
        m_folder.Leave();
    }
    // A grid of width x height holding count items; item i shows files[i % n].
    void WriteList(const std::vector<std::string>& files) {
        std::string list = "[count]\nnum=" + std::to_string(files.size()) + "\n";
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!files[i].empty())
                list += "[" + std::to_string(i + 1) + "]\nfile=" + files[i] + "\n";
        ASSERT_TRUE(plat::WriteWholeFile(std::u16string(kFolder) + u"list.ini", list));
    }
    // Sizes are chosen against a pitch of 21 pixels, a 19-pixel cell and a 2-pixel gap: 252 by 63
    // gives exactly 12 columns and 3 rows.
    void Make(int width, int height, const std::vector<std::string>& files) {
        WriteList(files);
        plat::WindowCreate wc;
        wc.className = u"Button";
        wc.style = WS_CHILD | WS_VISIBLE;
        wc.rect = RECT{10, 10, 10 + width, 10 + height};
        wc.parent = m_parent;
        wc.id = 5028;
        // The window keeps this pointer, so m_proc has to outlive it; TearDown destroys the window
        // while the fixture still exists.
        wc.proc = &m_proc;
        HWND hwnd = plat::CreateWindowObject(wc);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(m_grid.SubclassWindow(hwnd));
        m_grid.LoadList(kFolder, u"list.ini");
        // The window had its size before the grid subclassed it, so the grid is told the size by
        // hand.
        m_grid.SendMessage(WM_SIZE, 0,
                           MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
    }
    // Invalidating first makes the whole window due for painting, whatever was drawn before.
    void Paint() {
        m_grid.Invalidate();
        plat::PaintWindow(m_grid);
    }
    // Reads what was drawn last and paints nothing itself. That lets the tests tell drawing done
    // at once from drawing that waits for Paint.
    COLORREF Pixel(int x, int y) { return plat::WindowSurface(m_grid)->At(x, y); }
    void Click(int x, int y) { m_grid.SendMessage(WM_LBUTTONDOWN, 0, At(x, y)); }

    ondise_test::ScratchProgramFolder m_folder;
    RecordingProc m_proc;
    PickParent m_parent;
    CImageListCtrl m_grid;
};

// The image starts at 2 + (19 - 10) / 2 = 6 in cell 0, and at 44 + 4 = 48 in cell 2. Checking the
// pixel on either side of an edge catches a shift of one.
TEST_F(Grid, ImagesAreCentredInTheirCellsAndLargeOnesOverlapTheEdges) {
    Make(252, 63, {"red.png", "missing.png", "red.png"});
    Paint();
    EXPECT_EQ(m_grid.Columns(), 12);
    EXPECT_EQ(m_grid.Rows(), 3);
    // Cell 0 at (2, 2), 19 square: a 10-pixel image from 6 to 15.
    EXPECT_EQ(Pixel(6, 6), kRed);
    EXPECT_EQ(Pixel(15, 15), kRed);
    EXPECT_EQ(Pixel(5, 6), kBack);
    EXPECT_EQ(Pixel(16, 15), kBack);
    EXPECT_EQ(Pixel(27, 11), kBack);        // a file that is not there draws nothing
    EXPECT_EQ(Pixel(2 + 42 + 4, 6), kRed);  // cell 2 at x 44

    // For the 40-pixel image (27 - 40) / 2 is -6, as integer division cuts toward zero. It
    // therefore runs from 31 - 6 = 25 to 64, one pixel further out on the right than on the left.
    m_grid.m_nCellSize = 27;  // pitch 29: cell 1 from x 31 to 58
    WriteList({"", "big.png"});
    m_grid.LoadList(kFolder, u"list.ini");
    ASSERT_EQ(m_grid.Items().size(), 2u);
    Paint();
    EXPECT_EQ(Pixel(24, 20), kBack);
    EXPECT_EQ(Pixel(25, 20), kBlue);  // 6 pixels left of the cell
    EXPECT_EQ(Pixel(64, 20), kBlue);  // 7 pixels right of it
    EXPECT_EQ(Pixel(65, 20), kBack);
}

// A hit is the coordinate divided by the pitch: 21 / 21 gives column 1 and 251 / 21 gives 11. The
// gap before a cell thus belongs to that cell. The 7 pixels below the third whole row belong to
// none.
TEST_F(Grid, HitTestCountsTheGapsAndRefusesWhatIsOutsideTheWholeCells) {
    Make(252, 70, {"red.png"});  // 12 columns, 3 whole rows (63 pixels)
    const struct {
        POINT p;
        int column, row;  // -1: no hit
    } cases[] = {
        {{0, 0}, 0, 0},     {{21, 5}, 1, 0},     {{22, 22}, 1, 1},
        {{251, 62}, 11, 2}, {{252, 10}, -1, -1}, {{10, 63}, -1, -1},
        {{10, 66}, -1, -1}, {{-1, 5}, -1, -1},   {{5, -1}, -1, -1},
    };
    for (const auto& c : cases) {
        // Starting from 7 shows that a miss sets both values to -1 and does not leave them as they
        // were.
        int column = 7, row = 7;
        EXPECT_EQ(m_grid.HitTest(c.p, column, row), c.column >= 0) << c.p.x << "," << c.p.y;
        EXPECT_EQ(column, c.column) << c.p.x << "," << c.p.y;
        EXPECT_EQ(row, c.row) << c.p.x << "," << c.p.y;
    }
}

// The guard runs from the first pick. A click inside it gives no pick but still reaches the
// default handling, which the message count shows.
TEST_F(Grid, ClickSendsThePickAndASecondWithin300MsOnlyGoesOn) {
    Make(252, 63, {"red.png", "", "big.png"});
    Click(21 * 2 + 5, 5);  // column 2
    ASSERT_EQ(m_parent.picks.size(), 1u);
    EXPECT_EQ(m_parent.picks[0].from, reinterpret_cast<WPARAM>(m_grid.GetSafeHwnd()));
    EXPECT_EQ(m_parent.picks[0].file, u"big.png");
    EXPECT_EQ(m_parent.picks[0].source, ondise::kPickFeatured);
    EXPECT_EQ(m_proc.Count(WM_LBUTTONDOWN), 1);

    plat::AdvanceClock(299);
    Click(5, 5);
    ASSERT_EQ(m_parent.picks.size(), 1u);
    EXPECT_EQ(m_proc.Count(WM_LBUTTONDOWN), 2);

    // Now 300 ms have passed since the first click. The guard is over, so the refused click at 299
    // ms did not start it again.
    plat::AdvanceClock(1);
    EXPECT_FALSE(m_grid.IsClickGuarded());
    Click(21 + 5, 5);  // the missing section: an empty name
    ASSERT_EQ(m_parent.picks.size(), 2u);
    EXPECT_EQ(m_parent.picks[1].file, u"");
}

// The three points miss in different ways: column 2 where only two items exist, y 66 below the
// rows that end at 63, and x 300 right of the grid.
TEST_F(Grid, ClicksBeyondTheItemsOrBelowTheRowsAreIgnoredWithoutDefaultHandling) {
    Make(252, 70, {"red.png", "red.png"});
    const POINT points[] = {{21 * 2 + 5, 5}, {5, 66}, {300, 5}};
    for (const POINT p : points) {
        // Each click has to begin with the guard expired, or the check below could be met by the
        // previous click. It shows that an ignored click starts the guard as well.
        plat::AdvanceClock(ondise::kClickGuardMs);
        Click(p.x, p.y);
        EXPECT_TRUE(m_grid.IsClickGuarded());
    }
    EXPECT_TRUE(m_parent.picks.empty());
    EXPECT_EQ(m_proc.Count(WM_LBUTTONDOWN), 0);
}

// Hovering draws straight from the mouse message, and paints that come while it lasts leave that
// drawing alone. Leaving, picking and reloading each clear the hovered index.
TEST_F(Grid, HoverFramesTheCellAndKeepsTheDrawingUntilTheMouseLeaves) {
    Make(252, 63, {"red.png", "red.png", "red.png"});
    m_grid.SetFrameColor(kFrame);
    Paint();
    // 25 / 21 gives column 1. No Paint follows, so the pixels below were drawn by this message.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(25, 5));
    EXPECT_TRUE(m_grid.IsHoverMode());
    EXPECT_EQ(m_grid.HoveredIndex(), 1);
    // Cell 1's frame from (23, 2) to (41, 20); its image is drawn again inside.
    EXPECT_EQ(Pixel(23, 2), kFrame);
    EXPECT_EQ(Pixel(41, 20), kFrame);
    EXPECT_EQ(Pixel(30, 10), kRed);
    EXPECT_EQ(Pixel(2, 2), kBack);
    Paint();
    EXPECT_EQ(Pixel(23, 2), kFrame);  // no repaint while hovering

    // Index 5 lies beyond the three items; the last hovered item stays framed, and hover mode goes
    // on.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(21 * 5 + 3, 5));  // no item there
    EXPECT_EQ(m_grid.HoveredIndex(), 1);

    m_grid.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(m_grid.IsHoverMode());
    EXPECT_EQ(m_grid.HoveredIndex(), -1);
    Paint();
    EXPECT_EQ(Pixel(23, 2), kBack);

    // A pick ends hover mode too.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(5, 5));
    Click(5, 5);
    EXPECT_FALSE(m_grid.IsHoverMode());
    EXPECT_EQ(m_grid.HoveredIndex(), -1);

    // A reload forgets the hovered index, which would name another item.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(25, 5));
    ASSERT_EQ(m_grid.HoveredIndex(), 1);
    m_grid.LoadList(kFolder, u"list.ini");
    EXPECT_EQ(m_grid.HoveredIndex(), -1);
}

// The box is 42 pixels square, at 252 - 42 = 210 on the right or 63 - 42 = 21 from the top on the
// left. Cell 9 ends where the top right box begins, while cells 10 and 11 would lie under it.
TEST_F(Grid, PreviewSitsTopRightOrBottomLeftForTheLastTwoColumns) {
    Make(252, 63, std::vector<std::string>(30, "red.png"));  // 12 columns, 3 rows of items
    m_grid.m_bPreview = TRUE;
    m_grid.SetFrameColor(kFrame);
    const struct {
        int column;
        RECT preview;
    } cases[] = {
        {0, {210, 2, 252, 44}}, {9, {210, 2, 252, 44}}, {10, {2, 21, 44, 63}},
        {11, {2, 21, 44, 63}},  {1, {210, 2, 252, 44}},
    };
    for (const auto& c : cases) {
        m_grid.SendMessage(WM_MOUSEMOVE, 0, At(21 * c.column + 5, 21 + 5));  // row 1
        const RECT r = m_grid.PreviewRect();
        EXPECT_EQ(r.left, c.preview.left) << c.column;
        EXPECT_EQ(r.top, c.preview.top) << c.column;
        EXPECT_EQ(r.right, c.preview.right) << c.column;
        EXPECT_EQ(r.bottom, c.preview.bottom) << c.column;
        ASSERT_NE(m_grid.Preview(), nullptr) << c.column;
        // Centred: (42 - 10) / 2 inside the preview box.
        EXPECT_EQ(m_grid.PreviewOrigin().x, c.preview.left + 16);
        EXPECT_EQ(m_grid.PreviewOrigin().y, c.preview.top + 16);
        EXPECT_EQ(Pixel(c.preview.left, c.preview.top), kFrame) << c.column;
        // The 10-pixel image covers offsets 16 to 25 in the box, so offset 20 lies inside it.
        EXPECT_EQ(Pixel(c.preview.left + 20, c.preview.top + 20), kRed) << c.column;
    }
    // Items under the preview box are left out: cell (10, 0) at (212, 2) while the
    // box is top right; its centre pixel shows the box's inside.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(5, 5));
    // Item 10 would paint x 216 to 225 and the preview image starts at 226, so this pixel is red
    // only if the covered item was drawn.
    EXPECT_EQ(Pixel(212 + 5, 2 + 5), kBack);
    // Leaving the cells stops the preview.
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(300, 5));
    EXPECT_EQ(m_grid.Preview(), nullptr);
    // Once the mouse has left, a paint shows the items the box had covered.
    m_grid.SendMessage(WM_MOUSELEAVE);
    Paint();
    EXPECT_EQ(Pixel(212 + 5, 2 + 5), kRed);
}

TEST_F(Grid, ANewFrameColourRepaintsTheGridAtOnce) {
    Make(252, 63, {"red.png"});
    m_grid.SetFrameColor(kFrame);
    EXPECT_EQ(Pixel(2 + 5, 2 + 5), kRed) << "drawn without waiting for a paint";
    EXPECT_EQ(m_grid.FrameColor(), kFrame);
}

// A file missing at one paint is looked for again at the next, with no reload between. The changed
// red.png keeps its name, so here the list is loaded anew before its new colour is expected.
TEST_F(Grid, AnImageThatArrivesLaterShowsOnTheNextPaint) {
    Make(252, 63, {"late.png", "red.png"});
    Paint();
    EXPECT_EQ(Pixel(6, 6), kBack);
    EXPECT_EQ(Pixel(27, 6), kRed);
    WriteImage(std::u16string(kFolder) + u"late.png", 10, 10, kBlue);
    Paint();
    EXPECT_EQ(Pixel(6, 6), kBlue);
    // A reload reads changed files again.
    WriteImage(std::u16string(kFolder) + u"red.png", 10, 10, kBlue);
    m_grid.LoadList(kFolder, u"list.ini");
    Paint();
    EXPECT_EQ(Pixel(27, 6), kBlue);
}

// 15 / 21 leaves no whole column, so even the point (0, 0) hits nothing, and the item is not drawn
// in part.
TEST_F(Grid, AGridNarrowerThanOneCellDrawsAndPicksNothing) {
    Make(15, 63, {"red.png"});
    EXPECT_EQ(m_grid.Columns(), 0);
    Paint();
    m_grid.SendMessage(WM_MOUSEMOVE, 0, At(0, 0));
    Click(0, 0);
    EXPECT_TRUE(m_parent.picks.empty());
    EXPECT_EQ(Pixel(6, 6), kBack);
}

}  // namespace
