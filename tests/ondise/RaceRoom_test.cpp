// The contest room: its model's programmes by 16-bit id, the window that
// mirrors them, the row clicks and the guard between announcements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchProgramFolder.h"
#include "gdi/Gdi.h"
#include "ondise/RaceRoom/race_room.h"
#include "ondise/RaceRoom/race_room_factory.h"
#include "win32/Clock.h"
#include "win32/Cursor.h"
#include "win32/CodePage.h"
#include "win32/Window.h"

namespace {

struct NOTIFY_CALL {
    char kind;  // 'p' programme, 's' score, 'a' announce
    // An index into the model's programmes, counted from 0. The list has the placeholder as row 0,
    // so the programme at index i is shown in row i + 1.
    int index;
    // The full id as the programme carries it, not its low 16 bits.
    int programId;
};

class RecordingNotify : public IRaceRoomNotify {
public:
    void OnProgramClick(int index, const _STRU_PLAYBILL_INFO& p) override { Add('p', index, p); }
    void OnScoreClick(int index, const _STRU_PLAYBILL_INFO& p) override { Add('s', index, p); }
    void OnAnnounceClick(int index, const _STRU_PLAYBILL_INFO& p) override { Add('a', index, p); }
    std::vector<NOTIFY_CALL> calls;

private:
    // The three callbacks meet here and differ by their letter, so one vector keeps their common
    // order.
    void Add(char kind, int index, const _STRU_PLAYBILL_INFO& p) {
        calls.push_back({kind, index, p.nProgramID});
    }
};

_STRU_PLAYBILL_INFO Program(int id, INT64 actor, const char16_t* name = u"节目",
                            const char16_t* actorName = u"演员") {
    _STRU_PLAYBILL_INFO p;
    p.nProgramID = id;
    p.i64ActorID = actor;
    p.strProgramName = name;
    p.strActorName = actorName;
    // Derived from the id so that an overwrite shows: replacing id 0x10005 by 0x20005 must change
    // this field too.
    p.nParam = id * 10;
    p.strParam = u"param";
    return p;
}

class RaceRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ResetWindows();
        plat::ResetClock();
        // The parent is created without WS_VISIBLE. Tests therefore read the view's style bit,
        // because a child of a hidden parent does not count as visible.
        ASSERT_TRUE(
            m_parent.CreateEx(0, u"Parent", u"", WS_OVERLAPPED, CRect(0, 0, 600, 500), nullptr, 0));
        m_room = std::make_unique<CRaceRoom>();
    }
    void TearDown() override {
        // The room goes first, while its parent window and m_notify still exist.
        m_room.reset();
        m_parent.DestroyWindow();
        plat::ResetWindows();
    }
    // The rectangle is taken by value so that its address can be passed on. The default one is 400
    // by 300, the size behind most of the coordinates in these tests.
    HWND Open(int mode, IRaceRoomNotify* notify, CRect rect = CRect(3, 24, 403, 324)) {
        return m_room->CreateRoomView(m_parent.GetSafeHwnd(), &rect, mode, notify);
    }
    // The pointer is often to a temporary that is gone after the call, so the model has to copy
    // the programme.
    void Add(const _STRU_PLAYBILL_INFO& p) { m_room->AddProgram(&p); }
    // This needs an open window; GetView is null before Open and after the view is destroyed.
    CRaceListView& List() { return m_room->GetView()->ListView(); }
    const CRaceItem& Row(int i) { return *List().GetRow(i); }
    CRect WindowRect(HWND hwnd) {
        RECT rc;
        ::GetWindowRect(hwnd, &rc);
        // GetWindowRect answers in screen coordinates, so both corners are converted to the
        // parent's client area, the system in which rectangles are given to a child.
        POINT tl{rc.left, rc.top};
        POINT br{rc.right, rc.bottom};
        ::ScreenToClient(::GetParent(hwnd), &tl);
        ::ScreenToClient(::GetParent(hwnd), &br);
        return CRect(tl.x, tl.y, br.x, br.y);
    }
    // A press and a release at client points of the list.
    void PressRelease(POINT down, POINT up) {
        // SendMessageW returns after the message is handled, so the click is complete when this
        // helper returns. Nothing moves the mouse between the two points.
        HWND list = List().GetSafeHwnd();
        ::SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(down.x, down.y));
        ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    }
    // The middle of a part of a row, in list client coordinates.
    POINT PartPoint(int row, int part) {
        // Part rectangles are in content coordinates and do not move with scrolling. Row 1 spans
        // 31 to 62, so its middle is 46; at scroll position 31 the client point is 15.
        const CRect& r = Row(row).rcParts[part];
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - List().GetScrollPos()};
    }

    CWnd m_parent;
    std::unique_ptr<CRaceRoom> m_room;
    // This member is destroyed before m_room, so TearDown must have released the room by then.
    RecordingNotify m_notify;
};

}  // namespace

TEST_F(RaceRoomTest, FactoryMakesARoomWithAModelAndNoWindow) {
    std::unique_ptr<IRaceRoom> room = RaceRoomFactory::CreateRaceRoom();
    ASSERT_NE(room, nullptr);
    auto* concrete = dynamic_cast<CRaceRoom*>(room.get());
    ASSERT_NE(concrete, nullptr);
    EXPECT_NE(concrete->GetModel(), nullptr);
    EXPECT_EQ(concrete->GetView(), nullptr);
    // Without a window the model still keeps the programmes.
    const auto p = Program(1, 7);
    room->AddProgram(&p);
    // These calls have no window to act on and must leave the model as it is.
    room->HideRoomView();
    room->ShowRoomView();
    room->SetRoomMode(2);
    const CRect rect(0, 0, 10, 10);
    room->MoveRoomView(&rect);
    EXPECT_EQ(room->GetProgramCount(), 1);
    EXPECT_TRUE(room->HasProgram(1));
}

