/*
 * Searches the drafts from the oldest kept: Take needs both user and flag to match, Forget only
 * the user.
 */
#include "ondise/ChatTabDraft.h"

#include <algorithm>

std::optional<STRU_TAB_DRAFT> CTabDraftList::Take(INT64 id, BYTE flag) {
    const auto found = std::find_if(m_drafts.begin(), m_drafts.end(), [&](const auto& draft) {
        return draft.i64UserID == id && draft.byFlag == flag;
    });
    if (found == m_drafts.end()) return std::nullopt;
    // Moved out first, because the erase destroys the element that found points to.
    STRU_TAB_DRAFT draft = std::move(*found);
    m_drafts.erase(found);
    return draft;
}

bool CTabDraftList::Forget(INT64 id) {
    const auto found = std::find_if(m_drafts.begin(), m_drafts.end(),
                                    [id](const auto& draft) { return draft.i64UserID == id; });
    if (found == m_drafts.end()) return false;
    m_drafts.erase(found);
    return true;
}
