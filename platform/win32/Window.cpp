/*
 * Models desktop windows inside the process: records found by handle, sibling lists in z-order,
 * one message queue per thread, timers, and the focus, capture and key state. Sent messages run at
 * once through Call, while posted ones wait in the owner thread's queue until they are pumped. A
 * window procedure may destroy or change windows, so code that goes on after a Call looks its
 * handle up again. The mutexes are not recursive and are released before a procedure runs. State
 * outside the window table and the queues has no lock.
 */
#include "win32/Window.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "win32/Clock.h"

namespace {

struct Window {
    HWND handle = nullptr;
    std::u16string className;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect;  // child: parent's client coordinates; other: screen
    // The parent of a WS_CHILD window, but the owner of any other window; IsChildStyle tells the
    // two apart.
    HWND parent = nullptr;
    std::vector<HWND> children;  // top of the z-order first
    UINT id = 0;
    // Takes precedence over wndproc, which is looked up only when no object was given at creation.
    plat::IWindowProc* proc = nullptr;
    WNDPROC wndproc = nullptr;
    INT_PTR userData = 0;
    WPARAM font = 0;  // WM_SETFONT's handle, which its sender keeps alive
    // Set once the dialog window exists, so it still reads 0 during WM_CREATE.
    UINT templateId = 0;
    // The creating thread; PostMessageW puts messages for the window in this thread's queue.
    std::thread::id thread;
    bool invalid = false;
    // Set when DestroyTree starts on the window. It stops a second destruction from inside a
    // handler, and makes IsWindow and PostMessageW refuse the handle while the last messages are
    // still delivered.
    bool destroying = false;
    // Good for one WM_MOUSELEAVE; the window has to ask again after it.
    bool trackLeave = false;
};

// A null hwnd marks a thread timer. Timers with the same due time fire in the order of seq.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    std::uint64_t due;
    std::uint64_t seq;
};

// Window records are reached only on the thread that owns them; the table
// itself is locked because PostMessage may come from a worker thread.
std::mutex g_tableMutex;
std::map<HWND, std::unique_ptr<Window>> g_windows;
std::vector<HWND> g_topLevel;  // top of the z-order first
// Raised by 4 before each use, so the first window gets 0x1004. Handles are not handed out again,
// which keeps an old handle from reaching a newer window.
std::uintptr_t g_nextHandle = 0x1000;

std::mutex g_queueMutex;
std::unordered_map<std::thread::id, std::deque<MSG>> g_queues;

std::map<std::u16string, WNDPROC> g_classes;
std::map<UINT, plat::DialogTemplate> g_templates;

std::vector<Timer> g_timers;
std::uint64_t g_timerSeq = 0;
UINT_PTR g_nextThreadTimerId = 0x7FFF0000;

HWND g_focus = nullptr;
HWND g_active = nullptr;
HWND g_capture = nullptr;
// The window that got the latest mouse input; DeliverInput compares with it to decide when the
// mouse has left.
HWND g_mouseWindow = nullptr;
POINT g_cursor;
int g_screenW = 1920;
int g_screenH = 1080;
std::function<bool(MSG&)> g_filter;
std::vector<plat::ShowWindowCall>* g_showLog = nullptr;  // test support
bool g_keys[256] = {};

// Messages other than key presses and releases change nothing, so DeliverInput can pass its input
// here unsorted.
void TrackKey(UINT msg, WPARAM vk) {
    if (vk > 0xFF) return;
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) g_keys[vk] = true;
    if (msg == WM_KEYUP || msg == WM_SYSKEYUP) g_keys[vk] = false;
}

// The lock covers only the lookup. The pointer stays good until the window is destroyed, so it
// must not be kept across a Call.
Window* Find(HWND h) {
    if (!h) return nullptr;
    std::lock_guard lock(g_tableMutex);
    auto it = g_windows.find(h);
    if (it == g_windows.end() || !it->second) return nullptr;
    return it->second.get();
}

// Needs both the style and a parent: an owned pop-up and a WS_CHILD window without a parent both
// count as top-level.
bool IsChildStyle(const Window* w) { return (w->style & WS_CHILD) && w->parent; }

// The single way into a window's code: the object first, then the class procedure, then the
// default handling. A handle that is gone yields 0.
LRESULT Call(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Window* w = Find(h);
    if (!w) return 0;
    if (w->proc) return w->proc->WindowProc(h, msg, wp, lp);
    if (w->wndproc) return w->wndproc(h, msg, wp, lp);
    return DefWindowProcW(h, msg, wp, lp);
}

