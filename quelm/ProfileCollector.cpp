#include "quelm/ProfileCollector.h"

namespace Vosk {

bool CProfileCollector::Add(const CProfile& profile) {
    const std::string& id = profile.GetUserId();
    if (id.empty() || m_byId.count(id)) return false;
    m_profiles.push_back(std::make_unique<CProfile>(profile));
    m_byId.emplace(id, m_profiles.back().get());
    return true;
}

std::vector<CProfile> CProfileCollector::Export() const {
    std::vector<CProfile> out;
    out.reserve(m_profiles.size());
    for (const auto& profile : m_profiles) out.push_back(*profile);
    return out;
}

void CProfileCollector::Clear() {
    m_byId.clear();
    m_profiles.clear();
}

}  // namespace Vosk
