/*
 * Looks up room states and properties without inserting, so asking for an unset key leaves the
 * maps unchanged.
 */
#include "hosts/ondise/RoomInfo.h"

CRoomInfo::CRoomInfo() = default;
CRoomInfo::~CRoomInfo() = default;

int CRoomInfo::GetRoomState(int state) const {
    auto it = m_states.find(state);
    return it == m_states.end() ? 0 : it->second;
}

ULONGLONG CRoomInfo::GetRoomProperty(int property) const {
    auto it = m_properties.find(property);
    return it == m_properties.end() ? 0 : it->second;
}
