// The action emotes of scp\ChatMotion.res: per command word, the sentence
// each viewer sees.
#pragma once

#include <map>
#include <string>

struct EmoteRecord {
    std::string command;
    std::string public_;
    std::string publicOwn;
    std::string self;
    std::string selfOwn;
    std::string with;
    std::string withOwn;
    std::string withTarget;
};

class EmoteTable {
public:
    static EmoteTable& Instance();
    // Fills the table from the package; false when the host, the package or
    // its root is missing.
    bool Load();
    const EmoteRecord* Find(const std::string& command) const;
    const std::map<std::string, EmoteRecord>& All() const { return m_Records; }
    void Clear() { m_Records.clear(); }

private:
    std::map<std::string, EmoteRecord> m_Records;
};

// Rewrites "/command [target]" for the local viewer with actor as the one
// who acts; false, and line unchanged, when the command is no emote.
bool ComposeEmote(const EmoteTable& table, std::string& line, const std::string& actor);
