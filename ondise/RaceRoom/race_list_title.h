// The bold header row over the contest list.
#pragma once

#include "mfc/Wnd.h"

// A child window that shows two fixed bold captions; once created it keeps no state of its own and
// answers paint and erase messages itself.
class CRaceListTitle : public CWnd {
public:
    static constexpr const char16_t* kProgramCaption = u"节目名称";
    static constexpr const char16_t* kActorCaption = u"演员";

    CRaceListTitle() = default;
    ~CRaceListTitle() override;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

protected:
    void OnPaint();
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
