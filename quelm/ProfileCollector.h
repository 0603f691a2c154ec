// Gathers member profiles, one per user id, before they go to the profile store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hosts/quelm/ChatRecords.h"

namespace Vosk {

class CProfileCollector {
public:
    // False for an empty user id or one already gathered (the first stays).
    bool Add(const CProfile& profile);
    // Copies of the gathered profiles, in the order they were added.
    std::vector<CProfile> Export() const;
    void Clear();
    bool IsEmpty() const { return m_profiles.empty(); }

private:
    std::vector<std::unique_ptr<CProfile>> m_profiles;
    // Points into m_profiles, which owns the profiles.
    std::map<std::string, const CProfile*> m_byId;
};

}  // namespace Vosk
