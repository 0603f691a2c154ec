// Settings of the module that a game build may change. The script package
// key lives here, once; it is handed to the resource loader and nowhere else
// (never logged or shown).
#pragma once

#include <string>

namespace tavrin {

constexpr const char* kDefaultScriptPackageKey = "qmtv";

const std::string& ScriptPackageKey();
void SetScriptPackageKey(std::string key);

}  // namespace tavrin
