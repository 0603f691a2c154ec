// The time axis runs the library's timers on the project clock
// (GetTickCount). A timer is keyed by (id, sink); adding an existing key
// replaces it. Update fires each due timer once per period elapsed; adding
// or removing timers from inside OnTimer is safe.
#pragma once

#include <cstdint>
#include <vector>

class ITimerSink {
public:
    virtual ~ITimerSink() = default;
    virtual void OnTimer(int id) = 0;
};

class ITimeAxis {
public:
    virtual ~ITimeAxis() = default;
    virtual void AddTimer(int id, ITimerSink* sink, std::uint32_t periodMs) = 0;
    virtual void RemoveTimer(int id, ITimerSink* sink) = 0;
};

class XTimeAxis : public ITimeAxis {
public:
    void AddTimer(int id, ITimerSink* sink, std::uint32_t periodMs) override;
    void RemoveTimer(int id, ITimerSink* sink) override;
    // Removes every timer of a sink (a sink being destroyed calls this).
    void RemoveSink(ITimerSink* sink);
    // Fires what fell due up to the current tick.
    void Update();
    bool HasTimer(int id, const ITimerSink* sink) const;
    // The period of a timer, 0 when there is none.
    std::uint32_t Period(int id, const ITimerSink* sink) const;
    std::size_t Count() const { return m_Timers.size(); }

private:
    struct Timer {
        int id;
        ITimerSink* sink;  // the sink removes itself before it dies
        std::uint32_t period;
        std::uint32_t last;  // tick of the last firing (or of the add)
        std::uint64_t serial;
    };
    std::vector<Timer> m_Timers;
    std::uint64_t m_NextSerial = 1;
};
