// A list of observers that may add or remove observers, themselves
// included, while they are being called.
#pragma once

#include <algorithm>
#include <list>
#include <utility>

namespace Vosk {

template <class T>
class Observed {
public:
    virtual ~Observed() = default;

    // The same observer may be added more than once and is then called once per entry.
    void AddObserver(T* observer) { m_observers.push_back(observer); }
    // Removes every entry of the observer.
    void RemoveObserver(T* observer) { m_observers.remove(observer); }
    std::size_t ObserverCount() const { return m_observers.size(); }

    // Calls the operation on each observer registered when the call began,
    // skipping those removed meanwhile. Each call walks its own copy, so a
    // notification nested inside an observer cannot disturb an outer walk;
    // observers added meanwhile are called from the next notification on.
    template <class... Params, class... Args>
    void Notify(void (T::*operation)(Params...), const Args&... args) {
        const std::list<T*> walk = m_observers;
        for (T* observer : walk) {
            if (!IsRegistered(observer)) continue;
            (observer->*operation)(args...);
        }
    }

private:
    bool IsRegistered(T* observer) const {
        return std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end();
    }

    // Not owned: an observer unregisters itself before it goes away.
    std::list<T*> m_observers;
};

}  // namespace Vosk
