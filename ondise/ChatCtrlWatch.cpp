// The look-alike watch: users whose nicknames imitate the own one are queued
// with the tick at which they were seen, and the module's one worker thread
// turns the queue into kick prompts or speech stops in the chat window.
#include <chrono>
#include <exception>

#include "ondise/ChatCtrl.h"
#include "ondise/ChatDialog.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "win32/Clock.h"
#include "win32/Window.h"

namespace {

constexpr BYTE kWatchLevel = ondise::kWatchManagerLevel;  // the scan on 3521
constexpr BYTE kUpdateWatchLevel = 5;                     // updates (548) need more than level 4
constexpr BYTE kServiceLevel = 254;
constexpr int kImitatedChars = 2;
constexpr auto kPollStep = std::chrono::milliseconds(10);
constexpr DWORD kPassPauseMs = 5000;

// A user below manager level whose nickname holds the first two characters
// of the own nickname. A shorter own nickname would match everyone.
bool IsLookAlike(const _STRU_USERE_ENTER_INFO& user, const _STRU_USERE_ENTER_INFO& own) {
    if (user.byLevel >= kWatchLevel || own.strNickName.GetLength() < kImitatedChars) return false;
    return user.strNickName.Find(own.strNickName.Left(kImitatedChars)) >= 0;
}

bool WatchSwitchSet() {
    const CConfigInfo* config = ondise::Config();
    return config && config->byte9;
}

}  // namespace

void CChatCtrl::QueueLookAlike(INT64 user) {
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.push_back(STRU_KICK_USER{user, ::GetTickCount(), 0});
}

void CChatCtrl::OnStartUserCompare(int, int, STRU_CHANNEL_MSG*) {
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!WatchSwitchSet() || !own || own->byLevel < kWatchLevel) return;
    StartUserCompare();
    for (const _STRU_USERE_ENTER_INFO* user :
         g_pRoomDataMgr->GetUserInfoList()->GetUserInfoList(0)) {
        if (user && IsLookAlike(*user, *own)) QueueLookAlike(user->i64UserID);
    }
}

void CChatCtrl::OnUserUpdate(int, int, STRU_CHANNEL_MSG* msg) {
    auto* user = static_cast<_STRU_USERE_ENTER_INFO*>(msg->pData);
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!user || !own || !WatchSwitchSet()) return;
    if (user->i64UserID == own->i64UserID) return;
    if (own->byLevel < kUpdateWatchLevel || own->byLevel == kServiceLevel) return;
    if (HasUserRight(own, kRightInvisible)) return;
    if (IsLookAlike(*user, *own)) QueueLookAlike(user->i64UserID);
}

// Called on the UI thread for every host block: the worker follows the switch
// from here, and a switched-off watch forgets what it had queued.
void CChatCtrl::RefreshWatchSwitch() {
    const bool on = WatchSwitchSet();
    m_bWatchOn = on;
    if (on) return;
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.clear();
}

// Once per load. The run flag is set before the thread exists, so that an
// unload racing the start can never be overwritten by the thread.
void CChatCtrl::StartUserCompare() {
    if (m_hUserCompareThread.joinable()) return;
    m_hKickWnd = m_ChatDialog.GetSafeHwnd();
    if (!m_hKickWnd) return;
    m_bWatchOn = true;
    g_bUserCompareRun = 1;
    m_hUserCompareThread = std::thread(threadUserCompare_SEH, this);
}

unsigned threadUserCompare_SEH(CChatCtrl* ctrl) {
    try {
        ctrl->CompareEnterUser();
        return 1;
    } catch (...) {
        // The watch then only fills its queue; the module goes on.
        return 0;
    }
}

// Sleeps one poll step; false once the worker must end.
bool CChatCtrl::SleepStep() const {
    std::this_thread::sleep_for(kPollStep);
    return g_bUserCompareRun != 0;
}

void CChatCtrl::CompareEnterUser() {
    while (g_bUserCompareRun) {
        bool idle = !m_bWatchOn;
        if (!idle) {
            std::lock_guard<std::mutex> lock(m_kickLock);
            idle = m_vKickUser.empty();
        }
        if (idle) {
            SleepStep();
            continue;
        }
        DrainKickQueue();
        ++m_nKickPasses;
        const DWORD passEnd = ::GetTickCount();
        while (m_bWatchOn && ::GetTickCount() - passEnd <= kPassPauseMs)
            if (!SleepStep()) return;
    }
}

// One pass: steps until the queue is empty; the lock is held for each queue
// operation only, never while posting.
void CChatCtrl::DrainKickQueue() {
    m_KickRule.StartPass();
    while (m_bWatchOn && g_bUserCompareRun) {
        std::vector<ondise::KICK_ACTION> actions;
        {
            std::lock_guard<std::mutex> lock(m_kickLock);
            actions = m_KickRule.TakeStep(m_vKickUser);
        }
        if (actions.empty()) break;
        for (const auto& action : actions) PostKickAction(action);
    }
    if (m_bWatchOn) return;
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.clear();
}

// The window does the rest on its own thread; the id travels in two halves.
void CChatCtrl::PostKickAction(const ondise::KICK_ACTION& action) const {
    const auto id = static_cast<std::uint64_t>(action.i64UserID);
    const UINT msg = action.action == ondise::EKickAction::Forbid ? CChatDialog::kMsgForbidLookAlike
                                                                  : CChatDialog::kMsgKickPrompt;
    ::PostMessageW(m_hKickWnd, msg, static_cast<WPARAM>(id & 0xFFFFFFFFu),
                   static_cast<LPARAM>(id >> 32));
}
