// The chat module's contract with the game: the two exports and the module
// interface the game receives.
#pragma once

#include "hosts/tavrin/game/Global.h"

class XItemContainer;

constexpr int kTavrinVersion = 1;

class ITavrin {
public:
    // Tears the module down; the game calls it once, before unloading.
    virtual void Release() = 0;
    // Lays a chat-formatted text out into a container of the game's.
    virtual bool RenderLine(XItemContainer* target, const char* text) = 0;
    virtual ~ITavrin() = default;
};

using CreateTavrinFn = bool (*)(int version, ITavrin** out, IGlobal* global);
using GetTavrinFn = ITavrin* (*)();
