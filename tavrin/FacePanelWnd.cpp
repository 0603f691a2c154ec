/*
 * Draws the grid of animated faces and puts "#" and the number of a clicked face at the end of the
 * input line. FaceAt maps a point to a face for both hovering and clicking. A timer moves the
 * frames and repaints; picking a face or losing the activation hides the panel and stops it.
 * SetLinks has to supply the input line first, or a click on a face only closes the panel.
 */
#include "tavrin/FacePanelWnd.h"

#include "hosts/tavrin/plexar/XDesktop.h"
#include "platform/win32/Clock.h"
#include "tavrin/FaceImageTable.h"
#include "tavrin/WindowCreate.h"

FacePanelWnd::~FacePanelWnd() {
    // The time axis is given this window as a sink, so the window must be taken off before it is
    // gone.
    if (m_TimeAxis) m_TimeAxis->RemoveSink(this);
}

void FacePanelWnd::Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id) {
    CreateModuleWindow(this, helper, parent, res, id, false);
    SetVisible(0);
}

void FacePanelWnd::SetLinks(XWindow* inputLine, XWindow* chatWnd) {
    // A null argument keeps the earlier link, so the two can be set in separate calls.
    if (inputLine) m_InputLine = inputLine;
    if (chatWnd) m_ChatWnd = chatWnd;
}

int FacePanelWnd::FaceAt(XPoint pt) {
    XRect r = GetWindowRect();
    int x = pt.x - r.left;
    int y = pt.y - r.top;
    // Integer division rounds toward zero, so -1 / kFaceCell would otherwise count as column 0.
    if (x < 0 || y < 0) return -1;
    if (x % kFaceCell < kFaceDeadZone || y % kFaceCell < kFaceDeadZone) return -1;
    // A point right of or below the grid is no face (not one of the next row).
    int column = x / kFaceCell;
    int row = y / kFaceCell;
    if (column >= kFaceColumns || row >= kFaceRows) return -1;
    return row * kFaceColumns + column;
}

int FacePanelWnd::OnMouseMove(int flags, XPoint pt) {
    m_Hover = FaceAt(pt);
    return XMainWnd::OnMouseMove(flags, pt);
}

int FacePanelWnd::OnMouseDown(int, int, XPoint pt) {
    if (!IsVisible()) return kMouseHandled;
    XRect r = GetWindowRect();
    bool inside = pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom;
    if (!inside) {
        // The panel holds the mouse capture: a press elsewhere closes it as
        // losing the activation would.
        OnActivate(0);
        return kMouseHandled;
    }
    int n = FaceAt(pt);
    // A press in the gap between faces leaves the panel open.
    if (n < 0) return kMouseHandled;
    SetVisible(0);
    if (m_InputLine) {
        std::string text = m_InputLine->GetWindowTextA();
        text.push_back('#');
        text.append(std::to_string(n));
        m_InputLine->SetWindowTextA(text.c_str());
        XDesktop* desktop = GetDesktop();
        if (m_ChatWnd) m_ChatWnd->SetVisible(1);
        if (desktop && m_ChatWnd) desktop->SetActiveWindow(m_ChatWnd);
        m_InputLine->SetVisible(1);
        if (desktop) desktop->SetFocusWindow(m_InputLine);
    }
    StopTimer();
    return kMouseHandled;
}

void FacePanelWnd::StartTimer() {
    XDesktop* desktop = GetDesktop();
    if (!desktop) return;
    // The axis is remembered so that StopTimer and the destructor need not ask for the desktop
    // again.
    m_TimeAxis = &desktop->TimeAxis();
    m_TimeAxis->AddTimer(kFaceTimerId, this, kFaceTimerMs);
}

void FacePanelWnd::StopTimer() {
    if (m_TimeAxis) m_TimeAxis->RemoveTimer(kFaceTimerId, this);
}

void FacePanelWnd::OnTimer(int) {
    if (m_Faces) m_Faces->AdvanceFrames();
    InvalidRect();
}

void FacePanelWnd::OnActivate(int active) {
    if (active == 0) {
        SetVisible(0);
        StopTimer();
        XDesktop* desktop = GetDesktop();
        // Released only if the panel still holds it, so a capture taken by another window is left
        // alone.
        if (desktop && desktop->GetCaptureWindow() == this) desktop->SetCaptureWindow(nullptr);
        m_LastDeactivate = GetTickCount();
    } else {
        m_Hover = -1;
    }
    XMainWnd::OnActivate(active);
}

void FacePanelWnd::OnDraw(XCanvas& canvas) {
    if (!m_Faces) return;
    XRect r = GetWindowRect();
    for (int i = 0; i < kFaceCount; ++i) {
        if (!m_Faces->IsLoaded(i)) continue;
        IBitmap picture = m_Faces->Get(i);
        int x = r.left + kFaceInset + kFaceCell * (i % kFaceColumns);
        int y = r.top + kFaceInset + kFaceCell * (i / kFaceColumns);
        // The strip is drawn shifted so that the clip shows the current frame.
        XRect cell{x, y, x + kFacePicture, y + kFacePicture};
        // At frame 2 the strip starts two picture widths left of the cell, and the clip leaves
        // just the third frame visible.
        canvas.DrawImage(x - kFacePicture * m_Faces->GetFrame(i), y, *picture, cell);
    }
    if (m_Hover < 0 || m_Hover >= kFaceCount) return;
    int c = m_Hover % kFaceColumns;
    int row = m_Hover / kFaceColumns;
    // The tip is drawn after the grid, so no face covers it. It starts below and to the right of
    // the hovered cell: for face 0, kFaceCell + 15 across and kFaceCell + 25 down from the panel's
    // corner.
    int x0 = r.left + kFaceCell * (c + 1) + 15;
    int y0 = r.top + kFaceCell * (row + 1) + 25;
    XRect box{x0, y0, x0 + kFaceTipWidth, y0 + kFaceTipHeight};
    canvas.FillRect(box, kFaceTipBack, 255);
    std::string tip = FaceImageTable::Name(m_Hover);
    tip.append("(#").append(std::to_string(m_Hover)).append(")");
    canvas.DrawText(x0 + 5, y0 + 5, tip, kFaceTipText, box);
}
