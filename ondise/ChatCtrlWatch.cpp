// The look-alike watch: users whose nicknames imitate the own one are queued
// with the tick at which they were seen, and the module's one worker thread
// turns the queue into kick prompts or speech stops in the chat window.
#include <chrono>
#include <exception>

#include "ondise/ChatCtrl.h"
#include "ondise/ChatDialog.h"
#include "ondise/ModuleHelpers.h"
#include "ondise/RoomData.h"
#include "ondise/Trace.h"
#include "win32/Clock.h"
#include "win32/CodePage.h"
#include "win32/Window.h"

using ondise::ETraceUnit;
using ondise::Trace;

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

// The users of one scan join the queue at once, so that the worker never
// takes a burst for fewer users than it is.
void CChatCtrl::QueueLookAlikes(const std::vector<const _STRU_USERE_ENTER_INFO*>& users) {
    if (users.empty()) return;
    {
        std::lock_guard<std::mutex> lock(m_kickLock);
        const DWORD now = ::GetTickCount();
        for (const auto* user : users) m_vKickUser.push_back(STRU_KICK_USER{user->i64UserID, now, 0});
    }
    m_nKickQueued += static_cast<unsigned>(users.size());
    for (const auto* user : users)
        Trace(ETraceUnit::ChatCtrl, u8"%s", plat::WideToGbk(user->strNickName.View()));
}

void CChatCtrl::OnStartUserCompare(int, int, STRU_CHANNEL_MSG*) {
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!WatchSwitchSet() || !own || own->byLevel < kWatchLevel) return;
    StartUserCompare();
    std::vector<const _STRU_USERE_ENTER_INFO*> found;
    for (const _STRU_USERE_ENTER_INFO* user :
         g_pRoomDataMgr->GetUserInfoList()->GetUserInfoList(0)) {
        if (user && IsLookAlike(*user, *own)) found.push_back(user);
    }
    QueueLookAlikes(found);
}

void CChatCtrl::OnUserUpdate(int, int, STRU_CHANNEL_MSG* msg) {
    auto* user = static_cast<_STRU_USERE_ENTER_INFO*>(msg->pData);
    const _STRU_USERE_ENTER_INFO* own = ondise::OwnRecord();
    if (!user || !own || !WatchSwitchSet()) return;
    if (user->i64UserID == own->i64UserID) return;
    if (own->byLevel < kUpdateWatchLevel || own->byLevel == kServiceLevel) return;
    if (HasUserRight(own, kRightInvisible)) return;
    if (IsLookAlike(*user, *own)) QueueLookAlikes({user});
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
    Trace(ETraceUnit::ChatCtrl, u8"线程开始：threadUserCompare_SEH");
    unsigned result = 0;
    try {
        Trace(ETraceUnit::ChatCtrl, u8"In threadUserCompare_SEH Thread ");
        Trace(ETraceUnit::ChatCtrl, u8"In CompareEnterUser Thread");
        ctrl->CompareEnterUser();
        result = 1;
    } catch (...) {
        // The watch then only fills its queue; the module goes on.
    }
    Trace(ETraceUnit::ChatCtrl, u8"线程结束：threadUserCompare_SEH");
    return result;
}

// Sleeps one poll step; false once the worker must end.
bool CChatCtrl::SleepStep() const {
    std::this_thread::sleep_for(kPollStep);
    return g_bUserCompareRun != 0;
}

void CChatCtrl::CompareEnterUser() {
    Trace(ETraceUnit::ChatCtrl, u8"CompareEnterUser Thread had started ");
    // The first look at the queue comes one poll step after the start, so
    // that the scan which started the worker has queued its users by then.
    if (!SleepStep()) return;
    while (g_bUserCompareRun) {
        bool idle = !m_bWatchOn;
        if (!idle) {
            std::lock_guard<std::mutex> lock(m_kickLock);
            idle = m_vKickUser.empty();
        }
        if (idle) {
            SleepStep();
            Trace(ETraceUnit::ChatCtrl, u8"CompareEnterUser Thread is Waiting.....");
            continue;
        }
        Trace(ETraceUnit::ChatCtrl, u8"!m_vKickUser.empty() ");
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
        bool burst = false;
        {
            std::lock_guard<std::mutex> lock(m_kickLock);
            burst = m_vKickUser.size() >= ondise::CLookAlikeKick::kBurstSize;
            actions = m_KickRule.TakeStep(m_vKickUser);
        }
        if (actions.empty()) break;
        TraceKickStep(burst, actions);
        for (const auto& action : actions) PostKickAction(action);
        if (!burst && m_KickRule.LastSingle() == ondise::ESingleKick::First)
            Trace(ETraceUnit::ChatCtrl, u8"B 踢出结束");
    }
    if (m_bWatchOn) return;
    std::lock_guard<std::mutex> lock(m_kickLock);
    m_vKickUser.clear();
}

// Names the case of each step's actions as the trace has always named them.
void CChatCtrl::TraceKickStep(bool burst, const std::vector<ondise::KICK_ACTION>& actions) const {
    if (burst) {
        Trace(ETraceUnit::ChatCtrl, u8"m_vKickUser.size() > 4 ");
        for (const auto& action : actions) {
            if (action.action == ondise::EKickAction::Forbid)
                Trace(ETraceUnit::ChatCtrl, u8"A ForbidUserSpeak");
            else
                Trace(ETraceUnit::ChatCtrl, u8"A 踢出");
        }
        return;
    }
    Trace(ETraceUnit::ChatCtrl, u8"m_vKickUser.size() < 4");
    switch (m_KickRule.LastSingle()) {
        case ondise::ESingleKick::First:
            Trace(ETraceUnit::ChatCtrl, u8"B 踢出");
            break;
        case ondise::ESingleKick::Late:
            Trace(ETraceUnit::ChatCtrl, u8"C 踢出");
            break;
        case ondise::ESingleKick::Within:
            Trace(ETraceUnit::ChatCtrl, u8"D 踢出");
            break;
        case ondise::ESingleKick::WithinForbid:
            Trace(ETraceUnit::ChatCtrl, u8"B ForbidUserSpeak");
            break;
    }
}

// The window does the rest on its own thread; the id travels in two halves.
void CChatCtrl::PostKickAction(const ondise::KICK_ACTION& action) const {
    const auto id = static_cast<std::uint64_t>(action.i64UserID);
    const UINT msg = action.action == ondise::EKickAction::Forbid ? CChatDialog::kMsgForbidLookAlike
                                                                  : CChatDialog::kMsgKickPrompt;
    ::PostMessageW(m_hKickWnd, msg, static_cast<WPARAM>(id & 0xFFFFFFFFu),
                   static_cast<LPARAM>(id >> 32));
}
