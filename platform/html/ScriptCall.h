// The page window's script entry understands calls of the page's own
// functions with string arguments: name('literal', ...). Literals follow the
// script language's rules, so the escaping a caller applies is undone exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinTypes.h"

namespace plat {

struct ScriptCall {
    std::u16string function;
    std::vector<std::u16string> args;
};

// Parses one call; nullopt on a syntax error (an unterminated literal, a raw
// line break, line separator or NUL inside one, anything after the call).
PLAT_API std::optional<ScriptCall> ParseScriptCall(std::u16string_view script);

// Reads the string literal that starts at pos (at its quote) and moves pos
// past it; nullopt on a syntax error.
PLAT_API std::optional<std::u16string> ReadScriptLiteral(std::u16string_view s, std::size_t& pos);

}  // namespace plat
