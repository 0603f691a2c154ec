/*
 * Implements the core that ties the fake services together, along with its session, buddy, profile
 * and setting services. The services are members of the core and keep a reference to it, so they
 * can share its log and reach each other. The module looks a service up by category and id,
 * registers listeners and makes calls; a test then drives events back through Deliver and the Fire
 * methods. Request lookups in the session service read the sets recorded by the chat session.
 */
#include "hosts/quelm/FakeCore.h"

#include <algorithm>

namespace Vosk {

namespace {

// Drops every copy of the pointer and does nothing when it is absent. Adding does not check for
// duplicates, so a listener added twice is called twice, yet one removal ends both.
template <class T>
void RemoveAll(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

std::string Text(const char* s) {
    return s ? s : "(null)";
}

}  // namespace

// The services get the core while it is still being built. That works because their constructors
// only store the reference.
FakeCore::FakeCore()
    : m_session(*this),
      m_chatSession(*this),
      m_buddies(*this),
      m_profiles(*this),
      m_factory(*this),
      m_settings(*this) {}

FakeCore::~FakeCore() = default;

// Category and id must both match a known address. A service marked unavailable gives null just
// like an unknown one. The result points to a member of the core, so the caller must not delete
// it.
IService* FakeCore::GetService(int category, const int* id) {
    if (!id || m_unavailable.count({category, *id})) return nullptr;
    const auto is = [&](ServiceAddress a) { return a.category == category && a.id == *id; };
    if (is(kSessionService)) return &m_session;
    if (is(kChatSessionService)) return &m_chatSession;
    if (is(kBuddyService)) return &m_buddies;
    if (is(kProfileService)) return &m_profiles;
    if (is(kChatRoomFactory)) return &m_factory;
    if (is(kSettingService)) return &m_settings;
    return nullptr;
}

void FakeCore::AddCoreEventListener(ICoreEventListener* listener) {
    Log("core.AddCoreEventListener");
    m_listeners.push_back(listener);
}

void FakeCore::RemoveCoreEventListener(ICoreEventListener* listener) {
    Log("core.RemoveCoreEventListener");
    RemoveAll(m_listeners, listener);
}

// Affects later lookups only: a pointer obtained earlier keeps working, and core listeners are not
// told.
void FakeCore::SetAvailable(ServiceAddress address, bool available) {
    if (available) {
        m_unavailable.erase({address.category, address.id});
    } else {
        m_unavailable.insert({address.category, address.id});
    }
}

std::vector<std::string> FakeCore::LogOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& line : m_log) {
        // Searching backwards from position 0 can only match at the start, so "chat." finds
        // chat.22(...) but not a line that has it further in.
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    return out;
}

void FakeSessionService::AddSessionEvent(ISessionEvent* listener) {
    m_core.Log("session.AddSessionEvent");
    m_listeners.push_back(listener);
}

void FakeSessionService::RemoveSessionEvent(ISessionEvent* listener) {
    m_core.Log("session.RemoveSessionEvent");
    RemoveAll(m_listeners, listener);
}

const COwnUser* FakeSessionService::GetOwnUser() {
    return m_bLoggedIn ? &m_ownUser : nullptr;
}

CDataSet* FakeSessionService::GetRequestFor(const CDataSet* response) {
    if (!response) return m_bNullRequests ? nullptr : &m_empty;
    // The request number alone pairs a response with its request; the command id plays no part.
    return GetRequest(response->GetReqNo());
}

CDataSet* FakeSessionService::GetRequest(std::uint16_t number) {
    // The placeholder is shared and callers can write to it, so it is emptied before each lookup.
    // A placeholder from an earlier call is therefore wiped even when this number is found.
    m_empty.Clear();
    CDataSet* found = m_core.m_chatSession.Find(number);
    if (found) return found;
    return m_bNullRequests ? nullptr : &m_empty;
}

// Listeners receive the caller's own set one after another, so a change made by one is seen by the
// next.
void FakeSessionService::Deliver(CDataSet& data) {
    const auto listeners = m_listeners;  // a listener may unregister while called
    for (auto* listener : listeners) listener->OnReceive(&data);
}

// Changes no state: m_bLoggedIn has to be set separately if GetOwnUser should agree. As the loop
// runs on a copy, a listener removed during the round is still called and must stay alive until it
// ends, while one added waits for the next event.
void FakeSessionService::FireLoggedIn() {
    const auto listeners = m_listeners;
    for (auto* listener : listeners) listener->OnLoggedIn();
}

void FakeSessionService::FireLoggedOut(int reason) {
    const auto listeners = m_listeners;
    for (auto* listener : listeners) listener->OnLoggedOut(reason);
}

void FakeBuddyService::AddBuddyEventListener(IBuddyEventListener* listener) {
    m_core.Log("buddy.AddBuddyEventListener");
    m_listeners.push_back(listener);
}

void FakeBuddyService::RemoveBuddyEventListener(IBuddyEventListener* listener) {
    m_core.Log("buddy.RemoveBuddyEventListener");
    RemoveAll(m_listeners, listener);
}

bool FakeBuddyService::IsBuddy(const char* userId) {
    m_core.Log("buddy.IsBuddy(" + Text(userId) + ")");
    // Null must be ruled out first, because the lookup builds a std::string from the pointer.
    return userId && m_buddies.count(userId) > 0;
}

void FakeBuddyService::FireListChanged() {
    const auto listeners = m_listeners;
    for (auto* listener : listeners) listener->OnBuddyListChanged(0);
}

void FakeProfileService::AddRtBuddyEventListener(IRtBuddyEventListener* listener) {
    m_core.Log("profile.AddRtBuddyEventListener");
    m_listeners.push_back(listener);
}

void FakeProfileService::RemoveRtBuddyEventListener(IRtBuddyEventListener* listener) {
    m_core.Log("profile.RemoveRtBuddyEventListener");
    RemoveAll(m_listeners, listener);
}

// Keeps the batch as it came and merges it into the known profiles. If a user id occurs twice,
// m_stored has both entries and m_profiles the last. Listeners are not called.
void FakeProfileService::StoreProfiles(std::vector<CProfile>& profiles) {
    m_core.Log("profile.StoreProfiles(" + std::to_string(profiles.size()) + ")");
    m_stored.push_back(profiles);
    for (const auto& profile : profiles) m_profiles[profile.GetUserId()] = profile;
}

// An unknown user and a null id both give a default profile; HasProfile tells whether one is
// really stored.
CProfile FakeProfileService::GetProfile(const char* userId) {
    if (!userId) return CProfile();
    const auto it = m_profiles.find(userId);
    return it == m_profiles.end() ? CProfile() : it->second;
}

bool FakeProfileService::HasProfile(const char* userId) {
    return userId && m_profiles.count(userId) > 0;
}

void FakeProfileService::FireProfilesChanged(const std::vector<CProfile>& profiles) {
    // Updated before the listeners run, so a GetProfile call from inside a callback already sees
    // the new data. This path adds nothing to m_stored.
    for (const auto& profile : profiles) m_profiles[profile.GetUserId()] = profile;
    const auto listeners = m_listeners;
    for (auto* listener : listeners) listener->OnProfilesChanged(profiles);
}

void FakeSettingService::SetBuddiesOnly(bool on) {
    m_core.Log(std::string("settings.SetBuddiesOnly(") + (on ? "1" : "0") + ")");
    m_bBuddiesOnly = on;
}

}  // namespace Vosk
