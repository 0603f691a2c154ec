/*
 * Runs periodic callbacks from a list of timers, driven by calls to Update. Each add gives a timer
 * a fresh serial, and Update works by serial in two passes, first collecting what is due and then
 * firing it, so that callbacks may change the list.
 */
#include "hosts/tavrin/plexar/XTimeAxis.h"

#include <algorithm>

#include "platform/win32/Clock.h"

void XTimeAxis::AddTimer(int id, ITimerSink* sink, std::uint32_t periodMs) {
    if (!sink) return;
    // Replacing a timer also restarts its period and gives it a new serial, so a replacement made
    // during Update waits for a later one.
    RemoveTimer(id, sink);
    // A zero period would fire without end inside one Update.
    m_Timers.push_back(
        {id, sink, std::max<std::uint32_t>(periodMs, 1), GetTickCount(), m_NextSerial++});
}

void XTimeAxis::RemoveTimer(int id, ITimerSink* sink) {
    std::erase_if(m_Timers, [&](const Timer& t) { return t.id == id && t.sink == sink; });
}

void XTimeAxis::RemoveSink(ITimerSink* sink) {
    std::erase_if(m_Timers, [&](const Timer& t) { return t.sink == sink; });
}

bool XTimeAxis::HasTimer(int id, const ITimerSink* sink) const {
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [&](const Timer& t) { return t.id == id && t.sink == sink; });
}

std::uint32_t XTimeAxis::Period(int id, const ITimerSink* sink) const {
    for (const Timer& t : m_Timers) {
        if (t.id == id && t.sink == sink) return t.period;
    }
    return 0;
}

void XTimeAxis::Update() {
    const std::uint32_t now = GetTickCount();
    std::vector<std::uint64_t> due;
    for (const Timer& t : m_Timers) {
        // Unsigned subtraction stays right when the tick counter wraps: last = 0xFFFFFFF0 and now
        // = 0x10 give 0x20.
        if (static_cast<std::uint32_t>(now - t.last) >= t.period) due.push_back(t.serial);
    }
    for (std::uint64_t serial : due) {
        // Look the timer up again: an earlier OnTimer may have removed or replaced it.
        for (;;) {
            auto it = std::find_if(m_Timers.begin(), m_Timers.end(),
                                   [&](const Timer& t) { return t.serial == serial; });
            if (it == m_Timers.end()) break;
            if (static_cast<std::uint32_t>(now - it->last) < it->period) break;
            // Moves on by one period, not to now, so that missed periods are made up: with last =
            // 0, period 10 and now = 35 it fires three times and leaves last at 30. This must
            // precede OnTimer, which may change the vector and invalidate the iterator.
            it->last += it->period;
            int id = it->id;
            ITimerSink* sink = it->sink;
            sink->OnTimer(id);
        }
    }
}
