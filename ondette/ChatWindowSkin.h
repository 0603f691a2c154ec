// The older build's chat window values: its template without the flower
// button and the whisper check box, its button skins with the tool band
// behind them, its tooltips, and the handlers its message map lacks.
#pragma once

#include "ondise/ChatWindowProfile.h"

namespace ondette {

const ondise::CHAT_WINDOW_PROFILE& OlderChatWindow();

}  // namespace ondette
