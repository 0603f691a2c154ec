// The face picker (window 205). Its grid and picking come with a later
// change; here it is created, linked and takes the clicks inside it.
#pragma once

#include "hosts/tavrin/plexar/CPlexarHelper.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

class FaceImageTable;

constexpr int kFacePanelId = 205;

class FacePanelWnd : public XMainWnd {
public:
    void Create(CPlexarHelper* helper, XWindow* parent, IResObject* res, int id);
    // All three belong to the chat window and outlive the panel's use.
    void SetLinks(XWindow* inputLine, XWindow* chatWnd, FaceImageTable* faces);
    int OnMouseDown(int button, int flags, XPoint pt) override;

private:
    XWindow* m_InputLine = nullptr;
    XWindow* m_ChatWnd = nullptr;
    FaceImageTable* m_Faces = nullptr;
};
