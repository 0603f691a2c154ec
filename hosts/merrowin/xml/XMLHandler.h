// Markwell's SAX-style event receiver and the attribute set it is handed.
// Names and values are GBK texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

class XMLAttributes {
public:
    void add(const std::string& name, const std::string& value);
    bool exists(const std::string& name) const;
    std::size_t getCount() const { return m_items.size(); }
    // The value, or def when the attribute is missing.
    std::string getValueAsString(const std::string& name, const std::string& def = "") const;
    // A whole decimal integer (optional sign, surrounding blanks allowed)
    // that fits 32 bits; anything else, or a missing attribute, reads as def.
    int getValueAsInteger(const std::string& name, int def = 0) const;

private:
    const std::string* find(const std::string& name) const;
    std::vector<std::pair<std::string, std::string>> m_items;
};

class XMLHandler {
public:
    virtual ~XMLHandler() = default;
    virtual void elementStart(const std::string& element, const XMLAttributes& attributes);
    virtual void elementEnd(const std::string& element);
    virtual void text(const std::string& text);
};
