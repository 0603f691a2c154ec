// The module object: the host's IChannelModule and the chat window's road to
// the host. There is one, a static object living as long as the library.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "hosts/ondise/ChannelModule.h"
#include "ondise/ChatDialog.h"
#include "ondise/FlowerTable.h"
#include "ondise/LookAlikeKick.h"

class CChatCtrl;
using ChannelMsgHandler = void (CChatCtrl::*)(int, int, STRU_CHANNEL_MSG*);

class CChatCtrl final : public IChannelModule, public IChannelModuleForDlg {
public:
    CChatCtrl();
    ~CChatCtrl() override;

    // Creates the chat window and fills the tables; a second call keeps the
    // one window there is.
    void Create();

    void OnMessage(int a, int b, STRU_CHANNEL_MSG* msg) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void SetSink(IChannelModuleSink* sink) override { m_pSink = sink; }
    void SendToHost(int a, int b, STRU_CHANNEL_MSG* msg) override;

    CChatDialog& ChatDialog() { return m_ChatDialog; }
    // Keyed by the host's ids.
    const std::map<WORD, ChannelMsgHandler>& Handlers() const { return m_mapMsgHandler; }
    const CString& FlowerText(int index) const;
    const CString& FlowerCode(int index) const;
    const STRU_CHANNEL_TAG& ChannelTag() const { return m_ChannelTag; }
    std::size_t KickQueueSize();
    // Users queued since load; the worker may already have taken them.
    unsigned KickUsersQueued() const { return m_nKickQueued; }
    // True once the look-alike worker was started; it runs until unload.
    bool KickWorkerStarted() const { return m_hUserCompareThread.joinable(); }
    // Draining passes the worker has finished; it pauses after each.
    unsigned KickPassesDone() const { return m_nKickPasses; }

private:
    void InitHandlers();
    void InitFlowerTexts();
    void AddDefaultTarget();
    void EnablePopups(BOOL enable);
    void SendOwnId();
    void CommandRebuilt(WORD id, INT64 from, INT64 to, void* data);

    // Handlers of the dispatch map, named after their message.
    void OnDownloadDone(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRoomProperty(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnIgnore(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRequestTalk(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnMicChange(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnFlowerMessage(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnChatMessage(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRefuseNotice(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnBroadcast(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnUserUpdate(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnItemMessage(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRoomEntered(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRequestOwnId(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnMicQueueNotice(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnUserEnter(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnUserPrivate(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnUserLeave(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnShowWindow(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnTypedLine(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnRelay(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnDataMgrChanged(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnStartUserCompare(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnForward(int a, int b, STRU_CHANNEL_MSG* msg);
    void OnHallCloseChannel(int a, int b, STRU_CHANNEL_MSG* msg);
    void UserTarget(STRU_CHANNEL_MSG* msg, int isPrivate);

    // The look-alike watch (ChatCtrlWatch.cpp).
    void QueueLookAlikes(const std::vector<const _STRU_USERE_ENTER_INFO*>& users);
    void StartUserCompare();
    void RefreshWatchSwitch();
    void CompareEnterUser();
    void DrainKickQueue();
    void PostKickAction(const ondise::KICK_ACTION& action) const;
    void TraceKickStep(bool burst, const std::vector<ondise::KICK_ACTION>& actions) const;
    bool SleepStep() const;
    friend unsigned threadUserCompare_SEH(CChatCtrl* ctrl);

    CChatDialog m_ChatDialog;
    STRU_CHANNEL_TAG m_ChannelTag;
    IChannelModuleSink* m_pSink = nullptr;  // the host's; kept alive by the host
    std::map<WORD, ChannelMsgHandler> m_mapMsgHandler;
    std::array<CString, ondise::kFlowerCount> m_strFlowerText;
    std::array<CString, ondise::kFlowerCount> m_strFlowerCode;
    std::mutex m_kickLock;  // guards m_vKickUser, which the watch worker shares
    std::vector<STRU_KICK_USER> m_vKickUser;
    ondise::CLookAlikeKick m_KickRule;  // the worker's alone
    // The watch switch (configuration byte 9) as the UI thread last read it:
    // the worker never reads the host's configuration itself.
    std::atomic<bool> m_bWatchOn{false};
    HWND m_hKickWnd = nullptr;  // the chat window, set before the worker starts
    std::atomic<unsigned> m_nKickPasses{0};
    std::atomic<unsigned> m_nKickQueued{0};
    std::thread m_hUserCompareThread;
};

// The module's run flag of the look-alike watch worker.
extern std::atomic<int> g_bUserCompareRun;

// The look-alike worker's thread entry: 1 after a normal end, 0 after an
// exception ended it.
unsigned threadUserCompare_SEH(CChatCtrl* ctrl);

// The one module object of the library.
CChatCtrl& TheChatCtrl();
// What CreateModule does in either build: keeps the host's room data manager
// and makes the chat window (once).
CChatCtrl& CreateTheModule(CRoomDataMgr* roomDataMgr);
