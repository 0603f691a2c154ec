// The selector's tab control: the skinned tab control that also announces
// losing the keyboard focus, which hides the popup.
#pragma once

#include "hosts/merrowin/veskel/SkinTabCtrl.h"
#include "merrowin/Signal.h"

class CChatEmotionSelectTab : public CSkinTabCtrl {
public:
    CChatEmotionSelectTab() = default;
    ~CChatEmotionSelectTab() override { m_focusLost.DisconnectAll(); }

    CSignal<> m_focusLost;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (msg != WM_KILLFOCUS) return CSkinTabCtrl::OnWndMsg(msg, wParam, lParam, result);
        *result = DefWindowProc(msg, wParam, lParam);
        m_focusLost.Emit();
        return TRUE;
    }
};
