// The module's small signal facility: a signal calls its connections in the
// order they were made; a target (CSlotHolder) keeps the set of signals that
// reach it, so that whichever side dies first disconnects from the other.
// Everything runs on the user-interface thread, so nothing is locked.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class CSignalBase;

class CSlotHolder {
public:
    CSlotHolder() = default;
    virtual ~CSlotHolder();
    CSlotHolder(const CSlotHolder&) = delete;
    CSlotHolder& operator=(const CSlotHolder&) = delete;

    // Removes this target's connections from every signal that has one.
    void DisconnectAll();
    std::size_t ConnectedSignalCount() const { return m_signals.size(); }

private:
    friend class CSignalBase;
    std::set<CSignalBase*> m_signals;
};

class CSignalBase {
public:
    CSignalBase();
    virtual ~CSignalBase();
    CSignalBase(const CSignalBase&) = delete;
    CSignalBase& operator=(const CSignalBase&) = delete;

    // Drops every connection to target.
    void Disconnect(CSlotHolder* target);
    void DisconnectAll();
    std::size_t ConnectionCount() const;

protected:
    struct Connection {
        CSlotHolder* target;
        bool live;
    };

    void Enter(CSlotHolder* target);
    // Marks the connection at position dead; its entry is erased when no
    // emit is running, so that a running emit keeps its positions.
    void Drop(std::size_t position);
    void Compact();
    virtual Connection& At(std::size_t position) = 0;
    virtual const Connection& At(std::size_t position) const = 0;
    virtual std::size_t Size() const = 0;
    virtual void EraseDead() = 0;

    // Shared with running emits: false once the signal is gone.
    std::shared_ptr<bool> m_alive;
    int m_emitDepth = 0;
};

template <typename... Args>
class CSignal final : public CSignalBase {
public:
    CSignal() = default;
    ~CSignal() override { DisconnectAll(); }

    // target must derive from CSlotHolder; it stays connected until either
    // side dies or is disconnected.
    template <typename Target>
    void Connect(Target* target, void (Target::*method)(Args...)) {
        if (target == nullptr || method == nullptr) return;
        CSlotHolder* holder = target;
        m_slots.push_back(
            {{holder, true}, [target, method](Args... args) { (target->*method)(args...); }});
        Enter(holder);
    }

    // Calls the connections made before the emit began, in order. A slot may
    // disconnect any connection, or destroy this signal or its own target,
    // while it runs: dropped connections are skipped, and a destroyed signal
    // ends the emit.
    void Emit(Args... args) {
        const std::shared_ptr<bool> alive = m_alive;
        const std::size_t count = m_slots.size();
        ++m_emitDepth;
        for (std::size_t i = 0; i < count; ++i) {
            if (!m_slots[i].connection.live) continue;
            // A copy, because the call may drop or outlive its entry.
            const std::function<void(Args...)> call = m_slots[i].call;
            call(args...);
            if (!*alive) return;
        }
        --m_emitDepth;
        Compact();
    }

private:
    struct Slot {
        Connection connection;
        std::function<void(Args...)> call;
    };

    Connection& At(std::size_t position) override { return m_slots[position].connection; }
    const Connection& At(std::size_t position) const override {
        return m_slots[position].connection;
    }
    std::size_t Size() const override { return m_slots.size(); }
    void EraseDead() override {
        std::erase_if(m_slots, [](const Slot& s) { return !s.connection.live; });
    }

    std::vector<Slot> m_slots;
};
