// The data-set library's variant: one value of a small set of kinds, read
// through accessors that never throw. Data sets come from the network, so a
// value of the wrong kind reads as 0, "" or an empty list rather than failing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#define TESSARY_API __attribute__((visibility("default")))

namespace Tessary {

class CVariantList;
class CVariantMap;

class TESSARY_API CVariant {
public:
    enum class Kind { Empty, Bool, Int32, Int64, UInt32, UInt64, Double, String, List, Map };

    CVariant();
    CVariant(bool v);
    CVariant(std::int32_t v);
    CVariant(std::int64_t v);
    CVariant(std::uint32_t v);
    CVariant(std::uint64_t v);
    CVariant(double v);
    CVariant(const char* v);
    CVariant(std::string v);
    CVariant(CVariantList v);
    CVariant(CVariantMap v);
    CVariant(const CVariant& other);
    CVariant(CVariant&& other) noexcept;
    CVariant& operator=(const CVariant& other);
    CVariant& operator=(CVariant&& other) noexcept;
    ~CVariant();

    Kind kind() const { return m_kind; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isNumber() const;

    // Numbers convert between the numeric kinds (and bool) as C++ casts do;
    // any other kind reads as 0 / false.
    bool boolVal() const;
    std::int32_t int32Val() const;
    std::int64_t int64Val() const;
    std::uint32_t uint32Val() const;
    std::uint64_t uint64Val() const;
    double doubleVal() const;
    // A string variant's text, otherwise "".
    const std::string& stringVal() const;
    // A list variant's items, otherwise an empty list.
    const CVariantList& listVal() const;
    // A map variant's entries, otherwise an empty map.
    const CVariantMap& mapVal() const;

    bool operator==(const CVariant& other) const;

private:
    Kind m_kind = Kind::Empty;
    std::uint64_t m_bits = 0;  // integers and bool, as two's complement
    double m_double = 0.0;
    std::string m_string;
    // Owned; a list or map nests variants, so it lives behind a pointer.
    std::unique_ptr<CVariantList> m_list;
    std::unique_ptr<CVariantMap> m_map;
};

// Positional values; reading past the end gives an empty variant.
class TESSARY_API CVariantList {
public:
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const CVariant& at(std::size_t index) const;
    void push_back(CVariant value) { m_items.push_back(std::move(value)); }
    void clear() { m_items.clear(); }
    const std::vector<CVariant>& items() const { return m_items; }
    bool operator==(const CVariantList& other) const { return m_items == other.m_items; }

private:
    std::vector<CVariant> m_items;
};

// Named values kept in insertion order; setting an existing name replaces
// its value in place.
class TESSARY_API CVariantMap {
public:
    using Entry = std::pair<std::string, CVariant>;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void set(const std::string& name, CVariant value);
    bool contains(const std::string& name) const;
    // The value of the name, or an empty variant when it is absent.
    const CVariant& get(const std::string& name) const;
    const std::vector<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }
    bool operator==(const CVariantMap& other) const { return m_entries == other.m_entries; }

private:
    std::vector<Entry> m_entries;
};

}  // namespace Tessary
