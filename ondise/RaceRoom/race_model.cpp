/*
 * Holds the contest's programmes as private copies and passes each change on to the window, if one
 * is set. Changes come in from the room and the copies are altered before the window hears of
 * them, so it can already read the new list. Clicks travel the other way: the window reports a row
 * part, and the model picks the chat window's call from the part and the mode.
 */
#include "ondise/RaceRoom/race_model.h"

#include <algorithm>

#include "ondise/RaceRoom/race_window.h"
#include "ondise/Trace.h"
#include "win32/Clock.h"

namespace {

void CopyProgram(const _STRU_PLAYBILL_INFO& from, _STRU_PLAYBILL_INFO& to) {
    to.nProgramID = from.nProgramID;
    to.i64ActorID = from.i64ActorID;
    to.strActorName = from.strActorName;
    to.nParam = from.nParam;
    to.strProgramName = from.strProgramName;
    to.strParam = from.strParam;
}

}  // namespace

// A linear search where the first match wins. Ids 1 and 65537 both give key 1, so they count as
// the same programme here.
_STRU_PLAYBILL_INFO* CRaceModel::Find(WORD id) const {
    for (const auto& item : m_items)
        if (RaceProgramKey(item->nProgramID) == id) return item.get();
    return nullptr;
}

const _STRU_PLAYBILL_INFO* CRaceModel::GetItem(int index) const {
    if (!IsValidIndex(index)) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

// Appends without searching for the key, so sending a programme twice gives two entries.
void CRaceModel::AddItem(const _STRU_PLAYBILL_INFO* program) {
    if (!program) return;
    auto item = std::make_unique<_STRU_PLAYBILL_INFO>();
    CopyProgram(*program, *item);
    m_items.push_back(std::move(item));
    if (m_pView) m_pView->OnItemAdded(*program);
}

void CRaceModel::UpdateItem(const _STRU_PLAYBILL_INFO* program) {
    if (!program) return;
    _STRU_PLAYBILL_INFO* item = Find(RaceProgramKey(program->nProgramID));
    // An unknown programme is not added, and the window is not told. A known one keeps its index.
    if (!item) return;
    CopyProgram(*program, *item);
    if (m_pView) m_pView->OnItemUpdated(*item);
}

// The window drops the row even when the model did not hold the programme.
void CRaceModel::RemoveItem(const _STRU_PLAYBILL_INFO* program) {
    if (!program) return;
    const WORD id = RaceProgramKey(program->nProgramID);
    const auto it = std::find_if(m_items.begin(), m_items.end(), [id](const auto& item) {
        return RaceProgramKey(item->nProgramID) == id;
    });
    if (it != m_items.end()) m_items.erase(it);
    if (m_pView) m_pView->OnItemRemoved(*program);
}

CRaceModel::~CRaceModel() {
    ondise::Trace(ondise::ETraceUnit::RaceModel, u8"enter CRaceModel::~CRaceModel");
    ondise::Trace(ondise::ETraceUnit::RaceModel, u8"leave CRaceModel::~CRaceModel");
}

void CRaceModel::ReleaseData() {
    ondise::Trace(ondise::ETraceUnit::RaceModel, u8"enter CRaceModel::ReleaseData()");
    m_items.clear();
    if (m_pView) m_pView->OnItemsCleared();
    ondise::Trace(ondise::ETraceUnit::RaceModel, u8"leave CRaceModel::ReleaseData()");
}

void CRaceModel::OnItemClick(int index, int part, int mode) {
    if (!m_pNotify || !IsValidIndex(index)) return;
    // The chat window may change the list while it handles the click, so it
    // gets a copy of the programme.
    _STRU_PLAYBILL_INFO program;
    CopyProgram(*m_items[static_cast<size_t>(index)], program);
    // A mode outside the three constants makes the name and vote parts do nothing.
    const bool knownMode =
        mode == kRaceModeNone || mode == kRaceModeScore || mode == kRaceModeAnnounce;
    if ((part == kRacePartActor || part == kRacePartVote) && knownMode) {
        m_pNotify->OnProgramClick(index, program);
        return;
    }
    if (part != kRacePartButton) return;
    if (mode == kRaceModeScore) {
        m_pNotify->OnScoreClick(index, program);
        return;
    }
    if (mode != kRaceModeAnnounce) return;
    const DWORD now = GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
    // ms, still inside the guard. A refused click leaves the stored time alone, so the 5000 ms run
    // from the last accepted announcement.
    if (m_lastAnnounce && now - *m_lastAnnounce < kAnnounceGuardMs) return;
    m_lastAnnounce = now;
    m_pNotify->OnAnnounceClick(index, program);
}

BOOL CRaceModel::IsValidIndex(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_items.size() ? TRUE : FALSE;
}

BOOL CRaceModel::HasItem(WORD id) const {
    return Find(id) ? TRUE : FALSE;
}

int CRaceModel::GetCount() const {
    return static_cast<int>(m_items.size());
}

// The state is not kept in the model; with no window set it is lost.
void CRaceModel::SetItemState(WORD id, int state) {
    if (m_pView) m_pView->SetItemState(id, state);
}

void CRaceModel::SetActorState(DWORD idLow, DWORD idHigh, int state) {
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 5
    // give 4294967301.
    const INT64 actor = static_cast<INT64>((static_cast<UINT64>(idHigh) << 32) | idLow);
    if (!m_pView) return;
    for (const auto& item : m_items)
        if (item->i64ActorID == actor)
            m_pView->SetItemState(RaceProgramKey(item->nProgramID), state);
}

BOOL CRaceModel::PreTranslateMessage(MSG* msg) {
    return m_pView ? m_pView->PreTranslateMessage(msg) : FALSE;
}

// Empties the stored time, so the next announcement passes at once.
void CRaceModel::ResetAnnounceTimer() {
    m_lastAnnounce.reset();
}
