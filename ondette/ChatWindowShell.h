// The older build's chat window parts: the title bar across the top, the room
// link bar along the bottom with the tool band and corner box, and the
// window's own painting without a memory DC.
#pragma once

#include <memory>

#include "ondise/VariantProfile.h"

namespace ondette {

std::unique_ptr<ondise::IChatShell> MakeOlderChatShell(CChatDialog& dialog);

}  // namespace ondette