HWND TopLevelOf(HWND h) {
    Window* w = Find(h);
    while (w && IsChildStyle(w)) {
        Window* p = Find(w->parent);
        if (!p) break;
        h = w->parent;
        w = p;
    }
    return w ? h : nullptr;
}

// A window is in its own chain. The climb ends at the first top-level window, so an owned pop-up
// is not in its owner's chain.
bool IsInChain(HWND ancestor, HWND h) {
    for (Window* w = Find(h); w; w = Find(w->parent)) {
        if (h == ancestor) return true;
        if (!IsChildStyle(w)) return false;
        h = w->parent;
    }
    return false;
}

// Adds up the offsets as far as the top-level window, whose rect is in screen coordinates. A child
// at (10, 20) in a window at (100, 50) gives (110, 70). There is no frame or caption, so the
// window and client origins are the same point.
POINT ClientOrigin(HWND h) {
    POINT p;
    for (Window* w = Find(h); w;) {
        p.x += w->rect.left;
        p.y += w->rect.top;
        if (!IsChildStyle(w)) break;
        w = Find(w->parent);
    }
    return p;
}

// The answer follows the current style and parent, so a window must be taken out of its old list
// before either of them changes.
std::vector<HWND>& SiblingList(Window* w) {
    if (IsChildStyle(w)) {
        if (Window* p = Find(w->parent)) return p->children;
    }
    return g_topLevel;
}

void SendFocusChange(HWND oldFocus, HWND newFocus) {
    // Stored before any message, so handlers that ask for the focus see the new window. The
    // WM_KILLFOCUS handler may move the focus on; the comparison below then leaves out a
    // WM_SETFOCUS that is no longer true.
    g_focus = newFocus;
    if (oldFocus && Find(oldFocus))
        Call(oldFocus, WM_KILLFOCUS, reinterpret_cast<WPARAM>(newFocus), 0);
    if (newFocus && g_focus == newFocus && Find(newFocus))
        Call(newFocus, WM_SETFOCUS, reinterpret_cast<WPARAM>(oldFocus), 0);
}

// Goes through the queues of all threads, so no message for a destroyed handle remains to be read.
void DropQueued(HWND h) {
    std::lock_guard lock(g_queueMutex);
    for (auto& [tid, q] : g_queues)
        q.erase(std::remove_if(q.begin(), q.end(), [h](const MSG& m) { return m.hwnd == h; }),
                q.end());
}

// Sends WM_DESTROY to a window before its children go and WM_NCDESTROY after them, so a parent can
// still reach its controls in the first and has none of those left in the second. The record is
// erased at the very end, because Call needs it to deliver both messages.
void DestroyTree(HWND h) {
    Window* w = Find(h);
    if (!w || w->destroying) return;
    w->destroying = true;
    // Done while the tree is still whole, so that the focused window can receive WM_KILLFOCUS.
    if (g_focus && IsInChain(h, g_focus)) SendFocusChange(g_focus, nullptr);
    if (g_active == h) {
        g_active = nullptr;
    }
    Call(h, WM_DESTROY, 0, 0);
    w = Find(h);
    if (!w) return;
    // A copy, because each child removes itself from the parent's list as it is destroyed.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) DestroyTree(c);
    // Owned pop-ups go with their owner.
    std::vector<HWND> owned;
    {
        // The handles are only collected under the lock. DestroyTree takes the same mutex through
        // Find and would deadlock if called from this loop.
        std::lock_guard lock(g_tableMutex);
        for (auto& [k, v] : g_windows)
            if (v && v->parent == h && !(v->style & WS_CHILD)) owned.push_back(k);
    }
    for (HWND o : owned) DestroyTree(o);
    Call(h, WM_NCDESTROY, 0, 0);
    w = Find(h);
    if (!w) return;
    // Comes after WM_NCDESTROY so that a timer set by one of the last handlers is removed too.
    g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                  [h](const Timer& t) { return t.hwnd == h; }),
                   g_timers.end());
    if (g_capture == h) g_capture = nullptr;
    if (g_mouseWindow == h) g_mouseWindow = nullptr;
    if (g_focus == h) g_focus = nullptr;
    // Has to precede the erase, since the list is chosen from the record's style and parent.
    auto& sib = SiblingList(w);
    sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    DropQueued(h);
    std::lock_guard lock(g_tableMutex);
    g_windows.erase(h);
}

