/*
 * Keeps text rows and a selection that is either a valid row or -1.
 */
#include "hosts/tavrin/plexar/XListBox.h"

void XListBox::ClearAll() {
    m_Lines.clear();
    m_Selected = -1;
}

void XListBox::AddLine(const std::string& text, int) {
    m_Lines.push_back(text);
}

void XListBox::SetSelectedIndex(int row) {
    m_Selected = row >= 0 && row < static_cast<int>(m_Lines.size()) ? row : -1;
}

int XListBox::OnMouseDown(int, int, XPoint pt) {
    int y = pt.y - GetWindowRect().top;
    // Division rounds towards zero, so without the test y = -5 would select row 0; y = 35 gives
    // row 2.
    SetSelectedIndex(y < 0 ? -1 : y / kListLineHeight);
    return kMouseHandled;
}
