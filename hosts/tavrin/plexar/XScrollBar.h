// A vertical scroll bar; a position change emits sigScroll with the position.
#pragma once

#include "hosts/tavrin/plexar/Signal.h"
#include "hosts/tavrin/plexar/XWindow.h"

class XScrollBar : public XWindow {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::ScrollBar); }
    void SetScrollRange(int minimum, int maximum, int redraw);
    // The position is kept inside the range.
    void SetScrollPos(int position, int redraw);
    int GetScrollPos() const { return m_Pos; }
    int GetMin() const { return m_Min; }
    int GetMax() const { return m_Max; }

    Signal1<int> sigScroll;

private:
    int m_Min = 0;
    int m_Max = 0;
    int m_Pos = 0;
};
