// The chat bubble over a character: the set lives in the character's bubble
// slot and holds its newest bubble, a box of chat items. The 15-second
// fade and the drawing of the box come with a later change.
#pragma once

#include <memory>

#include "hosts/tavrin/game/ChatBubble.h"
#include "hosts/tavrin/plexar/XItemContainer.h"

constexpr int kBubbleWidth = 100;
constexpr int kBubbleHalfWidth = kBubbleWidth / 2;

class BubbleBox : public XItemContainer {
public:
    int GetMaxValidWidth() override { return kBubbleWidth; }
    int GetMaxHeight() const;
};

class BubbleSet : public XItemContainer, public IChatBubble {
public:
    int HasBubbles() override { return m_Newest ? 1 : 0; }
    void Draw(XCanvas& canvas, int x, int y, const char* name, const WPixel* nameColor,
              ITTFont* font) override;
    // Deletes the set; the slot that held it must be cleared by the caller.
    void ReleaseSet() override;
    void Release() override { ReleaseSet(); }

    // Replaces the bubble with a new, empty one; returns 1.
    int AddBubble();
    BubbleBox* GetNewest() const { return m_Newest.get(); }
    // Stands the newest bubble on the last anchor point, centred.
    void PositionNewest();
    void ClearAll() { m_Newest.reset(); }

private:
    std::unique_ptr<BubbleBox> m_Newest;
    XPoint m_Anchor;
};
