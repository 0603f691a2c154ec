// The game desktop: the root of the window tree, with the keyboard focus,
// the active window, the mouse capture, the window under the mouse, the
// cursor kind, the accelerator keys, the time axis and two signals.
#pragma once

#include <vector>

#include "hosts/tavrin/plexar/Signal.h"
#include "hosts/tavrin/plexar/XTimeAxis.h"
#include "hosts/tavrin/plexar/XWindow.h"

// Sent when the input language changes: the new keyboard layout and a flag
// (1: the change came from the library itself).
struct XLanguageEvent {
    std::uintptr_t layout = 0;
    int flag = 0;
};

constexpr int kModCtrl = 2;

class XDesktop : public XWindow {
public:
    XDesktop(int width, int height);
    ~XDesktop() override;

    int GetWindowType() override { return static_cast<int>(XWindowKind::Desktop); }

    // The desktop the game draws its interface on; the helper hands it out.
    static XDesktop* Game();
    static void SetGame(XDesktop* desktop);
    // Clears every reference any desktop holds to a window being destroyed.
    static void ForgetWindow(XWindow* window);

    XWindow* GetFocusWindow() const { return m_Focus; }
    void SetFocusWindow(XWindow* window);
    XWindow* GetActiveWindow() const { return m_Active; }
    void SetActiveWindow(XWindow* window);
    XWindow* GetCaptureWindow() const { return m_Capture; }
    void SetCaptureWindow(XWindow* window) { m_Capture = window; }
    XWindow* GetMouseMoveWindow() const { return m_MouseMove; }
    void SetMouseMoveWindow(XWindow* window) { m_MouseMove = window; }
    int GetCursorKind() const { return m_Cursor; }
    // The mouse position of the last mouse input, in desktop coordinates.
    XPoint GetCursorPos() const { return m_CursorPos; }
    void SetCursorPos(XPoint pt) { m_CursorPos = pt; }
    void SetCursorKind(int kind) { m_Cursor = kind; }
    ITimeAxis* GetTimeAxis() { return &m_TimeAxis; }
    XTimeAxis& TimeAxis() { return m_TimeAxis; }

    // A chord goes to its target's OnAccelKey; registering a chord again
    // moves it to the new target.
    void RegisterAccelKey(int key, int modifiers, XWindow* target);
    bool HasAccelKey(int key, int modifiers) const;

    // Input from the host: each returns what the window that took it returned,
    // or kMousePassThrough / -1 when no window took it.
    int MouseDown(int button, XPoint pt);
    int MouseUp(int button, XPoint pt);
    int MouseMove(XPoint pt);
    int KeyDown(int key, int modifiers);
    void ChangeInputLanguage(XLanguageEvent event) { sigInputLanguage.emit(event); }

    Signal1<XWindow*> sigMouseEnter;
    Signal1<XLanguageEvent> sigInputLanguage;

private:
    XWindow* TargetAt(XPoint pt);

    struct AccelKey {
        int key;
        int modifiers;
        XWindow* target;  // cleared by ForgetWindow
    };
    XWindow* m_Focus = nullptr;
    XWindow* m_Active = nullptr;
    XWindow* m_Capture = nullptr;
    XWindow* m_MouseMove = nullptr;
    int m_Cursor = 0;
    XPoint m_CursorPos;
    std::vector<AccelKey> m_Accels;
    XTimeAxis m_TimeAxis;
};
