// The data-set library's unit of exchange: a command id, a request number,
// positional items, named items and optional data, with a JSON form of the
// named items.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hosts/quelm/Variant.h"

namespace Tessary {

class TESSARY_API CDataSet {
public:
    // Deeper JSON is refused before it is parsed, so hostile input fails fast.
    static constexpr int kMaxJsonDepth = 64;

    int GetCmdId() const { return m_cmdId; }
    void SetCmdId(int id) { m_cmdId = id; }
    std::uint16_t GetReqNo() const { return m_reqNo; }
    void SetReqNo(std::uint16_t number) { m_reqNo = number; }

    // Positional items, numbered from 0; out of range reads an empty variant.
    void Add(CVariant value) { m_items.push_back(std::move(value)); }
    const CVariant& GetAt(std::size_t index) const { return m_items.at(index); }
    std::size_t GetCount() const { return m_items.size(); }
    const CVariantList& GetItems() const { return m_items; }

    // Named items, in insertion order; a missing name reads an empty variant.
    void Set(const std::string& name, CVariant value) { m_named.set(name, std::move(value)); }
    const CVariant& Get(const std::string& name) const { return m_named.get(name); }
    const CVariantMap& GetNamed() const { return m_named; }

    // Data a caller attaches to a request to find it again with the answer.
    void AddOptionalData(const std::string& key, CVariant value);
    const CVariant& GetOptionalData(const std::string& key) const { return m_optional.get(key); }

    // No command id, no request number and nothing stored.
    bool IsEmpty() const;
    void Clear();

    // The named items as one JSON object. False (and out untouched) when a
    // text is not valid UTF-8.
    bool ToJson(std::string& out) const;
    // Replaces the named items with the members of a JSON object. False, and
    // the set unchanged, for anything that is not a valid object within the
    // nesting limit.
    bool FromJson(const std::string& text);

    bool operator==(const CDataSet& other) const;

private:
    int m_cmdId = 0;
    std::uint16_t m_reqNo = 0;
    CVariantList m_items;
    CVariantMap m_named;
    CVariantMap m_optional;
};

}  // namespace Tessary