std::deque<MSG>& QueueOf(std::thread::id tid) { return g_queues[tid]; }

// Finds the oldest matching message of the calling thread. Two zero bounds mean no message filter;
// otherwise both bounds are inclusive. A non-null hwnd matches that window alone, not its
// children. Without remove the message stays queued.
bool PopMessage(MSG& out, HWND hwnd, UINT minMsg, UINT maxMsg, bool remove) {
    std::lock_guard lock(g_queueMutex);
    auto& q = QueueOf(std::this_thread::get_id());
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (hwnd && it->hwnd != hwnd) continue;
        if ((minMsg || maxMsg) && (it->message < minMsg || it->message > maxMsg)) continue;
        out = *it;
        if (remove) q.erase(it);
        return true;
    }
    return false;
}

// A range test, with both end messages included.
bool IsMouseMessage(UINT msg) {
    return msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL;
}

}  // namespace

namespace plat {

// Stores the record and lists it among its siblings before sending WM_CREATE, so the handler can
// already use its own handle. Returns null when the handler answers -1 or destroys the window.
HWND CreateWindowObject(const WindowCreate& wc) {
    auto w = std::make_unique<Window>();
    HWND h;
    {
        std::lock_guard lock(g_tableMutex);
        g_nextHandle += 4;
        h = reinterpret_cast<HWND>(g_nextHandle);
    }
    w->handle = h;
    w->className = wc.className;
    w->text = wc.text;
    w->style = wc.style;
    w->exStyle = wc.exStyle;
    w->rect = wc.rect;
    // An inverted rectangle becomes empty: left 10 and right 5 give right 10, a width of 0.
    if (w->rect.right < w->rect.left) w->rect.right = w->rect.left;
    if (w->rect.bottom < w->rect.top) w->rect.bottom = w->rect.top;
    // An unknown parent is dropped, which makes the window top-level whatever its style says.
    w->parent = wc.parent && Find(wc.parent) ? wc.parent : nullptr;
    w->id = wc.id;
    w->proc = wc.proc;
    // The class procedure is copied here, so registering the class again affects only windows
    // created later.
    if (!w->proc) {
        auto it = g_classes.find(wc.className);
        if (it != g_classes.end()) w->wndproc = it->second;
    }
    w->thread = std::this_thread::get_id();
    Window* raw = w.get();
    {
        std::lock_guard lock(g_tableMutex);
        g_windows[h] = std::move(w);
    }
    auto& sib = SiblingList(raw);
    // New windows go to the bottom of the z-order, so controls created in turn are listed in that
    // same order.
    sib.push_back(h);

    CREATESTRUCTW cs;
    cs.lpCreateParams = wc.createParam;
    cs.hwndParent = raw->parent;
    cs.x = raw->rect.left;
    cs.y = raw->rect.top;
    cs.cx = raw->rect.right - raw->rect.left;
    cs.cy = raw->rect.bottom - raw->rect.top;
    cs.style = static_cast<LONG>(raw->style);
    cs.dwExStyle = raw->exStyle;
    // Points into the record's own string and holds only until the window text changes.
    cs.lpszName = raw->text.c_str();
    cs.lpszClass = raw->className.c_str();
    if (Call(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyTree(h);
        return nullptr;
    }
    return Find(h) ? h : nullptr;
}

void SetWindowProcObject(HWND hwnd, IWindowProc* proc) {
    if (Window* w = Find(hwnd)) w->proc = proc;
}

IWindowProc* GetWindowProcObject(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->proc : nullptr;
}

// Runs until the calling thread's queue is empty, including messages that handlers post meanwhile;
// a handler that posts anew each time keeps it going. Messages taken by the filter count in the
// result as well.
int PumpMessages() {
    int n = 0;
    MSG m;
    while (PopMessage(m, nullptr, 0, 0, true)) {
        ++n;
        if (g_filter && m.hwnd && g_filter(m)) continue;
        DispatchMessageW(&m);
    }
    return n;
}

std::size_t PendingMessageCount() {
    std::lock_guard lock(g_queueMutex);
    return QueueOf(std::this_thread::get_id()).size();
}

// Registered classes, dialog templates, the screen size and the cursor position are kept.
void ResetWindows() {
    for (;;) {
        std::vector<HWND> all = AllWindows();
        if (all.empty()) break;
        DestroyTree(all.front());
        // DestroyTree returns at once for a window already being destroyed, for instance when this
        // runs inside its handler. Without the erase the loop would meet the same handle for ever.
        if (Find(all.front())) {
            // A window that resists destruction is dropped from the table.
            std::lock_guard lock(g_tableMutex);
            g_windows.erase(all.front());
        }
    }
    g_topLevel.clear();
    g_timers.clear();
    {
        std::lock_guard lock(g_queueMutex);
        g_queues.clear();
    }
    g_focus = g_active = g_capture = g_mouseWindow = nullptr;
    g_filter = nullptr;
    g_showLog = nullptr;
    std::fill(std::begin(g_keys), std::end(g_keys), false);
}

void RecordShowWindowCalls(std::vector<ShowWindowCall>* log) {
    g_showLog = log;
}

std::vector<HWND> AllWindows() {
    std::lock_guard lock(g_tableMutex);
    std::vector<HWND> out;
    for (auto& [h, w] : g_windows)
        if (w) out.push_back(h);
    return out;  // handles grow, so map order is creation order
}

std::u16string GetClassNameOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->className : std::u16string();
}

void SetScreenSize(int width, int height) {
    g_screenW = width;
    g_screenH = height;
}

void SetCursorPosition(POINT pt) { g_cursor = pt; }

bool IsInvalid(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->invalid;
}

void PaintWindow(HWND hwnd) {
    if (Find(hwnd)) Call(hwnd, WM_PAINT, 0, 0);
    // Cleared here as well because a window's own procedure may not pass WM_PAINT on to the
    // default handling.
    if (Window* w = Find(hwnd)) w->invalid = false;
}

bool IsTrackingMouseLeave(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && w->trackLeave;
}

// Plays one user input into the windows: redirects it to the capture, refuses disabled targets,
// updates the key, cursor and leave state, then offers it to the filter and dispatches it
// directly, past the queue. True means the filter or a window got it; false means it was dropped.
bool DeliverInput(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsMouseMessage(msg) && g_capture && g_capture != hwnd && Find(g_capture)) {
        // The point is in the coordinates of hwnd and must be restated for the capture window.
        // With origins (100, 50) and (80, 40), the point (5, 5) becomes (105, 55) on the screen
        // and then (25, 15).
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        ScreenToClient(g_capture, &pt);
        lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
        hwnd = g_capture;
    }
    // A disabled ancestor blocks input as much as the window itself does. The climb stops at the
    // top-level window, so a disabled owner does not count.
    for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
        if (w->style & WS_DISABLED) return false;
        if (!IsChildStyle(w)) break;
    }
    if (!Find(hwnd)) return false;
    TrackKey(msg, wParam);
    if (IsMouseMessage(msg)) {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &pt);
        g_cursor = pt;
        if (g_mouseWindow && g_mouseWindow != hwnd) {
            Window* old = Find(g_mouseWindow);
            if (old && old->trackLeave) {
                // Cleared before the call so that the handler can ask for tracking again.
                old->trackLeave = false;
                Call(g_mouseWindow, WM_MOUSELEAVE, 0, 0);
            }
        }
        g_mouseWindow = hwnd;
    }
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    m.pt = g_cursor;
    if (g_filter && g_filter(m)) return true;
    DispatchMessageW(&m);
    return true;
}

