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
    // Scrolls to the last line.
    void AdjustScroll();
    void SetAutoWrap(int wrap) { m_AutoWrap = wrap != 0; }
    bool IsAutoWrap() const { return m_AutoWrap; }
    ITTFont* GetFont() const { return m_Font; }
    void SetFont(ITTFont* font) { m_Font = font; }

private:
    XItemContainer* m_Container;
    XScrollBar* m_ScrollBar;
    ITTFont* m_Font;
    bool m_AutoWrap = false;
};
