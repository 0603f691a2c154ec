// The older build's chat window layout: the whisper toggle, the target combo,
// one tool row that never hides a button, the input with the square send
// button, and the tab strip above the room link row.
#pragma once

#include "ondise/VariantProfile.h"

namespace ondette {

const ondise::IChatLayoutRule& OlderChatLayout();

}  // namespace ondette
