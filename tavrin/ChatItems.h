// The module's items of a chat line.
#pragma once

#include <cstdint>

#include "hosts/tavrin/plexar/XEdit.h"
#include "hosts/tavrin/plexar/XItem.h"

class ItemText : public XItemText {};

// A run the user can click to copy it into the input line.
class ItemLinkText : public XItemLinkText {
public:
    void Emit() override;
    // The input line belongs to the chat window and outlives its lines.
    XEdit* m_InputLine = nullptr;
};

// Text on a filled box (system lines, boxed lines).
class ItemColorText : public XItemText {
public:
    explicit ItemColorText(WPixel boxColor) : m_BoxColor(boxColor) {}
    void OnDraw(XCanvas& canvas, int x, int y, const XRect& clip) override;
    WPixel m_BoxColor;
};

class ItemFace : public XItemImage {};

// A sender's name in a received line; a click opens the player-name menu.
// The id is the record's sender (0 for lines shown again from the history)
// and the name is display text only.
class PlayerNameLink : public XItemLinkText {
public:
    void Emit() override;
    void OnMouseExit() override;
    std::uint64_t m_PlayerId = 0;
};
