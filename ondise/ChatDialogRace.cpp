// The chat window's side of contest rooms: the contest room it makes and
// feeds from the host's blocks, and the contest window's row clicks, which
// open the show site's contest page or announce the next programme.
#include "hosts/ondise/common/StringConv.h"
#include "ondise/ChatDialog.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RaceRoom/contest_page.h"
#include "ondise/RaceRoom/race_room_factory.h"
#include "ondise/RoomData.h"
#include "win32/Shell.h"

namespace {

constexpr const char16_t* kAnnounceHead = u"下一个节目";
constexpr const char16_t* kAnnounceActor = u"，表演者";
constexpr const char16_t* kAnnounceTail = u"。";
constexpr int kContestTab = 1;

bool HasWindow(const CWnd& wnd) {
    return wnd.GetSafeHwnd() && ::IsWindow(wnd.GetSafeHwnd());
}

// The contest role of the own user's level: 1 scores, 2 announces, 0 neither.
int ContestRole(BYTE level) {
    if (level == 2) return kRaceModeScore;
    if (level == 0 || level == 1 || level == 4 || level == 254) return kRaceModeNone;
    return kRaceModeAnnounce;
}

}  // namespace

void CChatDialog::OnProgramClick(int, const _STRU_PLAYBILL_INFO& program) {
    OpenContestPage(program, ondise::kContestPageProgram);
}

void CChatDialog::OnScoreClick(int, const _STRU_PLAYBILL_INFO& program) {
    OpenContestPage(program, ondise::kContestPageScore);
}

// The names are joined, not used as a format, so a '%' in them stays text.
void CChatDialog::OnAnnounceClick(int, const _STRU_PLAYBILL_INFO& program) {
    SendAnnouncement(CString(kAnnounceHead) + program.strProgramName + kAnnounceActor +
                     program.strActorName + kAnnounceTail);
}

void CChatDialog::OpenContestPage(const _STRU_PLAYBILL_INFO& program, int type) {
    const std::string encrypted =
        m_ContestCipher ? m_ContestCipher(WStringToAString(GetRoomPassword())) : std::string();
    const std::u16string address =
        ondise::ContestPageAddress(m_strContestPageHost.View(), program.i64ActorID, GetSelfID(),
                                   AStringToWString(encrypted), type, ondise::RoomId());
    ShellExecuteW(nullptr, u"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Command 1013: the first one in a contest room makes the contest room and
// its window; later ones only pass the new role.
void CChatDialog::OnContestRole() {
    if (!IsRaceRoom()) return;
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!own) return;
    const int role = ContestRole(own->byLevel);
    if (m_pRaceRoom) {
        m_pRaceRoom->SetRoomMode(role);
        return;
    }
    m_pRaceRoom = RaceRoomFactory::CreateRaceRoom();
    if (!m_pRaceRoom || !m_hWnd) return;
    const CRect rect = GetRaceViewRect();
    m_pRaceRoom->CreateRoomView(m_hWnd, &rect, role, this);
    PlaceRaceView();
}

// The new window shows only while the contest tab is current.
void CChatDialog::PlaceRaceView() {
    if (!m_pRaceRoom) return;
    const bool contestTab = HasWindow(m_RaceTabCtrl) && m_RaceTabCtrl.GetCurSel() == kContestTab;
    if (!contestTab) {
        m_pRaceRoom->HideRoomView();
        return;
    }
    MoveRaceView();
    m_pRaceRoom->ShowRoomView();
}

// Command 1014: a user's presence greys or ungreys their programmes; the
// window's own refresh marks them present.
void CChatDialog::OnContestUser(const STRU_CHANNEL_MSG& msg) {
    if (!IsRaceRoom() || !m_pRaceRoom) return;
    const auto id = static_cast<UINT64>(msg.i64ToUser);
    const int state = msg.pData == OwnRefreshMarker() ? 0 : 1;
    m_pRaceRoom->SetActorState(static_cast<DWORD>(id & 0xFFFFFFFFu), static_cast<DWORD>(id >> 32),
                               state);
}

void CChatDialog::MoveRaceView() {
    if (!m_pRaceRoom || !m_PublicPane.GetSafeHwnd()) return;
    CRect rect = GetRaceViewRect();
    rect.right -= RaceViewPlace().nMoveTrim;
    m_pRaceRoom->MoveRoomView(&rect);
}
