/*
 * Keeps the chat targets as separately allocated records, newest first, with user id 0 marking the
 * everyone entry. Choosing a user again moves it to the front as a new record. The other records
 * keep their addresses when the list shifts, so IndexOf can look one up by pointer.
 */
#include "ondise/ChatTargetList.h"

#include <algorithm>

STRU_CHAT_TARGET* CChatTargetList::At(std::size_t index) const {
    return index < m_entries.size() ? m_entries[index].get() : nullptr;
}

int CChatTargetList::IndexOf(const STRU_CHAT_TARGET* entry) const {
    if (!entry) return -1;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].get() == entry) return static_cast<int>(i);
    return -1;
}

void CChatTargetList::AddEveryone() {
    auto everyone = std::make_unique<STRU_CHAT_TARGET>();
    everyone->strNickName = kEveryoneName;
    everyone->byFlag = 1;
    m_entries.push_back(std::move(everyone));
}

void CChatTargetList::Add(const STRU_CHAT_TARGET& target) {
    // Copied before anything goes: target may be one of the entries.
    auto added = std::make_unique<STRU_CHAT_TARGET>(target);
    const auto same = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry->i64UserID == added->i64UserID;
    });
    // Goes before the size check, so choosing a listed user again in a full list of nine pushes
    // nobody out.
    if (same != m_entries.end()) m_entries.erase(same);
    if (m_entries.size() >= kMaxTargets) {
        auto oldest = m_entries.end() - 1;
        // When everyone has drifted to the end, the entry before it goes instead.
        if (IsEveryone(**oldest)) --oldest;
        m_entries.erase(oldest);
    }
    m_entries.insert(m_entries.begin(), std::move(added));
}

bool CChatTargetList::Remove(INT64 id) {
    // Without the everyone entry there would be no first target to fall back on.
    if (id == 0) return false;
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const auto& entry) { return entry->i64UserID == id; });
    if (found == m_entries.end()) return false;
    m_entries.erase(found);
    return true;
}

std::size_t CChatTargetList::Prune(const std::function<bool(INT64)>& inRoom) {
    const std::size_t before = m_entries.size();
    std::erase_if(m_entries, [&](const auto& entry) {
        // The everyone entry is tested first, so inRoom is never asked about id 0.
        return !IsEveryone(*entry) && !inRoom(entry->i64UserID);
    });
    return before - m_entries.size();
}
