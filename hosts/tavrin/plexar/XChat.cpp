/*
 * Lays an item container and a scroll bar side by side and fits the bar's range to the container's
 * lines. AdjustScroll reads the line count when called, so it has to run after lines are added.
 */
#include "hosts/tavrin/plexar/XChat.h"

#include <algorithm>

namespace {
constexpr int kScrollBarWidth = 12;
}

XChat::XChat()
    : m_Container(new XItemContainer),
      m_ScrollBar(new XScrollBar),
      m_Font(XFontCreate::CreateFontA("default", 12, 0, 0, 0, 0, 0x80)) {
    AddWindow(m_Container);
    AddWindow(m_ScrollBar);
}

void XChat::MoveWindow(int x, int y, int width, int height) {
    XWindow::MoveWindow(x, y, width, height);
    m_Container->MoveWindow(0, 0, std::max(0, width - kScrollBarWidth), height);
    m_ScrollBar->MoveWindow(std::max(0, width - kScrollBarWidth), 0, kScrollBarWidth, height);
}

void XChat::Clear() {
    m_Container->Clear();
    m_ScrollBar->SetScrollRange(0, 0, 1);
}

void XChat::AdjustScroll() {
    int visible = std::max(1, GetHeight() / kXFontHeight);
    // The last line that may stand at the top: 30 lines with room for 10 give 20, and 5 lines give
    // 0.
    int top = std::max(0, m_Container->GetLineCount() - visible);
    m_ScrollBar->SetScrollRange(0, top, 1);
    if (!m_AutoScroll) return;
    m_ScrollBar->SetScrollPos(top, 1);
    m_Container->BringToTopLine(top);
}
