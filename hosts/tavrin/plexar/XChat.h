// A view of item lines with a vertical scroll bar: the chat view.
#pragma once

#include "hosts/tavrin/plexar/XItemContainer.h"
#include "hosts/tavrin/plexar/XScrollBar.h"
#include "hosts/tavrin/plexar/XWindow.h"

class XChat : public XControl {
public:
    XChat();
    int GetWindowType() override { return static_cast<int>(XWindowKind::Chat); }
    void MoveWindow(int x, int y, int width, int height) override;

    // Both are children of the view and live as long as it.
    XItemContainer* GetItemContainer() { return m_Container; }
    XScrollBar* GetVScrollBar() { return m_ScrollBar; }
    void Clear();
    // Fits the scroll range to the lines; while auto-scroll is on (the
    // default) it also scrolls to the last line, else the view stays put.
    void AdjustScroll();
    void SetAutoScroll(int on) { m_AutoScroll = on != 0; }
    bool IsAutoScroll() const { return m_AutoScroll; }
    void SetAutoWrap(int wrap) { m_AutoWrap = wrap != 0; }
    bool IsAutoWrap() const { return m_AutoWrap; }
    ITTFont* GetFont() const { return m_Font; }
    void SetFont(ITTFont* font) { m_Font = font; }

private:
    XItemContainer* m_Container;
    XScrollBar* m_ScrollBar;
    ITTFont* m_Font;
    bool m_AutoWrap = false;
    bool m_AutoScroll = true;
};
