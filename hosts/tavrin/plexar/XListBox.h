// A list of text lines with one selectable row; a press on a row selects it.
#pragma once

#include <string>
#include <vector>

#include "hosts/tavrin/plexar/XWindow.h"

constexpr int kListLineHeight = 16;

class XListBox : public XControl {
public:
    int GetWindowType() override { return static_cast<int>(XWindowKind::List); }
    int OnMouseDown(int button, int flags, XPoint pt) override;

    void ClearAll();
    // data is the library's and only kept.
    void AddLine(const std::string& text, int data);
    // The selected row, -1 for none.
    int GetSelectedIndex() const { return m_Selected; }
    void SetSelectedIndex(int row);
    const std::vector<std::string>& Lines() const { return m_Lines; }

private:
    std::vector<std::string> m_Lines;
    int m_Selected = -1;
};