TEST_F(RaceRoomTest, WindowIsAChildWithHeaderListAndPlaceholderRow) {
    const HWND view = Open(kRaceModeScore, &m_notify);
    ASSERT_TRUE(::IsWindow(view));
    EXPECT_EQ(::GetParent(view), m_parent.GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(view), 1001);
    EXPECT_EQ(m_room->GetView()->GetWindowTextString(), u"比赛窗口");
    const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(view, GWL_STYLE));
    // The mask ignores other style bits, so the check asks for these four without forbidding more.
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(WindowRect(view), CRect(3, 24, 403, 324));
    CRaceWnd& wnd = *m_room->GetView();
    EXPECT_EQ(::GetDlgCtrlID(wnd.Title().GetSafeHwnd()), 101);
    // The header lies over the top 30 pixels of the list, which fills the whole window. The
    // placeholder row, 31 high, takes that covered space and keeps the first programme visible
    // below it.
    EXPECT_EQ(WindowRect(wnd.Title().GetSafeHwnd()), CRect(0, 0, 400, 30));
    EXPECT_EQ(WindowRect(List().GetSafeHwnd()), CRect(0, 0, 400, 300));
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_TRUE(Row(0).bPlaceholder);
    EXPECT_EQ(List().GetMode(), kRaceModeScore);
    EXPECT_EQ(wnd.GetModel(), m_room->GetModel());
    // As an observer of the model, the window hears of later changes to the programmes.
    EXPECT_TRUE(m_room->GetModel()->HasObserver(&wnd));
}

TEST_F(RaceRoomTest, SecondCreateOnlyMovesSetsTheModeAndRebindsTheNotify) {
    const HWND first = Open(kRaceModeScore, &m_notify);
    Add(Program(1, 7));
    RecordingNotify second;
    // The call goes through the same function with a new place, mode and receiver, while the
    // window and its handle stay.
    const HWND again = Open(kRaceModeAnnounce, &second, CRect(10, 30, 310, 230));
    EXPECT_EQ(again, first);
    EXPECT_EQ(WindowRect(again), CRect(10, 30, 310, 230));
    EXPECT_EQ(List().GetMode(), kRaceModeAnnounce);
    // The placeholder and one programme make 2. A rebuild that repeated the programmes would give
    // 3.
    EXPECT_EQ(List().GetRowCount(), 2) << "rows are kept";
    m_room->GetModel()->OnItemClick(0, kRacePartActor, kRaceModeAnnounce);
    EXPECT_TRUE(m_notify.calls.empty());
    ASSERT_EQ(second.calls.size(), 1u);
}

TEST_F(RaceRoomTest, ProgrammesAreOneWhenTheirLow16BitsAgree) {
    Open(kRaceModeNone, &m_notify);
    Add(Program(0x10005, 7, u"旧", u"甲"));
    // Both 0x10005 and 0x20005 have the low half 5, so this update meets the stored programme
    // although the full ids differ.
    auto update = Program(0x20005, 8, u"新", u"乙");
    m_room->UpdateProgram(&update);
    EXPECT_EQ(m_room->GetProgramCount(), 1);
    const _STRU_PLAYBILL_INFO* kept = m_room->GetModel()->GetItem(0);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->nProgramID, 0x20005) << "every field is overwritten";
    EXPECT_EQ(kept->i64ActorID, 8);
    EXPECT_EQ(kept->strProgramName, u"新");
    EXPECT_EQ(kept->nParam, 0x20005 * 10);
    EXPECT_TRUE(m_room->HasProgram(5));
    EXPECT_FALSE(m_room->HasProgram(6));
    ASSERT_EQ(List().GetRowCount(), 2);
    // The row keeps the 16-bit id, while the model keeps the full one.
    EXPECT_EQ(Row(1).wID, 5);
    EXPECT_EQ(Row(1).strProgramName, u"新");
    EXPECT_EQ(Row(1).strActorName, u"乙");
    EXPECT_EQ(Row(1).i64ActorID, 8);

    // An update for an id that is not stored is dropped; it does not add a programme.
    auto unknown = Program(6, 9, u"别的");
    m_room->UpdateProgram(&unknown);
    EXPECT_EQ(m_room->GetProgramCount(), 1);
    EXPECT_EQ(List().GetRowCount(), 2);
}

TEST_F(RaceRoomTest, AProgrammeWithId0IsNeverThePlaceholderRow) {
    Open(kRaceModeScore, &m_notify);
    Add(Program(0x10000, 7, u"零号", u"甲"));  // low 16 bits 0, the placeholder's id
    ASSERT_EQ(List().GetRowCount(), 2);
    auto update = Program(0x20000, 8, u"新", u"乙");
    m_room->UpdateProgram(&update);
    // State 0 for id 0 matches both rows by number. The placeholder must be told apart by its
    // flag, or it would take the state, and the name in the update above.
    m_room->SetProgramState(0, 0);
    EXPECT_EQ(Row(1).strProgramName, u"新");
    EXPECT_EQ(Row(1).nState, 0);
    EXPECT_TRUE(Row(0).strProgramName.IsEmpty());
    EXPECT_EQ(Row(0).nState, 1);
    PressRelease(PartPoint(1, kRacePartActor), PartPoint(1, kRacePartActor));
    ASSERT_EQ(m_notify.calls.size(), 1u);
    // The click reports the updated full id, so the row leads to the model's entry even when its
    // own id is 0.
    EXPECT_EQ(m_notify.calls[0].programId, 0x20000);
    m_room->RemoveProgram(&update);
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_TRUE(Row(0).bPlaceholder);
    // The model no longer has this programme, but the window is still told to remove id 0, which
    // is the placeholder's number.
    m_room->RemoveProgram(&update);  // only the placeholder is left: it stays
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_TRUE(Row(0).bPlaceholder);
}

