// Keys that tell the sender's own messages apart before the server numbers them.
#pragma once

#include <string>

namespace Vosk {

// A new random UUID as 36 lower-case characters.
std::string CreateUuidText();

}  // namespace Vosk
