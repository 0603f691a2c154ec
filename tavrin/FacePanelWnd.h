// The face picker (window 205). Its grid and picking come with a later
// change; here it is created, linked, animates the faces while open, takes
// the clicks inside it and closes when it loses activation.
#pragma once

#include <cstdint>

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"

class FaceImageTable;

constexpr int kFacePanelId = 205;
constexpr int kFaceTimerId = 0;
constexpr std::uint32_t kFaceTimerMs = 300;

class FacePanelWnd : public XMainWnd, public ITimerSink {
public:
    ~FacePanelWnd() override;
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // All three belong to the chat window and outlive the panel's use.
    void SetLinks(XWindow* inputLine, XWindow* chatWnd, FaceImageTable* faces);
    int OnMouseDown(int button, int flags, XPoint pt) override;
    void OnActivate(int active) override;
    void OnTimer(int id) override;

    void StartTimer();
    std::uint32_t LastDeactivateTick() const { return m_LastDeactivate; }

private:
    XWindow* m_InputLine = nullptr;
    XWindow* m_ChatWnd = nullptr;
    FaceImageTable* m_Faces = nullptr;
    std::uint32_t m_LastDeactivate = 0;
    XTimeAxis* m_TimeAxis = nullptr;  // the desktop's; the panel leaves it when it dies
};