TEST_F(RaceRoomTest, RemoveTellsTheWindowEvenForAProgrammeTheModelLacks) {
    Open(kRaceModeNone, &m_notify);
    Add(Program(1, 7));
    Add(Program(2, 7));
    // This row is put into the list directly, so the model knows nothing of it and the two differ
    // on purpose.
    List().AddItem(9, u"只在列表", u"某人", 11);
    auto absent = Program(9, 11);
    m_room->RemoveProgram(&absent);
    EXPECT_EQ(m_room->GetProgramCount(), 2);
    // Of four rows, the one with id 9 is gone. The model found nothing to remove and still passed
    // the removal on.
    ASSERT_EQ(List().GetRowCount(), 3);
    auto first = Program(0x30001, 7);  // same low 16 bits as programme 1
    m_room->RemoveProgram(&first);
    EXPECT_EQ(m_room->GetProgramCount(), 1);
    EXPECT_FALSE(m_room->HasProgram(1));
    ASSERT_EQ(List().GetRowCount(), 2);
    EXPECT_EQ(Row(1).wID, 2);

    m_room->ClearPrograms();
    EXPECT_EQ(m_room->GetProgramCount(), 0);
    ASSERT_EQ(List().GetRowCount(), 1);
    EXPECT_TRUE(Row(0).bPlaceholder);
}

TEST_F(RaceRoomTest, ActorStateReachesEveryRowOfThatPerformerOnly) {
    Open(kRaceModeNone, &m_notify);
    // The id splits into the low half 7 and the high half 1. Comparing low halves alone would also
    // match performer 7 in row 2.
    const INT64 actor = 0x100000007LL;  // the high half matters
    Add(Program(1, actor));
    Add(Program(2, 7));
    Add(Program(3, actor));
    Add(Program(4, actor));
    // The halves are passed low first, then high, then the state.
    m_room->SetActorState(0x7, 0x1, 0);
    EXPECT_EQ(Row(1).nState, 0);
    EXPECT_EQ(Row(2).nState, 1) << "performer 7 is another user";
    EXPECT_EQ(Row(3).nState, 0);
    EXPECT_EQ(Row(4).nState, 0);
    m_room->SetProgramState(2, 0);
    EXPECT_EQ(Row(2).nState, 0);
    // A negative id travels in two halves as well.
    Add(Program(5, -2));
    // As 64 bits, -2 is 0xFFFFFFFF above 0xFFFFFFFE. The halves must be joined without losing the
    // sign, or no row would match.
    m_room->SetActorState(0xFFFFFFFEu, 0xFFFFFFFFu, 0);
    EXPECT_EQ(Row(5).nState, 0);
}

TEST_F(RaceRoomTest, ClickPartsAndModesPickTheNotification) {
    Open(kRaceModeNone, &m_notify);
    Add(Program(1, 7));
    // The programme part gives no click, the performer and vote parts report the programme in
    // modes 0 to 2, and the button follows the mode. An unknown mode such as 3 silences even the
    // links.
    const struct {
        int part, mode;
        char expected;  // 0 for none
    } cases[] = {{kRacePartProgram, 0, 0},
                 {kRacePartActor, 0, 'p'},
                 {kRacePartVote, 0, 'p'},
                 {kRacePartActor, 1, 'p'},
                 {kRacePartVote, 2, 'p'},
                 {kRacePartButton, 0, 0},
                 {kRacePartButton, 1, 's'},
                 {kRacePartButton, 2, 'a'},
                 {kRacePartActor, 3, 0},
                 {kRacePartButton, 3, 0},
                 {4, 1, 0},
                 {-1, 2, 0}};
    for (const auto& c : cases) {
        m_notify.calls.clear();
        // The announcement guard is cleared so that no case depends on the ones before it.
        m_room->ResetAnnounceTimer();
        m_room->GetModel()->OnItemClick(0, c.part, c.mode);
        if (!c.expected) {
            EXPECT_TRUE(m_notify.calls.empty()) << c.part << "/" << c.mode;
            continue;
        }
        ASSERT_EQ(m_notify.calls.size(), 1u) << c.part << "/" << c.mode;
        EXPECT_EQ(m_notify.calls[0].kind, c.expected) << c.part << "/" << c.mode;
        EXPECT_EQ(m_notify.calls[0].index, 0);
        EXPECT_EQ(m_notify.calls[0].programId, 1);
    }
    m_notify.calls.clear();
    // With one programme the valid index is 0, so -1 and 1 test both sides of the range.
    m_room->GetModel()->OnItemClick(-1, kRacePartActor, 0);
    m_room->GetModel()->OnItemClick(1, kRacePartActor, 0);
    EXPECT_TRUE(m_notify.calls.empty()) << "an index outside the list is ignored";
    EXPECT_FALSE(m_room->IsValidIndex(1));
    EXPECT_TRUE(m_room->IsValidIndex(0));
}