void SetMessageFilter(std::function<bool(MSG&)> filter) { g_filter = std::move(filter); }

void SetKeyDown(UINT vk, bool down) {
    if (vk <= 0xFF) g_keys[vk] = down;
}

void ActivateApp(bool active) {
    // A copy, because handlers may create, destroy or reorder top-level windows.
    std::vector<HWND> tops = g_topLevel;
    for (HWND h : tops)
        if (Find(h)) Call(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

std::vector<TimerInfo> ActiveTimers() {
    std::vector<TimerInfo> out;
    for (const Timer& t : g_timers) out.push_back({t.hwnd, t.id, t.elapse});
    return out;
}

bool HasTimer(HWND hwnd, UINT_PTR id) {
    return std::any_of(g_timers.begin(), g_timers.end(),
                       [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

// Fires due timers one at a time, moving the clock to each due time first, and returns the next
// due time, or -1 when no timers are left. A lone timer due at 100 with elapse 3 and now64 at 125
// fires at 100, 110 and 120, and the result is 130.
std::int64_t FireTimersUpTo(std::uint64_t now64, std::function<void(std::uint64_t)> setNow) {
    for (;;) {
        // Searched afresh in each round, since the handler that just ran may have added, changed
        // or killed timers.
        auto next = std::min_element(g_timers.begin(), g_timers.end(),
                                     [](const Timer& a, const Timer& b) {
                                         return a.due != b.due ? a.due < b.due : a.seq < b.seq;
                                     });
        if (next == g_timers.end()) return -1;
        if (next->due > now64) return static_cast<std::int64_t>(next->due);
        setNow(next->due);
        // The handler may kill this timer or grow the list, which invalidates next. So the timer
        // is rescheduled first and the call uses the copy.
        Timer t = *next;
        // Desktop timers count from the moment they fire.
        next->due = t.due + std::max<UINT>(t.elapse, 10);
        // A fresh number puts the timer behind others due at the same time, so they take turns.
        next->seq = ++g_timerSeq;
        if (t.proc) {
            t.proc(t.hwnd, WM_TIMER, t.id, GetTickCount());
        } else if (t.hwnd) {
            Call(t.hwnd, WM_TIMER, t.id, 0);
        }
    }
}

void RegisterDialogTemplate(const DialogTemplate& tmpl) { g_templates[tmpl.id] = tmpl; }

const DialogTemplate* FindDialogTemplate(UINT id) {
    auto it = g_templates.find(id);
    return it == g_templates.end() ? nullptr : &it->second;
}

UINT DialogTemplateOf(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->templateId : 0;
}

// Finds the control again by its id in the template its dialog was made from. Gives 0 for a window
// outside such a dialog or an id the template lacks.
int TemplateDropHeight(HWND combo) {
    Window* w = Find(combo);
    Window* dlg = w ? Find(w->parent) : nullptr;
    const DialogTemplate* tmpl = dlg ? FindDialogTemplate(dlg->templateId) : nullptr;
    if (!tmpl) return 0;
    for (const DialogControl& c : tmpl->controls)
        if (c.id == w->id) return DialogUnitsToPixelsY(c.dropHeight);
    return 0;
}

// Builds the dialog hidden, then its controls, then sends WM_INITDIALOG, so the handler finds the
// controls in place and can fill them before anything shows. Returns null if the dialog is
// destroyed on the way.
HWND CreateDialogFromTemplate(UINT id, HWND parent, IWindowProc* proc, LPARAM initParam) {
    const DialogTemplate* t = FindDialogTemplate(id);
    if (!t) return nullptr;
    DialogTemplate tmpl = *t;  // the registry may change while the dialog initialises
    WindowCreate wc;
    wc.className = u"#32770";
    wc.text = tmpl.caption;
    // Visibility is held back here and applied through ShowWindow at the end, which also activates
    // the dialog unless it is a child.
    wc.style = tmpl.style & ~WS_VISIBLE;
    wc.rect = tmpl.rect;
    wc.parent = parent;
    wc.proc = proc;
    HWND dlg = CreateWindowObject(wc);
    if (!dlg) return nullptr;
    if (Window* w = Find(dlg)) w->templateId = id;
    for (const DialogControl& c : tmpl.controls) {
        WindowCreate cs;
        cs.className = c.className;
        cs.text = c.text;
        cs.style = c.style | WS_CHILD;
        cs.rect = c.rect;
        cs.parent = dlg;
        cs.id = c.id;
        CreateWindowObject(cs);
    }
    if (!Find(dlg)) return nullptr;
    Call(dlg, WM_INITDIALOG, 0, initParam);
    if (!Find(dlg)) return nullptr;
    if (tmpl.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOW);
    return dlg;
}

}  // namespace plat

// Registering a name again replaces its procedure. The result is the number of registered names,
// not an identifier of this class.
ATOM RegisterClassExW(const WNDCLASSEXW* cls) {
    if (!cls || !cls->lpszClassName) return 0;
    g_classes[cls->lpszClassName] = cls->lpfnWndProc;
    return static_cast<ATOM>(g_classes.size());
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menuOrId, HINSTANCE, LPVOID param) {
    plat::WindowCreate wc;
    wc.exStyle = exStyle;
    wc.className = className ? className : u"";
    wc.text = text ? text : u"";
    wc.style = style;
    wc.rect = {x, y, x + width, y + height};
    wc.parent = parent;
    // The menu argument carries the control id for child windows only; others get id 0.
    wc.id = (style & WS_CHILD) ? static_cast<UINT>(reinterpret_cast<std::uintptr_t>(menuOrId)) : 0;
    wc.createParam = param;
    return plat::CreateWindowObject(wc);
}

BOOL DestroyWindow(HWND hwnd) {
    if (!Find(hwnd)) return FALSE;
    DestroyTree(hwnd);
    return TRUE;
}

// False from the start of destruction, although messages still reach the window until its record
// is erased.
BOOL IsWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !w->destroying;
}

// Returns the earlier visibility, not success. If nothing changes, no message is sent and the
// window is not activated either.
BOOL ShowWindow(HWND hwnd, int cmd) {
    if (g_showLog) g_showLog->push_back({hwnd, cmd});
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    if (was == show) return was;
    Call(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    w = Find(hwnd);
    if (!w) return was;
    if (show) {
        // The style changes only after WM_SHOWWINDOW, so during that message IsWindowVisible still
        // gives the old answer.
        w->style |= WS_VISIBLE;
        w->invalid = true;
        bool activate = !(w->style & WS_CHILD) && cmd != SW_SHOWNA;
        if (activate) SetActiveWindow(hwnd);
    } else {
        w->style &= ~WS_VISIBLE;
        // A hidden window cannot keep the focus, nor can any window inside it.
        if (g_focus && IsInChain(hwnd, g_focus)) SendFocusChange(g_focus, nullptr);
        if (g_active == hwnd) {
            g_active = nullptr;
            Call(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
        }
    }
    return was;
}

// Each window up to the top-level one must have the style. An owner's visibility plays no part.
BOOL IsWindowVisible(HWND hwnd) {
    for (Window* w = Find(hwnd); w; w = Find(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!IsChildStyle(w)) return TRUE;
    }
    return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // !enable is the disabled state asked for, so equality means there is nothing to do. The
    // result tells whether the window was disabled before.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        if (g_focus && IsInChain(hwnd, g_focus)) SendFocusChange(g_focus, nullptr);
        if (g_capture == hwnd) g_capture = nullptr;
    }
    Call(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = Find(hwnd);
    if (!w || !rect) return FALSE;
    POINT o = ClientOrigin(hwnd);
    *rect = {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    return TRUE;
}

// Stores the new rectangle and z-order before sending anything, so handlers of WM_MOVE and WM_SIZE
// read the final geometry. Showing or hiding follows, and each step first checks that the window
// still exists.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    RECT old = w->rect;
    RECT r = old;
    if (!(flags & SWP_NOMOVE)) {
        r.right = x + (old.right - old.left);
        r.bottom = y + (old.bottom - old.top);
        r.left = x;
        r.top = y;
    }
    if (!(flags & SWP_NOSIZE)) {
        // The desktop treats a negative extent as zero.
        r.right = r.left + std::max(cx, 0);
        r.bottom = r.top + std::max(cy, 0);
    }
    w->rect = r;
    if (!(flags & SWP_NOZORDER)) {
        auto& sib = SiblingList(w);
        sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
        auto pos = sib.begin();
        // A null, topmost or unknown sibling puts the window at the front; otherwise it goes
        // directly below the given one. With A, B, C from the top, placing C after A gives A, C,
        // B.
        if (after && after != HWND_TOPMOST) {
            auto it = std::find(sib.begin(), sib.end(), after);
            if (it != sib.end()) pos = it + 1;
        }
        sib.insert(pos, hwnd);
    }
    bool moved = r.left != old.left || r.top != old.top;
    bool sized = (r.right - r.left) != (old.right - old.left) ||
                 (r.bottom - r.top) != (old.bottom - old.top);
    // Each coordinate is packed into 16 bits: a left of -5 is sent as 65531, and GET_X_LPARAM
    // turns it back into -5.
    if (moved) Call(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(r.left), static_cast<WORD>(r.top)));
    if (sized && Find(hwnd))
        Call(hwnd, WM_SIZE, 0,
             MAKELPARAM(static_cast<WORD>(r.right - r.left), static_cast<WORD>(r.bottom - r.top)));
    if ((flags & SWP_SHOWWINDOW) && Find(hwnd))
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if ((flags & SWP_HIDEWINDOW) && Find(hwnd)) ShowWindow(hwnd, SW_HIDE);
    if (Window* again = Find(hwnd); again && (moved || sized)) again->invalid = true;
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// For a window that is not a child this gives its owner, if it has one.
HWND GetParent(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->parent : nullptr;
}

// Returns the former parent, so null can mean failure or simply that there was none. The rect
// keeps its numbers, which from now on count from the new parent.
HWND SetParent(HWND child, HWND newParent) {
    Window* w = Find(child);
    if (!w) return nullptr;
    // Moving a window under itself or its own descendant would close a loop that the climbs
    // through the parents never leave.
    if (newParent && (!Find(newParent) || IsInChain(child, newParent))) return nullptr;
    HWND old = w->parent;
    auto& oldSib = SiblingList(w);
    // Must happen before parent and style change, because SiblingList would then name the new
    // list.
    oldSib.erase(std::remove(oldSib.begin(), oldSib.end(), child), oldSib.end());
    w->parent = newParent;
    if (newParent)
        w->style |= WS_CHILD;
    else
        w->style &= ~WS_CHILD;
    SiblingList(w).insert(SiblingList(w).begin(), child);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    // The parent field means ownership only for windows that are not children.
    if (relation == GW_OWNER) return IsChildStyle(w) ? nullptr : w->parent;
    auto& sib = SiblingList(w);
    auto it = std::find(sib.begin(), sib.end(), hwnd);
    if (it == sib.end()) return nullptr;
    if (relation == GW_HWNDNEXT) return it + 1 == sib.end() ? nullptr : *(it + 1);
    if (relation == GW_HWNDPREV) return it == sib.begin() ? nullptr : *(it - 1);
    return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd) { return hwnd != parent && IsInChain(parent, hwnd); }

// Looks at direct children only, and the topmost one wins when an id occurs twice.
HWND GetDlgItem(HWND dialog, int id) {
    Window* w = Find(dialog);
    if (!w) return nullptr;
    for (HWND c : w->children)
        if (Window* cw = Find(c); cw && static_cast<int>(cw->id) == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? static_cast<int>(w->id) : 0;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // Stored before WM_SETTEXT is sent, so the handler already reads the new text from the window.
    w->text = text ? text : u"";
    w->invalid = true;
    Call(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u""));
    return TRUE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
    Window* w = Find(hwnd);
    if (!w || !buffer || size <= 0) return 0;
    // The size includes the terminator: "hello" with size 4 is cut to "hel" and the result is 3.
    int n = std::min<int>(static_cast<int>(w->text.size()), size - 1);
    std::copy_n(w->text.data(), n, buffer);
    buffer[n] = 0;
    return n;
}

int GetWindowTextLengthW(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? static_cast<int>(w->text.size()) : 0;
}

INT_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE:
            return static_cast<INT_PTR>(w->style);
        case GWL_EXSTYLE:
            return static_cast<INT_PTR>(w->exStyle);
        case GWL_ID:
            return static_cast<INT_PTR>(w->id);
        case GWLP_USERDATA:
            return w->userData;
        default:
            return 0;
    }
}

// Writes the field alone: no message is sent and the sibling lists stay as they are. An index
// outside these four changes nothing and gives 0.
INT_PTR SetWindowLongPtrW(HWND hwnd, int index, INT_PTR value) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    INT_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            break;
        case GWL_EXSTYLE:
            w->exStyle = static_cast<DWORD>(value);
            break;
        case GWL_ID:
            w->id = static_cast<UINT>(value);
            break;
        case GWLP_USERDATA:
            w->userData = value;
            break;
        default:
            return 0;
    }
    return old;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
    if (!Find(hwnd) || !pt) return FALSE;
    POINT o = ClientOrigin(hwnd);
    pt->x -= o.x;
    pt->y -= o.y;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
    if (!Find(hwnd) || !pt) return FALSE;
    POINT o = ClientOrigin(hwnd);
    pt->x += o.x;
    pt->y += o.y;
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    w->invalid = true;
    return TRUE;
}

// Paints at once, without the queue, and only when the window is both invalid and visible.
BOOL UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (w->invalid && IsWindowVisible(hwnd)) plat::PaintWindow(hwnd);
    return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return Call(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::thread::id owner = std::this_thread::get_id();
    if (hwnd) {
        // Find is not used because the destroying flag and the owner thread must be read under the
        // lock, as this may run on another thread. The block releases the table lock before the
        // queue lock is taken. With a null hwnd the message goes to the caller's own queue.
        std::lock_guard lock(g_tableMutex);
        auto it = g_windows.find(hwnd);
        if (it == g_windows.end() || !it->second || it->second->destroying) return FALSE;
        owner = it->second->thread;
    }
    MSG m;
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = GetTickCount();
    std::lock_guard lock(g_queueMutex);
    QueueOf(owner).push_back(m);
    return TRUE;
}

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) return FALSE;
    return PopMessage(*msg, hwnd, filterMin, filterMax, remove == PM_REMOVE) ? TRUE : FALSE;
}

