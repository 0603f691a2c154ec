// The module's items of a chat line.
#pragma once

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