TEST_F(RaceRoomTest, AnnouncementsAreFiveSecondsApart) {
    Open(kRaceModeAnnounce, &m_notify);
    Add(Program(1, 7));
    CRaceModel& model = *m_room->GetModel();
    const auto announced = [&] {
        // The count before and after the click tells whether the announcement was let through; the
        // list of calls is left to grow.
        const size_t before = m_notify.calls.size();
        model.OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
        return m_notify.calls.size() > before;
    };
    // Tick 0 is a valid start time, so it cannot also mean that nothing has been announced yet.
    plat::SetTickCount(0);  // a first announcement at tick 0 still starts the guard
    EXPECT_TRUE(announced());
    plat::SetTickCount(4999);
    EXPECT_FALSE(announced());
    m_room->ResetAnnounceTimer();
    EXPECT_TRUE(announced()) << "the reset lets the next one through at once";
    // The guard now counts from the announcement at 4999. Tick 9998 is 4999 ms later and refused;
    // 9999 is exactly 5000 ms later and allowed.
    plat::SetTickCount(4999 + 4999);
    EXPECT_FALSE(announced());
    plat::SetTickCount(4999 + 5000);
    EXPECT_TRUE(announced());
    // Across the wrap of the tick count.
    plat::SetTickCount(0xFFFFF000u);
    EXPECT_TRUE(announced());
    // The unsigned difference 0x387 - 0xFFFFF000 wraps to 0x1387, which is 4999. Comparing the
    // ticks themselves would fail here, because the later one is the smaller number.
    plat::SetTickCount(0x00000387u);  // 4999 ms later
    EXPECT_FALSE(announced());
    plat::SetTickCount(0x00000388u);
    EXPECT_TRUE(announced());
    // Score clicks have no guard.
    m_notify.calls.clear();
    // Two score clicks at the same tick both arrive.
    model.OnItemClick(0, kRacePartButton, kRaceModeScore);
    model.OnItemClick(0, kRacePartButton, kRaceModeScore);
    EXPECT_EQ(m_notify.calls.size(), 2u);
}

TEST_F(RaceRoomTest, WithoutNotifyClicksDoNothing) {
    Open(kRaceModeAnnounce, nullptr);
    Add(Program(1, 7));
    m_room->GetModel()->OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
    // Clearing the guard makes the next announcement independent of whether the unheard click
    // started it.
    m_room->ResetAnnounceTimer();
    // The second Open keeps the window and just supplies the receiver.
    Open(kRaceModeAnnounce, &m_notify);
    m_room->GetModel()->OnItemClick(0, kRacePartButton, kRaceModeAnnounce);
    ASSERT_EQ(m_notify.calls.size(), 1u);
    EXPECT_EQ(m_notify.calls[0].kind, 'a');
}

TEST_F(RaceRoomTest, HideShowMoveAndModeActOnTheWindow) {
    const HWND view = Open(kRaceModeNone, &m_notify);
    // This reads the window's own style bit, since the parent stays hidden throughout.
    const auto shown = [view] {
        return (static_cast<DWORD>(::GetWindowLongPtrW(view, GWL_STYLE)) & WS_VISIBLE) != 0;
    };
    m_room->HideRoomView();
    EXPECT_FALSE(shown());
    m_room->ShowRoomView();
    EXPECT_TRUE(shown());
    const CRect rect(5, 40, 205, 140);
    m_room->MoveRoomView(&rect);
    EXPECT_EQ(WindowRect(view), rect);
    // The list follows the view to 200 by 100, in the view's client coordinates, so its origin
    // stays 0,0.
    EXPECT_EQ(WindowRect(List().GetSafeHwnd()), CRect(0, 0, 200, 100));
    EXPECT_EQ(WindowRect(m_room->GetView()->Title().GetSafeHwnd()), CRect(0, 0, 180, 30))
        << "20 px left for the scroll bar";
    Add(Program(1, 7));
    // The part rectangles depend on the mode. An empty button rectangle cannot be hit.
    EXPECT_TRUE(Row(1).rcParts[kRacePartButton].IsRectEmpty()) << "mode 0 has no button";
    m_room->SetRoomMode(kRaceModeAnnounce);
    // Changing the mode lays out the existing rows again. Row i starts at 31 * i, and the
    // placeholder gets a button rectangle too, although it gives no click.
    for (int i = 0; i < List().GetRowCount(); ++i)
        EXPECT_EQ(Row(i).rcParts[kRacePartButton], CRect(320, 31 * i, 357, 31 * i + 31)) << i;
}

TEST_F(RaceRoomTest, DestroyingTheViewOrTheRoomLeavesNoDanglingWindow) {
    const HWND view = Open(kRaceModeNone, &m_notify);
    m_room->DestoryRoomView();
    EXPECT_FALSE(::IsWindow(view));
    // The room drops its pointer as well as the window, so later calls can tell that there is
    // none.
    EXPECT_EQ(m_room->GetView(), nullptr);
    // The model goes on without a window.
    Add(Program(1, 7));
    auto p = Program(1, 8);
    m_room->UpdateProgram(&p);
    m_room->SetActorState(8, 0, 0);
    m_room->ClearPrograms();
    // The clear before this removed programme 1, so the count is 1, not 2.
    Add(Program(2, 7));
    EXPECT_EQ(m_room->GetProgramCount(), 1);
    MSG msg{};
    EXPECT_FALSE(m_room->PreTranslateMessage(&msg));

    // A new window starts with the model's programmes as its rows.
    Add(Program(3, 8));
    // The new list is filled from the model: the placeholder, then programmes 2 and 3, which were
    // added while no window existed.
    const HWND second = Open(kRaceModeNone, &m_notify);
    ASSERT_TRUE(::IsWindow(second));
    ASSERT_EQ(List().GetRowCount(), 3);
    EXPECT_TRUE(Row(0).bPlaceholder);
    EXPECT_EQ(Row(2).wID, 3);
    // Row 2 maps to index 1 in the model, so the click must report programme 3. The mapping holds
    // for rows made at creation, too.
    PressRelease(PartPoint(2, kRacePartActor), PartPoint(2, kRacePartActor));
    ASSERT_EQ(m_notify.calls.size(), 1u);
    EXPECT_EQ(m_notify.calls[0].programId, 3);
    m_room.reset();
    EXPECT_FALSE(::IsWindow(second));
}

