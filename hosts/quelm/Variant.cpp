/*
 * Implements a value whose m_kind says which of its fields counts: m_bits for integers and bool,
 * m_double, m_string, or the owned list or map. Constructors set kind and field together, and the
 * accessors test them before reading. Reads that find nothing return references to shared empty
 * objects, so lookups can be chained without checks. Copies are deep, and a moved-from variant
 * becomes Empty.
 */
#include "hosts/quelm/Variant.h"

namespace Tessary {

namespace {

const CVariant& EmptyVariant() {
    static const CVariant empty;
    return empty;
}

}  // namespace

CVariant::CVariant() = default;
CVariant::CVariant(bool v) : m_kind(Kind::Bool), m_bits(v ? 1 : 0) {}
// Sign-extended to 64 bits: -1 is stored as all ones, so int64Val gives -1 and uint32Val gives
// 4294967295.
CVariant::CVariant(std::int32_t v)
    : m_kind(Kind::Int32), m_bits(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))) {}
CVariant::CVariant(std::int64_t v) : m_kind(Kind::Int64), m_bits(static_cast<std::uint64_t>(v)) {}
CVariant::CVariant(std::uint32_t v) : m_kind(Kind::UInt32), m_bits(v) {}
CVariant::CVariant(std::uint64_t v) : m_kind(Kind::UInt64), m_bits(v) {}
CVariant::CVariant(double v) : m_kind(Kind::Double), m_double(v) {}
// A null pointer becomes an empty String, not an Empty variant. Without this overload a string
// literal would pick the bool constructor, as pointer to bool is a built-in conversion.
CVariant::CVariant(const char* v) : m_kind(Kind::String), m_string(v ? v : "") {}
CVariant::CVariant(std::string v) : m_kind(Kind::String), m_string(std::move(v)) {}
CVariant::CVariant(CVariantList v)
    : m_kind(Kind::List), m_list(std::make_unique<CVariantList>(std::move(v))) {}
CVariant::CVariant(CVariantMap v)
    : m_kind(Kind::Map), m_map(std::make_unique<CVariantMap>(std::move(v))) {}

// Nested lists and maps are cloned, so changing one copy leaves the other alone.
CVariant::CVariant(const CVariant& other)
    : m_kind(other.m_kind),
      m_bits(other.m_bits),
      m_double(other.m_double),
      m_string(other.m_string),
      m_list(other.m_list ? std::make_unique<CVariantList>(*other.m_list) : nullptr),
      m_map(other.m_map ? std::make_unique<CVariantMap>(*other.m_map) : nullptr) {}

CVariant::CVariant(CVariant&& other) noexcept
    : m_kind(other.m_kind),
      m_bits(other.m_bits),
      m_double(other.m_double),
      m_string(std::move(other.m_string)),
      m_list(std::move(other.m_list)),
      m_map(std::move(other.m_map)) {
    other.m_kind = Kind::Empty;  // a moved-from list or map no longer holds its items
}

CVariant& CVariant::operator=(CVariant&& other) noexcept {
    // Without this test, assigning a variant to itself would end by marking it Empty.
    if (this == &other) return *this;
    m_kind = other.m_kind;
    m_bits = other.m_bits;
    m_double = other.m_double;
    m_string = std::move(other.m_string);
    m_list = std::move(other.m_list);
    m_map = std::move(other.m_map);
    other.m_kind = Kind::Empty;
    return *this;
}
CVariant::~CVariant() = default;

CVariant& CVariant::operator=(const CVariant& other) {
    if (this == &other) return *this;
    // The copy is finished before anything here changes. A failed allocation therefore leaves the
    // old value, and other may sit inside this variant's own list, which the move destroys.
    CVariant copy(other);
    *this = std::move(copy);
    return *this;
}

bool CVariant::isNumber() const {
    switch (m_kind) {
        case Kind::Bool:
        case Kind::Int32:
        case Kind::Int64:
        case Kind::UInt32:
        case Kind::UInt64:
        case Kind::Double:
            return true;
        default:
            return false;
    }
}

