/*
 * Shows the programme model as rows of a list and hands row clicks back to the model. SetModel
 * registers the window as an observer and fills the rows; after that the OnItem methods change
 * single rows, found by the key made from the programme id. The header and the list are created in
 * WM_CREATE and laid out in WM_SIZE. The model is not owned, so the window has to leave it before
 * either of them goes.
 */
#include "ondise/RaceRoom/race_window.h"

#include "mfc/Dc.h"
#include "ondise/RaceRoom/race_paint.h"
#include "ondise/Trace.h"

CRaceWnd::CRaceWnd() = default;

CRaceWnd::~CRaceWnd() {
    ondise::Trace(ondise::ETraceUnit::RaceWindow, u8"enter CRaceWnd::~CRaceWnd");
    // Covers a window object that goes without a WM_DESTROY. After one, this is a second removal,
    // because that handler leaves m_pModel set.
    if (m_pModel) m_pModel->RemoveObserver(this);
    ondise::Trace(ondise::ETraceUnit::RaceWindow, u8"leave CRaceWnd::~CRaceWnd");
}

BOOL CRaceWnd::Create(HWND parent, const RECT& rect, UINT id) {
    if (!parent || !::IsWindow(parent)) return FALSE;
    // The parent needs a permanent CWnd object; a bare window handle without one gives FALSE.
    CWnd* owner = CWnd::FromHandlePermanent(parent);
    if (!owner) return FALSE;
    return CreateEx(0, u"RaceWnd", u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                    rect, owner, id);
}

// The rows follow the model from then on, so they start as its programmes:
// a row click names the programme at the row's index.
void CRaceWnd::SetModel(CRaceModel* model) {
    // The same model again changes nothing, so the observer is not added twice and the rows are
    // not rebuilt.
    if (m_pModel == model) return;
    if (m_pModel) m_pModel->RemoveObserver(this);
    m_pModel = model;
    if (!m_pModel) return;
    m_pModel->AddObserver(this);
    m_ListView.ResetRows();
    for (int i = 0; i < m_pModel->GetCount(); ++i) OnItemAdded(*m_pModel->GetItem(i));
}

void CRaceWnd::OnItemAdded(const _STRU_PLAYBILL_INFO& program) {
    // Adding, updating and removing have to build the key in the same way, or a row would not be
    // found again.
    m_ListView.AddItem(RaceProgramKey(program.nProgramID), program.strProgramName,
                       program.strActorName, program.i64ActorID);
}

void CRaceWnd::OnItemRemoved(const _STRU_PLAYBILL_INFO& program) {
    m_ListView.RemoveItem(RaceProgramKey(program.nProgramID));
}

void CRaceWnd::OnItemsCleared() {
    m_ListView.ResetRows();
}

void CRaceWnd::OnItemUpdated(const _STRU_PLAYBILL_INFO& program) {
    m_ListView.UpdateItem(RaceProgramKey(program.nProgramID), program.strProgramName,
                          program.strActorName, program.i64ActorID);
}

void CRaceWnd::SetItemState(WORD id, int state) {
    m_ListView.SetItemState(id, state);
}

void CRaceWnd::SetMode(int mode) {
    m_ListView.SetMode(mode);
}

BOOL CRaceWnd::PreTranslateMessage(MSG* msg) {
    if (m_ListView.GetSafeHwnd()) m_ListView.PreTranslateMessage(msg);
    return CWnd::PreTranslateMessage(msg);
}

void CRaceWnd::OnCreate() {
    CRect client;
    GetClientRect(&client);
    m_Title.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, client.Width(), kTitleHeight), this,
                   kTitleId);
    // The list takes the whole client area, the header's strip included.
    m_ListView.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, client, this,
                      kListId);
    // Empties the list, so rows from a SetModel call made before the window was created would be
    // lost.
    m_ListView.ResetRows();
}

void CRaceWnd::OnSize(int cx, int cy) {
    constexpr UINT flags = SWP_NOZORDER | kSwpFrameChanged;
    if (m_ListView.GetSafeHwnd())
        ::SetWindowPos(m_ListView.GetSafeHwnd(), nullptr, 0, 0, cx, cy, flags);
    // A client width of 400 gives a header 380 wide and 30 high, over a list of the full 400.
    if (m_Title.GetSafeHwnd())
        ::SetWindowPos(m_Title.GetSafeHwnd(), nullptr, 0, 0, cx - kTitleRightGap, kTitleHeight,
                       flags);
}

BOOL CRaceWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_CREATE:
            // A base result of -1 refuses the window, so it is passed on before any child is made.
            if (CWnd::OnWndMsg(msg, wParam, lParam, result) && *result == -1) return TRUE;
            OnCreate();
            *result = 0;
            return TRUE;
        case WM_SIZE:
            OnSize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            *result = 0;
            return TRUE;
        case WM_PAINT: {
            CPaintDC paint(this);
            CRect client;
            GetClientRect(&client);
            // Declared after paint, so it is destroyed first, while the DC it was made from still
            // exists.
            CMemDC mem(client, &paint);
            mem.FillSolidRect(client, race_paint::kWindowColour);
            *result = 0;
            return TRUE;
        }
        // Reports the background as erased, since WM_PAINT fills the whole client area itself.
        case WM_ERASEBKGND:
            *result = TRUE;
            return TRUE;
        case WM_RACE_ITEM_CLICK:
            if (m_pModel)
                m_pModel->OnItemClick(static_cast<int>(wParam), static_cast<int>(lParam),
                                      m_ListView.GetMode());
            *result = 0;
            return TRUE;
        case WM_DESTROY:
            if (m_pModel) m_pModel->RemoveObserver(this);
            break;
        default:
            break;
    }
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}