// Makes no character messages from key messages.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
    // Messages posted without a window end here, so a filter or the reading loop has to handle
    // them earlier.
    if (!msg || !msg->hwnd || !Find(msg->hwnd)) return 0;
    return Call(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// TRUE means the message has already been dispatched, so the caller must not dispatch it again.
BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
    if (!msg || !dialog || !Find(dialog) || !msg->hwnd) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (msg) {
        case WM_GETTEXT:
            return GetWindowTextW(hwnd, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        // A window that should survive WM_CLOSE must handle the message itself and not pass it on.
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_PAINT:
            w->invalid = false;
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETFONT:
            w->font = wParam;
            return 0;
        case WM_GETFONT:
            return static_cast<LRESULT>(w->font);
        default:
            return 0;
    }
}

// Creates a timer or restarts the one with the same window and id, counting from now with the new
// interval and procedure. Intervals under 10 ms are raised to 10.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (hwnd && !Find(hwnd)) return 0;
    std::uint64_t due = plat::ElapsedMs() + std::max<UINT>(elapse, 10);
    if (!hwnd) {
        // A thread timer: the desktop picks the id unless an existing one is named.
        auto it = std::find_if(g_timers.begin(), g_timers.end(),
                               [&](const Timer& t) { return !t.hwnd && t.id == id; });
        // An id that names no existing thread timer is replaced: the first one gets 0x7FFF0001.
        // The caller must use the returned id to kill it.
        if (id == 0 || it == g_timers.end()) id = ++g_nextThreadTimerId;
    }
    for (Timer& t : g_timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            t.seq = ++g_timerSeq;
            return hwnd ? 1 : id;
        }
    }
    g_timers.push_back({hwnd, id, elapse, proc, due, ++g_timerSeq});
    // Window timers may have id 0, but 0 as a result means failure, so 1 is returned for them.
    return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    auto it = std::find_if(g_timers.begin(), g_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == g_timers.end()) return FALSE;
    g_timers.erase(it);
    return TRUE;
}

