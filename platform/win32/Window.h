// The headless window system: windows are handles in a tree, each with a
// procedure that receives its messages. SendMessage is synchronous and
// re-entrant; PostMessage appends to the FIFO of the thread that owns the
// window (thread-safe) and the host or test pumps it. Activation, focus and
// mouse capture are tracked; timers fire only when the clock advances.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_USER = 0x0400;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));

// GetWindowLongPtr indices.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
constexpr int GWLP_USERDATA = -21;

// GetWindow relations.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

// WM_ACTIVATE states.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0;
constexpr UINT PM_REMOVE = 1;

// Virtual keys.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F12 = 0x7B;

// Mouse tracking.
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
struct TRACKMOUSEEVENT {
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = 0;
};

// The header of a WM_NOTIFY notice.
struct NMHDR {
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};
constexpr UINT NM_CLICK = static_cast<UINT>(-2);

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct CREATESTRUCTW {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCWSTR lpszName = nullptr;
    LPCWSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

struct WNDCLASSEXW {
    UINT cbSize = sizeof(WNDCLASSEXW);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCWSTR lpszClassName = nullptr;
};

namespace plat {

// The behaviour of a window object (the framework's CWnd implements it). The
// window system never owns it; its owner destroys the window first.
class IWindowProc {
public:
    virtual ~IWindowProc() = default;
    virtual LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
};

struct WindowCreate {
    DWORD exStyle = 0;
    std::u16string className;
    std::u16string text;
    DWORD style = 0;
    RECT rect;  // relative to the parent's client area, screen for top-level windows
    HWND parent = nullptr;
    UINT id = 0;
    IWindowProc* proc = nullptr;  // null: the class procedure, else default handling
    void* createParam = nullptr;
};

// Creates the window, sends WM_CREATE (a result of -1 destroys it and gives
// null) and returns its handle. Handles are never reused.
PLAT_API HWND CreateWindowObject(const WindowCreate& wc);
// Replaces the procedure object of a window (the framework's subclassing).
PLAT_API void SetWindowProcObject(HWND hwnd, IWindowProc* proc);
PLAT_API IWindowProc* GetWindowProcObject(HWND hwnd);

// Runs every posted message of the calling thread's queue, including those
// posted while it runs; returns how many it dispatched.
PLAT_API int PumpMessages();
PLAT_API std::size_t PendingMessageCount();

// Test support: destroys every window, empties the queues and the focus,
// capture and activation state.
PLAT_API void ResetWindows();
// Every live window, in creation order.
PLAT_API std::vector<HWND> AllWindows();
// Test support: every ShowWindow call from now on, including those on a
// handle that is no window, goes to the log (null stops recording).
struct ShowWindowCall {
    HWND hwnd;
    int cmd;
};
PLAT_API void RecordShowWindowCalls(std::vector<ShowWindowCall>* log);
PLAT_API std::u16string GetClassNameOf(HWND hwnd);

// The screen.
PLAT_API void SetScreenSize(int width, int height);
PLAT_API void SetCursorPosition(POINT pt);

// Invalidation is recorded: painting happens when UpdateWindow or
// PaintWindow is called.
PLAT_API bool IsInvalid(HWND hwnd);
PLAT_API void PaintWindow(HWND hwnd);

// Mouse tracking as requested through _TrackMouseEvent.
PLAT_API bool IsTrackingMouseLeave(HWND hwnd);

// Input as a person gives it. Mouse messages go to the capture window when
// there is one (coordinates are then translated to it); moving the mouse
// into another window ends the leave tracking of the previous one with
// WM_MOUSELEAVE. The message passes the message filter (the host's
// pre-translation) first. Input to a window that is disabled, or whose
// parent chain is, is refused: false, and nothing is delivered.
PLAT_API bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The host's pre-translation step, applied to posted messages and input
// before they are dispatched: a filter that returns true consumed the message.
PLAT_API void SetMessageFilter(std::function<bool(MSG&)> filter);

// The keyboard's state as GetKeyState reports it: keys go down and up with
// the key messages given to DeliverInput, or by hand in tests.
PLAT_API void SetKeyDown(UINT vk, bool down);

// The application gaining or losing activation: WM_ACTIVATEAPP to every
// top-level window.
PLAT_API void ActivateApp(bool active);

// A timer as the clock sees it.
struct TimerInfo {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
};
PLAT_API std::vector<TimerInfo> ActiveTimers();
PLAT_API bool HasTimer(HWND hwnd, UINT_PTR id);

// Called by the clock: fires every timer due at or before now64 (milliseconds
// since the clock's reset), in due order; returns the next due time or -1.
PLAT_API std::int64_t FireTimersUpTo(std::uint64_t now64, std::function<void(std::uint64_t)> setNow);

// Dialog templates, as the resource compiler would have laid them out.
struct DialogControl {
    UINT id = 0;
    std::u16string className;  // "Button", "Edit", "Static", "RichEdit20W", a custom class...
    RECT rect;
    DWORD style = WS_CHILD | WS_VISIBLE;
    std::u16string text;
    // A combo box's dropped list, in dialog units down (0: none).
    int dropHeight = 0;
};
// Dialog units down in pixels, for the templates' 12-pixel font (13 pixels
// to 8 units).
constexpr int DialogUnitsToPixelsY(int units) {
    return units * 13 / 8;
}
struct DialogTemplate {
    UINT id = 0;
    RECT rect;
    DWORD style = WS_POPUP;
    std::u16string caption;
    std::vector<DialogControl> controls;
    // The dialog's font (DS_SETFONT); an empty face means the dialog has none.
    std::u16string fontFace;
    int fontHeight = 12;
};
// Registers (or replaces) the template with its id.
PLAT_API void RegisterDialogTemplate(const DialogTemplate& tmpl);
PLAT_API const DialogTemplate* FindDialogTemplate(UINT id);
// Creates the dialog window and its controls, then sends WM_INITDIALOG.
// Null when there is no such template.
PLAT_API HWND CreateDialogFromTemplate(UINT id, HWND parent, IWindowProc* proc, LPARAM initParam = 0);
// The template a dialog window was made from, or 0.
PLAT_API UINT DialogTemplateOf(HWND hwnd);
// The dropped list's height in pixels that a combo box's dialog template
// gives it, or 0.
PLAT_API int TemplateDropHeight(HWND combo);

}  // namespace plat

PLAT_API ATOM RegisterClassExW(const WNDCLASSEXW* cls);
PLAT_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x,
                              int y, int width, int height, HWND parent, HMENU menuOrId,
                              HINSTANCE instance, LPVOID param);
