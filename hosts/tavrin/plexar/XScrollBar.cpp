/*
 * Keeps the position inside a range that is never inverted. SetScrollPos stores the new value
 * before emitting, so a handler that sets the same position again stops at the equality test.
 */
#include "hosts/tavrin/plexar/XScrollBar.h"

#include <algorithm>

void XScrollBar::SetScrollRange(int minimum, int maximum, int redraw) {
    m_Min = minimum;
    m_Max = std::max(minimum, maximum);
    m_Pos = std::clamp(m_Pos, m_Min, m_Max);
    if (redraw) InvalidRect();
}

void XScrollBar::SetScrollPos(int position, int redraw) {
    int clamped = std::clamp(position, m_Min, m_Max);
    if (redraw) InvalidRect();
    if (clamped == m_Pos) return;
    m_Pos = clamped;
    sigScroll.emit(m_Pos);
}
