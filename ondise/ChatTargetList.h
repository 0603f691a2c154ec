// The chat window's recent chat targets, most recently chosen first. Once set
// up the list always holds the everyone entry {0, "大家"}.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "ondise/MsgRecords.h"

class CChatTargetList {
public:
    static constexpr std::size_t kMaxTargets = 9;
    static constexpr const char16_t* kEveryoneName = u"大家";

    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    // Null outside the list.
    STRU_CHAT_TARGET* At(std::size_t index) const;
    STRU_CHAT_TARGET* First() const { return At(0); }
    // The index of the entry that is this very record, or -1.
    int IndexOf(const STRU_CHAT_TARGET* entry) const;

    // Appends the everyone entry (private flag 1).
    void AddEveryone();
    // Puts a copy of target first; another entry of the same user goes, and
    // so does the oldest one (never the everyone entry) when the list is full.
    void Add(const STRU_CHAT_TARGET& target);
    // Removes the first entry of the user; the everyone entry stays.
    bool Remove(INT64 id);
    // Removes every entry whose user inRoom denies; the everyone entry stays.
    std::size_t Prune(const std::function<bool(INT64)>& inRoom);

    static bool IsEveryone(const STRU_CHAT_TARGET& target) { return target.i64UserID == 0; }

private:
    std::vector<std::unique_ptr<STRU_CHAT_TARGET>> m_entries;
};