PLAT_API BOOL DestroyWindow(HWND hwnd);
PLAT_API BOOL IsWindow(HWND hwnd);
PLAT_API BOOL ShowWindow(HWND hwnd, int cmd);
PLAT_API BOOL IsWindowVisible(HWND hwnd);
PLAT_API BOOL EnableWindow(HWND hwnd, BOOL enable);
PLAT_API BOOL IsWindowEnabled(HWND hwnd);
PLAT_API BOOL GetClientRect(HWND hwnd, RECT* rect);
PLAT_API BOOL GetWindowRect(HWND hwnd, RECT* rect);
PLAT_API BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
PLAT_API BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
PLAT_API HWND GetParent(HWND hwnd);
PLAT_API HWND SetParent(HWND child, HWND newParent);
PLAT_API HWND GetWindow(HWND hwnd, UINT relation);
PLAT_API BOOL IsChild(HWND parent, HWND hwnd);
PLAT_API HWND GetDlgItem(HWND dialog, int id);
PLAT_API int GetDlgCtrlID(HWND hwnd);
PLAT_API BOOL SetWindowTextW(HWND hwnd, LPCWSTR text);
PLAT_API int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size);
PLAT_API int GetWindowTextLengthW(HWND hwnd);
PLAT_API INT_PTR GetWindowLongPtrW(HWND hwnd, int index);
PLAT_API INT_PTR SetWindowLongPtrW(HWND hwnd, int index, INT_PTR value);
PLAT_API BOOL ScreenToClient(HWND hwnd, POINT* pt);
PLAT_API BOOL ClientToScreen(HWND hwnd, POINT* pt);
PLAT_API BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
PLAT_API BOOL UpdateWindow(HWND hwnd);
PLAT_API LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
PLAT_API BOOL TranslateMessage(const MSG* msg);
PLAT_API LRESULT DispatchMessageW(const MSG* msg);
// A message for the dialog or one of its descendants is dispatched at once
// and reported handled; any other is left (FALSE). The dialog's keyboard
// navigation (Tab, arrows, default button) is not modelled.
PLAT_API BOOL IsDialogMessageW(HWND dialog, MSG* msg);
PLAT_API LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
PLAT_API UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
PLAT_API BOOL KillTimer(HWND hwnd, UINT_PTR id);
PLAT_API HWND SetFocus(HWND hwnd);
PLAT_API HWND GetFocus();
PLAT_API HWND SetActiveWindow(HWND hwnd);
PLAT_API HWND GetActiveWindow();
PLAT_API BOOL SetForegroundWindow(HWND hwnd);
PLAT_API HWND GetForegroundWindow();
PLAT_API BOOL BringWindowToTop(HWND hwnd);
PLAT_API HWND SetCapture(HWND hwnd);
PLAT_API BOOL ReleaseCapture();
PLAT_API HWND GetCapture();
PLAT_API BOOL GetCursorPos(POINT* pt);
PLAT_API BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme);
PLAT_API HWND GetDesktopWindow();
// High bit set while the key is down.
PLAT_API SHORT GetKeyState(int vk);
PLAT_API SHORT GetAsyncKeyState(int vk);
PLAT_API int GetSystemMetrics(int index);
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
