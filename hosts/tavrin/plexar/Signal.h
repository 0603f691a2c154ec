// Signals of the widget library: a button click or an edit's Enter emits a
// Signal0; a scroll bar's position or a desktop notice emits a Signal1.
// Every connected member function runs on each emission, in connect order.
// Emission works on a copy of the slot list, so a slot may connect more.
#pragma once

#include <functional>
#include <utility>
#include <vector>

class Signal0 {
public:
    template <class T>
    void connect(T* object, void (T::*fn)()) {
        m_Slots.push_back({object, [object, fn] { (object->*fn)(); }});
    }
    void emit() const {
        auto slots = m_Slots;
        for (auto& slot : slots) slot.second();
    }
    // Removes every slot of that object (an object that dies before the signal).
    void disconnect(const void* object) {
        std::erase_if(m_Slots, [object](const auto& s) { return s.first == object; });
    }
    void disconnect_all() { m_Slots.clear(); }
    std::size_t size() const { return m_Slots.size(); }

private:
    std::vector<std::pair<const void*, std::function<void()>>> m_Slots;
};

template <class A>
class Signal1 {
public:
    template <class T, class P>
    void connect(T* object, void (T::*fn)(P)) {
        m_Slots.push_back({object, [object, fn](A a) { (object->*fn)(a); }});
    }
    void emit(A a) const {
        auto slots = m_Slots;
        for (auto& slot : slots) slot.second(a);
    }
    void disconnect(const void* object) {
        std::erase_if(m_Slots, [object](const auto& s) { return s.first == object; });
    }
    void disconnect_all() { m_Slots.clear(); }
    std::size_t size() const { return m_Slots.size(); }

private:
    std::vector<std::pair<const void*, std::function<void(A)>>> m_Slots;
};
