/*
 * Implements a chat room that stores what it is told and records the calls that act on it, and the
 * factory that owns such rooms. An acting call goes through the room's Log, which writes to the
 * room's own list and to the core's shared log, then runs the test's hook; plain reads are not
 * logged. The factory creates rooms, hands out raw pointers to them and, when a room closes, notes
 * its id and normally frees it. A room pointer must therefore not be used after Close unless
 * freeing is switched off.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "hosts/quelm/FakeCore.h"

namespace Vosk {

namespace {

// The builtin returns true on overflow. A sum can only overflow when both operands have the same
// sign, so the sign of b alone tells which end was passed: the maximum plus 1 stays the maximum,
// the minimum plus -1 stays the minimum.
std::int64_t SaturatedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

FakeChatRoom::FakeChatRoom(FakeChatRoomFactory& factory, int type)
    : m_nType(type), m_factory(factory) {}

// The hook runs last, when both logs already hold the call. Setters other than SetId log before
// they store, so a hook on SetName still reads the old name. They also write to the room after the
// hook returns, which is why the hook must not free it.
void FakeChatRoom::Log(const std::string& call) {
    m_calls.push_back(call);
    m_factory.m_core.Log("room[" + m_strId + "]." + call);
    if (m_onCall) m_onCall(call);
}

int FakeChatRoom::GetType() {
    return m_nType;
}
const std::string& FakeChatRoom::GetId() {
    return m_strId;
}
const std::string& FakeChatRoom::GetName() {
    return m_strName;
}
bool FakeChatRoom::GetFlag() {
    return m_bFlag;
}
int FakeChatRoom::GetStatus() {
    return m_nStatus;
}
// Gives the live set, not a copy, so changes made through the pointer change the room.
std::set<std::string>* FakeChatRoom::GetMembers() {
    return m_bNullMembers ? nullptr : &m_members;
}

// An explicit peer id wins. Otherwise the set's sorted order decides: with members a, b and me,
// and me as the own user, the answer is a. A room holding nobody else gives an empty string.
std::string FakeChatRoom::GetPeerId() {
    if (!m_strPeerId.empty()) return m_strPeerId;
    const std::string& own = m_factory.m_core.m_session.m_ownUser.m_strUserId;
    for (const auto& member : m_members) {
        if (member != own) return member;
    }
    return "";
}

// Start of the time chain. With a newest time of 10 and a scale of 2, the adjusted step gives 11,
// the scaled step 22 and the final step 29.
std::int64_t FakeChatRoom::GetTimeBase() {
    return m_nNewestTime;
}
// Times come from incoming data, so each step saturates at the ends of the
// 64-bit range instead of overflowing.
std::int64_t FakeChatRoom::GetTimeAdjusted(std::int64_t base) {
    return SaturatedAdd(base, 1);
}
std::int64_t FakeChatRoom::GetTimeScaled(int scale, std::int64_t value) {
    std::int64_t scaled = 0;
    if (!__builtin_mul_overflow(value, static_cast<std::int64_t>(scale), &scaled)) return scaled;
    // A product that overflows has no zero factor, so equal signs mean it was too large and
    // different signs mean it was too small.
    return (value < 0) == (scale < 0) ? std::numeric_limits<std::int64_t>::max()
                                      : std::numeric_limits<std::int64_t>::min();
}
std::int64_t FakeChatRoom::GetTimeFinal(std::int64_t value) {
    return SaturatedAdd(value, 7);
}
std::int64_t FakeChatRoom::GetNewestMessageId() {
    return m_nNewestId;
}
bool FakeChatRoom::CheckPeer() {
    return m_bCheckPeer;
}
bool FakeChatRoom::IsUnreadSuppressed() {
    return m_bUnreadSuppressed;
}

// Leaves a log line only; neither value is kept.
void FakeChatRoom::SetInfoLoaded(bool loaded, int count) {
    Log("SetInfoLoaded(" + std::to_string(loaded) + "," + std::to_string(count) + ")");
}

void FakeChatRoom::Activate() {
    Log("Activate");
}
void FakeChatRoom::OnInvitePush() {
    Log("OnInvitePush");
}

void FakeChatRoom::Close() {
    Log("Close");
    // The callback needs a living room, so it runs before the factory is told. Nothing may touch a
    // member after OnClosed.
    if (m_onClose) m_onClose(*this);
    m_factory.OnClosed(this);  // may free this room
}

void FakeChatRoom::SetName(const std::string& name) {
    Log("SetName(" + name + ")");
    m_strName = name;
}

void FakeChatRoom::SetId(const std::string& id) {
    // Stored before logging, unlike the other setters, so the log line already carries the new id
    // in its room[...] prefix.
    m_strId = id;
    Log("SetId(" + id + ")");
}

void FakeChatRoom::SetFlag(bool flag) {
    Log(std::string("SetFlag(") + (flag ? "1" : "0") + ")");
    m_bFlag = flag;
}

void FakeChatRoom::SetStatus(int status) {
    Log("SetStatus(" + std::to_string(status) + ")");
    m_nStatus = status;
}

void FakeChatRoom::SetNewestMessageTime(std::int64_t time) {
    Log("SetNewestMessageTime(" + std::to_string(time) + ")");
    m_nNewestTime = time;
}

void FakeChatRoom::SetSyncValue(std::int64_t value) {
    Log("SetSyncValue(" + std::to_string(value) + ")");
    m_nSyncValue = value;
}

void FakeChatRoom::SetOldestMessageId(std::int64_t id) {
    Log("SetOldestMessageId(" + std::to_string(id) + ")");
    m_nOldestId = id;
}

void FakeChatRoom::SetNewestMessageId(std::int64_t id) {
    Log("SetNewestMessageId(" + std::to_string(id) + ")");
    m_nNewestId = id;
}

void FakeChatRoom::SetRoomValue(std::int64_t value) {
    Log("SetRoomValue(" + std::to_string(value) + ")");
    m_nRoomValue = value;
}

void FakeChatRoom::OnMessageSent(int code, std::int64_t id, const std::string* key) {
    Log("OnMessageSent(" + std::to_string(code) + "," + std::to_string(id) + "," +
        (key ? *key : "(null)") + ")");
}

void FakeChatRoom::AddMessages(int code, const std::vector<CChatMessage>* messages,
                               const std::vector<CReadMark>* marks) {
    // A null list is logged as 0, the same as an empty one. The code is only logged: messages and
    // marks are appended whatever its value.
    Log("AddMessages(" + std::to_string(code) + "," +
        std::to_string(messages ? messages->size() : 0) + "," +
        std::to_string(marks ? marks->size() : 0) + ")");
    if (messages) m_messages.insert(m_messages.end(), messages->begin(), messages->end());
    if (marks) m_marks.insert(m_marks.end(), marks->begin(), marks->end());
}

// Logs the size only; unlike AddMessages it does not add to m_messages.
void FakeChatRoom::OnMessageList(int code, const std::vector<CChatMessage>* messages) {
    Log("OnMessageList(" + std::to_string(code) + "," +
        std::to_string(messages ? messages->size() : 0) + ")");
}

void FakeChatRoom::OnTyping(std::string userId) {
    Log("OnTyping(" + userId + ")");
}

void FakeChatRoom::OnMembersSynced(int code, int count) {
    Log("OnMembersSynced(" + std::to_string(code) + "," + std::to_string(count) + ")");
}

void FakeChatRoom::OnRoomOpened(int code) {
    Log("OnRoomOpened(" + std::to_string(code) + ")");
}

FakeChatRoomFactory::~FakeChatRoomFactory() = default;

// The attempt is logged even when it is set to fail, but only rooms really made are counted. The
// factory keeps ownership, and since each room is a separate allocation, its pointer stays valid
// while the list grows.
IChatRoom* FakeChatRoomFactory::CreateRoom(int type) {
    m_core.Log("factory.CreateRoom(" + std::to_string(type) + ")");
    if (m_bFail) return nullptr;
    m_rooms.push_back(std::make_unique<FakeChatRoom>(*this, type));
    ++m_created;
    return m_rooms.back().get();
}

std::vector<FakeChatRoom*> FakeChatRoomFactory::Rooms() const {
    std::vector<FakeChatRoom*> out;
    for (const auto& room : m_rooms) out.push_back(room.get());
    return out;
}

// If two rooms share an id, the one created first is returned.
FakeChatRoom* FakeChatRoomFactory::Find(const std::string& id) const {
    for (const auto& room : m_rooms) {
        if (room->m_strId == id) return room.get();
    }
    return nullptr;
}

void FakeChatRoomFactory::OnClosed(FakeChatRoom* room) {
    // The id is copied before the erase below destroys the room.
    m_closed.push_back(room->m_strId);
    if (!m_bFreeOnClose) return;
    const auto it = std::find_if(m_rooms.begin(), m_rooms.end(),
                                 [room](const auto& owned) { return owned.get() == room; });
    if (it != m_rooms.end()) m_rooms.erase(it);
}

}  // namespace Vosk