HWND SetFocus(HWND hwnd) {
    HWND old = g_focus;
    if (hwnd && !Find(hwnd)) return nullptr;
    if (old == hwnd) return old;
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        // The top-level window is activated first, so WM_ACTIVATE arrives before the focus
        // messages.
        if (top && top != g_active) SetActiveWindow(top);
    }
    SendFocusChange(old, hwnd);
    return old;
}

HWND GetFocus() { return g_focus; }

HWND SetActiveWindow(HWND hwnd) {
    HWND old = g_active;
    if (hwnd && !Find(hwnd)) return nullptr;
    if (old == hwnd) return old;
    // Set before the messages. If the old window's handler activates yet another window, the
    // comparison below drops the outdated WM_ACTIVATE.
    g_active = hwnd;
    if (old && Find(old)) Call(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
    if (hwnd && g_active == hwnd && Find(hwnd))
        Call(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return g_active; }

// SetActiveWindow returns the previous window, which is null when none was active, so the second
// test is needed to recognise success.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) != nullptr || g_active == hwnd; }

HWND GetForegroundWindow() { return g_active; }

BOOL BringWindowToTop(HWND hwnd) {
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND SetCapture(HWND hwnd) {
    HWND old = g_capture;
    // An unknown handle leaves the present capture in place; ReleaseCapture is the way to end it.
    if (Find(hwnd)) g_capture = hwnd;
    return old;
}

BOOL ReleaseCapture() {
    g_capture = nullptr;
    return TRUE;
}

HWND GetCapture() { return g_capture; }

BOOL GetCursorPos(POINT* pt) {
    if (!pt) return FALSE;
    *pt = g_cursor;
    return TRUE;
}

BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    if (!tme) return FALSE;
    Window* w = Find(tme->hwndTrack);
    if (!w) return FALSE;
    // TME_CANCEL wins when both flags are set, and a request without TME_LEAVE also switches
    // tracking off.
    w->trackLeave = (tme->dwFlags & TME_LEAVE) && !(tme->dwFlags & TME_CANCEL);
    return TRUE;
}

HWND GetDesktopWindow() { return nullptr; }

SHORT GetKeyState(int vk) {
    // A pressed key sets the top bit, which makes the SHORT negative (-32768). The low toggle bit
    // is not reported.
    return (vk >= 0 && vk <= 0xFF && g_keys[vk]) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

int GetSystemMetrics(int index) {
    if (index == SM_CXSCREEN) return g_screenW;
    if (index == SM_CYSCREEN) return g_screenH;
    return 0;
}
