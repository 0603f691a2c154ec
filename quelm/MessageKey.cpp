#include "quelm/MessageKey.h"

#include <uuid/uuid.h>

namespace Vosk {

std::string CreateUuidText() {
    uuid_t id;
    uuid_generate(id);
    char text[37] = {};
    uuid_unparse_lower(id, text);
    return std::string(text);
}

}  // namespace Vosk
