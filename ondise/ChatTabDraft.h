// The unsent input of the tabs a person left: one draft per tab left with
// text in the input, taken back when the person returns to that tab.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

struct STRU_TAB_DRAFT {
    INT64 i64UserID = 0;  // the tab's peer
    BYTE byFlag = 0;      // the tab page's flag
    std::u16string strText;
    std::u16string strFormat;  // the format code of the text
};

class CTabDraftList {
public:
    void Keep(STRU_TAB_DRAFT draft) { m_drafts.push_back(std::move(draft)); }
    // Removes and gives the first draft of the page, if any.
    std::optional<STRU_TAB_DRAFT> Take(INT64 id, BYTE flag);
    // Drops the first draft of the user, whatever its flag.
    bool Forget(INT64 id);
    std::size_t Size() const { return m_drafts.size(); }

private:
    std::vector<STRU_TAB_DRAFT> m_drafts;
};