TEST_F(RaceRoomTest, ParentGoneFirstLeavesTheRoomWorking) {
    Open(kRaceModeNone, &m_notify);
    // Destroying a parent destroys its children, so the view's window goes without the room asking
    // for it. The calls below must cope with that.
    m_parent.DestroyWindow();
    Add(Program(1, 7));
    m_room->HideRoomView();
    m_room->SetRoomMode(kRaceModeScore);
    EXPECT_EQ(m_room->GetProgramCount(), 1);
    // The room is released here, after its window has already gone, so that its destructor runs in
    // that state.
    m_room.reset();
}

TEST_F(RaceRoomTest, CreateWithoutAParentWindowMakesNoView) {
    const CRect rect(0, 0, 100, 100);
    // Without a parent there can be no child window. The call fails with null and leaves the room
    // as it was, so the model still takes programmes.
    EXPECT_EQ(m_room->CreateRoomView(nullptr, &rect, 0, &m_notify), nullptr);
    EXPECT_EQ(m_room->GetView(), nullptr);
    Add(Program(1, 7));
    EXPECT_EQ(m_room->GetProgramCount(), 1);
}

TEST_F(RaceRoomTest, PressAndReleaseOnTheSamePartClicks) {
    Open(kRaceModeScore, &m_notify);
    for (int i = 1; i <= 3; ++i) Add(Program(i, 7));
    // Press and release are in the same row but on different parts, so neither part counts as
    // clicked.
    PressRelease(PartPoint(3, kRacePartVote), PartPoint(3, kRacePartActor));
    EXPECT_TRUE(m_notify.calls.empty()) << "released on another part";
    PressRelease(PartPoint(3, kRacePartVote), PartPoint(3, kRacePartVote));
    ASSERT_EQ(m_notify.calls.size(), 1u);
    EXPECT_EQ(m_notify.calls[0].kind, 'p');
    // The third programme is in row 3 behind the placeholder, and its index in the model is 2.
    EXPECT_EQ(m_notify.calls[0].index, 2);
    EXPECT_EQ(m_notify.calls[0].programId, 3);
    PressRelease(PartPoint(2, kRacePartButton), PartPoint(2, kRacePartButton));
    ASSERT_EQ(m_notify.calls.size(), 2u);
    EXPECT_EQ(m_notify.calls[1].kind, 's');
    EXPECT_EQ(m_notify.calls[1].index, 1);
    // The placeholder and the gaps between parts give no click.
    PressRelease(POINT{100, 15}, POINT{100, 15});
    // An x of 150 falls between the programme and performer parts of row 1. The last of the three
    // points, at y 186, is below the four rows, which end at 124.
    PressRelease(POINT{150, 31 + 15}, POINT{150, 31 + 15});
    PressRelease(POINT{100, 31 * 6}, POINT{100, 31 * 6});
    EXPECT_EQ(m_notify.calls.size(), 2u);
    EXPECT_EQ(Row(3).nPressedPart, kRaceNoPart) << "the pressed state is cleared";

    const POINT vote = PartPoint(1, kRacePartVote);
    ::SendMessageW(List().GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(vote.x, vote.y));
    // The hover must be set first, or the check after the release would pass without proving
    // anything.
    ASSERT_EQ(Row(1).nHoverPart, kRacePartVote);
    PressRelease(vote, vote);
    EXPECT_EQ(Row(1).nHoverPart, kRaceNoPart) << "a release ends the hover look";
}

TEST_F(RaceRoomTest, ARowRemovedWhilePressedGivesNoClickToItsSuccessor) {
    Open(kRaceModeNone, &m_notify);
    for (int i = 1; i <= 3; ++i) Add(Program(i, 7));
    // The point is taken before the removal. Afterwards row 3 moves up, and the same point lies on
    // the performer of programme 3.
    const POINT actor = PartPoint(2, kRacePartActor);
    ::SendMessageW(List().GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(actor.x, actor.y));
    auto second = Program(2, 7);
    // Removing the pressed row has to end the press; otherwise the release would find the same row
    // number and part and report the wrong programme.
    m_room->RemoveProgram(&second);
    ::SendMessageW(List().GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(actor.x, actor.y));
    EXPECT_TRUE(m_notify.calls.empty());
}

