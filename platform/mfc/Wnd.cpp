/*
 * Ties a framework object to a window handle and routes the window's messages to it. The window
 * system calls the Bridge, which hands each message to the owner's WindowProc; OnWndMsg gets the
 * first try, and what it leaves goes to DefWindowProc. Bind and Unbind keep m_hWnd and the shared
 * handle map in step, and the plain window methods pass their arguments on with m_hWnd.
 */
#include "mfc/Wnd.h"

#include <mutex>
#include <unordered_map>

namespace {

// Guards g_permanent alone, not the objects it points to; it is held just for the map access, so
// no window call runs under it.
std::mutex g_mapLock;
std::unordered_map<HWND, CWnd*> g_permanent;

}  // namespace

class CWnd::Bridge final : public plat::IWindowProc {
public:
    explicit Bridge(CWnd& owner) : m_owner(owner) {}
    virtual ~Bridge() = default;

    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Messages can arrive while the creation call is still running, so the handle is bound
        // here and handlers can already use m_hWnd.
        if (!m_owner.m_hWnd) m_owner.Bind(hwnd);
        LRESULT result = m_owner.WindowProc(msg, wParam, lParam);
        // Unbinding waits until the message has been handled, because DefWindowProc still needs
        // m_hWnd and m_pOldProc. PostNcDestroy then runs with m_hWnd already null.
        if (msg == WM_NCDESTROY && m_owner.m_hWnd == hwnd) {
            m_owner.Unbind();
            m_owner.PostNcDestroy();
        }
        return result;
    }

private:
    CWnd& m_owner;
};

CWnd::CWnd() : m_pBridge(new Bridge(*this)) {}

// Messages sent from here reach only CWnd's own handlers, as the derived part is already
// destroyed. They still pass through the bridge, which is therefore deleted last.
CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        // A subclassed control belongs to its dialog: give it back its procedure.
        if (m_bSubclassed)
            plat::SetWindowProcObject(m_hWnd, m_pOldProc);
        else
            ::DestroyWindow(m_hWnd);
    }
    // Does nothing if WM_NCDESTROY has already unbound the object; otherwise it takes out the map
    // entry before the object goes away.
    Unbind();
    delete m_pBridge;
}

plat::IWindowProc* CWnd::ProcObject() {
    return m_pBridge;
}

void CWnd::DropStaleHandle() {
    if (m_hWnd && !::IsWindow(m_hWnd)) Unbind();
}

void CWnd::BindCreated(HWND hwnd) {
    if (m_hWnd != hwnd) Bind(hwnd);
}

void CWnd::Bind(HWND hwnd) {
    m_hWnd = hwnd;
    std::lock_guard<std::mutex> lock(g_mapLock);
    g_permanent[hwnd] = this;
}

void CWnd::Unbind() {
    if (!m_hWnd) return;
    {
        std::lock_guard<std::mutex> lock(g_mapLock);
        auto it = g_permanent.find(m_hWnd);
        // The handle may have been bound to another object since, and that object's entry must
        // stay.
        if (it != g_permanent.end() && it->second == this) g_permanent.erase(it);
    }
    m_hWnd = nullptr;
    m_bSubclassed = false;
    m_pOldProc = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (!hwnd) return nullptr;
    std::lock_guard<std::mutex> lock(g_mapLock);
    auto it = g_permanent.find(hwnd);
    return it == g_permanent.end() ? nullptr : it->second;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char16_t* className, const char16_t* text, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id) {
    // Lets an object whose window ended unnoticed create a new one; with a live window the call is
    // refused.
    DropStaleHandle();
    if (m_hWnd) return FALSE;
    plat::WindowCreate wc;
    wc.exStyle = exStyle;
    wc.className = className ? className : u"";
    wc.text = text ? text : u"";
    wc.style = style;
    wc.rect = rect;
    wc.parent = parent ? parent->m_hWnd : nullptr;
    wc.id = id;
    wc.proc = m_pBridge;
    HWND hwnd = plat::CreateWindowObject(wc);
    if (!hwnd) {
        // A message during the failed creation may already have bound the handle.
        Unbind();
        return FALSE;
    }
    BindCreated(hwnd);
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
    DropStaleHandle();
    // A window already in the map is refused, so that two objects do not compete for its messages.
    if (m_hWnd || !::IsWindow(hwnd) || FromHandlePermanent(hwnd)) return FALSE;
    // The old procedure must be read before it is replaced: DefWindowProc passes unhandled
    // messages to it, and the destructor puts it back.
    m_pOldProc = plat::GetWindowProcObject(hwnd);
    plat::SetWindowProcObject(hwnd, m_pBridge);
    Bind(hwnd);
    m_bSubclassed = true;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent || !parent->m_hWnd) return FALSE;
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

BOOL CWnd::DestroyWindow() {
    // Kept in a local because WM_NCDESTROY clears m_hWnd during the call.
    HWND hwnd = m_hWnd;
    if (!hwnd) return FALSE;
    BOOL done = ::DestroyWindow(hwnd);
    // The window system may end a window without telling its procedure.
    if (m_hWnd == hwnd) Unbind();
    return done;
}

BOOL CWnd::ShowWindow(int cmd) {
    return ::ShowWindow(m_hWnd, cmd);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CWnd::GetClientRect(RECT* rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::GetWindowRect(RECT* rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::SetWindowText(const char16_t* text) {
    ::SetWindowTextW(m_hWnd, text ? text : u"");
}

void CWnd::GetWindowText(CString& text) const {
    text = GetWindowTextString();
}

CString CWnd::GetWindowTextString() const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0) return CString();
    // One extra unit holds the terminator that the call writes; the resize then cuts the buffer to
    // the text received.
    std::u16string buffer(static_cast<std::size_t>(length) + 1, u'\0');
    int got = ::GetWindowTextW(m_hWnd, buffer.data(), length + 1);
    buffer.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return CString(std::move(buffer));
}

CWnd* CWnd::GetParent() const {
    // Also null when the parent exists but has no framework object.
    return FromHandlePermanent(::GetParent(m_hWnd));
}

HWND CWnd::GetDlgItemHwnd(int id) const {
    return ::GetDlgItem(m_hWnd, id);
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandlePermanent(GetDlgItemHwnd(id));
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) {
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hWnd, id);
}
void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL CWnd::IsDialogMessage(MSG* msg) {
    return ::IsDialogMessageW(m_hWnd, msg);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnWndMsg(msg, wParam, lParam, &result)) return result;
    return DefWindowProc(msg, wParam, lParam);
}

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (msg) {
        case WM_COMMAND:
            if (!OnCommand(wParam, lParam)) return FALSE;
            *result = 0;
            return TRUE;
        case WM_TIMER:
            // OnTimer reports nothing back, so WM_TIMER counts as handled here even when OnTimer
            // is empty.
            OnTimer(static_cast<UINT_PTR>(wParam));
            *result = 0;
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}
void CWnd::OnTimer(UINT_PTR) {}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Lets a subclassed control keep its own behaviour for whatever this object leaves unhandled.
    if (m_bSubclassed && m_pOldProc) return m_pOldProc->WindowProc(m_hWnd, msg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
}

void CWnd::PostNcDestroy() {}
