// The chat bubble the game draws over a character: the module puts one into
// the character's bubble slot and the game calls it while drawing the scene.
#pragma once

#include "hosts/tavrin/plexar/WPixel.h"
#include "hosts/tavrin/plexar/XCanvas.h"
#include "hosts/tavrin/plexar/XFont.h"

class IChatBubble {
public:
    // 1 while the set holds a bubble.
    virtual int HasBubbles() = 0;
    // Draws the bubble standing on (x, y), with the speaker's name above it.
    virtual void Draw(XCanvas& canvas, int x, int y, const char* name, const WPixel* nameColor,
                      ITTFont* font) = 0;
    // Removes everything and deletes the set; the slot must be cleared after.
    virtual void ReleaseSet() = 0;

protected:
    ~IChatBubble() = default;
};