std::int64_t CVariant::int64Val() const {
    if (m_kind == Kind::Double) {
        // Out-of-range doubles would be undefined in a plain cast.
        if (!(m_double > -9.2e18 && m_double < 9.2e18)) return 0;
        return static_cast<std::int64_t>(m_double);
    }
    if (!isNumber()) return 0;
    return static_cast<std::int64_t>(m_bits);
}

std::uint64_t CVariant::uint64Val() const {
    if (m_kind == Kind::Double) {
        // The negated test also catches NaN, which fails both comparisons. Negative values go
        // through int64 because casting them straight to unsigned is undefined: -1.5 becomes -1,
        // then all ones.
        if (!(m_double > -9.2e18 && m_double < 1.8e19)) return 0;
        return m_double < 0 ? static_cast<std::uint64_t>(static_cast<std::int64_t>(m_double))
                            : static_cast<std::uint64_t>(m_double);
    }
    if (!isNumber()) return 0;
    return m_bits;
}

// A double is tested itself because its m_bits stays 0; 0.5 is therefore true although int32Val
// gives 0.
bool CVariant::boolVal() const {
    if (m_kind == Kind::Double) return m_double != 0.0;
    return isNumber() && m_bits != 0;
}

// Keeps the low 32 bits: an Int64 of 4294967297 reads as 1.
std::int32_t CVariant::int32Val() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(uint64Val()));
}

std::uint32_t CVariant::uint32Val() const {
    return static_cast<std::uint32_t>(uint64Val());
}

double CVariant::doubleVal() const {
    switch (m_kind) {
        case Kind::Double:
            return m_double;
        // Unsigned kinds are converted from the raw bits; through int64 the largest UInt64 would
        // come out as -1.0.
        case Kind::UInt32:
        case Kind::UInt64:
            return static_cast<double>(m_bits);
        default:
            return isNumber() ? static_cast<double>(static_cast<std::int64_t>(m_bits)) : 0.0;
    }
}

// The reference points into this variant, or at a static empty string on a kind mismatch, so it
// must not be kept past a change to the variant. listVal and mapVal work alike.
const std::string& CVariant::stringVal() const {
    static const std::string empty;
    return m_kind == Kind::String ? m_string : empty;
}

const CVariantList& CVariant::listVal() const {
    static const CVariantList empty;
    return m_list ? *m_list : empty;
}

const CVariantMap& CVariant::mapVal() const {
    static const CVariantMap empty;
    return m_map ? *m_map : empty;
}

bool CVariant::operator==(const CVariant& other) const {
    // Kinds are compared before values, so an Int32 of 5 differs from an Int64 of 5.
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
        case Kind::Empty:
            return true;
        case Kind::Double:
            return m_double == other.m_double;
        case Kind::String:
            return m_string == other.m_string;
        case Kind::List:
            // Dereferenced untested: a List variant always has its pointer, because the
            // constructors create it and moves reset the source's kind.
            return *m_list == *other.m_list;
        case Kind::Map:
            return *m_map == *other.m_map;
        default:
            return m_bits == other.m_bits;
    }
}

const CVariant& CVariantList::at(std::size_t index) const {
    return index < m_items.size() ? m_items[index] : EmptyVariant();
}

// The scan keeps names unique, which is why get may stop at its first match.
void CVariantMap::set(const std::string& name, CVariant value) {
    for (auto& entry : m_entries) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_entries.emplace_back(name, std::move(value));
}

// Tells a name stored with an Empty value from an absent one; get returns an empty variant for
// both.
bool CVariantMap::contains(const std::string& name) const {
    for (const auto& entry : m_entries) {
        if (entry.first == name) return true;
    }
    return false;
}

const CVariant& CVariantMap::get(const std::string& name) const {
    for (const auto& entry : m_entries) {
        if (entry.first == name) return entry.second;
    }
    return EmptyVariant();
}

}  // namespace Tessary