TEST_F(RaceRoomTest, GrowingTheListKeepsItsBottomEdge) {
    Open(kRaceModeNone, &m_notify, CRect(0, 0, 400, 300));
    for (int i = 1; i <= 20; ++i) Add(Program(i, 7));
    // Twenty programmes and the placeholder make 21 rows of 31 pixels.
    EXPECT_EQ(List().GetTotalHeight(), 651);
    List().SetScrollPos(100);
    const CRect taller(0, 0, 400, 400);
    m_room->MoveRoomView(&taller);
    EXPECT_EQ(List().GetScrollPos(), 0) << "300 + 100 - 400";
    const CRect shorter(0, 0, 400, 300);
    m_room->MoveRoomView(&shorter);
    EXPECT_EQ(List().GetScrollPos(), 0) << "shrinking leaves it";
    List().SetScrollPos(250);
    const CRect grown(0, 0, 400, 350);
    m_room->MoveRoomView(&grown);
    // The lower edge was at 250 + 300 = 550, and 550 - 350 gives 200.
    EXPECT_EQ(List().GetScrollPos(), 200);
    // Rows that go pull the scroll position back to the content's end.
    List().SetScrollPos(651);
    ASSERT_EQ(List().GetScrollPos(), 651 - 350);
    for (int i = 16; i <= 20; ++i) {
        auto gone = Program(i, 7);
        m_room->RemoveProgram(&gone);
    }
    // Sixteen rows remain, 496 pixels high. The former position of 301 would show empty space
    // below them, so it drops to 146.
    EXPECT_EQ(List().GetScrollPos(), 496 - 350);
    m_room->ClearPrograms();
    EXPECT_EQ(List().GetScrollPos(), 0) << "one row fits";
    EXPECT_EQ(List().GetTotalHeight(), 31);
}

TEST_F(RaceRoomTest, HoverGivesThePartsTooltipAndLeaveClearsIt) {
    Open(kRaceModeScore, &m_notify);
    Add(Program(1, 123, u"歌", u"Tom"));
    const HWND list = List().GetSafeHwnd();
    const auto move = [&](POINT p) { ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y)); };
    const struct {
        int part;
        const char16_t* tip;
    } cases[] = {{kRacePartProgram, u"节目名：歌\n演员名：Tom\n演员QZ号：123"},
                 {kRacePartActor, u"节目名：歌\n演员名：Tom\n演员QZ号：123"},
                 {kRacePartVote, u"立即投票"},
                 {kRacePartButton, u""}};
    // The cases run over one row without leaving the list between them, so each move has to
    // replace the text of the one before.
    for (const auto& c : cases) {
        move(PartPoint(1, c.part));
        EXPECT_EQ(List().ToolTip().GetText(), c.tip) << c.part;
        EXPECT_EQ(Row(1).nHoverPart, c.part);
        // The tooltip stays active over the button although its text is empty.
        EXPECT_TRUE(List().ToolTip().IsActive());
        // Windows sends WM_MOUSELEAVE just to a window that asked for it, and the clearing below
        // depends on that message.
        EXPECT_TRUE(plat::IsTrackingMouseLeave(list));
    }
    EXPECT_EQ(List().ToolTip().GetMaxWidth(), 182);
    // Moving into the gap clears the text, the hovered part and the hovered row, though the mouse
    // is still inside row 1.
    move(POINT{150, 31 + 15});  // between the programme and the performer
    EXPECT_EQ(List().ToolTip().GetText(), u"");
    EXPECT_EQ(Row(1).nHoverPart, kRaceNoPart);
    EXPECT_EQ(List().GetHoverRow(), -1);

    move(PartPoint(1, kRacePartActor));
    const POINT vote = PartPoint(1, kRacePartVote);
    ::SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(vote.x, vote.y));
    EXPECT_EQ(Row(1).nPressedPart, kRacePartVote);
    ::SendMessageW(list, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(Row(1).nPressedPart, kRaceNoPart);
    EXPECT_EQ(Row(1).nHoverPart, kRaceNoPart);
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(vote.x, vote.y));
    EXPECT_TRUE(m_notify.calls.empty()) << "the press ended when the mouse left";
}

TEST_F(RaceRoomTest, HandCursorOnlyOverLinks) {
    Open(kRaceModeScore, &m_notify);
    Add(Program(1, 123, u"歌", u"Tom"));
    const HWND list = List().GetSafeHwnd();
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    // The list answers TRUE exactly where it has put up the hand itself.
    const auto handAt = [&](POINT client) {
        POINT screen = client;
        ::ClientToScreen(list, &screen);
        // WM_SETCURSOR carries no coordinates, so the list has to ask for the cursor position, and
        // the test sets it in screen coordinates. The arrow is put up before each call so that a
        // hand from the last one cannot pass.
        plat::SetCursorPosition(screen);
        ::SetCursor(arrow);
        const bool taken = ::SendMessageW(list, WM_SETCURSOR, reinterpret_cast<WPARAM>(list), 0) == TRUE;
        EXPECT_EQ(taken, ::GetCursor() == hand);
        return taken;
    };
    EXPECT_TRUE(handAt(PartPoint(1, kRacePartActor)));
    EXPECT_TRUE(handAt(PartPoint(1, kRacePartVote)));
    EXPECT_FALSE(handAt(PartPoint(1, kRacePartProgram)));
    // The button can be clicked in this mode, but it is no link and leaves the arrow.
    EXPECT_FALSE(handAt(PartPoint(1, kRacePartButton)));
    EXPECT_FALSE(handAt(POINT{200, 15})) << "the placeholder row";
}

