// The framework's window object over the stand-in window tree. A CWnd owns
// the window it created and destroys it in its destructor; the window system
// never owns the CWnd. Messages reach the object through WindowProc, which
// calls OnWndMsg: the message map, written as a plain dispatch that a
// derived class overrides and that falls back to its base.
#pragma once

#include "mfc/String.h"
#include "win32/Window.h"

class PLAT_API CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The framework object of a window created or subclassed through CWnd;
    // null for any other window.
    static CWnd* FromHandlePermanent(HWND hwnd);

    BOOL CreateEx(DWORD exStyle, const char16_t* className, const char16_t* text, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    // Takes over the messages of an existing window (a dialog's control).
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void SetWindowText(const char16_t* text);
    void GetWindowText(CString& text) const;
    CString GetWindowTextString() const;
    CWnd* GetParent() const;
    HWND GetDlgItemHwnd(int id) const;
    CWnd* GetDlgItem(int id) const;
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    // Called by the host's message loop before dispatch; TRUE when handled.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Dispatches a message for this window or its descendants (true), as
    // the desktop's dialog manager does.
    BOOL IsDialogMessage(MSG* msg);

protected:
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The message map: TRUE when the message was handled, its result in *result.
    virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual void OnTimer(UINT_PTR id);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // After the window is gone (WM_NCDESTROY); the object stays.
    virtual void PostNcDestroy();

    plat::IWindowProc* ProcObject();
    // Records the window that a creation call returned, if its messages have not already.
    void BindCreated(HWND hwnd);
    // Forgets a window that the window system has ended behind the object's back.
    void DropStaleHandle();

private:
    class Bridge;
    friend class Bridge;
    void Bind(HWND hwnd);
    void Unbind();

    // The window system calls the bridge, the bridge calls this object; kept
    // apart so that WindowProc keeps the framework's signature.
    Bridge* m_pBridge;
    // The procedure that a subclassed window had before (default handling when null).
    plat::IWindowProc* m_pOldProc = nullptr;
    bool m_bSubclassed = false;
};
