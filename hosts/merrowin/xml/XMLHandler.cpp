/*
 * Stores an element's attributes in the order they were added and reads them back as text or
 * integers, with a default for what is missing. The getters and exists share one linear search.
 * XMLHandler's events do nothing by default, so a receiver overrides just those it needs.
 */
#include "hosts/merrowin/xml/XMLHandler.h"

#include <cctype>
#include <charconv>
#include <limits>

void XMLAttributes::add(const std::string& name, const std::string& value) {
    m_items.emplace_back(name, value);
}

// add does not check for duplicates, so the first of two equal names wins. The pointer is into
// m_items and is good until the next add.
const std::string* XMLAttributes::find(const std::string& name) const {
    for (const auto& item : m_items) {
        if (item.first == name) return &item.second;
    }
    return nullptr;
}

bool XMLAttributes::exists(const std::string& name) const {
    return find(name) != nullptr;
}

std::string XMLAttributes::getValueAsString(const std::string& name, const std::string& def) const {
    const std::string* value = find(name);
    return value != nullptr ? *value : def;
}

int XMLAttributes::getValueAsInteger(const std::string& name, int def) const {
    const std::string* value = find(name);
    if (value == nullptr) return def;
    std::size_t begin = 0;
    std::size_t end = value->size();
    while (begin < end && std::isspace(static_cast<unsigned char>((*value)[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>((*value)[end - 1]))) --end;
    // from_chars takes a minus but no plus, so a plus is skipped here: " +42 " gives 42. In "+-5"
    // the plus stays and the parse fails, giving def.
    if (begin + 1 < end && (*value)[begin] == '+' && (*value)[begin + 1] != '-') ++begin;
    long long number = 0;
    const char* first = value->data() + begin;
    const char* last = value->data() + end;
    const auto [stop, error] = std::from_chars(first, last, number);
    if (first == last || error != std::errc() || stop != last) return def;
    // 3000000000 fits long long but not int, so it ends here as def.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(number);
}

void XMLHandler::elementStart(const std::string&, const XMLAttributes&) {}
void XMLHandler::elementEnd(const std::string&) {}
void XMLHandler::text(const std::string&) {}