namespace {

// The texts drawn by painting one window, with their places and colours.
std::vector<plat::TextDraw> PaintedTexts(HWND hwnd) {
    // The record gathers texts from every paint, so it is emptied first. Invalidating the whole
    // window then makes the paint draw all of it again.
    plat::ClearTexts();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    plat::PaintWindow(hwnd);
    return plat::AllTexts();
}

// Returns the first match, or null. The pointer leads into the given vector and must not be used
// after that vector is assigned anew.
const plat::TextDraw* FindText(const std::vector<plat::TextDraw>& texts, std::u16string_view text) {
    for (const auto& t : texts)
        if (t.text == text) return &t;
    return nullptr;
}

}  // namespace

TEST_F(RaceRoomTest, HeaderPaintsItsBoldCaptions) {
    Open(kRaceModeNone, &m_notify);
    const auto texts = PaintedTexts(m_room->GetView()->Title().GetSafeHwnd());
    // The exact count shows that the button and vote columns have no caption.
    ASSERT_EQ(texts.size(), 2u);
    const struct {
        const char16_t* text;
        int x;
    } captions[] = {{u"节目名称", 20}, {u"演员", 165}};
    for (const auto& c : captions) {
        const plat::TextDraw* t = FindText(texts, c.text);
        ASSERT_NE(t, nullptr) << plat::WideToUtf8(c.text);
        EXPECT_EQ(t->x, c.x);
        // A COLORREF has blue in its high byte, so this is red 0, green 0x66 and blue 0x99.
        EXPECT_EQ(t->color, 0x996600u);
        EXPECT_TRUE(t->bold);
        EXPECT_EQ(t->face, u"宋体");
        EXPECT_EQ(t->height, 12);
    }
}

// The button image under the program folder: left half blue, right half green.
class RaceRoomPaint : public RaceRoomTest {
protected:
    // The image is saved before the base SetUp runs, so it is in place before any room or window
    // might load it.
    void SetUp() override {
        const auto folder = m_scratch.Enter("racepaint");
        ASSERT_FALSE(folder.empty());
        std::filesystem::create_directories(folder / "skin");
        plat::Bitmap image;
        image.width = 20;
        image.height = 10;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels.push_back(x < 10 ? kNormal : kPressed);
        ASSERT_TRUE(plat::SavePng(image, (folder / "skin" / "ListButton.png").string()));
        RaceRoomTest::SetUp();
    }
    void TearDown() override {
        // The windows close before the scratch folder is left, the reverse of SetUp.
        RaceRoomTest::TearDown();
        m_scratch.Leave();
    }
    static constexpr COLORREF kNormal = 0xFF0000;
    static constexpr COLORREF kPressed = 0x00FF00;
    ondise_test::ScratchProgramFolder m_scratch;
};

TEST_F(RaceRoomPaint, ButtonImageShowsItsPressedHalfWhilePressed) {
    Open(kRaceModeScore, &m_notify);
    // If the image were not loaded, the pixel counts below would fail without showing why.
    ASSERT_TRUE(CRaceListView::ButtonImage().IsLoaded());
    Add(Program(1, 123, u"歌", u"Tom"));
    const HWND list = List().GetSafeHwnd();
    plat::PaintWindow(list);
    // The 10 x 10 half sits centred in the button part (320..357, 31..62),
    // under the button's caption: many of its pixels show between the glyphs.
    const auto shown = [&](COLORREF c) {
        plat::PaintWindow(list);
        int n = 0;
        // The image is centred with whole-number division: 320 + (37 - 10) / 2 is 333, and 31 +
        // (31 - 10) / 2 is 41. That gives 100 pixels to count, some of them under the caption.
        for (int y = 41; y < 51; ++y)
            for (int x = 333; x < 343; ++x) n += plat::WindowSurface(list)->At(x, y) == c;
        return n;
    };
    ::InvalidateRect(list, nullptr, FALSE);
    EXPECT_GT(shown(kNormal), 30);
    EXPECT_EQ(shown(kPressed), 0);
    // This point is inside the button part but left of and above the image, so it shows the white
    // row background.
    EXPECT_EQ(plat::WindowSurface(list)->At(331, 38), 0xFFFFFFu) << "outside the image";
    const POINT button = PartPoint(1, kRacePartButton);
    ::SendMessageW(list, WM_LBUTTONDOWN, 0, MAKELPARAM(button.x, button.y));
    ::InvalidateRect(list, nullptr, FALSE);
    EXPECT_GT(shown(kPressed), 30);
    // A count of 0 shows that one half replaces the other, rather than both being drawn.
    EXPECT_EQ(shown(kNormal), 0);
}

TEST_F(RaceRoomPaint, RowsPaintNamesLinksAndButtonsButThePlaceholderNothing) {
    Open(kRaceModeAnnounce, &m_notify);
    Add(Program(1, 123, u"歌", u"Tom"));
    Add(Program(2, 124, u"舞", u"Ann"));
    // State 0 for programme 2 gives each state a row in the same picture: grey for 1 and black for
    // 0.
    m_room->SetProgramState(2, 0);
    const HWND list = List().GetSafeHwnd();
    auto texts = PaintedTexts(list);
    // Each programme draws its name, performer, vote link and button caption, so two rows give 8.
    ASSERT_EQ(texts.size(), 8u) << "four texts a programme row, none for the placeholder";
    const plat::TextDraw* grey = FindText(texts, u"Tom");
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->color, 0x808080u) << "state 1: grey";
    EXPECT_EQ(grey->x, 165);
    ASSERT_NE(FindText(texts, u"Ann"), nullptr);
    EXPECT_EQ(FindText(texts, u"Ann")->color, 0u);
    ASSERT_NE(FindText(texts, u"投票"), nullptr);
    EXPECT_EQ(FindText(texts, u"投票")->color, 0xFF0000u);
    ASSERT_NE(FindText(texts, u"报幕"), nullptr);
    EXPECT_EQ(FindText(texts, u"歌")->x, 20);

    const POINT actor = PartPoint(1, kRacePartActor);
    ::SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(actor.x, actor.y));
    // This assignment replaces the vector, so the pointer grey is no longer valid from here on.
    texts = PaintedTexts(list);
    ASSERT_NE(FindText(texts, u"Tom"), nullptr);
    EXPECT_EQ(FindText(texts, u"Tom")->color, 0xFF0000u) << "hovered: a blue link";

    m_room->SetRoomMode(kRaceModeScore);
    texts = PaintedTexts(list);
    EXPECT_NE(FindText(texts, u"打分"), nullptr);
    EXPECT_EQ(FindText(texts, u"报幕"), nullptr);
    m_room->SetRoomMode(kRaceModeNone);
    texts = PaintedTexts(list);
    // Without the button caption three texts remain in each of the two rows.
    EXPECT_EQ(texts.size(), 6u) << "no button text in mode 0";
}

