#include "tavrin/BubbleSet.h"

#include <algorithm>

int BubbleBox::GetMaxHeight() const {
    int height = 0;
    for (int line = 0; line < GetLineCount(); ++line) {
        int lineHeight = 0;
        for (const auto& item : GetLine(line)) lineHeight = std::max(lineHeight, item->GetHeight());
        height += lineHeight;
    }
    return height;
}

void BubbleSet::Draw(XCanvas& canvas, int x, int y, const char* name, const WPixel* nameColor,
                     ITTFont*) {
    m_Anchor = {x, y};
    if (!m_Newest || !name) return;
    XRect box = m_Newest->GetWindowRect();
    WPixel color = nameColor ? *nameColor : WPixel{255, 255, 255};
    canvas.DrawText(box.left, box.top - kXFontHeight, name, color,
                    {box.left, box.top - kXFontHeight, box.right, box.top});
}

void BubbleSet::ReleaseSet() {
    delete this;
}

int BubbleSet::AddBubble() {
    ClearAll();
    m_Newest = std::make_unique<BubbleBox>();
    return 1;
}

void BubbleSet::PositionNewest() {
    if (!m_Newest) return;
    int h = m_Newest->GetMaxHeight();
    m_Newest->MoveWindow(m_Anchor.x - kBubbleHalfWidth, m_Anchor.y - h, kBubbleWidth, h);
}
