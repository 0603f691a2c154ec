// The control library's splitter bar between two panes: a thin bar in its
// line colour that a person drags within its range.
#pragma once

#include "hosts/ondise/HostApi.h"
#include "mfc/Wnd.h"

class HOST_API CSplitterControl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetStyle(int style) { m_nStyle = style; }
    int Style() const { return m_nStyle; }
    void SetRange(int minimum, int maximum) {
        m_nMin = minimum;
        m_nMax = maximum;
    }
    int RangeMin() const { return m_nMin; }
    int RangeMax() const { return m_nMax; }

    // The bar's colour; owners write it directly.
    COLORREF m_crLineColor = 0;

protected:
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_nStyle = 0;
    int m_nMin = 0;
    int m_nMax = 0;
};
