// Room statuses of one-to-one rooms, from the peer's profile, the buddy list
// and the buddies-only setting, and the statuses that error answers set.
#include "quelm/ChatRoomServiceImpl.h"
#include "quelm/Quelm.h"

namespace Vosk {

namespace {

constexpr int kStatusNormal = 0;
constexpr int kStatusRoomGone = 2;
constexpr int kStatusPeerMarked = 4;
constexpr int kStatusNotBuddy = 7;
constexpr int kStatusError509 = 8;
constexpr int kStatusError508 = 9;
constexpr int kStatusError505 = 10;
constexpr int kProfileStatusMarked = 1;

bool BuddiesOnly() {
    auto* settings = LookUpService<ISettingService>(kSettingService);
    return settings && settings->GetBuddiesOnly();
}

// Whether the profile store has the user with status 1.
bool PeerMarked(const std::string& peerId) {
    auto* profiles = LookUpService<IProfileService>(kProfileService);
    if (!profiles || !profiles->HasProfile(peerId.c_str())) return false;
    return profiles->GetProfile(peerId.c_str()).GetStatus() == kProfileStatusMarked;
}

}  // namespace

void CChatRoomServiceImpl::SetRoomStatus(IChatRoom* room, int requested) {
    if (!room) return;
    int status = requested;
    if (room->GetType() == kRoomTypePeer) {
        const std::string peerId = room->GetPeerId();
        auto* buddies = LookUpService<IBuddyService>(kBuddyService);
        if (status == kStatusNormal && BuddiesOnly() && buddies &&
            !buddies->IsBuddy(peerId.c_str())) {
            status = kStatusNotBuddy;
        }
        if (PeerMarked(peerId)) status = kStatusPeerMarked;
    }
    if (status != room->GetStatus()) room->SetStatus(status);
}

void CChatRoomServiceImpl::ApplyResultCode(int code, IChatRoom* room) {
    if (!room) return;
    switch (code) {
        case 505:
        case 506:
            SetRoomStatus(room, kStatusError505);
            break;
        case 508:
            SetRoomStatus(room, kStatusError508);
            break;
        case 509:
            SetRoomStatus(room, kStatusError509);
            break;
        case kCodeRoomGone: {
            const std::string roomId = room->GetId();
            SetRoomStatus(room, kStatusRoomGone);
            DropListEntry(roomId);
            break;
        }
        default:
            break;
    }
}

void CChatRoomServiceImpl::RefreshRoomStatus() {
    // The host is called for each room and may open or close rooms meanwhile.
    const std::vector<IChatRoom*> rooms = m_rooms;
    const bool buddiesOnly = BuddiesOnly();
    for (IChatRoom* room : rooms) {
        if (!IsOpen(room)) continue;
        int status = room->GetStatus();
        if (status == kStatusNotBuddy && !buddiesOnly) status = kStatusNormal;
        if (room->GetType() == kRoomTypePeer) SetRoomStatus(room, status);
    }
}

void CChatRoomServiceImpl::OnProfilesChanged(std::vector<CProfile> profiles) {
    for (const auto& profile : profiles) {
        const std::vector<IChatRoom*> rooms = m_rooms;
        for (IChatRoom* room : rooms) {
            if (!IsOpen(room) || room->GetType() != kRoomTypePeer) continue;
            if (room->GetPeerId() != profile.GetUserId()) continue;
            room->SetName(profile.GetName());
            SetRoomStatus(room, profile.GetStatus() == kProfileStatusMarked ? kStatusPeerMarked
                                                                            : kStatusNormal);
        }
    }
}

void CChatRoomServiceImpl::OnBuddyListChanged(int /*reason*/) {
    auto* buddies = LookUpService<IBuddyService>(kBuddyService);
    if (!buddies) return;
    const std::vector<IChatRoom*> rooms = m_rooms;
    for (IChatRoom* room : rooms) {
        if (!IsOpen(room) || room->GetType() != kRoomTypePeer) continue;
        if (room->GetStatus() != kStatusNotBuddy) continue;
        const std::string peerId = room->GetPeerId();
        if (!buddies->IsBuddy(peerId.c_str())) continue;
        room->SetStatus(PeerMarked(peerId) ? kStatusPeerMarked : kStatusNormal);
    }
}

}  // namespace Vosk
