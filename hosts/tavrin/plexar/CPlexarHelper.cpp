/*
 * Turns resource objects into windows of the library. CreateXWindow takes the caller's window or a
 * new one from CreateStockWindow, runs it through CreateStockProperty and then adds it to the
 * parent, so it joins the tree with its id, rectangle and text already set. One call builds one
 * window; child objects of the resource are not descended into.
 */
#include "hosts/tavrin/plexar/CPlexarHelper.h"

#include <cstring>

#include "hosts/tavrin/plexar/XButton.h"
#include "hosts/tavrin/plexar/XChat.h"
#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XListBox.h"
#include "hosts/tavrin/plexar/XMainWnd.h"

XDesktop* CPlexarHelper::GetGameDesktop() {
    return XDesktop::Game();
}

void CPlexarHelper::CreateStockProperty(XWindow* window, IResObject* res, int id) {
    if (!window) return;
    window->SetID(id);
    // Without a resource the window still keeps the id just set.
    if (!res) return;
    window->SetResObject(res);
    XRect r = res->GetRect();
    window->MoveWindow(r.left, r.top, r.Width(), r.Height());
    if (const char* text = res->GetText()) window->SetWindowTextA(text);
    const char* visible = res->GetProperty("visible");
    // Only the exact text "0" hides the window; a missing property or another value leaves its
    // visibility as it was.
    if (visible && std::strcmp(visible, "0") == 0) window->SetVisible(0);
    window->LoadAllImage();
}

XWindow* CPlexarHelper::CreateXWindow(XWindow* parent, IResObject* res, int id, XWindow* window) {
    if (!parent || !res) return nullptr;
    if (!window) window = CreateStockWindow(res->GetKind());
    CreateStockProperty(window, res, id);
    parent->AddWindow(window);
    return window;
}

XWindow* CPlexarHelper::CreateStockWindow(XWindowKind kind) {
    switch (kind) {
        case XWindowKind::MainWnd:
            return new XMainWnd;
        case XWindowKind::Button:
            return new XButton;
        case XWindowKind::Edit:
            return new XEdit;
        case XWindowKind::CheckBox:
            return new XCheckBox;
        case XWindowKind::ScrollBar:
            return new XScrollBar;
        case XWindowKind::Chat:
            return new XChat;
        case XWindowKind::Control:
            return new XControl;
        case XWindowKind::ItemContainer:
            return new XItemContainer;
        case XWindowKind::List:
            return new XListBox;
        // Window, Desktop and unknown kinds become a plain XWindow.
        default:
            return new XWindow;
    }
}
