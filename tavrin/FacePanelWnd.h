// The face picker (window 205): a grid of the 80 animated faces; hovering
// one shows its name and code, clicking it appends its code to the input
// line. While open, a 300 ms timer steps the animations.
#pragma once

#include <cstdint>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"

class FaceImageTable;

constexpr int kFacePanelId = 205;
constexpr int kFaceTimerId = 0;
constexpr std::uint32_t kFaceTimerMs = 300;
constexpr int kFaceColumns = 10;
constexpr int kFaceRows = 8;
constexpr int kFaceCell = 36;
constexpr int kFaceInset = 12;     // picture offset inside its cell
constexpr int kFaceDeadZone = 13;  // left and top gap of a cell that is no face
constexpr int kFacePicture = 24;
constexpr int kFaceTipWidth = 83;
constexpr int kFaceTipHeight = 20;
const WPixel kFaceTipBack{32, 32, 32};
const WPixel kFaceTipText{255, 255, 64};

class FacePanelWnd : public XMainWnd, public ITimerSink {
public:
    ~FacePanelWnd() override;
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // Both belong to the chat window; a null argument keeps the member.
    void SetLinks(XWindow* inputLine, XWindow* chatWnd);
    // The chat parser's table, which outlives the panel's use.
    void SetFaceTable(FaceImageTable* faces) { m_Faces = faces; }
    bool IsTransparent() override { return false; }
    int OnMouseDown(int button, int flags, XPoint pt) override;
    int OnMouseMove(int flags, XPoint pt) override;
    void OnActivate(int active) override;
    void OnDraw(XCanvas& canvas) override;
    void OnTimer(int id) override;

    void StartTimer();
    void StopTimer();
    int HoverIndex() const { return m_Hover; }
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }
    // The face under a point, -1 for a gap or outside the grid.
    int FaceAt(XPoint pt);

private:
    FaceImageTable* m_Faces = nullptr;
    XWindow* m_InputLine = nullptr;
    XWindow* m_ChatWnd = nullptr;
    int m_Hover = -1;
    std::uint32_t m_LastDeactivate = 0;
    XTimeAxis* m_TimeAxis = nullptr;  // the desktop's; the panel leaves it when it dies
};
