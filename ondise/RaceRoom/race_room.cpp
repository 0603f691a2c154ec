/*
 * Ties the programme model to the contest window and controls how long both live. The model exists
 * from construction to destruction, while the window may be made, reused and dropped in between.
 * Programme calls go straight to the model, which forwards them to the window while one is bound;
 * placement and visibility calls act on the window and do nothing without one.
 */
#include "ondise/RaceRoom/race_room.h"

#include "ondise/Trace.h"

using ondise::ETraceUnit;
using ondise::Trace;

CRaceRoom::CRaceRoom() : m_pModel(std::make_unique<CRaceModel>()) {}

// The model must not call a window that is gone.
CRaceRoom::~CRaceRoom() {
    Trace(ETraceUnit::RaceRoom, u8"enter CRaceRoom::~CRaceRoom");
    Trace(ETraceUnit::RaceRoom, u8"CRaceRoom::~CRaceRoom : destory room view");
    // Has to run before the model is reset, because it unbinds the window through m_pModel.
    DestoryRoomView();
    Trace(ETraceUnit::RaceRoom, u8"CRaceRoom::~CRaceRoom : delete model");
    m_pModel.reset();
    Trace(ETraceUnit::RaceRoom, u8"leave CRaceRoom::~CRaceRoom");
}

// The window object can outlive its Windows window, for instance when the parent is destroyed, so
// the handle is checked as well as the pointer.
bool CRaceRoom::HasViewWindow() const {
    return m_pView && m_pView->GetSafeHwnd() && ::IsWindow(m_pView->GetSafeHwnd());
}

void CRaceRoom::AddProgram(const _STRU_PLAYBILL_INFO* program) {
    m_pModel->AddItem(program);
}

void CRaceRoom::UpdateProgram(const _STRU_PLAYBILL_INFO* program) {
    m_pModel->UpdateItem(program);
}

void CRaceRoom::RemoveProgram(const _STRU_PLAYBILL_INFO* program) {
    m_pModel->RemoveItem(program);
}

void CRaceRoom::ClearPrograms() {
    m_pModel->ReleaseData();
}

HWND CRaceRoom::CreateRoomView(HWND parent, const RECT* rect, int mode, IRaceRoomNotify* notify) {
    Trace(ETraceUnit::RaceRoom, u8"enter CRaceRoom::CreateRoomView");
    const HWND view = MakeRoomView(parent, rect, mode, notify);
    Trace(ETraceUnit::RaceRoom, u8"Leave CRaceRoom::CreateRoomView");
    return view;
}

HWND CRaceRoom::MakeRoomView(HWND parent, const RECT* rect, int mode, IRaceRoomNotify* notify) {
    const CRect place = rect ? CRect(*rect) : CRect();
    // A live window is moved and reused; otherwise a new one is made.
    if (HasViewWindow()) {
        m_pView->MoveWindow(place, TRUE);
    } else {
        auto view = std::make_unique<CRaceWnd>();
        // A failed creation leaves m_pView and the model's binding as they were.
        if (!view->Create(parent, place, kViewId)) return nullptr;
        view->SetWindowText(kViewText);
        // The next assignment deletes a former view object whose window is gone, so the model must
        // let go of its pointer first.
        m_pModel->SetView(nullptr);
        m_pView = std::move(view);
    }
    m_pView->SetMode(mode);
    // Bound again on reuse too, so a new notify target takes effect without a new window.
    m_pModel->SetView(m_pView.get());
    m_pModel->SetNotify(notify);
    m_pView->SetModel(m_pModel.get());
    return m_pView->GetSafeHwnd();
}

void CRaceRoom::DestoryRoomView() {
    Trace(ETraceUnit::RaceRoom, u8"enter CRaceRoom::DestoryRoomView()");
    // Unbound first, so nothing that happens during destruction can reach the window through the
    // model.
    m_pModel->SetView(nullptr);
    if (m_pView && HasViewWindow()) m_pView->DestroyWindow();
    m_pView.reset();
    Trace(ETraceUnit::RaceRoom, u8"Leave CRaceRoom::DestoryRoomView()");
}

void CRaceRoom::HideRoomView() {
    if (HasViewWindow()) m_pView->ShowWindow(SW_HIDE);
}

void CRaceRoom::MoveRoomView(const RECT* rect) {
    Trace(ETraceUnit::RaceRoom, u8"enter CRaceRoom::MoveRoomView");
    // The rectangle is turned into position and size: left 10 and right 110 give a width of 100.
    // The flags keep the stacking order and the active window unchanged.
    if (rect && HasViewWindow())
        ::SetWindowPos(m_pView->GetSafeHwnd(), nullptr, rect->left, rect->top,
                       rect->right - rect->left, rect->bottom - rect->top,
                       SWP_NOZORDER | SWP_NOACTIVATE | kSwpFrameChanged);
    Trace(ETraceUnit::RaceRoom, u8"Leave CRaceRoom::MoveRoomView");
}

void CRaceRoom::ShowRoomView() {
    if (HasViewWindow()) m_pView->ShowWindow(SW_SHOWNORMAL);
}

// The mode is not remembered without a window; CreateRoomView takes its own mode for that reason.
void CRaceRoom::SetRoomMode(int mode) {
    if (HasViewWindow()) m_pView->SetMode(mode);
}

BOOL CRaceRoom::IsValidIndex(int index) {
    return m_pModel->IsValidIndex(index);
}

BOOL CRaceRoom::HasProgram(WORD id) {
    return m_pModel->HasItem(id);
}

int CRaceRoom::GetProgramCount() {
    return m_pModel->GetCount();
}

void CRaceRoom::SetProgramState(WORD id, int state) {
    m_pModel->SetItemState(id, state);
}

void CRaceRoom::SetActorState(DWORD idLow, DWORD idHigh, int state) {
    m_pModel->SetActorState(idLow, idHigh, state);
}

BOOL CRaceRoom::PreTranslateMessage(MSG* msg) {
    return m_pModel->PreTranslateMessage(msg);
}

void CRaceRoom::ResetAnnounceTimer() {
    m_pModel->ResetAnnounceTimer();
}
