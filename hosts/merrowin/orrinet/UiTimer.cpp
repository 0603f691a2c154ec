/*
 * Runs timers on a popup window of its own, created at the first SetTimer. WM_TIMER arrives in
 * WindowProc, which passes the id to the listener; m_once lists the ids that are to tick a single
 * time.
 */
#include "hosts/merrowin/orrinet/UiTimer.h"

#include <algorithm>

namespace {

const char16_t kTimerClass[] = u"OrrinetUiTimer";

}  // namespace

CUiTimer::CUiTimer(IUiTimerListener* listener) : m_listener(listener) {}

CUiTimer::~CUiTimer() {
    // The window may already have been destroyed elsewhere, so the handle is tested first.
    if (m_hwnd != nullptr && IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
}

bool CUiTimer::EnsureWindow() {
    if (m_hwnd != nullptr && IsWindow(m_hwnd)) return true;
    plat::WindowCreate wc;
    wc.className = kTimerClass;
    wc.style = WS_POPUP;
    wc.proc = this;
    m_hwnd = plat::CreateWindowObject(wc);
    return m_hwnd != nullptr;
}

bool CUiTimer::SetTimer(int id, UINT elapseMs, bool once) {
    m_calls.push_back("SetTimer(" + std::to_string(id) + "," + std::to_string(elapseMs) + "," +
                      (once ? "1" : "0") + ")");
    if (!EnsureWindow()) return false;
    // Dropping the id first keeps it from being listed twice and lets a restart turn a one-shot
    // into a periodic timer.
    std::erase(m_once, id);
    if (once) m_once.push_back(id);
    return ::SetTimer(m_hwnd, static_cast<UINT_PTR>(id), elapseMs, nullptr) != 0;
}

bool CUiTimer::KillTimer(int id) {
    m_calls.push_back("KillTimer(" + std::to_string(id) + ")");
    std::erase(m_once, id);
    if (m_hwnd == nullptr) return false;
    return ::KillTimer(m_hwnd, static_cast<UINT_PTR>(id)) != 0;
}

bool CUiTimer::IsActive(int id) const {
    return m_hwnd != nullptr && plat::HasTimer(m_hwnd, static_cast<UINT_PTR>(id));
}

LRESULT CUiTimer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_TIMER) return DefWindowProcW(hwnd, msg, wParam, lParam);
    const int id = static_cast<int>(wParam);
    // A one-shot is taken down before the listener runs, so OnTimer can start the same id again
    // without losing it.
    if (std::find(m_once.begin(), m_once.end(), id) != m_once.end()) {
        std::erase(m_once, id);
        ::KillTimer(hwnd, wParam);
    }
    // The listener may destroy this timer's owner inside the call: touch no
    // member afterwards.
    if (m_listener != nullptr) m_listener->OnTimer(id);
    return 0;
}
