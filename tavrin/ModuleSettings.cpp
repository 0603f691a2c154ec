/*
 * Keeps the one script package key in a function-local static, built from the default on first
 * use.
 */
#include "tavrin/ModuleSettings.h"

namespace tavrin {

namespace {
std::string& Key() {
    static std::string key = kDefaultScriptPackageKey;
    return key;
}
}  // namespace

const std::string& ScriptPackageKey() {
    return Key();
}
void SetScriptPackageKey(std::string key) {
    Key() = std::move(key);
}

}  // namespace tavrin
