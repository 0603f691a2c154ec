// The older build's 1:1 talk request: traced and always shown as a question,
// with no automatic refusal, no microphone-queue text and no 1520.
#pragma once

#include "ondise/VariantProfile.h"

namespace ondette {

const ondise::ITalkRequestRule& PlainTalkRequest();

}  // namespace ondette