TEST_F(RaceRoomTest, OnlyTheVisibleRowsArePainted) {
    Open(kRaceModeNone, &m_notify, CRect(0, 0, 400, 100));
    for (int i = 1; i <= 10; ++i)
        Add(Program(i, 7, (u"节目" + std::u16string(1, u'0' + i % 10)).c_str(), u"x"));
    List().SetScrollPos(62);  // rows 2 to 5 show
    const auto texts = PaintedTexts(List().GetSafeHwnd());
    std::vector<std::u16string> names;
    for (const auto& t : texts)
        if (t.text.rfind(u"节目", 0) == 0) names.push_back(t.text);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"节目2", u"节目3", u"节目4", u"节目5"}));
}

TEST_F(RaceRoomTest, AShortNameIsClickableOnlyOverItsText) {
    Open(kRaceModeNone, &m_notify);
    Add(Program(1, 123, u"歌", u"Tom"));
    // The part shrinks to its text: three letters of 6 pixels make 18. The single wide character
    // of the programme name takes 12.
    EXPECT_EQ(Row(1).rcParts[kRacePartActor], CRect(165, 31, 165 + 18, 62));
    EXPECT_EQ(Row(1).rcParts[kRacePartProgram], CRect(20, 31, 32, 62));
    // An x of 190 is past the end of the name at 183, though still inside the performer column,
    // which runs to 250.
    PressRelease(POINT{190, 45}, POINT{190, 45});
    EXPECT_TRUE(m_notify.calls.empty()) << "beside the short name";
    PressRelease(POINT{170, 45}, POINT{170, 45});
    EXPECT_EQ(m_notify.calls.size(), 1u);
    // A long name fills its part, and an update fits the row again.
    auto longer = Program(1, 123, u"歌", u"Tom Tom Tom Tom Tom");
    m_room->UpdateProgram(&longer);
    // Nineteen characters of 6 pixels would need 114, reaching 279, so the part is cut at the
    // column's end. The update has to measure the text again for this.
    EXPECT_EQ(Row(1).rcParts[kRacePartActor], CRect(165, 31, 250, 62));
}

TEST_F(RaceRoomTest, ScrollBarAndWheelStayWithinTheContent) {
    // The parent is shown here because the wheel check expects real painting, and a window under a
    // hidden parent has nothing to paint.
    m_parent.ShowWindow(SW_SHOW);
    Open(kRaceModeNone, &m_notify, CRect(0, 0, 400, 100));
    const std::u16string names[] = {u"P1", u"P2", u"P3", u"P4", u"P5",
                                    u"P6", u"P7", u"P8", u"P9", u"P10"};
    for (int i = 1; i <= 10; ++i) Add(Program(i, 7, names[i - 1].c_str()));  // 341 px of rows
    const HWND list = List().GetSafeHwnd();
    // Sends one scroll bar request, with the thumb position in the high word, and returns where
    // the list ended up. Each step below starts from the position the last one left.
    const auto scroll = [&](WORD request, SHORT thumb = 0) {
        ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(request, static_cast<WORD>(thumb)), 0);
        return List().GetScrollPos();
    };
    EXPECT_EQ(scroll(1), 31);      // a line down
    // A page is the window height, so 31 + 100 gives 131.
    EXPECT_EQ(scroll(3), 131);     // a page down
    EXPECT_EQ(scroll(7), 241);     // the bottom: 341 - 100
    EXPECT_EQ(scroll(1), 241);     // no further
    EXPECT_EQ(scroll(5, 50), 50);  // the thumb
    // A line up from 50 gives 19. A page up from there would be -81 and stops at 0.
    EXPECT_EQ(scroll(0), 19);
    EXPECT_EQ(scroll(2), 0);
    // Painting first uses up what the earlier scrolling left to draw, so texts recorded afterwards
    // come from the wheel.
    plat::PaintWindow(list);
    plat::ClearTexts();
    ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    // One notch of -120 scrolls down three rows of 31.
    EXPECT_EQ(List().GetScrollPos(), 93) << "three rows a notch";
    const auto drawn = plat::AllTexts();
    // P5 spans 155 to 186. It was out of sight at position 0 and lies within 93 to 193 now, so its
    // text proves a repaint at the new position.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const auto& t) { return t.text == u"P5"; }))
        << "the wheel repaints the rows it scrolled to";
    ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    // Two notches up would be 186 pixels, more than the 93 there are, so the position stops at 0.
    EXPECT_EQ(List().GetScrollPos(), 0);
}
