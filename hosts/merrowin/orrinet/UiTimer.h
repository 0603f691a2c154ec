// Orrinet's user-interface timer: periodic ticks on the project clock,
// delivered to one listener on the thread that advances the clock.
#pragma once

#include <string>
#include <vector>

#include "win32/Window.h"

class IUiTimerListener {
public:
    virtual ~IUiTimerListener() = default;
    virtual void OnTimer(int timerId) = 0;
};

class CUiTimer : private plat::IWindowProc {
public:
    // The listener is kept, not owned; it must outlive the timer or be
    // replaced first.
    explicit CUiTimer(IUiTimerListener* listener = nullptr);
    virtual ~CUiTimer();
    CUiTimer(const CUiTimer&) = delete;
    CUiTimer& operator=(const CUiTimer&) = delete;

    void SetListener(IUiTimerListener* listener) { m_listener = listener; }
    // Starts (or restarts) timer id with the given period. once: a single
    // tick, after which the timer is gone.
    bool SetTimer(int id, UINT elapseMs, bool once);
    bool KillTimer(int id);
    bool IsActive(int id) const;

    // Every call made, in order, as "SetTimer(1,1500,0)" and "KillTimer(1)".
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool EnsureWindow();

    IUiTimerListener* m_listener;
    HWND m_hwnd = nullptr;
    std::vector<int> m_once;
    std::vector<std::string> m_calls;
};
