/*
 * Turns the named items of a data set into JSON text and back, and holds the set's longer members.
 * Writing walks the variants recursively into an ordered JSON tree and dumps it; reading checks
 * the nesting depth, parses, then walks the tree back into variants. The command id, request
 * number, positional items and optional data stay out of the JSON form in both directions.
 */
#include "hosts/quelm/DataSet.h"

#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

namespace Tessary {

namespace {

using Json = nlohmann::ordered_json;

// Counts bracket depth outside strings; the parser is only asked for input
// that stays within the limit.
bool WithinDepth(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so in "a\"[" the inner quote does not
            // end the string and the bracket is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 64 the 64th open bracket passes and the 65th fails. This also bounds
            // FromJsonValue, which recurses once for each level.
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

Json ToJsonValue(const CVariant& v) {
    using Kind = CVariant::Kind;
    switch (v.kind()) {
        case Kind::Empty:
            return nullptr;
        case Kind::Bool:
            return v.boolVal();
        case Kind::Int32:
        case Kind::Int64:
            return v.int64Val();
        case Kind::UInt32:
        case Kind::UInt64:
            return v.uint64Val();
        // JSON has no NaN or infinity; the library writes them as null, so they do not read back
        // as doubles.
        case Kind::Double:
            return v.doubleVal();
        case Kind::String:
            return v.stringVal();
        case Kind::List: {
            Json array = Json::array();
            for (const auto& item : v.listVal().items()) array.push_back(ToJsonValue(item));
            return array;
        }
        case Kind::Map: {
            Json object = Json::object();
            for (const auto& [name, item] : v.mapVal().entries()) object[name] = ToJsonValue(item);
            return object;
        }
    }
    return nullptr;
}

CVariant FromJsonValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::boolean:
            return CVariant(j.get<bool>());
        case Json::value_t::number_integer:
            return CVariant(j.get<std::int64_t>());
        case Json::value_t::number_unsigned: {
            // Signed wherever it fits, so a number reads back as the same kind.
            const auto value = j.get<std::uint64_t>();
            // The parser marks non-negative integers as unsigned, so 5 arrives here and becomes
            // signed, while 9223372036854775808 is one too large and stays unsigned.
            if (value <= static_cast<std::uint64_t>(INT64_MAX)) {
                return CVariant(static_cast<std::int64_t>(value));
            }
            return CVariant(value);
        }
        case Json::value_t::number_float:
            return CVariant(j.get<double>());
        case Json::value_t::string:
            return CVariant(j.get<std::string>());
        case Json::value_t::array: {
            CVariantList list;
            for (const auto& item : j) list.push_back(FromJsonValue(item));
            return CVariant(std::move(list));
        }
        case Json::value_t::object: {
            CVariantMap map;
            for (const auto& [name, item] : j.items()) map.set(name, FromJsonValue(item));
            return CVariant(std::move(map));
        }
        // JSON null ends up here and becomes a default variant.
        default:
            return CVariant();
    }
}

}  // namespace

void CDataSet::AddOptionalData(const std::string& key, CVariant value) {
    m_optional.set(key, std::move(value));
}

bool CDataSet::IsEmpty() const {
    return m_cmdId == 0 && m_reqNo == 0 && m_items.empty() && m_named.empty() && m_optional.empty();
}

void CDataSet::Clear() {
    *this = CDataSet();
}

bool CDataSet::ToJson(std::string& out) const {
    Json object = Json::object();
    for (const auto& [name, item] : m_named.entries()) object[name] = ToJsonValue(item);
    try {
        // The dump throws before the assignment takes place, which is what leaves out untouched on
        // failure.
        out = object.dump();
    } catch (const std::exception&) {
        return false;  // a text that is not valid UTF-8
    }
    return true;
}

bool CDataSet::FromJson(const std::string& text) {
    if (!WithinDepth(text, kMaxJsonDepth)) return false;
    // With exceptions off, a syntax error gives a discarded value instead of a throw. Text such as
    // [1] parses but is still refused, because only an object has names.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    // Built apart and moved in last, so an exception during conversion leaves the old named items
    // in place.
    CVariantMap named;
    for (const auto& [name, item] : parsed.items()) named.set(name, FromJsonValue(item));
    m_named = std::move(named);
    return true;
}

bool CDataSet::operator==(const CDataSet& other) const {
    return m_cmdId == other.m_cmdId && m_reqNo == other.m_reqNo && m_items == other.m_items &&
           m_named == other.m_named && m_optional == other.m_optional;
}

}  // namespace Tessary
