// The list's tooltip: one tool over the whole list whose text follows the
// row part under the mouse. The window layer has no tooltip control, so
// this keeps what such a control shows: its text, whether it is active and
// its maximum width; the host's painting shows it.
#pragma once

#include <string>

#include "mfc/String.h"

class CRaceListTip {
public:
    static constexpr int kMaxWidth = 182;

    void Activate(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    void SetText(const CString& text) { m_strText = text; }
    const CString& GetText() const { return m_strText; }
    int GetMaxWidth() const { return kMaxWidth; }

private:
    bool m_bActive = false;
    CString m_strText;
};
